/*
 * Checks the last step of a delimited import: turning prepared rows into entries of the account.
 * ImportIntoAccount appends the dated rows, adds types and payees the account does not know, and
 * reports in ImportOutcome what it did. Most tests build their rows by hand. One goes the whole
 * way, from split text through BuildImportRows, CompareWithAccount and BuildFinalList to the
 * import, and then repeats it to see that nothing is new any more.
 */
#include "exchange/DelimitedImport.h"

#include "support/EntryBuilder.h"

#include <gtest/gtest.h>

using namespace balanzo;
using balanzo::test::Entry;

namespace {

// Passed in as the current day, so the results do not depend on the clock.
const TDateTime kToday = encodeDate(2026, 12, 16);

// Builds a row without the parsing and comparing steps, so it sets isNew itself. Value date,
// category and note keep their defaults unless a test fills them in.
ImportRow
row(TDateTime date, const char *type, const char *payee, const char *expense, const char *income)
{
    ImportRow row;
    row.date = date;
    row.type = type;
    row.payee = payee;
    row.expense = expense;
    row.income = income;
    row.isNew = true;
    return row;
}

class DelimitedImportTest : public testing::Test
{
protected:
    // The two entries take indexes 0 and 1, so imported ones start at index and sequence number 2.
    void SetUp() override
    {
        Entry(encodeDate(2024, 3, 5)).debit("1,00").addTo(document);
        Entry(encodeDate(2024, 3, 6)).credit("2,00").addTo(document);
        document.Tipos.add().NAME = "Recibo";
        document.Terceros.add().NAMETIERS = "Mercadona";
    }

    TDataObject document;
};

} // namespace

TEST_F(DelimitedImportTest, EntriesAppendedInOrderWithTheirSequenceNumbers)
{
    // The row without a date is skipped, which leaves two of three. The last row is the earliest
    // by date but is still appended last, because the import keeps the order of the list and does
    // not sort.
    std::vector<ImportRow> rows{row(encodeDate(2024, 3, 5), "", "", "12,50", ""),
                                row(NoDate, "", "", "9,00", ""),
                                row(encodeDate(2024, 3, 4), "", "", "", "3,00")};
    rows[0].valueDate = encodeDate(2024, 3, 7);
    rows[0].category = "Casa";
    rows[0].subcategory = "Comida";
    rows[0].note = "semana";
    const ImportOutcome outcome = ImportIntoAccount(document, rows, ImportMark::None, kToday);

    EXPECT_EQ(outcome.imported, 2);
    ASSERT_EQ(document.Apuntes.count(), 4);
    const TApunte &first = document.Apuntes[2];
    EXPECT_EQ(first.SequenceNumber, 2);
    EXPECT_EQ(first.DATE, encodeDate(2024, 3, 5));
    EXPECT_EQ(first.DATEVALUE, encodeDate(2024, 3, 7));
    EXPECT_EQ(first.CAT, "Casa");
    EXPECT_EQ(first.SCAT, "Comida");
    EXPECT_EQ(first.NOTES, "semana");
    EXPECT_EQ(first.DEBIT, "12,50");
    EXPECT_EQ(first.CREDIT, "");
    EXPECT_EQ(first.P, "");
    EXPECT_EQ(first.DATEP, NoDate);
    EXPECT_TRUE(first.Splits.empty());
    EXPECT_EQ(first.LIAISON, "");
    EXPECT_EQ(first.ID_LIEN, "");
    const TApunte &second = document.Apuntes[3];
    EXPECT_EQ(second.SequenceNumber, 3);
    EXPECT_EQ(second.DATEVALUE, second.DATE); // no value date: the date
    EXPECT_EQ(second.CREDIT, "3,00");
    EXPECT_EQ(outcome.lastImported, &document.Apuntes[3]);
    EXPECT_TRUE(document.AccountModified);

    // After the sort the imported entry follows the one of its date.
    document.SortEntries();
    // The order is now 4 March, the two entries of 5 March, then 6 March. Of the two on the same
    // day, number 0 was there before and number 2 was imported.
    EXPECT_EQ(document.Apuntes[0].DATE, encodeDate(2024, 3, 4));
    EXPECT_EQ(document.Apuntes[1].SequenceNumber, 0);
    EXPECT_EQ(document.Apuntes[2].SequenceNumber, 2);
}

TEST_F(DelimitedImportTest, MarksAndTheirDate)
{
    struct Case
    {
        ImportMark mark;
        const char *p;
        // With a mark this is the day of the import, not the entry's own date; without one it
        // stays NoDate.
        TDateTime datep;
    };
    const Case cases[] = {
        {ImportMark::None, "", NoDate},
        {ImportMark::Pointed, "P", kToday},
        {ImportMark::Reconciled, "R", kToday},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.p);
        TDataObject fresh;
        ImportIntoAccount(fresh, {row(encodeDate(2024, 1, 1), "", "", "1,00", "")}, c.mark, kToday);
        ASSERT_EQ(fresh.Apuntes.count(), 1);
        EXPECT_EQ(fresh.Apuntes[0].P, c.p);
        EXPECT_EQ(fresh.Apuntes[0].DATEP, c.datep);
    }
}

