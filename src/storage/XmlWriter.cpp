#include "storage/XmlWriter.h"

#include <QIODevice>

#include <array>

namespace balanzo {
namespace {

constexpr size_t kBlockSize = 1 << 20;

// For each byte, its escaped form; empty where the byte stands for itself.
const std::array<std::string, 256> &escapeTable()
{
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        t['&'] = "&amp;";
        t['<'] = "&lt;";
        t['>'] = "&gt;";
        t['\r'] = "&#xD;";
        t[0] = "&#x0;";
        for (int b = 0x80; b < 0xA0; ++b) {
            const char32_t cp = ansiCharToUnicode(static_cast<unsigned char>(b));
            if (cp > 0xFF) {
                char buffer[16];
                std::snprintf(buffer, sizeof buffer, "&#x%X;", unsigned(cp));
                t[size_t(b)] = buffer;
            }
        }
        return t;
    }();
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
    start(name);
    appendEscaped(text);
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

void XmlWriter::appendEscaped(std::string_view text)
{
    const auto &table = escapeTable();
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
