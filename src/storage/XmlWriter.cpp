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

// Whether a text byte is written as it stands: every byte but the markup
// characters, CR, the control characters and the code page's bytes that
// are not Latin-1 (those of either table that are not empty).
const std::array<bool, 256> &plainBytes()
{
    static const std::array<bool, 256> plain = [] {
        std::array<bool, 256> bytes{};
        for (size_t b = 0; b < 256; ++b)
            bytes[b] = textTable()[b].empty() && scrambledTable()[b].empty();
        return bytes;
    }();
    return plain;
}

} // namespace

XmlWriter::XmlWriter(QIODevice *device)
    : m_device(device)
{
    if (m_device)
        m_buffer.resize(kBlockSize + 4096);
}

char *XmlWriter::room(size_t count)
{
    if (m_used + count > m_buffer.size())
        m_buffer.resize(std::max(m_used + count, m_buffer.size() + kBlockSize));
    char *at = m_buffer.data() + m_used;
    m_used += count;
    return at;
}

void XmlWriter::put(std::string_view bytes)
{
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
}

std::string XmlWriter::takeBytes()
{
    m_buffer.resize(m_used);
    m_used = 0;
    return std::move(m_buffer);
}

void XmlWriter::declaration()
{
    put(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)");
}

void XmlWriter::start(std::string_view name)
{
    char *out = room(name.size() + 2);
    out[0] = '<';
    std::memcpy(out + 1, name.data(), name.size());
    out[name.size() + 1] = '>';
}

void XmlWriter::end(std::string_view name)
{
    char *out = room(name.size() + 3);
    out[0] = '<';
    out[1] = '/';
    std::memcpy(out + 2, name.data(), name.size());
    out[name.size() + 2] = '>';
    flushIfFull();
}

void XmlWriter::element(std::string_view name, std::string_view text)
{
    // A value with nothing to escape, as nearly all are, goes in as one
    // piece: "<", name, ">", text, "</", name, ">".
    const std::array<bool, 256> &plain = plainBytes();
    if (std::all_of(text.begin(), text.end(), [&plain](char c) {
            return plain[static_cast<unsigned char>(c)];
        })) {
        char *out = room(2 * name.size() + text.size() + 5);
        *out++ = '<';
        std::memcpy(out, name.data(), name.size());
        out += name.size();
        *out++ = '>';
        std::memcpy(out, text.data(), text.size());
        out += text.size();
        *out++ = '<';
        *out++ = '/';
        std::memcpy(out, name.data(), name.size());
        out[name.size()] = '>';
        flushIfFull();
        return;
    }
    start(name);
    appendEscaped(text, textTable());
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
    put("\r\n");
    if (m_device) {
        m_device->write(m_buffer.data(), qint64(m_used));
        m_used = 0;
    }
}

void XmlWriter::appendEscaped(std::string_view text, const EscapeTable &table)
{
    size_t plainStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string &escaped = table[static_cast<unsigned char>(text[i])];
        if (escaped.empty())
            continue;
        put(text.substr(plainStart, i - plainStart));
        put(escaped);
        plainStart = i + 1;
    }
    put(text.substr(plainStart));
}

void XmlWriter::flushIfFull()
{
    if (m_device && m_used >= kBlockSize) {
        m_device->write(m_buffer.data(), qint64(m_used));
        m_used = 0;
    }
}

} // namespace balanzo
