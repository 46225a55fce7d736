// The entries listings: their periods, pages, running balances and the
// ledger's lines.
#include "print/EntryListings.h"

#include "PrintTestData.h"
#include "support/EntryBuilder.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// The day has to lie inside the period february() gives, or the entries made with it would not be
// listed.
const TDateTime kDay = encodeDate(2026, 2, 10);

// An account of `count` entries on one day, payees "fila 1" ... "fila N".
void fillRows(TDataObject &document, int count)
{
    for (int i = 1; i <= count; ++i)
        Entry(kDay).payee(("fila " + std::to_string(i)).c_str()).debit("1,00").addTo(document);
}

// The index 2 stands for the month itself. Other values name longer periods, as the cases of
// PeriodsAndTheirCaptions show: 0 is the whole year, 14 the second quarter and 18 the second half.
EntriesPeriod february()
{
    EntriesPeriod period;
    period.year = 2026;
    period.periodIndex = 2;
    return period;
}

// rowsOnPages has one number for each expected page, so its size is also the expected page count.
struct PagingCase
{
    EntriesLayout layout;
    int entries;
    std::vector<int> rowsOnPages;
};

TEST(EntryListingsTest, PagesHoldTheLayoutsRowsAndEachCarriesTheHeader)
{
    using L = EntriesLayout;
    // The counts sit on the edges of a page: an empty account still gives one page with its
    // header, 36 rows fill a page and the 37th opens another. For the ledger, 28 entries are two
    // full pages of 14 with no empty third one, and 29 leave a single row on the third.
    const PagingCase cases[] = {
        {L::Categories, 0, {0}},
        {L::Categories, 36, {36}},
        {L::Categories, 37, {36, 1}},
        {L::Notes, 37, {36, 1}},
        {L::Ledger, 14, {14}},
        {L::Ledger, 28, {14, 14}},
        {L::Ledger, 29, {14, 14, 1}},
    };
    for (const PagingCase &c : cases) {
        SCOPED_TRACE(std::to_string(int(c.layout)) + " with " + std::to_string(c.entries));
        // A new document for each case, since fillRows adds to what is already there.
        TDataObject document;
        fillRows(document, c.entries);
        const PrintJob job = PrintEntries(document, "Casa.lgr", february(), c.layout, kPaperA4);
        // This has to stop the test on a mismatch, because the loop below uses the page number as
        // an index into rowsOnPages.
        ASSERT_EQ(job.pages.size(), c.rowsOnPages.size());
        for (size_t p = 0; p < job.pages.size(); ++p) {
            // The checks by index rely on the order in which the header is laid out: page number,
            // account and period, then the first column's heading.
            const std::vector<std::string> texts = pageTexts(job.pages[p]);
            EXPECT_EQ(countTexts(job.pages[p], "fila "), c.rowsOnPages[p]);
            EXPECT_EQ(texts[0], "Página " + std::to_string(p + 1));
            EXPECT_EQ(texts[1], "Casa     -     Febrero  2026");
            EXPECT_EQ(texts[2], "FECHA");
        }
        // Only the first text at x 10 below y 21 is looked at, which passes over the header; the
        // break leaves the item loop and the next page is taken. An account without entries has no
        // row to find.
        if (c.entries > 0) // the first row of each page starts again at y 22
            for (const PrintPage &page : job.pages)
                for (const PrintItem &item : page.items)
                    if (const auto *t = std::get_if<PrintText>(&item);
                        t && t->x == 10 && t->y > 21) {
                        EXPECT_EQ(t->y, 22);
                        break;
                    }
    }
}

