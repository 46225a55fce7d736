/*
 * Runs `import-csv` over an account and a bank file that the fixture writes afresh for each test,
 * and checks the exit code, both output streams and the account written. SetUp builds the three
 * input files, command() names them in a call that previews, and a test appends options to mark
 * rows, choose rows or name an output with `--out`. The preview text is shared, because an import
 * prints the same comparison before its own lines. Refusals are checked by their code, part of
 * their message and the absence of the output file.
 */
#include "cli/CliFixture.h"
#include "storage/AccountFileWriter.h"
#include "storage/ClosedAccountFile.h"
#include "storage/SafeFile.h"
#include "support/EntryBuilder.h"
#include "support/ScriptedMessages.h"

#include <QFileInfo>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// An account with one entry the bank file also holds, a bank file of three
// lines (a title line first) and its settings: date, payee, one signed
// amount column for both "Gasto" and "Ingreso".
class ImportCsvCliTest : public CliFixture
{
protected:
    QString account = path("Casa.lgr");

    void SetUp() override
    {
        TDataObject document;
        // Same date, payee and amount as the bank file's last line, so the default comparison
        // finds that row present and leaves two new ones.
        Entry(encodeDate(2026, 12, 5)).payee("Iberdrola").debit("68,76").addTo(document);
        ScriptedMessages messages;
        ASSERT_TRUE(SaveAccountFile(document, account, messages));
        // The padding after MERCADONA, the quoted payee and the thousands dot in 1.860,00 are
        // there to be cleaned: the preview shows the payees bare and the amount as 1860,00.
        writeFileSafely(path("banco.csv"),
                        ansi("Fecha;Concepto;Importe\r\n"
                             "02/12/2026;MERCADONA   ;-45,10\r\n"
                             "03/12/2026;\"Nómina de diciembre\";1.860,00\r\n"
                             "05/12/2026;Iberdrola;-68,76\r\n"));
        // Columns count from 0 and lines from 1: Line=2 passes over the title. Debit and Credit
        // both name column 2, so the sign decides the side: -45,10 becomes a debit of 45,10 and
        // 1.860,00 a credit.
        writeFileSafely(path("banco.imp"),
                        std::string("[Importation]\r\nDelimiteur=1\r\nFormatDate=0\r\nLine=2\r\n"
                                    "Date=0\r\nTiers=1\r\nDebit=2\r\nCredit=2\r\n"));
    }

    // Without extra arguments this is a plain preview, since no `--out` is given. Options in
    // `extra` go after the settings file.
    QStringList command(const QStringList &extra = {}) const
    {
        return QStringList{QStringLiteral("import-csv"),
                           account,
                           path("banco.csv"),
                           QStringLiteral("--settings"),
                           path("banco.imp")}
               + extra;
    }
};

// Rows are numbered from the first line after the title, so MERCADONA is row 1. The last two
// fields are debit and credit, both without a sign; a debit row ends in an empty credit.
const char *const kPreview
    = "fila: 1 | nueva | 02/12/2026 |  |  | MERCADONA |  |  |  | 45,10 | \n"
      "fila: 2 | nueva | 03/12/2026 |  |  | Nómina de diciembre |  |  |  |  | 1860,00\n"
      "fila: 3 | presente | 05/12/2026 |  |  | Iberdrola |  |  |  | 68,76 | \n";

} // namespace

TEST_F(ImportCsvCliTest, PreviewsTheComparisonAndWritesNothing)
{
    const CliRun r = run(command());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, kPreview);
    EXPECT_EQ(r.err, "");
}

