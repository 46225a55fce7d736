// A bank's delimited file, read and imported as the import window does. The
// first byte chooses the delimiter and the date layout; the rest is the file.
// Whatever it holds: every line has the same number of cleaned cells, the
// rows built from it hold only amounts an account can keep, and the entries
// imported are written into a file that reads back with all of them.
#include "FuzzSupport.h"
#include "ImportReadBack.h"
#include "exchange/DelimitedImport.h"
#include "model/Formats.h"

#include <cstddef>
#include <cstdint>

using namespace balanzo;

namespace {

bool cleanCell(const AnsiString &cell)
{
    for (const char c : cell) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t')
            return false;
    }
    return cell.empty() || (cell.front() != ' ' && cell.back() != ' ');
}

// An amount as the account keeps it: digits, the decimal separator and two
// decimals, within the range every sum can hold.
bool storedAmount(const AnsiString &amount)
{
    if (amount.empty())
        return true;
    const size_t separator = amount.find(formatSettings().DecimalSeparator);
    return separator != AnsiString::npos && separator + 3 == amount.size()
           && amount.find_first_not_of("0123456789,.") == AnsiString::npos
           && AmountReadable(amount);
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
    ImportSettings settings;
    settings.delimiter = data[0] & 3;
    settings.dateFormat = (data[0] >> 2) % 13;
    const DelimitedFile file = ReadDelimitedBytes(QByteArray(input.data(), qsizetype(input.size())),
                                                  DelimiterOfIndex(settings.delimiter));
    for (const auto &row : file.rows) {
        if (int(row.size()) != file.columnCount)
            failWith("a line without the file's number of cells");
        for (const AnsiString &cell : row) {
            if (!cleanCell(cell))
                failWith("a cell not cleaned: \"" + fuzz::printable(cell) + "\"");
        }
    }
    if (file.columnCount == 0)
        return 0;

    // Every field on a column, round the columns: "Gasto" and "Ingreso" on
    // one column when there are few, a signed amount column.
    for (int field = 0; field < kImportFieldCount; ++field)
        settings.columns[size_t(field)] = field % file.columnCount;
    std::vector<ImportRow> rows;
    QString error;
    if (!BuildImportRows(file, settings, rows, error))
        return 0;
    for (ImportRow &row : rows) {
        if (!storedAmount(row.expense) || !storedAmount(row.income))
            failWith("an amount the account cannot keep: \"" + fuzz::printable(row.expense)
                     + "\" / \"" + fuzz::printable(row.income) + "\"");
        row.isNew = true;
    }
    TDataObject document;
    const ImportOutcome outcome
        = ImportIntoAccount(document, BuildFinalList(rows), ImportMark::Pointed, today());
    if (const std::string problem = fuzz::importReadBackProblem(document, outcome.imported);
        !problem.empty())
        failWith(problem);
    return 0;
}
