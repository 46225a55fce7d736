/*
 * Follows bank lines from delimited text to the list of operations still to be added to an
 * account. BuildImportRows applies a column mapping to the split text and either fills the rows or
 * refuses the file as a whole. CompareWithAccount then sets isNew on each row by looking for an
 * equal entry under the ticked options, and BuildFinalList keeps the rows so marked. The last test
 * stores the options and reads them back through a second configuration object.
 */
#include "exchange/ImportComparison.h"

#include "config/IniFile.h"
#include "support/EntryBuilder.h"
#include "support/ScopedHome.h"

#include <gtest/gtest.h>

using namespace balanzo;
using balanzo::test::Entry;

namespace {

// A bank file with a heading line: date, value date, concept, payee,
// expense, income.
const char kBankFile[] = "Fecha;Valor;Concepto;Tercero;Gasto;Ingreso\n"
                         "05/03/2024;06/03/2024;Recibo;Mercadona & Co;12,50;\n"
                         "07/03/2024;xx;Transferencia;Empresa;;1.500,00\n"
                         "08/03/2024;;Abono;Tienda;;-3,20\n";

// firstLine counts from one, so 2 skips the heading, whereas columns count from zero. Category,
// subcategory and note get no column and stay empty in the rows. The date layout keeps its
// default, day first with a four-digit year.
ImportSettings bankSettings()
{
    ImportSettings settings;
    settings.firstLine = 2;
    settings.setColumn(ImportField::Fecha, 0);
    settings.setColumn(ImportField::FechaValor, 1);
    settings.setColumn(ImportField::Tipo, 2);
    settings.setColumn(ImportField::Tercero, 3);
    settings.setColumn(ImportField::Gasto, 4);
    settings.setColumn(ImportField::Ingreso, 5);
    return settings;
}

// The separator is passed straight to SplitDelimitedText and doesn't come from the settings. A
// failed EXPECT doesn't stop the caller, which is why callers check the number of rows before they
// index them.
std::vector<ImportRow> buildRows(const char *text, const ImportSettings &settings)
{
    std::vector<ImportRow> rows;
    QString error;
    EXPECT_TRUE(BuildImportRows(SplitDelimitedText(text, ';'), settings, rows, error));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return rows;
}

} // namespace

TEST(ImportComparison, RowsFromTheMapping)
{
    const std::vector<ImportRow> rows = buildRows(kBankFile, bankSettings());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].date, encodeDate(2024, 3, 5));
    EXPECT_EQ(rows[0].valueDate, encodeDate(2024, 3, 6));
    EXPECT_EQ(rows[0].type, "Recibo");
    // The ampersand becomes a space, which together with the spaces around it leaves three.
    EXPECT_EQ(rows[0].payee, "Mercadona   Co");
    EXPECT_EQ(rows[0].expense, "12,50");
    EXPECT_EQ(rows[0].income, "");
    // Building the rows marks nothing as new; that is left to the comparison.
    EXPECT_FALSE(rows[0].isNew);
    // A value date that is not a date is none.
    EXPECT_EQ(rows[1].valueDate, NoDate);
    // The grouping point of "1.500,00" is gone, as the account keeps amounts without one.
    EXPECT_EQ(rows[1].income, "1500,00");
    // A minus in "Ingreso" books an expense.
    EXPECT_EQ(rows[2].expense, "3,20");
    EXPECT_EQ(rows[2].income, "");
    EXPECT_EQ(rows[2].valueDate, NoDate);
    // A field without a column gives an empty text and no error.
    EXPECT_EQ(rows[2].category, "");
}

// Mapping Gasto and Ingreso to the same column is what switches to reading by sign. If the two
// were taken as separate columns, -45,10 would be counted twice as an expense.
TEST(ImportComparison, OneSignedColumn)
{
    ImportSettings settings;
    settings.setColumn(ImportField::Fecha, 0);
    settings.setColumn(ImportField::Gasto, 1);
    settings.setColumn(ImportField::Ingreso, 1);
    const std::vector<ImportRow> rows
        = buildRows("01/02/2024;-45,10\n02/02/2024;45,10\n", settings);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].expense, "45,10");
    EXPECT_EQ(rows[0].income, "");
    EXPECT_EQ(rows[1].expense, "");
    EXPECT_EQ(rows[1].income, "45,10");
}

