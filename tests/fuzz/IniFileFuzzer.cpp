// The settings files, which the Windows version and other programs write
// too: any bytes must read under the file's encoding rule, and what we write
// must read back to the same sections, keys and values.
#include "FuzzSupport.h"
#include "config/IniFile.h"
#include "model/AnsiText.h"

#include <QStringDecoder>

#include <cstddef>
#include <cstdint>

using namespace balanzo;

namespace {

// RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF, no
// sequence cut short by the end of the bytes.
bool isValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t length = 0;
        std::uint32_t cp = 0, least = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + length > bytes.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The text the header promises: UTF-8 after a BOM or when the bytes are
// valid UTF-8, Windows-1252 otherwise.
QString textOfFile(const QByteArray &bytes)
{
    const std::string_view view(bytes.constData(), size_t(bytes.size()));
    if (view.substr(0, 3) == "\xEF\xBB\xBF") {
        // One BOM marks the encoding; a second one is the text's own U+FEFF.
        // Stateless: a sequence cut short at the end is a replacement
        // character, as in QString::fromUtf8, not silently held back.
        QStringDecoder keepingBom(QStringDecoder::Utf8,
                                  QStringDecoder::Flag::ConvertInitialBom
                                      | QStringDecoder::Flag::Stateless);
        return keepingBom.decode(bytes.mid(3));
    }
    if (isValidUtf8(view))
        return QString::fromUtf8(bytes);
    return ansiToQString(view);
}

std::string shown(const QString &text)
{
    return '"' + fuzz::printable(text.toStdString()) + '"';
}

// The first difference between what the two files hold, or empty.
std::string iniDifference(const IniFile &a, const IniFile &b)
{
    if (a.sections() != b.sections())
        return "sections " + shown(a.sections().join(u'|'))
               + " != " + shown(b.sections().join(u'|'));
    for (const QString &section : a.sections()) {
        const QStringList keys = a.keys(section);
        if (keys != b.keys(section))
            return "keys of [" + section.toStdString() + "] " + shown(keys.join(u'|'))
                   + " != " + shown(b.keys(section).join(u'|'));
        for (const QString &key : keys) {
            if (a.value(section, key) != b.value(section, key))
                return "[" + section.toStdString() + "] " + shown(key) + ": "
                       + shown(a.value(section, key)) + " != " + shown(b.value(section, key));
        }
    }
    if (a.toText() != b.toText())
        return "text " + shown(a.toText()) + " != " + shown(b.toText());
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const IniFile read = IniFile::fromBytes(input);
    const auto failWith = [&](const std::string &problem) {
        fuzz::fail(problem + "\ninput: " + fuzz::printable(input.toStdString()));
    };
    if (const std::string difference = iniDifference(read, IniFile::fromText(textOfFile(input)));
        !difference.empty())
        failWith("not read in the file's encoding: " + difference);

    const QByteArray written = read.toBytes();
    // A Windows-1252 text that is also valid UTF-8 ("Ã©") reads back as UTF-8,
    // as the header says; no text the program writes looks like that.
    const bool codePage = !written.startsWith("\xEF\xBB\xBF");
    if (codePage && textOfFile(written) != ansiToQString(written.toStdString()))
        return 0;
    if (const std::string difference = iniDifference(read, IniFile::fromBytes(written));
        !difference.empty())
        failWith("read back differently: " + difference
                 + "\nwritten: " + fuzz::printable(written.toStdString()));
    return 0;
}
