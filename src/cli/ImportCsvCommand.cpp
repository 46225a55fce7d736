// "import-csv": a bank's delimited file compared with the account and, with
// --out, imported as "&Importar a la cuenta" would, through the same core as
// the import window.
#include "cli/CliAccount.h"
#include "cli/CliImport.h"
#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "exchange/DelimitedImport.h"
#include "model/Formats.h"

#include <cstdio>
#include <set>

namespace balanzo {
namespace {

// FILAS: "all", or 1-based row numbers separated by commas. Nothing for a
// text of neither form.
std::optional<std::set<int>> rowNumbers(const QString &text, int rowCount)
{
    // A set sorts the numbers and drops duplicates: "3,1,3" gives 1 and 3. Numbers in a list are
    // not compared with rowCount here; the caller checks the largest one.
    std::set<int> rows;
    if (text == QStringLiteral("all")) {
        for (int row = 1; row <= rowCount; ++row)
            rows.insert(row);
        return rows;
    }
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int row = part.trimmed().toInt(&ok);
        // An empty part is not a number, so "1,,2" and an empty text are refused as a whole.
        if (!ok || row < 1)
            return std::nullopt;
        rows.insert(row);
    }
    return rows;
}

// LIST: the options ticked, or "none".
std::optional<CompareOptions> compareOptions(const QString &text)
{
    // Starts with all seven off, so only the names listed count: "tipo,nota" compares type and
    // note. This differs from leaving --compare out, where the caller uses the defaults of
    // CompareOptions.
    CompareOptions options{false, false, false, false, false, false, false};
    if (text == QStringLiteral("none"))
        return options;
    // "none" is accepted only alone; inside a list, as in "none,fecha", it is an unknown name and
    // the whole text is refused.
    for (const QString &name : text.split(QLatin1Char(','))) {
        const QString option = name.trimmed();
        if (option == QStringLiteral("fecha"))
            options.date = true;
        else if (option == QStringLiteral("tipo"))
            options.type = true;
        else if (option == QStringLiteral("tercero"))
            options.payee = true;
        else if (option == QStringLiteral("categoria"))
            options.category = true;
        else if (option == QStringLiteral("subcategoria"))
            options.subcategory = true;
        else if (option == QStringLiteral("nota"))
            options.note = true;
        else if (option == QStringLiteral("debito-credito"))
            options.amounts = true;
        else
            return std::nullopt;
    }
    return options;
}

// The match is exact, capitals included: "p" gives nothing, which the caller answers with usage().
std::optional<ImportMark> markNamed(const QString &name)
{
    if (name == QStringLiteral("none"))
        return ImportMark::None;
    if (name == QStringLiteral("P"))
        return ImportMark::Pointed;
    if (name == QStringLiteral("R"))
        return ImportMark::Reconciled;
    return std::nullopt;
}

AnsiString dateText(TDateTime date)
{
    // A date that is not set becomes an empty field, so the fields after it keep their place in
    // the row.
    return hasDate(date) ? FormatDateTime("dd/mm/yyyy", date) : AnsiString();
}

void printRow(int number, const ImportRow &row)
{
    printLine("fila",
              joinedFields({std::to_string(number),
                            row.isNew ? "nueva" : "presente",
                            dateText(row.date),
                            dateText(row.valueDate),
                            row.type,
                            row.payee,
                            row.category,
                            row.subcategory,
                            row.note,
                            row.expense,
                            row.income}));
}

} // namespace

