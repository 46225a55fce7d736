// The conversions every window makes between its own texts (UTF-8 literals,
// Qt strings) and the document's Windows-1252 texts.
#pragma once

#include "model/AnsiText.h"

#include <QString>

#include <string_view>

namespace balanzo::ui {

// A caption written in the source, in UTF-8.
inline QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A text of the document, for a window.
inline QString qs(std::string_view ansiText)
{
    return ansiToQString(ansiText);
}

// A window's text, for the document.
inline AnsiString ansiOf(const QString &value)
{
    return qstringToAnsi(value);
}

} // namespace balanzo::ui