TEST(EntryListingsTest, EveryLayoutFitsBothPapers)
{
    for (const EntriesLayout layout :
         {EntriesLayout::Categories, EntriesLayout::Notes, EntriesLayout::Ledger})
        for (const PaperSize &paper : {kPaperA4, kPaperLetter}) {
            TDataObject document;
            // Forty entries are more than a page of either size, 36 or 14, so the lowest point is
            // measured on a full page.
            fillRows(document, 40);
            const PrintJob job = PrintEntries(document, "Casa.lgr", february(), layout, paper);
            // The height is asked for with the job's orientation, because a landscape page is as
            // high as the paper is wide.
            EXPECT_LE(lowestPoint(job), paper.pageHeight(job.orientation) - kFootMarginMm);
            EXPECT_EQ(EntriesPerPage(layout, paper), layout == EntriesLayout::Ledger ? 14 : 36);
        }
}

// The period is filled in by position: year, period index, whether typed dates are used, and the
// two typed texts.
struct PeriodCase
{
    EntriesPeriod period;
    TDateTime from;
    TDateTime to;
    const char *caption;
};

TEST(EntryListingsTest, PeriodsAndTheirCaptions)
{
    // Today is fixed because the case with "ayer" resolves its start to the current date, expected
    // here as 18 December 2026.
    setFixedToday(encodeDate(2026, 12, 18));
    // The February case is in a leap year and must end on the 29th. Index 14 runs from April to
    // June and index 18 from July to December. With typed dates the year and index are passed
    // over, and the caption repeats the texts as typed, even one that is not a date.
    const PeriodCase cases[] = {
        {{2026, 0, false, "", ""},
         encodeDate(2026, 1, 1),
         encodeDate(2026, 12, 31),
         "-Todos-  2026"},
        {{2024, 2, false, "", ""},
         encodeDate(2024, 2, 1),
         encodeDate(2024, 2, 29),
         "Febrero  2024"},
        {{2026, 14, false, "", ""},
         encodeDate(2026, 4, 1),
         encodeDate(2026, 6, 30),
         "2º Trimestre  2026"},
        {{2012, 18, false, "", ""},
         encodeDate(2012, 7, 1),
         encodeDate(2012, 12, 31),
         "2º Semestre  2012"},
        {{1990, 1, false, "", ""}, encodeDate(1990, 1, 1), encodeDate(1990, 1, 31), "Enero  1990"},
        {{2026, 3, true, "01/03/2012", "31/03/2012"},
         encodeDate(2012, 3, 1),
         encodeDate(2012, 3, 31),
         "del 01/03/2012 al 31/03/2012"},
        // A text that is not a date reads as today.
        {{2026, 3, true, "ayer", "31/12/2026"},
         encodeDate(2026, 12, 18),
         encodeDate(2026, 12, 31),
         "del ayer al 31/12/2026"},
        // Without both texts the month and year stand.
        {{2026, 3, true, "01/03/2012", ""},
         encodeDate(2026, 3, 1),
         encodeDate(2026, 3, 31),
         "Marzo  2026"},
    };
    for (const PeriodCase &c : cases) {
        SCOPED_TRACE(c.caption);
        const ResolvedPeriod resolved = ResolveEntriesPeriod(c.period);
        EXPECT_EQ(resolved.range.from, c.from);
        EXPECT_EQ(resolved.range.to, c.to);
        EXPECT_EQ(ansiToUtf8(resolved.caption), c.caption);
    }
    // Undone so that later tests do not inherit the date. The loop uses only EXPECT checks, so a
    // failing case still gets this far.
    setFixedToday(NoDate);
}

// The balance column of each row, in order.
std::vector<std::string> balances(const PrintJob &job)
{
    // The column is known by its x of 279, and the bound on y leaves out what stands there above
    // the first row at 22.
    std::vector<std::string> texts;
    for (const PrintPage &page : job.pages)
        for (const PrintItem &item : page.items)
            if (const auto *t = std::get_if<PrintText>(&item); t && t->x == 279 && t->y >= 22)
                texts.push_back(ansiToUtf8(t->text));
    return texts;
}

