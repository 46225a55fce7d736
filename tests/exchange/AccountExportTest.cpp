/*
 * Checks the export of an account, from choosing the entries to writing the file. EntriesToExport
 * picks the entries of a period and pairs them with balances worked out over the whole list; the
 * result goes to the delimited text or to the HTML page, and both are compared byte for byte. The
 * remaining tests cover the quoting of a single field, the choice of separator and a write that
 * fails halfway through the disk space allowed.
 */
#include "exchange/AccountExport.h"
#include "model/ExportText.h"
#include "model/FormatSettings.h"
#include "storage/SafeFile.h"
#include "support/EntryBuilder.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// The four entries give the balances 5,00, 1005,00, 959,90 and 939,90, which the expected texts
// below repeat. A change to any amount here shifts every later balance.
class AccountExportTest : public ::testing::Test
{
protected:
    TDataObject document;

    void SetUp() override
    {
        // This entry has no date: it exports with an empty date field, yet its 5,00 counts in all
        // the balances after it.
        Entry().credit("5,00").payee("Sin fecha").addTo(document);
        // The stored mark "R" is exported as "C", while the "P" of the next entry comes out
        // unchanged.
        Entry(encodeDate(2024, 1, 31))
            .type("Ingreso")
            .payee("Empresa")
            .credit("1000,00")
            .mark("R")
            .addTo(document);
        Entry(encodeDate(2024, 2, 1))
            .type("Tarjeta")
            .payee("Mercadona")
            .category("Alimentación")
            .subcategory("Súper")
            .notes("pan; leche")
            .debit("45,10")
            .mark("P")
            .addTo(document);
        // addTo returns a reference to the entry inside the document, so the category and splits
        // set below reach the export. The parts add up to the debit, 12,00 + 8,00 = 20,00, and the
        // entry still exports as one row with "<Desglose>" as its category.
        TApunte &split
            = Entry(encodeDate(2024, 2, 29)).payee("Varios").debit("20,00").addTo(document);
        split.CAT = "<Desglose>";
        split.Splits = {{"A", "B", "12,00"}, {"C", "D", "8,00"}};
        // A filtered refresh leaves other running balances in the entries:
        // the export must not use them.
        for (TApunte &entry : document.Apuntes)
            entry.RunningBalance = -999;
    }

    // A default period sets no limits, so undated entries are included as well.
    std::vector<ExportedEntry> all() { return EntriesToExport(document, ExportPeriod{}); }
};

} // namespace

// The flag after the separator asks for the heading row. Only the notes are quoted, because they
// contain the separator, and every row ends in CR LF, the last one included. The expected text
// passes through ansi() so that accented letters are compared in the encoding of the export.
TEST_F(AccountExportTest, CsvBytes)
{
    EXPECT_EQ(
        DelimitedExportText(all(), {';', true}),
        ansi("Fecha;Tipo;Tercero;Categoría;Subcategoría;Notas;Gasto;Ingreso;P/C;Saldo\r\n"
             ";;Sin fecha;;;;;5,00;;5,00\r\n"
             "31/01/2024;Ingreso;Empresa;;;;;1000,00;C;1005,00\r\n"
             "01/02/2024;Tarjeta;Mercadona;Alimentación;Súper;\"pan; leche\";45,10;;P;959,90\r\n"
             "29/02/2024;;Varios;<Desglose>;;;20,00;;;939,90\r\n"));
}

TEST_F(AccountExportTest, APeriodLeavesOutUndatedEntriesButKeepsTheWholeListBalance)
{
    ExportPeriod february;
    february.wanted = true;
    // Both ends of the range are included: the entries of 1 and 29 February fall exactly on them.
    february.range = {encodeDate(2024, 2, 1), encodeDate(2024, 2, 29)};
    // The first row already shows 959,90, that is 5,00 + 1000,00 - 45,10, so the two entries left
    // out still count. With a tab as separator the semicolon in the notes needs no quotes.
    EXPECT_EQ(DelimitedExportText(EntriesToExport(document, february), {'\t', false}),
              ansi("01/02/2024\tTarjeta\tMercadona\tAlimentación\tSúper\tpan; "
                   "leche\t45,10\t\tP\t959,90\r\n"
                   "29/02/2024\t\tVarios\t<Desglose>\t\t\t20,00\t\t\t939,90\r\n"));
}

