// A bank statement in the AEB 43 layout, read and imported as the import
// window does. The first byte chooses the account of the file and the payee
// position; the rest is the file. Whatever it holds: every movement shown
// has an amount the account can keep and texts it can hold, and the entries
// imported are written into a file that reads back with all of them.
#include "FuzzSupport.h"
#include "ImportReadBack.h"
#include "config/ProgramOptions.h"
#include "exchange/Aeb43Import.h"
#include "model/Formats.h"

#include <cstddef>
#include <cstdint>

using namespace balanzo;

namespace {

unsigned char unsignedByte(char c)
{
    return static_cast<unsigned char>(c);
}

// What a text of the account may not hold: control characters (a tab it
// can), the characters the account's lists reserve, blanks at its ends.
bool storedText(const AnsiString &text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t')
            || std::string_view("&;<>|").find(c) != std::string_view::npos)
            return false;
    }
    return text.empty() || (unsignedByte(text.front()) > ' ' && unsignedByte(text.back()) > ' ');
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setFixedToday(encodeDate(2026, 6, 15));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char *>(data) + 1, size - 1);
    const auto failWith = [&](const std::string &problem) {
        fuzz::fail(problem + "\nchoice: " + std::to_string(data[0])
                   + "\ninput:  " + fuzz::printable(input));
    };
    N43File statement;
    QString error;
    if (!statement.read(QByteArray(input.data(), qsizetype(input.size())), error))
        return 0;
    if (statement.accounts().empty())
        return 0;
    const size_t account = (data[0] & 7) % statement.accounts().size();
    const int payeePosition = 1 + (data[0] >> 3) % 9;
    static const N43Concepts concepts(DefaultN43Concepts());
    const N43Reading reading = statement.fill(account, payeePosition, concepts);
    if (!reading.error.isEmpty() && !reading.movements.empty())
        failWith("a refused account with movements");
    for (const N43Movement &movement : reading.movements) {
        if (!AmountReadable(movement.amount) || movement.amount.size() < 4)
            failWith("an amount the account cannot keep: \"" + fuzz::printable(movement.amount)
                     + "\"");
        for (const AnsiString *text :
             {&movement.conceptText, &movement.payee, &movement.reference}) {
            if (!storedText(*text))
                failWith("a text the account cannot hold: \"" + fuzz::printable(*text) + "\"");
        }
    }
    TDataObject document;
    ImportOutcome outcome;
    if (!ImportN43Entries(document, reading.movements, 2026, outcome, error))
        return 0;
    if (outcome.imported != int(reading.movements.size()))
        failWith("movements left out of the import");
    if (const std::string problem = fuzz::importReadBackProblem(document, outcome.imported);
        !problem.empty())
        failWith(problem);
    return 0;
}
