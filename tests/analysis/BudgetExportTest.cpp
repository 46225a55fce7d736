// The budget view as delimited text and as an HTML page, and writing them.
#include "analysis/BudgetExport.h"
#include "storage/SafeFile.h"
#include "support/ScriptedMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// A small view as ComputeBudgetStatus draws it.
BudgetView smallView()
{
    using Kind = BudgetGridRow::Kind;
    // Section, blank and total rows give fewer than five texts or leave some empty, yet the
    // exports below expect five columns for them too, so the texts left out have to come through
    // as empty cells.
    BudgetView view;
    // The bare \r separates the two caption lines. It matters to the page test, which expects it
    // to reach the HTML unchanged.
    view.caption = "Cuentas: Casa\rEstado del presupuesto, mes: Marzo 2024";
    // The expense line has 100,00 budgeted and 120,00 spent, so its difference is 100 - 120 =
    // -20,00. \x80 in the balance is the euro sign in Windows-1252, the one-byte encoding of these
    // texts.
    view.rows = {
        {Kind::Heading,
         {ansi("Categoría"), ansi("Subcategoría"), "Real", "Presupuestado", "Diferencia"}},
        {Kind::Section, {"GASTOS "}},
        {Kind::Line, {ansi("Alimentación"), "Super", "120,00", "100,00", "-20,00"}},
        {Kind::Blank, {}},
        {Kind::Total, {"TOTAL INGRESOS ", "", "0,00", "0,00", "0,00"}},
        {Kind::Total, {"TOTAL GASTOS ", "", "120,00", "100,00", "-20,00"}},
        {Kind::Total, {"SALDO ", "", "", "", "-20,00 \x80"}},
    };
    return view;
}

// The caption and the grid's heading row are in neither result: the flag decides whether a
// separate line of titles goes first.
TEST(BudgetExportTest, DelimitedTextWithAndWithoutTitles)
{
    // A section has one text and four separators, which keeps the columns aligned with the other
    // rows. The blank row becomes the four separators alone.
    const AnsiString rows = "GASTOS ;;;;\r\n" + ansi("Alimentación")
                            + ";Super;120,00;100,00;-20,00\r\n"
                              ";;;;\r\n"
                              "TOTAL INGRESOS ;;0,00;0,00;0,00\r\n"
                              "TOTAL GASTOS ;;120,00;100,00;-20,00\r\n"
                              "SALDO ;;;;-20,00 \x80\r\n";
    EXPECT_EQ(BudgetDelimitedText(smallView(), ";", false), rows);
    // These titles are plural, while the view's own heading cells say "Categoría" and
    // "Subcategoría", so they can't be taken from the heading row.
    EXPECT_EQ(BudgetDelimitedText(smallView(), ";", true),
              ansi("Categorías;Subcategorías;Real;Presupuestado;Diferencia\r\n") + rows);
    // Thirteen characters cover the whole first line: 7 for "GASTOS " with its space, 4 tabs and 2
    // for the line end.
    EXPECT_EQ(BudgetDelimitedText(smallView(), "\t", false).substr(0, 13), "GASTOS \t\t\t\t\r\n");
}