TEST(ImportComparison, FirstLineOutsideTheFileIsOne)
{
    // The arguments are the line asked for and the number of lines in the file. The last line is
    // still accepted; anything past it or below one falls back to 1.
    EXPECT_EQ(UsedFirstLine(2, 3), 2);
    EXPECT_EQ(UsedFirstLine(3, 3), 3);
    EXPECT_EQ(UsedFirstLine(4, 3), 1);
    EXPECT_EQ(UsedFirstLine(0, 3), 1);
    EXPECT_EQ(UsedFirstLine(-5, 3), 1);
    ImportSettings settings = bankSettings();
    settings.firstLine = 4;
    // The file has four lines, so only the last is read. One row also shows that the closing line
    // break adds no empty line, which would be refused for its missing date.
    EXPECT_EQ(buildRows(kBankFile, settings).size(), 1u);
}

// A file is imported completely or not at all, so one bad line discards the good ones before it.
TEST(ImportComparison, RefusalsLeaveNoRows)
{
    struct Case
    {
        const char *name;
        const char *text;
        ImportSettings settings;
        const char *error;
    };
    ImportSettings headingAsData = bankSettings();
    // The heading is then read as an operation, and its word "Fecha" fails as a date.
    headingAsData.firstLine = 1;
    ImportSettings noDate = bankSettings();
    noDate.setColumn(ImportField::Fecha, kNoColumn);
    ImportSettings missingColumn = bankSettings();
    // The file's columns are 0 to 5, so 6 is the first one it lacks. The message gives the number
    // counted from zero, as it is stored.
    missingColumn.setColumn(ImportField::Nota, 6);
    // The last three texts put a valid line before the wrong one, so rows could have been gathered
    // by the time of the refusal. Their one-field heading "x" doesn't count against the mapping,
    // since the expected messages concern the date or the amount.
    const Case cases[] = {
        {"the heading read as data",
         kBankFile,
         headingAsData,
         "Fecha no válida \"Fecha\"\rImportación abandonada"},
        {"no date column",
         kBankFile,
         noDate,
         "¡La primera columna es imprescindible!\r\rImportación abandonada"},
        {"a column the file lacks",
         kBankFile,
         missingColumn,
         "El archivo no tiene la columna 6 asignada a \"Nota\"\rImportación abandonada"},
        {"a date of another layout",
         "x\n05/03/2024;;;;1,00;\n2024-03-06;;;;1,00;\n",
         bankSettings(),
         "Fecha no válida \"2024-03-06\"\rImportación abandonada"},
        {"an empty date",
         "x\n05/03/2024;;;;1,00;\n;;;;1,00;\n",
         bankSettings(),
         "Fecha no válida \"\"\rImportación abandonada"},
        {"an unreadable amount",
         "x\n05/03/2024;;;;1,00;\n06/03/2024;;;;1,234,56;\n",
         bankSettings(),
         "Importe no válido \"1,234,56\"\rImportación abandonada"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with two rows, so the list is empty afterwards only if the refusal clears it.
        std::vector<ImportRow> rows(2);
        QString error;
        EXPECT_FALSE(BuildImportRows(SplitDelimitedText(c.text, ';'), c.settings, rows, error));
        EXPECT_EQ(error, QString::fromUtf8(c.error));
        EXPECT_TRUE(rows.empty());
    }
}

namespace {

// Gives each test a new account with two entries: a complete one of 10 March 2024, and one that
// has only an expense of 99,00 and no date.
class ImportCompareTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Entry(encodeDate(2024, 3, 10))
            .type("Recibo")
            .payee("Mercadona")
            .category("Casa")
            .subcategory("Comida")
            .notes("semana")
            .debit("12,50")
            .addTo(document);
        Entry().debit("99,00").addTo(document); // no date
    }

    // Agrees with the dated entry except for the day, 25 instead of 10, and the capitals of the
    // type. Neither difference counts in the comparison, so the unchanged row is found under the
    // default options.
    ImportRow row() const
    {
        ImportRow row;
        row.date = encodeDate(2024, 3, 25);
        row.type = "RECIBO";
        row.payee = "Mercadona";
        row.category = "Casa";
        row.subcategory = "Comida";
        row.note = "semana";
        row.expense = "12,50";
        return row;
    }

    TDataObject document;
};

} // namespace

