// The bare XML scanner under every file the program reads: it must take a
// document or refuse it with XmlError, never anything worse, and tell its
// handler a structure that is a tree.
#include "XmlEvents.h"

#include <cstddef>
#include <cstdint>

using namespace balanzo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::XmlEvents events;
    try {
        parseXml(std::string_view(reinterpret_cast<const char *>(data), size), events);
    } catch (const XmlError &) {
        return 0;
    }
    events.checkComplete();
    return 0;
}
