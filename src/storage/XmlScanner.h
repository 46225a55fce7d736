// A streaming XML reader for the program's files. It checks that the whole
// document is well formed and hands the handler its elements and decoded
// texts as Windows-1252 bytes, without building a tree: an account of a
// million entries is read in one pass over a small buffer.
//
// Encodings: ISO-8859-1 (and Windows-1252, US-ASCII) byte for byte, UTF-8
// (also without a declaration). The predefined entities and character
// references are decoded; CR LF and lone CR in text become LF, as XML
// requires, which is why writers escape CR as "&#xD;".
#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace balanzo {

class XmlHandler
{
public:
    virtual ~XmlHandler() = default;
    virtual void startElement(std::string_view name) = 0;
    virtual void endElement() = 0;
    // A piece of an element's direct text; one text may come in pieces.
    virtual void characters(std::string_view text) = 0;
    // A whole element of plain text and nothing else, "<name>text</name>":
    // the three calls in one, for a handler that can take it more cheaply.
    virtual void value(std::string_view name, std::string_view text)
    {
        startElement(name);
        if (!text.empty())
            characters(text);
        endElement();
    }
};

// The document is not well-formed XML (or uses what this reader refuses).
class XmlError : public std::runtime_error
{
public:
    XmlError(const std::string &message, std::uint64_t offset, int line = 0);
    std::uint64_t offset() const { return m_offset; }
    int line() const { return m_line; }

private:
    std::uint64_t m_offset;
    int m_line;
};

// Throws XmlError (with the line number) or FileError.
void parseXmlFile(const QString &path, XmlHandler &handler);
void parseXml(std::string_view document, XmlHandler &handler);

} // namespace balanzo
