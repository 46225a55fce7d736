/*
 * Exports a two-entry account through the export command as csv, txt and html, and checks the
 * count printed, the bytes written and the refusals. SetUp saves the account anew for each test,
 * and the command reads it back from disk. Accented text is compared through ansi(), since the
 * exported files are not in the encoding of the source.
 */
#include "cli/CliFixture.h"
#include "storage/AccountFileWriter.h"
#include "storage/SafeFile.h"
#include "support/EntryBuilder.h"
#include "support/ScriptedMessages.h"

#include <QFileInfo>

using namespace balanzo;
using namespace balanzo::test;

namespace {

class ExportCliTest : public CliFixture
{
protected:
    // Can call path() here because the base class, with its temporary folder, is built before this
    // member.
    QString account = path("Casa.lgr");

    void SetUp() override
    {
        TDataObject document;
        Entry(encodeDate(2024, 1, 31)).payee("Empresa").credit("1000,00").addTo(document);
        // The semicolon in the notes is there for the csv test, where it is also the field
        // separator and forces quotes. The debit brings the balance from 1000,00 to 954,90.
        Entry(encodeDate(2024, 2, 29))
            .payee("Mercadona")
            .notes("pan; leche")
            .debit("45,10")
            .addTo(document);
        ScriptedMessages messages;
        ASSERT_TRUE(SaveAccountFile(document, account, messages));
    }
};

} // namespace

TEST_F(ExportCliTest, WritesWhatTheDialogWouldAndCountsTheEntries)
{
    const CliRun csv = run({QStringLiteral("export"),
                            account,
                            path("c.csv"),
                            QStringLiteral("--format"),
                            QStringLiteral("csv"),
                            QStringLiteral("--period"),
                            QStringLiteral("2024-02")});
    EXPECT_EQ(csv.code, 0) << csv.err;
    EXPECT_EQ(csv.out, "exportados: 1\n");
    // Only the February entry is in the period, yet its balance is 954,90 and not -45,10: the
    // running balance also counts the January entry that was left out.
    EXPECT_EQ(readWholeFile(path("c.csv")),
              ansi("Fecha;Tipo;Tercero;Categoría;Subcategoría;Notas;Gasto;Ingreso;P/C;Saldo\r\n"
                   "29/02/2024;;Mercadona;;;\"pan; leche\";45,10;;;954,90\r\n"));

    const CliRun text = run({QStringLiteral("export"),
                             account,
                             path("t.txt"),
                             QStringLiteral("--format"),
                             QStringLiteral("txt"),
                             QStringLiteral("--separator"),
                             QStringLiteral("point"),
                             QStringLiteral("--no-heading")});
    EXPECT_EQ(text.out, "exportados: 2\n");
    // The dots are separators, not padding: an empty field leaves two side by side. Between
    // Empresa and 1000,00 there are five, because category, subcategory, notes and debit are
    // empty. Unlike in csv, the notes are not quoted.
    EXPECT_EQ(readWholeFile(path("t.txt")),
              "31/01/2024..Empresa.....1000,00..1000,00\r\n"
              "29/02/2024..Mercadona...pan; leche.45,10...954,90\r\n");

    const CliRun html = run({QStringLiteral("export"),
                             account,
                             path("p.htm"),
                             QStringLiteral("--format"),
                             QStringLiteral("html"),
                             QStringLiteral("--today"),
                             QStringLiteral("2026-12-16")});
    EXPECT_EQ(html.out, "exportados: 2\n");
    const std::string page = readWholeFile(path("p.htm"));
    // rfind with position 0 can match only at the start, so the page has to begin with this text.
    // The title is the account's file name without its extension.
    EXPECT_EQ(page.rfind("<html>\r\n<head>\r\n  <title>Casa</title>\r\n", 0), 0u);
    // The page carries the day it was made, so --today fixes it; otherwise this text would change
    // daily.
    EXPECT_NE(page.find(ansi("Generado por Balanzo el miércoles, 16 diciembre, 2026")),
              std::string::npos);
}

TEST_F(ExportCliTest, RefusesWhatTheDialogWouldAndWritesNothing)
{
    writeFileSafely(path("old.txt"), std::string("antes"));
    struct Case
    {
        const char *name;
        QStringList extra;
        int code;
        const char *err;
    };
    const QString fmt = QStringLiteral("--format");
    // Code 2 is for options that are missing, unknown, malformed or do not go with the format,
    // such as month 13. Code 1 is for options that are well formed but cannot be exported with: a
    // period ending before it starts, or a comma between fields when amounts like 45,10 already
    // use it.
    const Case cases[] = {
        {"no format", {}, 2, "Uso:"},
        {"unknown format", {fmt, QStringLiteral("xls")}, 2, "Uso:"},
        {"separator with csv",
         {fmt, QStringLiteral("csv"), QStringLiteral("--separator"), QStringLiteral("tab")},
         2,
         "Uso:"},
        {"no heading with html",
         {fmt, QStringLiteral("html"), QStringLiteral("--no-heading")},
         2,
         "Uso:"},
        {"unknown separator",
         {fmt, QStringLiteral("txt"), QStringLiteral("--separator"), QStringLiteral("pipe")},
         2,
         "Uso:"},
        {"bad period",
         {fmt, QStringLiteral("csv"), QStringLiteral("--period"), QStringLiteral("2024-13")},
         2,
         "Periodo no válido"},
        {"end before start",
         {fmt,
          QStringLiteral("csv"),
          QStringLiteral("--period"),
          QStringLiteral("2024-05-10:2024-05-01")},
         1,
         "balanzo-cli: La exportación no puede comenzar: La fecha de fin no es superior o igual a "
         "la de inicio\n"},
        {"the decimal separator",
         {fmt, QStringLiteral("txt"), QStringLiteral("--separator"), QStringLiteral("comma")},
         1,
         "La exportación no puede comenzar: El separador de campos no puede ser el separador "
         "decimal"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r
            = run(QStringList{QStringLiteral("export"), account, path("old.txt")} + c.extra);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        // The target exists before the first case and is shared by them all, so a refusal that
        // came after opening the output would show here as lost text.
        EXPECT_EQ(readWholeFile(path("old.txt")), "antes");
    }
}
