// The XML scanner reading a file, which it does in blocks of 256 KiB, keeping
// 4 KiB ahead of where it reads: a name (longer than that too), a
// reference, a CR LF or a UTF-8 sequence cut by the end of a block must read
// as it does in one piece. The input is moved behind a comment so that a
// block ends inside it, at a place the input's last byte picks.
#include "XmlEvents.h"

#include <cstddef>
#include <cstdint>
#include <optional>

using namespace balanzo;

namespace {

// The scanner's block size (kChunkSize in XmlScanner.cpp).
constexpr size_t kBlock = 256 * 1024;

// Where a comment can go without changing what the document says: after the
// XML declaration, or at the start when there is none.
size_t afterDeclaration(std::string_view input)
{
    const size_t start = input.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    if (input.substr(start, 5) != "<?xml")
        return 0;
    const size_t end = input.find("?>", start);
    return end == std::string_view::npos ? 0 : end + 2;
}

struct Outcome
{
    std::string log;
    std::optional<std::uint64_t> errorOffset;
};

template<class Parse>
Outcome outcomeOf(Parse parse)
{
    fuzz::XmlEvents events;
    try {
        parse(events);
    } catch (const XmlError &error) {
        return {events.log(), error.offset()};
    }
    events.checkComplete();
    return {events.log(), std::nullopt};
}

std::string shown(const Outcome &outcome)
{
    return (outcome.errorOffset ? "refused at " + std::to_string(*outcome.errorOffset)
                                : std::string("accepted"))
           + " after " + fuzz::printable(outcome.log);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    if (size == 0 || size > kBlock / 2)
        return 0;
    const size_t at = afterDeclaration(input);
    const size_t rest = size - at;
    const size_t cut = size_t(data[size - 1]) % (rest + 1);
    // The block ends `cut` bytes into what follows the comment.
    std::string document(input.substr(0, at));
    const size_t commentSize = kBlock + cut - at;
    document += "<!--";
    document.append(commentSize - 7, ' ');
    document += "-->";
    document += input.substr(at);

    const QString path = fuzz::scratchFile(QStringLiteral("documento.xml"), document);
    const Outcome fromFile
        = outcomeOf([&](fuzz::XmlEvents &events) { parseXmlFile(path, events); });
    // Mostly the comment changes nothing, and the input alone reads the
    // same: that is cheap to learn. Only otherwise (a declaration whose "?>"
    // sits in quotes, say) are the padded bytes parsed in memory as well.
    Outcome inMemory = outcomeOf([&](fuzz::XmlEvents &events) { parseXml(input, events); });
    if (inMemory.errorOffset && *inMemory.errorOffset >= at)
        *inMemory.errorOffset += commentSize;
    if (inMemory.log == fromFile.log && inMemory.errorOffset == fromFile.errorOffset)
        return 0;
    inMemory = outcomeOf([&](fuzz::XmlEvents &events) { parseXml(document, events); });
    if (inMemory.log != fromFile.log || inMemory.errorOffset != fromFile.errorOffset)
        fuzz::fail("the file reads otherwise than the same bytes in memory\nin memory: "
                   + shown(inMemory) + "\nfrom file: " + shown(fromFile)
                   + "\ninput: " + fuzz::printable(input) + "\nblock ends " + std::to_string(cut)
                   + " bytes after the comment");
    return 0;
}