TEST_F(DelimitedImportTest, NewTypesWithTheirKindAndNewPayees)
{
    const TDateTime day = encodeDate(2024, 3, 10);
    // A type's kind comes from the first row that uses it. "Abono" starts with an income and stays
    // an income type, although "abono" later carries an expense. "Cargo" has both amounts and
    // counts as expense. Empty types and payees are not added.
    const std::vector<ImportRow> rows{
        row(day, "RECIBO", "MERCADONA", "1,00", ""), // both known in another case
        row(day, "Abono", "Empresa", "", "5,00"),
        row(day, "Cargo", "", "2,00", "3,00"),
        row(day, "abono", "empresa", "4,00", ""),
        row(day, "", "Tienda", "1,00", ""),
    };
    const ImportOutcome outcome = ImportIntoAccount(document, rows, ImportMark::None, kToday);

    ASSERT_EQ(outcome.addedTypes.size(), 2u);
    EXPECT_EQ(outcome.addedTypes[0].name, "Abono");
    EXPECT_FALSE(outcome.addedTypes[0].expense);
    EXPECT_EQ(outcome.addedTypes[1].name, "Cargo");
    EXPECT_TRUE(outcome.addedTypes[1].expense);
    EXPECT_EQ(outcome.addedPayees, (std::vector<AnsiString>{"Empresa", "Tienda"}));
    ASSERT_EQ(document.Tipos.count(), 3);
    EXPECT_EQ(document.Tipos[1].NAME, "Abono");
    // An income type is stored as 1, an expense type as 0.
    EXPECT_EQ(document.Tipos[1].OPERATIONTYPE, 1);
    EXPECT_EQ(document.Tipos[2].OPERATIONTYPE, 0);
    EXPECT_EQ(document.Terceros.count(), 3);
}

TEST_F(DelimitedImportTest, NothingImportedLeavesTheAccountUnmodified)
{
    // The only row has no date, so its unknown type and payee must not be added either.
    const ImportOutcome outcome = ImportIntoAccount(
        document, {row(NoDate, "X", "Y", "1,00", "")}, ImportMark::Pointed, kToday);
    EXPECT_EQ(outcome.imported, 0);
    EXPECT_EQ(outcome.lastImported, nullptr);
    EXPECT_EQ(document.Apuntes.count(), 2);
    EXPECT_EQ(document.Tipos.count(), 1);
    EXPECT_FALSE(document.AccountModified);
}

TEST_F(DelimitedImportTest, TheSameFileTwiceIsPresentTheSecondTime)
{
    ImportSettings settings;
    // Expense and income share column 2, which holds signed amounts. The file's dates also occur
    // in the account, but with other amounts, so its rows still count as new.
    settings.setColumn(ImportField::Fecha, 0);
    settings.setColumn(ImportField::Tercero, 1);
    settings.setColumn(ImportField::Gasto, 2);
    settings.setColumn(ImportField::Ingreso, 2);
    const DelimitedFile file = SplitDelimitedText("05/03/2024;Bar;-3,20\n"
                                                  "06/03/2024;Nomina;1.500,00\n"
                                                  "06/03/2024;Bar;-3,20\n",
                                                  ';');
    // Captures by reference, so the second call compares the same file with the account as the
    // import has left it.
    const auto compared = [&] {
        std::vector<ImportRow> rows;
        QString error;
        EXPECT_TRUE(BuildImportRows(file, settings, rows, error));
        CompareWithAccount(rows, document, CompareOptions());
        return rows;
    };
    std::vector<ImportRow> rows = compared();
    ASSERT_EQ(rows.size(), 3u);
    for (const ImportRow &r : rows)
        EXPECT_TRUE(r.isNew);
    EXPECT_EQ(ImportIntoAccount(document, BuildFinalList(rows), ImportMark::None, kToday).imported,
              3);

    // The entries just imported now match the rows, and BuildFinalList leaves out rows that are
    // not new.
    rows = compared();
    for (const ImportRow &r : rows)
        EXPECT_FALSE(r.isNew);
    EXPECT_TRUE(BuildFinalList(rows).empty());
}

TEST(DelimitedImport, ListErrors)
{
    // The arguments are the number of rows, whether a selection is required and the number
    // selected. An empty list is reported first, whatever the flag; having none selected is an
    // error only when the flag is true.
    EXPECT_EQ(ImportListErrors(0, false, 0),
              QStringList{QString::fromUtf8("La lista no contiene ningún registro para importar")});
    EXPECT_EQ(ImportListErrors(0, true, 0),
              QStringList{QString::fromUtf8("La lista no contiene ningún registro para importar")});
    EXPECT_EQ(ImportListErrors(3, true, 0),
              QStringList{QString::fromUtf8("No ha seleccionado ningún registro para importar")});
    EXPECT_TRUE(ImportListErrors(3, true, 1).isEmpty());
    EXPECT_TRUE(ImportListErrors(3, false, 0).isEmpty());
    EXPECT_STREQ(kImportErrorsHeading, "El archivo no puede importarse");
}