TEST_F(ImportCompareTest, EachOptionTicked)
{
    struct Case
    {
        const char *name;
        CompareOptions options;
        // Alters a fresh row before it is compared, so that a case differs from the entry in one
        // respect.
        std::function<void(ImportRow &)> change;
        bool isNew;
    };
    // Ticks a single option through a pointer to member, so a case fails or passes by that field
    // alone. The seven values are positional: date, type, payee, category, subcategory, note,
    // amounts.
    const auto only = [](bool CompareOptions::*option) {
        CompareOptions options{false, false, false, false, false, false, false};
        options.*option = true;
        return options;
    };
    const auto none = [](ImportRow &) {
    };
    // The default ticks date and amounts. Date compares month and year, not the day: 25 March 2024
    // matches the entry of the 10th, but March 2023 doesn't. Type ignores the case of plain
    // letters only, while the other texts must be identical, down to the trailing space of "semana
    // ". With amounts alone the date isn't looked at, which is how a row dated March 2024 can
    // match the undated 99,00.
    const Case cases[] = {
        {"default: same month and amounts", CompareOptions(), none, false},
        {"default: another amount",
         CompareOptions(),
         [](ImportRow &r) { r.expense = "12,51"; },
         true},
        {"default: the amount as an income",
         CompareOptions(),
         [](ImportRow &r) {
             // Copied before the expense is cleared, so the same figure now stands on the other
             // side and must not match.
             r.income = r.expense;
             r.expense.clear();
         },
         true},
        {"default: another month",
         CompareOptions(),
         [](ImportRow &r) { r.date = encodeDate(2024, 4, 10); },
         true},
        {"default: same month of another year",
         CompareOptions(),
         [](ImportRow &r) { r.date = encodeDate(2023, 3, 10); },
         true},
        {"month alone ignores the amount",
         only(&CompareOptions::date),
         [](ImportRow &r) { r.expense = "1,00"; },
         false},
        {"type ignores the case of a to z",
         only(&CompareOptions::type),
         [](ImportRow &r) { r.type = "recibo"; },
         false},
        {"type: accented letters compare exactly",
         only(&CompareOptions::type),
         [](ImportRow &r) { r.type = "RECIB\xD3"; },
         true},
        {"payee exactly",
         only(&CompareOptions::payee),
         [](ImportRow &r) { r.payee = "MERCADONA"; },
         true},
        {"category exactly",
         only(&CompareOptions::category),
         [](ImportRow &r) { r.category = "casa"; },
         true},
        {"category same", only(&CompareOptions::category), none, false},
        {"subcategory exactly",
         only(&CompareOptions::subcategory),
         [](ImportRow &r) { r.subcategory = "Cena"; },
         true},
        {"note exactly",
         only(&CompareOptions::note),
         [](ImportRow &r) { r.note = "semana "; },
         true},
        {"amounts alone match across months",
         only(&CompareOptions::amounts),
         [](ImportRow &r) { r.date = encodeDate(2020, 1, 1); },
         false},
        {"amounts alone can match the undated entry",
         only(&CompareOptions::amounts),
         [](ImportRow &r) { r.expense = "99,00"; },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so no change carries over to the next.
        std::vector<ImportRow> rows{row()};
        c.change(rows[0]);
        CompareWithAccount(rows, document, c.options);
        EXPECT_EQ(rows[0].isNew, c.isNew);
    }
}

// The first row would match the entry and the second has an amount found nowhere, yet both keep
// the mark they came with. With nothing ticked, no comparison takes place.
TEST_F(ImportCompareTest, NoOptionLeavesTheMarks)
{
    std::vector<ImportRow> rows{row(), row()};
    rows[0].isNew = true;
    rows[1].expense = "1,00";
    CompareWithAccount(
        rows, document, CompareOptions{false, false, false, false, false, false, false});
    EXPECT_TRUE(rows[0].isNew);
    EXPECT_FALSE(rows[1].isNew);
}

// Two equal rows both match the one entry, so a match doesn't use it up: a bank file listing the
// same operation twice has neither marked as new. The first row also shows that an old mark is
// overwritten once options are ticked.
TEST_F(ImportCompareTest, EntriesAreNotConsumedAndMarksAreReset)
{
    std::vector<ImportRow> rows{row(), row(), row()};
    rows[0].isNew = true;
    rows[2].expense = "7,00";
    CompareWithAccount(rows, document, CompareOptions());
    EXPECT_FALSE(rows[0].isNew);
    EXPECT_FALSE(rows[1].isNew);
    EXPECT_TRUE(rows[2].isNew);
}

TEST(ImportComparison, FinalListKeepsTheNewRowsInOrder)
{
    std::vector<ImportRow> rows(4);
    // The position serves as a label, so the result shows which rows were kept and in what order.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].note = std::to_string(i);
    rows[1].isNew = true;
    rows[3].isNew = true;
    const std::vector<ImportRow> final = BuildFinalList(rows);
    ASSERT_EQ(final.size(), 2u);
    EXPECT_EQ(final[0].note, "1");
    EXPECT_EQ(final[1].note, "3");
    // Unmarked rows give an empty list, the situation the next message describes.
    EXPECT_TRUE(BuildFinalList(std::vector<ImportRow>(2)).empty());
    EXPECT_EQ(NothingNewMessage(),
              QString::fromUtf8("Todas las operaciones marcadas ya están en incluidas, no puede "
                                "seguir la importación"));
}

TEST(ImportComparison, OptionsKeptInTheMachineSettings)
{
    // Declared before the configuration, so it is in place when TConfig is built and is destroyed
    // after it.
    balanzo::test::ScopedHome home;
    TConfig config;
    const CompareOptions defaults = ReadCompareOptions(config);
    EXPECT_TRUE(defaults.date);
    EXPECT_TRUE(defaults.amounts);
    EXPECT_FALSE(defaults.type || defaults.payee || defaults.category || defaults.subcategory
                 || defaults.note);

    // Neighbours alternate, so two options swapped by mistake would show up. Date and amounts are
    // the opposite of their defaults, which proves that a stored 0 wins over a default of true.
    const CompareOptions chosen{false, true, false, true, false, true, false};
    WriteCompareOptions(config, chosen);
    // Reads the file directly to pin down the key names and the 0 or 1 form of the values. Writing
    // the options must already have reached the disk, as no separate save is called.
    IniFile machine;
    ASSERT_TRUE(machine.load(config.machineIniFile()));
    const QString section = config.Section();
    EXPECT_EQ(machine.value(section, QStringLiteral("ImportReleve_LX_Date-bol")),
              QStringLiteral("0"));
    EXPECT_EQ(machine.value(section, QStringLiteral("ImportReleve_LX_Type-bol")),
              QStringLiteral("1"));
    EXPECT_EQ(machine.value(section, QStringLiteral("ImportReleve_LX_Cat-bol")),
              QStringLiteral("1"));
    EXPECT_EQ(machine.value(section, QStringLiteral("ImportReleve_LX_Note-bol")),
              QStringLiteral("1"));
    EXPECT_EQ(machine.value(section, QStringLiteral("ImportReleve_LX_DebCred-bol")),
              QStringLiteral("0"));

    // A new TConfig, so the values have to come from what was stored and not from the object that
    // wrote them.
    const CompareOptions read = ReadCompareOptions(TConfig());
    EXPECT_FALSE(read.date);
    EXPECT_TRUE(read.type);
    EXPECT_FALSE(read.payee);
    EXPECT_TRUE(read.category);
    EXPECT_FALSE(read.subcategory);
    EXPECT_TRUE(read.note);
    EXPECT_FALSE(read.amounts);
}
