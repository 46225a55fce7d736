/*
 * Turns the lines of a delimited file into rows and finds those the account does not have yet.
 * BuildImportRows checks the mapping, converts the cells and stops at the first bad date or
 * amount. CompareWithAccount then sets isNew by looking up a text key per row in the set of entry
 * keys, and BuildFinalList copies the marked rows. The order matters: rows fresh from
 * BuildImportRows are unmarked and would give an empty final list. The options behind the keys are
 * kept in the machine settings.
 */
#include "exchange/ImportComparison.h"

#include "exchange/ImportAmount.h"
#include "exchange/ImportDate.h"
#include "exchange/ImportedEntries.h"

#include <unordered_set>

namespace balanzo {

namespace {

// A negative column, or one beyond the end of a short line, reads as an empty cell. The empty
// string is static because a reference to it is returned.
const AnsiString &cellOf(const std::vector<AnsiString> &row, int column)
{
    static const AnsiString kEmpty;
    return column >= 0 && size_t(column) < row.size() ? row[size_t(column)] : kEmpty;
}

// Types compare with the letters a to z upper-cased, every other character
// as it stands.
AnsiString typeKey(std::string_view type)
{
    AnsiString key(type);
    for (char &c : key) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return key;
}

// The length in front keeps neighbouring parts apart: "ab" and "c" give "2:ab1:c", "a" and "bc"
// give "1:a2:bc". Joined bare, both would be "abc" and match wrongly.
void appendPart(AnsiString &key, std::string_view part)
{
    key += std::to_string(part.size());
    key += ':';
    key += part;
}

// Every option is an equality: two records match on the options ticked
// exactly when their keys are equal, so the comparison is one look-up per
// row, however long the file and the account.
AnsiString compareKey(TDateTime date,
                      std::string_view type,
                      std::string_view payee,
                      std::string_view category,
                      std::string_view subcategory,
                      std::string_view note,
                      std::string_view expense,
                      std::string_view income,
                      const CompareOptions &options)
{
    AnsiString key;
    if (options.date) {
        const DateParts parts = decodeDate(date);
        // One number per month, the day left out: December 2023 is 24288 and January 2024 is
        // 24289.
        appendPart(key, std::to_string(parts.year * 12 + parts.month));
    }
    if (options.type)
        appendPart(key, typeKey(type));
    if (options.payee)
        appendPart(key, payee);
    if (options.category)
        appendPart(key, category);
    if (options.subcategory)
        appendPart(key, subcategory);
    if (options.note)
        appendPart(key, note);
    // Amounts compare as texts, not as numbers: a row with "12,50" matches an entry that holds
    // exactly "12,50".
    if (options.amounts) {
        appendPart(key, expense);
        appendPart(key, income);
    }
    return key;
}

struct OptionKey
{
    bool CompareOptions::*option;
    const char *key;
};
// Reading and writing both walk this table, so a new option needs a line here to be kept between
// sessions. Changing a key loses the value saved under it.
constexpr OptionKey kOptionKeys[] = {
    {&CompareOptions::date, "ImportReleve_LX_Date"},
    {&CompareOptions::type, "ImportReleve_LX_Type"},
    {&CompareOptions::payee, "ImportReleve_LX_Tiers"},
    {&CompareOptions::category, "ImportReleve_LX_Cat"},
    {&CompareOptions::subcategory, "ImportReleve_LX_SCat"},
    {&CompareOptions::note, "ImportReleve_LX_Note"},
    {&CompareOptions::amounts, "ImportReleve_LX_DebCred"},
};

} // namespace

CompareOptions ReadCompareOptions(const TConfig &config)
{
    CompareOptions options;
    // The member's initial value is passed as the default, so the defaults are stated in
    // CompareOptions alone.
    for (const OptionKey &key : kOptionKeys)
        options.*key.option = config.readBoolean(
            ConfigScope::Machine, QString::fromLatin1(key.key), options.*key.option);
    return options;
}

void WriteCompareOptions(TConfig &config, const CompareOptions &options)
{
    for (const OptionKey &key : kOptionKeys)
        config.WriteMachineValue(QString::fromLatin1(key.key),
                                 ConfigValue::boolean(options.*key.option));
}

int UsedFirstLine(int firstLine, int rowCount)
{
    // Lines count from 1. A first line of 5 in a file of 3 lines falls back to 1, so the whole
    // file is used instead of nothing.
    return firstLine >= 1 && firstLine <= rowCount ? firstLine : 1;
}

bool BuildImportRows(const DelimitedFile &file,
                     const ImportSettings &settings,
                     std::vector<ImportRow> &rows,
                     QString &error)
{
    rows.clear();
    error = MappingRefusal(settings, file.columnCount);
    if (!error.isEmpty())
        return false;
    const auto column = [&settings](ImportField field) {
        return settings.column(field);
    };
    const int expenseColumn = column(ImportField::Gasto);
    const int incomeColumn = column(ImportField::Ingreso);
    // Two fields without a column also hold equal numbers, hence the test against kNoColumn.
    const bool oneSignedColumn = expenseColumn != kNoColumn && expenseColumn == incomeColumn;
    // Read once, so two-digit years fall in the same window for the whole file even if the year
    // changes meanwhile.
    const int currentYear = decodeDate(today()).year;
    const int first = UsedFirstLine(settings.firstLine, int(file.rows.size()));
    // An empty file passes through here without a turn and succeeds with no rows.
    for (size_t line = size_t(first - 1); line < file.rows.size(); ++line) {
        const std::vector<AnsiString> &cells = file.rows[line];
        ImportRow row;
        const AnsiString &dateCell = cellOf(cells, column(ImportField::Fecha));
        row.date = ConvertImportDate(dateCell, settings.dateFormat, currentYear);
        if (!hasDate(row.date)) {
            error = InvalidDateMessage(dateCell);
            // Rows already converted are dropped, so a refused file cannot be imported in part.
            rows.clear();
            return false;
        }
        // Unlike the date above, an unreadable value date does not stop the import; the field just
        // stays at NoDate.
        if (column(ImportField::FechaValor) != kNoColumn)
            row.valueDate = ConvertImportDate(
                cellOf(cells, column(ImportField::FechaValor)), settings.dateFormat, currentYear);
        const auto text = [&](ImportField field) {
            return column(field) == kNoColumn ? AnsiString()
                                              : StoredImportText(cellOf(cells, column(field)));
        };
        row.type = text(ImportField::Tipo);
        row.payee = text(ImportField::Tercero);
        row.category = text(ImportField::Categoria);
        row.subcategory = text(ImportField::Subcategoria);
        row.note = text(ImportField::Nota);
        ImportAmounts amounts;
        if (!ImportRowAmounts(cellOf(cells, expenseColumn),
                              cellOf(cells, incomeColumn),
                              oneSignedColumn,
                              amounts,
                              error)) {
            rows.clear();
            return false;
        }
        row.expense = std::move(amounts.expense);
        row.income = std::move(amounts.income);
        rows.push_back(std::move(row));
    }
    return true;
}

void CompareWithAccount(std::vector<ImportRow> &rows,
                        const TDataObject &document,
                        const CompareOptions &options)
{
    // With no option each key would be empty, and a single entry in the account would mark the
    // whole file as present.
    if (!options.any())
        return;
    std::unordered_set<AnsiString> entryKeys;
    for (int i = 0; i < document.Apuntes.count(); ++i) {
        const TApunte &e = document.Apuntes[i];
        // An entry without a date is in no month.
        if (options.date && !hasDate(e.DATE))
            continue;
        // Both calls of compareKey must pass the fields in the same order. The texts have
        // compatible types, so the compiler would not notice a swap.
        entryKeys.insert(compareKey(
            e.DATE, e.TYPE, e.TIERS, e.CAT, e.SCAT, e.NOTES, e.DEBIT, e.CREDIT, options));
    }
    for (ImportRow &row : rows) {
        if (!hasDate(row.date))
            continue;
        // Rows are checked against the account, not against each other: two equal lines of the
        // file that match no entry are both new.
        row.isNew = entryKeys.count(compareKey(row.date,
                                               row.type,
                                               row.payee,
                                               row.category,
                                               row.subcategory,
                                               row.note,
                                               row.expense,
                                               row.income,
                                               options))
                    == 0;
    }
}

// The rows are copied, so the comparison list keeps its rows and marks.
std::vector<ImportRow> BuildFinalList(const std::vector<ImportRow> &rows)
{
    std::vector<ImportRow> final;
    for (const ImportRow &row : rows) {
        if (row.isNew)
            final.push_back(row);
    }
    return final;
}

QString NothingNewMessage()
{
    return QString::fromUtf8(
        "Todas las operaciones marcadas ya están en incluidas, no puede seguir la importación");
}

} // namespace balanzo