// Reads the account, the settings and the bank's file in turn, builds the rows, compares them,
// applies the manual marks and prints the result. Only with --out does it go on to choose rows,
// import them into the document in memory and hand it to writeImported(). A failure at one step
// returns before the next.
int importCsvCommand(const Options &options)
{
    if (options.positional.size() != 3 || !options.settings)
        return usage();
    // Optional so that an unrecognised text, which leaves it empty, differs from an absent option,
    // which keeps the default. The mark below works the same way.
    std::optional<CompareOptions> compare = CompareOptions{};
    if (options.compare)
        compare = compareOptions(*options.compare);
    std::optional<ImportMark> mark = ImportMark::None;
    if (options.mark)
        mark = markNamed(*options.mark);
    if (!compare || !mark || (options.sharedOut && !options.out))
        return usage();
    if (!applyToday(options))
        return 2;

    ImportTarget target(options);
    if (!openImportTarget(options, target))
        return 1;
    TDataObject &document = target.document;

    ImportSettings settings;
    QStringList warnings;
    QString error;
    if (!LoadImportSettings(*options.settings, settings, warnings, error)) {
        printError(error);
        return 1;
    }
    printWarnings(warnings);
    DelimitedFile file;
    // The delimiter comes from the settings, so they must be loaded first.
    if (!LoadDelimitedFile(
            options.positional[2], DelimiterOfIndex(settings.delimiter), file, error)) {
        printError(error);
        return 1;
    }
    printWarnings(DelimitedFileWarnings(file));
    // The settings were made apart from this file, so their mapping is checked against its real
    // column count before rows are built from it.
    if (const QString refusal = MappingRefusal(settings, file.columnCount); !refusal.isEmpty()) {
        printError(refusal);
        return 1;
    }
    std::vector<ImportRow> rows;
    if (!BuildImportRows(file, settings, rows, error)) {
        printError(error);
        return 1;
    }
    // Comes before the manual marks, so that the user's choice has the last word over the
    // comparison.
    CompareWithAccount(rows, document, *compare);

    // "Marcar como nueva" and "Marcar como presente", in that order.
    const int rowCount = int(rows.size());
    // The order decides for a row named in both lists: with new rows "2,3" and present rows "3",
    // row 2 ends as new and row 3 as present.
    for (const auto &[text, isNew] :
         {std::pair{options.newRows, true}, std::pair{options.presentRows, false}}) {
        if (!text)
            continue;
        const std::optional<std::set<int>> chosen = rowNumbers(*text, rowCount);
        // The set is sorted, so its last element is the largest and one test covers them all: with
        // 5 rows, "2,7" is refused. "all" over a file with no rows gives an empty set, which has
        // no last element to read.
        if (!chosen || (!chosen->empty() && *chosen->rbegin() > rowCount))
            return usage();
        for (const int row : *chosen)
            rows[size_t(row - 1)].isNew = isNew;
    }
    // Printed after the marks, so "nueva" and "presente" show the final state. The numbers start
    // at 1, as the row options expect them.
    for (int i = 0; i < rowCount; ++i)
        printRow(i + 1, rows[size_t(i)]);
    if (!options.out)
        return 0;

    // The final list, and the rows chosen in it ("Las operaciones
    // seleccionadas" are comparison rows, which must be new).
    std::vector<ImportRow> chosenRows;
    int selected = 0;
    if (options.rows) {
        // Numbers refer to the rows as printed, not to positions in the final list. "all" means
        // every printed row, so a single present one among them stops the import.
        const std::optional<std::set<int>> chosen = rowNumbers(*options.rows, rowCount);
        if (!chosen || (!chosen->empty() && *chosen->rbegin() > rowCount))
            return usage();
        for (const int row : *chosen) {
            if (!rows[size_t(row - 1)].isNew) {
                printError(QString::fromUtf8("La fila %1 no es nueva: no está en la lista final")
                               .arg(row));
                return 2;
            }
            // Copied in ascending row order and once each, whatever order the user typed.
            chosenRows.push_back(rows[size_t(row - 1)]);
        }
        selected = int(chosenRows.size());
    }
    // Built even when --rows is given, because the checks below need to know that something is new
    // and how long the list is.
    const std::vector<ImportRow> finalRows = BuildFinalList(rows);
    if (finalRows.empty()) {
        printError(NothingNewMessage());
        return 1;
    }
    // Without --rows, selected stays 0; the flag passed beside it tells that case from a choice of
    // no rows.
    const QStringList problems
        = ImportListErrors(int(finalRows.size()), bool(options.rows), selected);
    if (!problems.isEmpty()) {
        printError(QString::fromUtf8(kImportErrorsHeading) + QStringLiteral(": ")
                   + problems.join(QStringLiteral("; ")));
        return 1;
    }
    // Changes only the document in memory; writeImported() receives the target that holds it.
    const ImportOutcome outcome
        = ImportIntoAccount(document, options.rows ? chosenRows : finalRows, *mark, today());
    return writeImported(options, target, outcome);
}

} // namespace balanzo
