#include "exchange/ImportComparison.h"

#include "exchange/ImportAmount.h"
#include "exchange/ImportDate.h"
#include "model/ReservedChars.h"

#include <unordered_map>

namespace balanzo {

namespace {

const AnsiString &cellOf(const std::vector<AnsiString> &row, int column)
{
    static const AnsiString kEmpty;
    return column >= 0 && size_t(column) < row.size() ? row[size_t(column)] : kEmpty;
}

// Types compare with the letters a to z upper-cased, every other character
// as it stands.
bool sameType(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto upper = [](char c) {
            return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        };
        if (upper(a[i]) != upper(b[i]))
            return false;
    }
    return true;
}

bool matches(const TApunte &entry, const ImportRow &row, const CompareOptions &options)
{
    if (options.date) {
        if (!hasDate(entry.DATE))
            return false;
        const DateParts a = decodeDate(entry.DATE);
        const DateParts b = decodeDate(row.date);
        if (a.year != b.year || a.month != b.month)
            return false;
    }
    return (!options.type || sameType(entry.TYPE, row.type))
           && (!options.payee || entry.TIERS == row.payee)
           && (!options.category || entry.CAT == row.category)
           && (!options.subcategory || entry.SCAT == row.subcategory)
           && (!options.note || entry.NOTES == row.note)
           && (!options.amounts || (entry.DEBIT == row.expense && entry.CREDIT == row.income));
}

int monthKey(TDateTime date)
{
    const DateParts parts = decodeDate(date);
    return parts.year * 12 + parts.month;
}

} // namespace

int UsedFirstLine(int firstLine, int rowCount)
{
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
    const bool oneSignedColumn = expenseColumn != kNoColumn && expenseColumn == incomeColumn;
    const int currentYear = decodeDate(today()).year;
    const int first = UsedFirstLine(settings.firstLine, int(file.rows.size()));
    for (size_t line = size_t(first - 1); line < file.rows.size(); ++line) {
        const std::vector<AnsiString> &cells = file.rows[line];
        ImportRow row;
        const AnsiString &dateCell = cellOf(cells, column(ImportField::Fecha));
        row.date = ConvertImportDate(dateCell, settings.dateFormat, currentYear);
        if (!hasDate(row.date)) {
            error = InvalidDateMessage(dateCell);
            rows.clear();
            return false;
        }
        if (column(ImportField::FechaValor) != kNoColumn)
            row.valueDate = ConvertImportDate(
                cellOf(cells, column(ImportField::FechaValor)), settings.dateFormat, currentYear);
        const auto text = [&](ImportField field) {
            return column(field) == kNoColumn ? AnsiString()
                                              : ReplaceReservedChars(cellOf(cells, column(field)));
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
    if (!options.any())
        return;
    // With the month ticked only that month's entries can match: grouping
    // them keeps a long file against a long account quick.
    std::unordered_map<int, std::vector<const TApunte *>> byMonth;
    std::vector<const TApunte *> all;
    for (int i = 0; i < document.Apuntes.count(); ++i) {
        const TApunte &entry = document.Apuntes[i];
        if (!options.date)
            all.push_back(&entry);
        else if (hasDate(entry.DATE))
            byMonth[monthKey(entry.DATE)].push_back(&entry);
    }
    for (ImportRow &row : rows) {
        if (!hasDate(row.date))
            continue;
        const std::vector<const TApunte *> *candidates = &all;
        if (options.date) {
            const auto found = byMonth.find(monthKey(row.date));
            candidates = found == byMonth.end() ? nullptr : &found->second;
        }
        bool present = false;
        if (candidates) {
            for (const TApunte *entry : *candidates) {
                if (matches(*entry, row, options)) {
                    present = true;
                    break;
                }
            }
        }
        row.isNew = !present;
    }
}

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
