#include "storage/XmlWriter.h"

#include "storage/XmlRecords.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>

namespace balanzo {
namespace {

constexpr size_t kBlockSize = 1 << 20;

using EscapeTable = std::array<std::string, 256>;

// For each byte, its escaped form; empty where the byte stands for itself.
EscapeTable makeTable(bool keepControls)
{
    EscapeTable t;
    t['&'] = "&amp;";
    t['<'] = "&lt;";
    t['>'] = "&gt;";
    t['\r'] = "&#xD;";
    for (int b = 0; b < 0x20; ++b) {
        if (!IsForbiddenControl(char(b)))
            continue;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "&#x%X;", unsigned(b));
        t[size_t(b)] = keepControls ? buffer : " ";
    }
    for (int b = 0x80; b < 0xA0; ++b) {
        const char32_t cp = ansiCharToUnicode(static_cast<unsigned char>(b));
        if (cp > 0xFF) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "&#x%X;", unsigned(cp));
            t[size_t(b)] = buffer;
        }
    }
    return t;
}

// XML 1.0 has no way to hold the control characters but tab, line feed and
// carriage return, not even as references: the reader turns them into
// spaces, and so does the writer for a text that got one some other way.
const EscapeTable &textTable()
{
    static const EscapeTable table = makeTable(false);
    return table;
}

// Scrambled values are bytes, not text: the file format shifts every byte
// of them, which turns ordinary letters ("Á", "º", "ª", "¿"...) into control
// characters. They must come back exactly, so they stay as references.
const EscapeTable &scrambledTable()
{
    static const EscapeTable table = makeTable(true);
    return table;
}

} // namespace

XmlWriter::XmlWriter(QIODevice *device)
    : m_device(device)
{
    if (m_device)
        m_buffer.reserve(kBlockSize + 4096);
}

void XmlWriter::declaration()
{
    m_buffer += R"(<?xml version="1.0" encoding="ISO-8859-1"?>)";
}

void XmlWriter::start(std::string_view name)
{
    m_buffer += '<';
    m_buffer += name;
    m_buffer += '>';
}

void XmlWriter::end(std::string_view name)
{
    m_buffer += "</";
    m_buffer += name;
    m_buffer += '>';
    flushIfFull();
}

void XmlWriter::element(std::string_view name, std::string_view text)
{
    // A value with nothing to escape, as nearly all are, goes in as one
    // piece: "<", name, ">", text, "</", name, ">".
    const EscapeTable &table = textTable();
    if (std::all_of(text.begin(), text.end(), [&table](char c) {
            return table[static_cast<unsigned char>(c)].empty();
        })) {
        const size_t at = m_buffer.size();
        m_buffer.resize(at + 2 * name.size() + text.size() + 5);
        char *out = m_buffer.data() + at;
        const auto put = [&out](std::string_view bytes) {
            std::memcpy(out, bytes.data(), bytes.size());
            out += bytes.size();
        };
        *out++ = '<';
        put(name);
        *out++ = '>';
        put(text);
        *out++ = '<';
        *out++ = '/';
        put(name);
        *out = '>';
        flushIfFull();
        return;
    }
    start(name);
    appendEscaped(text, table);
    end(name);
}

void XmlWriter::scrambledElement(std::string_view name, std::string_view bytes)
{
    start(name);
    appendEscaped(bytes, scrambledTable());
    end(name);
}

void XmlWriter::finish()
{
    m_buffer += "\r\n";
    if (m_device) {
        m_device->write(m_buffer.data(), qint64(m_buffer.size()));
        m_buffer.clear();
    }
}

void XmlWriter::appendEscaped(std::string_view text, const EscapeTable &table)
{
    size_t plainStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string &escaped = table[static_cast<unsigned char>(text[i])];
        if (escaped.empty())
            continue;
        m_buffer.append(text.data() + plainStart, i - plainStart);
        m_buffer += escaped;
        plainStart = i + 1;
    }
    m_buffer.append(text.data() + plainStart, text.size() - plainStart);
}

void XmlWriter::flushIfFull()
{
    if (m_device && m_buffer.size() >= kBlockSize) {
        m_device->write(m_buffer.data(), qint64(m_buffer.size()));
        m_buffer.clear();
    }
}

} // namespace balanzo