// Checks the page from its start to the end of the first budget line, then its tail from the
// balance on. The rows between them are not compared.
TEST(BudgetExportTest, HtmlPage)
{
    const AnsiString page = BudgetHtmlText(smallView(), "Casa", encodeDate(2024, 6, 16));
    // Template for one heading cell. The widths arrive as arguments, so the % of "30%" is plain
    // text and not a format directive.
    const AnsiString title = "  <td align=\"%s\" width=\"%s\" bgcolor=\"#000000\"><font "
                             "color=\"#FFFFFF\" size=\"-1\">%s</font></td>\r\n";
    // Puts the text through ansi() because the page is in the one-byte encoding, where an accented
    // letter is a single byte.
    const auto heading = [&](const char *align, const char *width, const char *text) {
        return Format(title, {align, width, ansi(text)});
    };
    const AnsiString expected
        = "<html>\r\n"
          "<head>\r\n"
          "  <title>Presupuesto - Casa</title>\r\n"
          "  <meta name=\"GENERATOR\" content=\"Balanzo\">\r\n"
          "</head>\r\n"
          "<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n"
          "<h2 align=\"left\"><font color=\"#000080\"> Presupuesto de la cuenta: "
          "Casa</font></h2>\r\n"
          "<font color=\"#000080\">Cuentas: Casa\rEstado del presupuesto, mes: Marzo "
          "2024</font>\r\n"
          "<hr align=\"left\" width =\"100%\" size=\"1\">\r\n"
          "<br>\r\n"
          "<br>\r\n"
          "<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\" bgcolor=\"#FFFFDF\" width "
          "=\"100%\">\r\n"
          " <tr>\r\n"
          + heading("left", "30%", "Categoría") + heading("left", "30%", "Subcategoría")
          + heading("right", "13%", "Real") + heading("right", "13%", "Presupuestado")
          + heading("right", "13%", "Diferencia")
          + " </tr>\r\n"
            "  <tr>\r\n"
            "   <td align=\"left\"><font size=\"-1\"><b>GASTOS </b></font></td>\r\n"
            "   <td align=\"left\"><font size=\"-1\"><b></b></font></td>\r\n"
            "   <td align=\"right\"><font size=\"-1\"><b></b></font></td>\r\n"
            "   <td align=\"right\"><font size=\"-1\"><b></b></font></td>\r\n"
            "   <td align=\"right\"><font size=\"-1\"><b></b></font></td>\r\n"
            "  </tr>\r\n"
            "  <tr>\r\n"
            "   <td align=\"left\"><font size=\"-1\">"
          + ansi("Alimentación")
          + "</font></td>\r\n"
            "   <td align=\"left\"><font size=\"-1\">Super</font></td>\r\n"
            "   <td align=\"right\"><font size=\"-1\">120,00</font></td>\r\n"
            "   <td align=\"right\"><font size=\"-1\">100,00</font></td>\r\n"
            "   <td align=\"right\"><font size=\"-1\">-20,00</font></td>\r\n"
            "  </tr>\r\n";
    // Comparing a prefix makes a failure show both texts. As an ASSERT it also ends the test here,
    // so the tail is not searched on a page that already starts wrong.
    ASSERT_EQ(page.substr(0, expected.size()), expected);
    // The balance amount is bold like the section cells, while those of the budget line are not.
    // The date is spelled out in Spanish: 16 June 2024 was a Sunday, hence "domingo".
    EXPECT_NE(
        page.find("   <td align=\"right\"><font size=\"-1\"><b>-20,00 \x80</b></font></td>\r\n"
                  "  </tr>\r\n"
                  "</table>\r\n"
                  "<br>\r\n"
                  "<p align=\"left\"><font size=\"-1\">Generado por Balanzo el domingo, 16 "
                  "junio, 2024</font></p>\r\n"
                  "</body>\r\n"
                  "</html>\r\n"),
        AnsiString::npos)
        << page;
}

// Account name and caption are free text, so markup characters in them must come out as entities.
TEST(BudgetExportTest, HtmlTextsAreEscaped)
{
    BudgetView view = smallView();
    view.caption = "Cuentas: A&B";
    const AnsiString page = BudgetHtmlText(view, "A&B <1>", encodeDate(2024, 6, 16));
    EXPECT_NE(page.find("<title>Presupuesto - A&amp;B &lt;1&gt;</title>"), AnsiString::npos);
    EXPECT_NE(page.find(">Cuentas: A&amp;B</font>"), AnsiString::npos);
    // Covers the whole page, including the <h2> heading that has no check of its own. The escaped
    // "A&amp;B" does not contain "A&B", so it can't trigger this.
    EXPECT_EQ(page.find("A&B"), AnsiString::npos);
}

// The proposed file name is built from the account name. The filter holds a description and a
// pattern separated by a bar.
TEST(BudgetExportTest, DialogTexts)
{
    EXPECT_EQ(BudgetHtmlFileName(QStringLiteral("Casa")), QStringLiteral("Presupuesto - Casa.htm"));
    EXPECT_EQ(BudgetHtmlDialogTitle(), QStringLiteral("Guardar el presupuesto en formato HTML"));
    EXPECT_EQ(BudgetHtmlFilter(), QStringLiteral("Archivo HTML(*.htm)|*.htm"));
}

TEST(BudgetExportTest, WritingTheFile)
{
    // The folder and what was written in it are removed when this object goes out of scope.
    QTemporaryDir folder;
    ScriptedMessages messages;
    const QString path = folder.filePath(QStringLiteral("Presupuesto - Casa.htm"));
    // The text has a \r\n and a byte above 127, so reading it back shows that neither line ends
    // nor encoding are converted on the way to disk.
    ASSERT_TRUE(WriteBudgetFile(path, "uno\r\n\xE1", messages));
    EXPECT_EQ(readWholeFile(path), "uno\r\n\xE1");
    EXPECT_TRUE(messages.shown.empty());

    // The folder "no" does not exist, so the file can't be created; the failure is reported both
    // by the result and by one message.
    EXPECT_FALSE(WriteBudgetFile(folder.filePath(QStringLiteral("no/existe.htm")), "x", messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Imposible guardar el archivo"));
    EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Error);
}

} // namespace