TEST(EntryListingsTest, APeriodPrintsTheWholeListsRunningBalance)
{
    TDataObject document;
    fillPrintAccount(document);
    // What a filtered grid leaves in the entries: balances over its rows only.
    for (TApunte &entry : document.Apuntes)
        entry.RunningBalance = -1;
    const PrintJob job
        = PrintEntries(document, "Casa.lgr", february(), EntriesLayout::Categories, kPaperA4);
    // The January entry of 1000,00 is outside the period but counts in the balance: 1000,00 -
    // 82,35 = 917,65, then + 1850,00 = 2767,65, - 120,00 = 2647,65 and - 40,00 = 2607,65. The
    // March entry comes after and is not printed.
    EXPECT_EQ(balances(job), (std::vector<std::string>{"917,65", "2767,65", "2647,65", "2607,65"}));
}

TEST(EntryListingsTest, AnAmountThatDoesNotReadCountsNothingInTheBalance)
{
    TDataObject document;
    Entry(kDay).credit("0,10").addTo(document);
    Entry(kDay).credit("0,20").addTo(document);
    // The row with the unreadable amount is still printed, and repeats the balance of the row
    // before it.
    Entry(kDay).debit("mucho").addTo(document);
    const PrintJob job
        = PrintEntries(document, "Casa.lgr", february(), EntriesLayout::Notes, kPaperA4);
    // Summed in cents: 0,30 exactly, not 0,30000000000000004.
    EXPECT_EQ(balances(job), (std::vector<std::string>{"0,10", "0,30", "0,30"}));
}

TEST(EntryListingsTest, TheShownEntriesPrintInTheGridsOrderWithTheGridsBalances)
{
    TDataObject document;
    fillPrintAccount(document);
    // The later entry is handed over first, against the document's order, so a listing that sorted
    // its rows would fail. The balances are set by hand to values the whole account would not
    // give: -120,00 and then -120,00 - 82,35 = -202,35.
    TApunte &later = document.Apuntes[3];
    TApunte &earlier = document.Apuntes[1];
    later.RunningBalance = -120;
    earlier.RunningBalance = -202.35;
    const PrintJob job
        = PrintShownEntries({&later, &earlier}, "Casa.lgr", EntriesLayout::Categories, kPaperA4);
    ASSERT_EQ(job.pages.size(), 1u);
    const std::vector<std::string> texts = pageTexts(job.pages[0]);
    // No period is passed for shown entries, so the header carries the account's name alone.
    EXPECT_EQ(texts[1], "Casa");
    EXPECT_EQ(balances(job), (std::vector<std::string>{"-120,00", "-202,35"}));
    EXPECT_EQ(ansiToUtf8(job.title), "Impresión :Casa.lgr");
    EXPECT_EQ(job.orientation, PageOrientation::Landscape);
}

// secondLine is the text expected under the entry's first line; the separator belongs there only
// when both parts are filled.
struct LedgerCase
{
    const char *category;
    const char *subcategory;
    const char *secondLine; // "" for none
};

TEST(EntryListingsTest, TheLedgersSecondLineJoinsCategoryAndSubcategory)
{
    const LedgerCase cases[] = {
        {"Hogar", "Luz", "Hogar  -  Luz"},
        {"Hogar", "", "Hogar"},
        {"", "Luz", "Luz"},
        {"", "", ""},
    };
    for (const LedgerCase &c : cases) {
        SCOPED_TRACE(c.secondLine);
        TDataObject document;
        Entry(kDay)
            .payee("Iberdrola")
            .category(c.category)
            .subcategory(c.subcategory)
            .addTo(document);
        const PrintJob job
            = PrintEntries(document, "Casa.lgr", february(), EntriesLayout::Ledger, kPaperA4);
        // Stays empty when nothing stands at that place. This is what the last case expects, as a
        // page does not keep empty texts.
        std::string found;
        for (const PrintItem &item : job.pages[0].items)
            if (const auto *t = std::get_if<PrintText>(&item); t && t->x == 95 && t->y == 26)
                found = ansiToUtf8(t->text);
        EXPECT_EQ(found, c.secondLine);
    }
}

} // namespace
