// The detail of one entry as printed: every field at its place, the split
// lines one under the other, the transfer and the balance below them, and
// a long split kept off the paper's foot.
#include "print/EntryDetailListing.h"

#include "PrintTestData.h"
#include "model/FixedTexts.h"
#include "support/EntryBuilder.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Builds an entry with every printed field filled and the given number of split lines. The splits
// are 10,00 each whatever the entry's amount, so they add up to its 100,00 only when there are
// ten.
TApunte splitEntry(int lines)
{
    TDataObject document;
    TApunte &entry = Entry(encodeDate(2026, 3, 5))
                         .valueDate(encodeDate(2026, 3, 7))
                         .debit("100,00")
                         .payee("Mercado")
                         .type("Tarjeta")
                         .mark("P", encodeDate(2026, 3, 31))
                         .addTo(document);
    // The category has to be the split mark as well: the lines in Splits are set by hand here,
    // without the help of any code that would keep the two in step.
    entry.CAT = kSplitCategory;
    for (int i = 0; i < lines; ++i) {
        TDesglose split;
        split.Category = "Casa";
        split.Subcategory = Format("Parte %d", {i + 1});
        split.Amount = "10,00";
        entry.Splits.push_back(split);
    }
    entry.LIAISON = "Ahorro";
    entry.ID_LIEN = "{0A}";
    entry.RunningBalance = 1234.5;
    // The entry is a reference into the local document, so it is returned by value: the copy
    // outlives the document, which ends here.
    return entry;
}

TEST(EntryDetailListing, EveryFieldAtItsPlace)
{
    const PrintJob job = PrintEntryDetail(splitEntry(2), kPaperA4);
    EXPECT_EQ(ansiToUtf8(job.title), "Impresión del detalle de un registro");
    ASSERT_EQ(job.pages.size(), 1u);
    const std::string dump = DumpText(job);
    // Each fragment is looked for on its own, so the test fixes positions, fonts and texts but not
    // the order of the items. A fragment that holds two lines also fixes that the value directly
    // follows its label.
    for (const char *line : {
             "texto\t60,0\t15,0\tArial 12 N\tizq\tDetalles sobre el registro seleccionado\n",
             "regla\t10,0\t195,0\t22,0\n",
             "texto\t10,0\t30,0\tArial 10\tizq\tFecha:\ntexto\t50,0\t30,0\tArial "
             "10\tizq\t05/03/2026\n",
             "texto\t50,0\t38,0\tArial 10\tizq\t07/03/2026\n",
             "texto\t150,0\t46,0\tArial 10\tizq\tPunteado\n",
             "texto\t150,0\t54,0\tArial 10\tizq\t31/03/2026\n",
             "texto\t15,0\t108,0\tArial 10\tizq\tCasa\n",
             "texto\t90,0\t113,0\tArial 10\tizq\tParte 2\n",
             // Two lines: the rule a step of 5 below them, then steps of 8.
             "regla\t10,0\t195,0\t120,0\n",
             "texto\t50,0\t125,0\tArial 10\tizq\tAhorro\n",
             "texto\t50,0\t130,0\tArial 10\tizq\t{0A}\n",
             "texto\t10,0\t135,0\tArial 10\tizq\tSaldo:\n",
         }) {
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
    }
}

TEST(EntryDetailListing, ManySplitLinesGoOnToAnotherPage)
{
    // Twenty lines still fit on one Letter page; sixty do not, and must break.
    const PrintJob fits = PrintEntryDetail(splitEntry(20), kPaperLetter);
    EXPECT_EQ(fits.pages.size(), 1u);
    const PrintJob many = PrintEntryDetail(splitEntry(60), kPaperLetter);
    ASSERT_GE(many.pages.size(), 2u);
    EXPECT_LE(lowestPoint(many), kPaperLetter.height - kFootMarginMm);
    // The balance comes after the splits, so it has to be found on the last page, and once only.
    EXPECT_EQ(countTexts(many.pages.back(), "Saldo:"), 1);
    int lines = 0;
    for (const PrintPage &page : many.pages)
        lines += countTexts(page, "Parte ");
    // The sum over the pages shows that the break neither drops a split line nor prints one twice.
    EXPECT_EQ(lines, 60);
}

} // namespace
