/*
 * Gives the fuzz targets their way to stop, to put bytes on disk and to judge written XML.
 * xmlProblem parses first and only then scans the raw bytes, because the scan finds element names
 * by looking for '<', which means something only in markup the parser has accepted. The XML checks
 * return a description, empty when nothing is wrong, and leave the stopping to the caller;
 * scratchFile calls fail itself.
 */
#include "FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace balanzo::fuzz {
namespace {

// The Char production of XML 1.0.
bool isXmlChar(std::uint32_t c)
{
    // Also left out are the surrogates 0xD800 to 0xDFFF, 0xFFFE and 0xFFFF. Raw bytes end at 0xFF,
    // so the upper ranges matter only for numeric references.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
           || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The name of the element whose text holds the offset (the files we write
// hold text only in elements without children).
std::string_view enclosingElement(std::string_view bytes, size_t offset)
{
    // In "<IDC>&#1;</IDC>" the reference is at offset 5; the search back finds '<' at 0, the name
    // ends at 4, and the result is "IDC".
    const size_t open = bytes.rfind('<', offset);
    if (open == std::string_view::npos)
        return {};
    const size_t end = bytes.find_first_of("> \t\r\n/", open + 1);
    return bytes.substr(open + 1, end == std::string_view::npos ? 0 : end - open - 1);
}

// The written files are ISO-8859-1, so every byte is the character of that
// code point; only the C0 controls are forbidden as they stand.
std::string forbiddenCharacter(std::string_view bytes,
                               std::initializer_list<std::string_view> byteElements)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (!isXmlChar(c))
            return "raw control byte " + printable(bytes.substr(i, 1)) + " at offset "
                   + std::to_string(i);
        // At the last byte the start i + 1 equals the size, for which substr gives an empty view,
        // so a trailing '&' needs no check of its own.
        if (c != '&' || bytes.substr(i + 1, 1) != "#")
            continue;
        size_t at = i + 2;
        const bool hex = bytes.substr(at, 1) == "x";
        at += hex ? 1 : 0;
        std::uint32_t value = 0;
        // For "&#x1F;" the value goes 1, then 1 * 16 + 15 = 31, a forbidden control. Without
        // digits it stays 0, also forbidden. The cap is one past the last XML character, and
        // sixteen times it still fits 32 bits, so an overlong number stays forbidden.
        for (; at < bytes.size() && bytes[at] != ';'; ++at) {
            const char d = bytes[at];
            const int digit = d >= '0' && d <= '9'          ? d - '0'
                              : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                              : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                            : -1;
            if (digit < 0)
                break;
            // Saturates instead of wrapping round to an allowed value.
            value
                = std::min<std::uint32_t>(value * (hex ? 16 : 10) + std::uint32_t(digit), 0x110000);
        }
        // The exemption covers references only: a raw control byte has already been reported
        // above, even inside byteElements.
        if (!isXmlChar(value)
            && std::find(byteElements.begin(), byteElements.end(), enclosingElement(bytes, i))
                   == byteElements.end()) {
            const size_t end = bytes.find(';', i);
            return "reference to a character XML forbids, "
                   + std::string(bytes.substr(i, end - i + 1)) + " at offset " + std::to_string(i);
        }
    }
    return {};
}

} // namespace

void fail(const std::string &what)
{
    std::fprintf(stderr, "\n==== %s\n", what.c_str());
    // abort() need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

QString scratchFile(const QString &name, std::string_view bytes)
{
    // Removed as the process ends; scripts/fuzz.sh points TMPDIR at the
    // build folder, so a crash leaves nothing in the system's folder.
    static QTemporaryDir folder;
    if (!folder.isValid())
        fail("no temporary folder: " + folder.errorString().toStdString());
    const QString path = folder.filePath(name);
    QFile file(path);
    // The same name gives the same path on every call, so without Truncate a shorter input would
    // keep the tail of the previous one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        fail("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
    return path;
}

std::string xmlProblem(std::string_view bytes,
                       std::string_view root,
                       std::initializer_list<std::string_view> byteElements)
{
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed = xml.load_buffer(bytes.data(), bytes.size());
    if (!parsed)
        return std::string("pugixml: ") + parsed.description() + " at offset "
               + std::to_string(parsed.offset);
    int elements = 0;
    // pugixml accepts several elements at the top, hence the count; its default options drop the
    // declaration and comments, so those do not trip the type check.
    for (const pugi::xml_node &node : xml.children()) {
        if (node.type() != pugi::node_element)
            return "pugixml: something other than the root element at the top";
        ++elements;
    }
    if (elements != 1 || xml.document_element().name() != root)
        return "pugixml: the document's element is not one " + std::string(root);
    return forbiddenCharacter(bytes, byteElements);
}

std::string printable(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a \x in a message can only be an escape. Byte 0xE9
        // becomes \xE9, from its halves 14 and 9.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            text += c;
        } else {
            text += "\\x";
            text += digits[byte >> 4];
            text += digits[byte & 0xF];
        }
    }
    return text;
}

} // namespace balanzo::fuzz
