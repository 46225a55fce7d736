// Texts written in the tests' sources, in UTF-8.
#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace balanzo::test {

inline QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A list of UTF-8 texts.
inline QStringList texts(std::initializer_list<const char *> utf8)
{
    QStringList list;
    for (const char *each : utf8)
        list << QString::fromUtf8(each);
    return list;
}

} // namespace balanzo::test
