/*
 * Writes 128 bits, given or random, as an upper-case GUID text in braces.
 */
#include "model/LinkId.h"

#include <QUuid>

#include <cstdio>

namespace balanzo {

AnsiString LinkIdText(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    // The text takes 38 characters and a terminator. The middle words are split in halves:
    // 0x12345678 as b gives "1234-5678".
    char buffer[40];
    std::snprintf(buffer,
                  sizeof buffer,
                  "{%08X-%04X-%04X-%04X-%04X%08X}",
                  unsigned(a),
                  unsigned(b >> 16),
                  unsigned(b & 0xFFFF),
                  unsigned(c >> 16),
                  unsigned(c & 0xFFFF),
                  unsigned(d));
    return buffer;
}

AnsiString NewLinkId()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toLatin1().toStdString();
}

} // namespace balanzo