// The output must be the whole preview followed by the payees added and the count. Iberdrola is
// not listed as gained, because its row is present and is not imported.
TEST_F(ImportCsvCliTest, ImportsTheNewRowsWithTheirMarkAndListsWhatTheListsGained)
{
    const CliRun r = run(command({QStringLiteral("--out"),
                                  path("Salida.lgr"),
                                  QStringLiteral("--mark"),
                                  QStringLiteral("R"),
                                  QStringLiteral("--today"),
                                  QStringLiteral("2026-12-16")}));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              std::string(kPreview)
                  + "tercero: MERCADONA\ntercero: Nómina de diciembre\nimportados: 2\n");
    const auto written = ReadClosedAccountFile(path("Salida.lgr"));
    // One entry from before plus two imported. The assertion stops the test here if the count is
    // wrong, as the next line takes an entry by index.
    ASSERT_EQ(written->document.Apuntes.count(), 3);
    // Index 1 holds only if the entries stand by date: 2, 3 and 5 December. Appended after the old
    // entry, the salary would be at 2.
    const TApunte &salary = written->document.Apuntes.at(1);
    EXPECT_EQ(salary.CREDIT, "1860,00");
    EXPECT_EQ(salary.P, "R");
    EXPECT_EQ(salary.DATEP, encodeDate(2026, 12, 16));
}

// `--new all` turns every row new, then `--present 1` takes row 1 back, so rows 2 and 3 are new.
// `--rows 3` narrows the import to the last, giving one imported entry and two in the file.
TEST_F(ImportCsvCliTest, MarksAndChosenRowsDecideWhatIsImported)
{
    const CliRun r = run(command({QStringLiteral("--compare"),
                                  QStringLiteral("none"),
                                  QStringLiteral("--new"),
                                  QStringLiteral("all"),
                                  QStringLiteral("--present"),
                                  QStringLiteral("1"),
                                  QStringLiteral("--rows"),
                                  QStringLiteral("3"),
                                  QStringLiteral("--out"),
                                  path("Salida.lgr")}));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("fila: 1 | presente"), std::string::npos);
    EXPECT_NE(r.out.find("fila: 3 | nueva"), std::string::npos);
    EXPECT_NE(r.out.find("importados: 1\n"), std::string::npos);
    EXPECT_EQ(ReadClosedAccountFile(path("Salida.lgr"))->document.Apuntes.count(), 2)
        << "the Iberdrola line again, as asked";
}

TEST_F(ImportCsvCliTest, RefusalsWriteNothing)
{
    struct Case
    {
        const char *name;
        QStringList arguments;
        int code;
        const char *err;
    };
    const QString out = path("Salida.lgr");
    // Code 2 goes with a call that can't be carried out as written, including a row number that
    // doesn't fit the comparison. Code 1 goes with a well-formed call that leaves nothing to
    // import.
    const Case cases[] = {
        {"no settings",
         {QStringLiteral("import-csv"), account, path("banco.csv"), QStringLiteral("--out"), out},
         2,
         "Uso:"},
        {"an unknown comparison",
         command({QStringLiteral("--compare"), QStringLiteral("fecha,importe")}),
         2,
         "Uso:"},
        {"an unknown mark", command({QStringLiteral("--mark"), QStringLiteral("X")}), 2, "Uso:"},
        {"a row the file lacks",
         command({QStringLiteral("--new"), QStringLiteral("9")}),
         2,
         "Uso:"},
        {"a chosen row that is not new",
         command({QStringLiteral("--rows"), QStringLiteral("3"), QStringLiteral("--out"), out}),
         2,
         "La fila 3 no es nueva"},
        {"nothing new",
         command(
             {QStringLiteral("--present"), QStringLiteral("all"), QStringLiteral("--out"), out}),
         1,
         "Todas las operaciones marcadas"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_FALSE(QFileInfo::exists(out));
    }

    // Both files are replaced for a failure in the data itself. There is no title line now and the
    // settings have no Line key, so reading must start at the first line to meet 1.2.3, which has
    // two dots and no valid reading as an amount.
    writeFileSafely(path("banco.csv"), std::string("02/12/2026;X;1.2.3\r\n"));
    writeFileSafely(path("banco.imp"),
                    std::string("[Importation]\r\nDate=0\r\nTiers=1\r\nDebit=2\r\n"));
    const CliRun amount = run(command({QStringLiteral("--out"), out}));
    EXPECT_EQ(amount.code, 1);
    EXPECT_NE(amount.err.find("Importe no válido \"1.2.3\""), std::string::npos) << amount.err;
    EXPECT_FALSE(QFileInfo::exists(out));
}
