// Writes the program's XML files byte for byte: ISO-8859-1 declaration, no
// whitespace between elements, a start and an end tag for every value (also
// an empty one), and a final CR LF. Texts are the program's 8-bit texts.
#pragma once

#include "model/AnsiText.h"

#include <array>
#include <string>
#include <string_view>

class QIODevice;

namespace balanzo {

class XmlWriter final
{
public:
    // With a device the bytes go there in large blocks; without one they
    // collect in bytes().
    explicit XmlWriter(QIODevice *device = nullptr);

    void declaration();
    void start(std::string_view name);
    void end(std::string_view name);
    // Control characters (but tab, line feed and carriage return) are
    // written as spaces.
    void element(std::string_view name, std::string_view text);
    // A scrambled value: every byte comes back as it was, control
    // characters as references.
    void scrambledElement(std::string_view name, std::string_view bytes);
    // The CR LF after the root, and the last block to the device.
    void finish();

    std::string_view bytes() const { return {m_buffer.data(), m_used}; }
    // The bytes collected without a device, handed over without a copy.
    std::string takeBytes();
    void reserve(size_t bytes) { m_buffer.reserve(bytes); }

private:
    // Room for `count` more bytes at the end, written in place: the buffer
    // is sized ahead (a block at a time), so a value is a few copies rather
    // than a string append for each piece.
    char *room(size_t count);
    void put(std::string_view bytes);
    void appendEscaped(std::string_view text, const std::array<std::string, 256> &table);
    void flushIfFull();

    QIODevice *m_device;
    std::string m_buffer; // the first m_used bytes are written
    size_t m_used = 0;
};

} // namespace balanzo
