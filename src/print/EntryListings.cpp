/*
 * Prints lists of entries on landscape pages in one of several column layouts. The two public
 * print functions differ in how they choose entries and where the balance comes from: PrintEntries
 * filters the document by period and adds up the balance itself, while PrintShownEntries takes a
 * ready list and each entry's stored balance. Both reduce their input to PrintedEntry items and
 * pass them to entriesJob, which lets PageRows split them into pages and call addHeader and
 * addEntry for the drawing.
 */
#include "print/EntryListings.h"

#include "model/EntryText.h"
#include "model/FormatSettings.h"
#include "model/Formats.h"
#include "print/ListPages.h"

#include <QFileInfo>

namespace balanzo {
namespace {

constexpr double kLeft = 10;
constexpr double kRight = 279;
constexpr double kFirstRowY = 22;
constexpr int kOneLineRows = 36;
constexpr int kLedgerRows = 14;
constexpr double kLedgerLine = LayoutStep(7);
// Three lines, the rule under them, and a step of 4 to the next entry.
constexpr double kLedgerPitch = 3 * kLedgerLine + LayoutStep(4);

// Borrows the entry, which must stay alive until the job is built. The balance travels beside it
// because the two listings take it from different sources.
struct PrintedEntry
{
    const TApunte *entry;
    double balance;
};

AnsiString accountName(std::string_view fileName)
{
    // Drops the folder and only the last suffix: "casa.2024.abc" gives "casa.2024".
    return qstringToAnsi(QFileInfo(ansiToQString(fileName)).completeBaseName());
}

// The x positions of the text columns are repeated in addEntry for each layout, so a column has to
// be moved in both places.
void addHeader(PrintPage &page, int number, std::string_view titleLine, EntriesLayout layout)
{
    page.addText(267, 6, ArialFont(8, false, true), ansi("Página ") + std::to_string(number));
    page.addText(kLeft, 6, ArialFont(12, true), titleLine);
    const PrintFont heading = ArialFont(9, true);
    const double y = 16;
    page.addText(kLeft, y, heading, "FECHA");
    if (layout == EntriesLayout::Ledger) {
        page.addText(33, y, heading, "TIPO");
        page.addText(95, y, heading, "TERCEROS / CATEGORIAS / NOTAS");
    } else {
        page.addText(32, y, heading, "TIPO");
        page.addText(70, y, heading, "TERCERO");
        if (layout == EntriesLayout::Categories) {
            page.addText(125, y, heading, "CATEGORIA");
            page.addText(158, y, heading, "S/CATEGORIA");
        } else {
            page.addText(125, y, heading, "NOTAS");
        }
    }
    page.addText(213, y, heading, "DEBITO");
    page.addText(235, y, heading, "CREDITO");
    page.addText(250, y, heading, "P");
    page.addText(268, y, heading, "SALDO");
    page.addRule(kLeft, kRight, 20);
    page.addRule(kLeft, kRight, 21);
}

// The columns every layout shares on an entry's first line.
void addAmounts(PrintPage &page, const PrintedEntry &printed, double y)
{
    const PrintFont font = ArialFont(9);
    const TApunte &e = *printed.entry;
    page.addRightText(223, y, font, e.DEBIT);
    page.addRightText(247, y, font, e.CREDIT);
    page.addText(250, y, font, e.P);
    // Prints the balance carried with the entry, not entry.RunningBalance, which PrintEntries does
    // not use.
    page.addRightText(kRight, y, font, AmountText(printed.balance));
}

void addEntry(PrintPage &page, const PrintedEntry &printed, double y, EntriesLayout layout)
{
    const PrintFont font = ArialFont(9);
    const TApunte &e = *printed.entry;
    page.addText(kLeft, y, font, EntryDateText(e));
    if (layout == EntriesLayout::Ledger) {
        page.addText(33, y, font, e.TYPE);
        page.addText(95, y, font, e.TIERS);
        addAmounts(page, printed, y);
        // The dash appears only between two filled names; with one of them empty the other stands
        // alone.
        const bool both = !e.CAT.empty() && !e.SCAT.empty();
        page.addText(95, y + kLedgerLine, font, e.CAT + (both ? "  -  " : "") + e.SCAT);
        page.addText(95, y + 2 * kLedgerLine, font, e.NOTES);
        page.addRule(kLeft, kRight, y + 3 * kLedgerLine);
        return;
    }
    page.addText(32, y, font, e.TYPE);
    page.addText(70, y, font, e.TIERS);
    if (layout == EntriesLayout::Categories) {
        page.addText(125, y, font, e.CAT);
        page.addText(158, y, font, e.SCAT);
    } else {
        page.addText(125, y, font, e.NOTES);
    }
    addAmounts(page, printed, y);
}

PrintJob entriesJob(const std::vector<PrintedEntry> &entries,
                    std::string_view accountFileName,
                    std::string_view titleLine,
                    EntriesLayout layout,
                    const PaperSize &paper)
{
    PrintJob job;
    job.title = ansi("Impresión :") + AnsiString(accountFileName);
    job.orientation = PageOrientation::Landscape;
    const int rows = EntriesPerPage(layout, paper);
    // This must be the same pitch that EntriesPerPage counts with for the layout, or the rows
    // would not fit the page as calculated.
    const double pitch = layout == EntriesLayout::Ledger ? kLedgerPitch : LayoutStep(8);
    // Row count and first y are given twice, for the first page and the following ones; they are
    // equal because the header has the same height on every page.
    PageRows(
        job,
        {int(entries.size()), rows, rows, kFirstRowY, kFirstRowY, pitch},
        [&](PrintPage &page, int number) { addHeader(page, number, titleLine, layout); },
        [&](PrintPage &page, int index, double y) {
            addEntry(page, entries[size_t(index)], y, layout);
        });
    return job;
}

} // namespace

ResolvedPeriod ResolveEntriesPeriod(const EntriesPeriod &period)
{
    ResolvedPeriod resolved;
    // Typed dates count only when both are filled in; with either one empty, the year and month
    // selection below decides.
    if (period.otherPeriod && !period.startText.empty() && !period.endText.empty()) {
        const auto dateOf = [](const AnsiString &text) {
            TDateTime date = NoDate;
            // A text that does not parse as a short date is replaced by today's date in the range,
            // while the caption repeats the text as typed.
            return tryParseShortDate(text, formatSettings(), date) ? date : today();
        };
        resolved.range = {dateOf(period.startText), dateOf(period.endText)};
        resolved.caption = "del " + period.startText + " al " + period.endText;
        return resolved;
    }
    PeriodSelection selection;
    selection.setYear(period.year);
    selection.setMonth(period.periodIndex);
    resolved.range = selection.AccountPeriod();
    // The caption reads month and year back from the selection, so it names the same period that
    // the range was taken from.
    resolved.caption = ansi(PeriodEntryTexts()[size_t(selection.month())]) + "  "
                       + std::to_string(selection.year());
    return resolved;
}

int EntriesPerPage(EntriesLayout layout, const PaperSize &paper)
{
    if (layout == EntriesLayout::Ledger)
        // An entry reaches down to the rule under its third line.
        return RowsPerPage(kLedgerRows,
                           kFirstRowY,
                           kLedgerPitch,
                           3 * kLedgerLine + kRulePenWidthMm,
                           paper,
                           PageOrientation::Landscape);
    return RowsPerPage(
        kOneLineRows, kFirstRowY, LayoutStep(8), TextDepthMm(9), paper, PageOrientation::Landscape);
}

PrintJob PrintEntries(const TDataObject &document,
                      std::string_view accountFileName,
                      const EntriesPeriod &period,
                      EntriesLayout layout,
                      const PaperSize &paper)
{
    const ResolvedPeriod resolved = ResolveEntriesPeriod(period);
    std::vector<PrintedEntry> entries;
    // The sum is kept in whole cents, so adding many amounts gathers no floating-point error; it
    // is divided by 100 only for printing.
    std::int64_t cents = 0;
    for (const TApunte &entry : document.Apuntes) {
        // Every entry counts towards the balance, even undated ones and those outside the period,
        // so this must come before the filter. If a credit of 100.00 lies before the period and a
        // debit of 30.00 within it, only the debit is printed, with the balance 70.00.
        cents += AmountCents(entry.CREDIT) - AmountCents(entry.DEBIT);
        if (hasDate(entry.DATE) && resolved.range.contains(entry.DATE))
            entries.push_back({&entry, double(cents) / 100.0});
    }
    return entriesJob(entries,
                      accountFileName,
                      accountName(accountFileName) + "     -     " + resolved.caption,
                      layout,
                      paper);
}

PrintJob PrintShownEntries(const std::vector<const TApunte *> &shown,
                           std::string_view accountFileName,
                           EntriesLayout layout,
                           const PaperSize &paper)
{
    std::vector<PrintedEntry> entries;
    entries.reserve(shown.size());
    // The entries print in the order given, and no pointer may be null. The balance is the one
    // stored in the entry, since a filtered or sorted list could not be added up to it.
    for (const TApunte *entry : shown)
        entries.push_back({entry, entry->RunningBalance});
    return entriesJob(entries, accountFileName, accountName(accountFileName), layout, paper);
}

} // namespace balanzo