TEST(DelimitedField, QuotesOnlyWhatNeedsIt)
{
    struct Case
    {
        const char *text;
        char separator;
        const char *field;
    };
    // A separator or a quote inside the text puts the field in quotes, and inner quotes are
    // doubled. Line breaks become a single space, CR LF counting as one break, and don't cause
    // quoting by themselves. The last row combines all three: the break becomes a space, the
    // quotes around c are doubled, and the comma and quotes call for the outer pair.
    const Case cases[] = {
        {"plain", ';', "plain"},
        {"", ';', ""},
        {"a;b", ';', "\"a;b\""},
        {"a;b", '\t', "a;b"},
        {"dice \"hola\"", ';', "\"dice \"\"hola\"\"\""},
        {"uno\r\ndos\ntres\rcuatro", ';', "uno dos tres cuatro"},
        {"a,b\n\"c\"", ',', "\"a,b \"\"c\"\"\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DelimitedField(c.text, c.separator), c.field) << c.text;
}

// SeparatorRefusal returns the reason for refusing a separator, or an empty text when it can be
// used.
TEST(SeparatorRefusal, TheDecimalSeparatorWouldSplitEveryAmount)
{
    // The expectations below hold only while the decimal separator is a comma. That is also why
    // the full stop is accepted: it doesn't occur in an amount such as 45,10.
    ASSERT_EQ(formatSettings().DecimalSeparator, ',');
    EXPECT_FALSE(SeparatorRefusal(',').isEmpty());
    for (const char separator : {'\t', ';', '.'})
        EXPECT_TRUE(SeparatorRefusal(separator).isEmpty()) << separator;
}

// The whole page is compared, so even spacing and letter case in the tags, as in "size =" and
// "</Div>", are part of the expected output. The table has no columns for subcategory and notes,
// unlike the delimited text.
TEST_F(AccountExportTest, HtmlBytes)
{
    TDataObject small;
    // The payee holds each character that must be escaped: <, &, > and the double quote.
    Entry(encodeDate(2024, 2, 1))
        .type("Tarjeta")
        .payee("<&> \"x\"")
        .debit("45,10")
        .mark("P")
        .addTo(small);
    // A payee made only of spaces counts as empty and gets the &nbsp; cell. The credit takes the
    // balance from -45,10 to -44,10.
    Entry(encodeDate(2024, 2, 2)).payee("   ").credit("1,00").addTo(small);
    // The date of the footer is passed in, so the expected page doesn't depend on the day the test
    // runs. The account name appears twice, in the title and in the heading, escaped both times.
    const AnsiString page = HtmlExportText(
        EntriesToExport(small, ExportPeriod{}), ansi("Casa & Ahorro"), encodeDate(2026, 12, 16));
    EXPECT_EQ(
        page,
        ansi("<html>\r\n<head>\r\n  <title>Casa &amp; Ahorro</title>\r\n"
             "  <meta name=\"GENERATOR\" content=\"Balanzo\">\r\n"
             "  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
             "</head>\r\n<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n"
             "<h2 align=\"left\"><font color=\"#000080\">Casa &amp; Ahorro</font></h2>\r\n"
             "<hr width =\"100%\" size=\"1\"><br>\r\n<div align=\"center\">\r\n"
             "<table BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"2\" WIDTH=\"100%\" "
             "BGCOLOR=\"#FFFFDF\">\r\n"
             " <tr>\r\n"
             "  <th width=\"10%\" align=\"left\" bgcolor=\"#000000\"><font "
             "color=\"#FFFFFF\">Fecha</font></th>\r\n"
             "  <th width=\"16%\" align=\"left\" bgcolor=\"#000000\"><font "
             "color=\"#FFFFFF\">Tipo</font></th>\r\n"
             "  <th width=\"20%\" align=\"left\" bgcolor=\"#000000\"><font "
             "color=\"#FFFFFF\">Tercero</font></th>\r\n"
             "  <th width=\"20%\" align=\"left\" bgcolor=\"#000000\"><font "
             "color=\"#FFFFFF\">Categoría</font></th>\r\n"
             "  <th width=\"10%\" align=\"right\" bgcolor=\"#000000\"><font "
             "color=\"#FFFFFF\">Gasto</font></th>\r\n"
             "  <th width=\"10%\" align=\"right\" bgcolor=\"#000000\"><font "
             "color=\"#FFFFFF\">Ingreso</font></th>\r\n"
             "  <th width=\"3%\" align=\"center\" bgcolor=\"#000000\"><font "
             "color=\"#FFFFFF\">P/C</font></th>\r\n"
             "  <th width=\"14%\" align=\"right\" bgcolor=\"#000000\"><font "
             "color=\"#FFFFFF\">Saldo</font></th>\r\n"
             " </tr>\r\n"
             "  <tr>\r\n"
             "   <td><font size=\"-1\">01/02/2024</font></td>\r\n"
             "   <td><font size=\"-1\">Tarjeta</font></td>\r\n"
             "   <td><font size=\"-1\">&lt;&amp;&gt; &quot;x&quot;</font></td>\r\n"
             "   <td>&nbsp;</td>\r\n"
             "   <td align=\"right\"><font size=\"-1\">45,10</font></td>\r\n"
             "   <td>&nbsp;</td>\r\n"
             "   <td align=\"center\"><font size=\"-1\">P</font></td>\r\n"
             "   <td align=\"right\"><font color=\"#0000FF\" size =\"-1\">-45,10</font></td>\r\n"
             "  </tr>\r\n"
             "  <tr>\r\n"
             "   <td><font size=\"-1\">02/02/2024</font></td>\r\n"
             "   <td>&nbsp;</td>\r\n"
             "   <td>&nbsp;</td>\r\n"
             "   <td>&nbsp;</td>\r\n"
             "   <td>&nbsp;</td>\r\n"
             "   <td align=\"right\"><font size=\"-1\">1,00</font></td>\r\n"
             "   <td>&nbsp;</td>\r\n"
             "   <td align=\"right\"><font color=\"#0000FF\" size =\"-1\">-44,10</font></td>\r\n"
             "  </tr>\r\n"
             "</table>\r\n</Div>\r\n"
             "<p align=\"right\"><font size=\"-1\">Generado por Balanzo el miércoles, 16 "
             "diciembre, 2026</font></p>\r\n"
             "</body>\r\n</html>\r\n"));
}

// A failed write must leave the previous contents whole, neither cut short nor mixed with the new
// ones.
TEST(WriteFileOrSay, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cuenta.csv"));
    ScriptedMessages messages;
    // This write provides the old contents and must succeed, or the later comparison would prove
    // nothing.
    ASSERT_TRUE(WriteFileOrSay(path, "antes\r\n", messages));
    {
        // The limit lives only inside these braces, so it covers the 5000-byte write, which
        // exceeds it, and is gone before the file is read back.
        FileSizeLimit full(100);
        EXPECT_FALSE(WriteFileOrSay(path, std::string(5000, 'x'), messages));
    }
    EXPECT_EQ(readWholeFile(path), "antes\r\n");
    // Exactly one message: the successful write showed none and the failed one reports itself
    // once, as an error box.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Imposible guardar el archivo"));
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Error);
}
