/*
 * Runs import-aeb43, which reads a bank statement, prints the accounts in it and previews the
 * movements of the chosen one; with --out it also imports them into a copy of the account. SetUp
 * saves an account with one entry and a statement of two accounts, and command() puts both paths
 * in front of the options under test. The expected preview is built from shared constants, so the
 * same text serves the plain preview, the import and the concept lists. Tests that need another
 * statement write it over the first before calling run().
 */
#include "cli/CliFixture.h"
#include "config/Config.h"
#include "config/ProgramOptions.h"
#include "model/ReferenceDefaults.h"
#include "storage/AccountFileWriter.h"
#include "storage/ClosedAccountFile.h"
#include "storage/SafeFile.h"
#include "storage/SharedFile.h"
#include "support/Aeb43Records.h"
#include "support/EntryBuilder.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"

#include <QFileInfo>

using namespace balanzo;
using namespace balanzo::test;
using namespace balanzo::test::aeb43;

namespace {

// An account with one entry of its own, and the statement of two accounts.
// The settings live in a home of the test's own, which has none yet: the
// program's concept list is then the standard's.
class ImportAeb43CommandTest : public CliFixture
{
protected:
    ScopedHome home;
    QString account = path("Casa.lgr");
    QString statement = path("extracto.n43");
    QString out = path("Salida.lgr");

    void SetUp() override
    {
        TDataObject document;
        Entry(encodeDate(2024, 1, 15)).payee("Iberdrola").debit("40,00").addTo(document);
        ScriptedMessages messages;
        ASSERT_TRUE(SaveAccountFile(document, account, messages));
        writeStatement(twoAccounts());
    }

    // Replaces the statement on disk, so a test can call it again for each case; the path stays
    // the same and command() needs no change.
    void writeStatement(const QByteArray &bytes) const
    {
        writeFileSafely(statement, bytes.toStdString());
    }

    // The command, the account and the statement take the first three places and the options
    // follow. The usage test relies on this when it skips three arguments to label a case.
    QStringList command(const QStringList &extra = {}) const
    {
        return QStringList{QStringLiteral("import-aeb43"), account, statement} + extra;
    }
};

// Both accounts are listed whichever one is chosen, numbered from 1 as --file-account expects.
const char *const kAccountList = "cuenta: 1 | GARCIA LOPEZ JUAN\n"
                                 "cuenta: 2 | GARCIA LOPEZ ANA\n";

const char *const kFirstAccountDetails = "Banco: 2100\n"
                                         "Oficina: 0418\n"
                                         "Cuenta: 0200051332\n"
                                         "Inicio datos: 01/01/24\n"
                                         "Fin datos: 31/03/24\n"
                                         "Cliente: GARCIA LOPEZ JUAN\n"
                                         "Saldo: 1234,56\n"
                                         "Apuntes: 3\n";

// The fields are date, value date, concept, debit or credit, amount, payee and notes. An empty
// field keeps its separators, so the last movement, with neither payee nor notes, ends in two bars
// with only spaces around them. Code 42 is not in the concept list, and its number is shown
// instead of a name.
const char *const kFirstAccount
    = "apunte: 31/12/23 | 02/01/24 | Domiciliados - Recibos - Letras - Pagos por su cuenta | "
      "Debe | 65,35 | MERCADONA | COMPRA TARJETA 4B/VALENCIA\n"
      "apunte: 29/02/24 | 29/02/24 | Nóminas - Seguros sociales | Haber | 1850,00 | "
      "EMPRESA EJEMPLO | \n"
      "apunte: 05/03/24 | 05/03/24 | Concepto no encontrado (42) | Debe | 0,05 |  | \n";

std::string firstAccountPreview()
{
    // The first piece is made a std::string because two char pointers cannot be added.
    return std::string(kAccountList) + kFirstAccountDetails + kFirstAccount;
}

} // namespace

TEST_F(ImportAeb43CommandTest, PreviewShowsTheChosenAccountAsTheWindowDoesAndWritesNothing)
{
    struct Case
    {
        const char *name;
        QStringList extra;
        std::string out;
    };
    // --payee-position picks which text of a movement becomes the payee, and the remaining texts
    // go to the notes. For the card movement, position 1 gives MERCADONA and position 2 gives
    // COMPRA TARJETA 4B, with MERCADONA moved to the front of the notes. The salary has a single
    // text, so position 2 leaves its payee empty and the text stays in the notes.
    const Case cases[] = {
        {"the first account, the payee in the first text", {}, firstAccountPreview()},
        {"the first account, the payee in the second text",
         {QStringLiteral("--payee-position"), QStringLiteral("2")},
         std::string(kAccountList) + kFirstAccountDetails
             + "apunte: 31/12/23 | 02/01/24 | Domiciliados - Recibos - Letras - Pagos por su "
               "cuenta | Debe | 65,35 | COMPRA TARJETA 4B | MERCADONA/VALENCIA/COMPRA TARJETA\n"
               "apunte: 29/02/24 | 29/02/24 | Nóminas - Seguros sociales | Haber | 1850,00 |  | "
               "EMPRESA EJEMPLO\n"
               "apunte: 05/03/24 | 05/03/24 | Concepto no encontrado (42) | Debe | 0,05 |  | \n"},
        {"the second account, the payee in the second text",
         {QStringLiteral("--file-account"),
          QStringLiteral("2"),
          QStringLiteral("--payee-position"),
          QStringLiteral("2")},
         std::string(kAccountList)
             + "Banco: 2100\n"
               "Oficina: 0418\n"
               "Cuenta: 0200099999\n"
               "Inicio datos: 01/01/24\n"
               "Fin datos: 31/03/24\n"
               "Cliente: GARCIA LOPEZ ANA\n"
               "Saldo: -7,77\n"
               "Apuntes: 1\n"
               "apunte: 10/03/24 | 10/03/24 | Tarjetas de crédito - Tarjetas de débito | Debe | "
               "20,00 |  | CAJERO\n"},
    };
    const std::string accountBefore = readWholeFile(account);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = run(command(c.extra));
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
    // Compared after the whole loop, since a preview must change neither the account nor create a
    // shared file beside it.
    EXPECT_EQ(readWholeFile(account), accountBefore);
    EXPECT_FALSE(QFileInfo::exists(path("Balanzo.xmf")));
}

TEST_F(ImportAeb43CommandTest, WarningsGoToStandardErrorAndEmptyValuesKeepTheirCaption)
{
    // No record 33, and a holder's letter Windows-1252 lacks.
    writeStatement(file({record({{1, "11"}, {52, "ŁUKASZ"}})}));
    // Both problems are only warnings: the code is 0 and the preview is still printed, with "?"
    // for the letter that cannot be converted. The two streams are compared separately, so a
    // warning that slipped into the preview would fail.
    const CliRun r = run(command());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "cuenta: 1 | ?UKASZ\n"
              "Banco: \nOficina: \nCuenta: \nInicio datos: \nFin datos: \n"
              "Cliente: ?UKASZ\nSaldo: \nApuntes: 0\n");
    EXPECT_EQ(r.err,
              "balanzo-cli: 1 carácter(es) del archivo no existen en el juego de caracteres de "
              "la cuenta y se han sustituido por \"?\"\n"
              "balanzo-cli: Falta el registro final (33) de la cuenta: el archivo puede estar "
              "incompleto\n");
}

TEST_F(ImportAeb43CommandTest, OutImportsTheMovementsAndListsWhatTheSharedListsGained)
{
    // A payee the shared lists know under another case: not added again,
    // and its category goes with the entry.
    TDataObject lists;
    // The default types contain none of the statement's three concept names, which is why the
    // import reports three new ones.
    InstallDefaultTypes(lists.Tipos);
    TTercero &known = lists.Terceros.add();
    known.NAMETIERS = "Mercadona";
    known.CATTIERS = ansi("Alimentación");
    known.SCATTIERS = "Ultramarinos";
    TCategoryTree categories;
    InstallDefaultCategories(categories);
    writeFileSafely(path("Comun.xmf"), SharedFileBytes(lists, categories));

    // --today matters beyond the output: the statement has two-digit years, and the fixed day
    // decides their century.
    const CliRun r = run(command({QStringLiteral("--shared"),
                                  path("Comun.xmf"),
                                  QStringLiteral("--shared-out"),
                                  path("Salida.xmf"),
                                  QStringLiteral("--out"),
                                  out,
                                  QStringLiteral("--today"),
                                  QStringLiteral("2024-04-02")}));
    EXPECT_EQ(r.code, 0) << r.err;
    // The gains follow the preview, then the count. A new type is Gasto or Ingreso according to
    // the movement that brought it, debit or credit. Only EMPRESA EJEMPLO is a new payee:
    // MERCADONA matches the known Mercadona, and the third movement has no payee.
    EXPECT_EQ(r.out,
              firstAccountPreview()
                  + "tipo: Domiciliados - Recibos - Letras - Pagos por su cuenta | Gasto\n"
                    "tipo: Nóminas - Seguros sociales | Ingreso\n"
                    "tipo: Concepto no encontrado (42) | Gasto\n"
                    "tercero: EMPRESA EJEMPLO\n"
                    "importados: 3\n");
    EXPECT_EQ(r.err, "");

    // Sorted among the account's own entry; "231231" is 2023 in 2024.
    const auto written = ReadClosedAccountFile(out);
    // A reference into what was read, as are the entries taken from it below, so `written` has to
    // stay alive until the last check.
    const TDataObject &document = written->document;
    // Three imported movements and the account's own entry. By date they run 31/12/23, 15/01/24
    // (Iberdrola), 29/02/24 and 05/03/24, so the positions used below depend on the sorting.
    ASSERT_EQ(document.Apuntes.count(), 4);
    const TApunte &card = document.Apuntes.at(0);
    EXPECT_EQ(card.DATE, encodeDate(2023, 12, 31));
    EXPECT_EQ(card.DATEVALUE, encodeDate(2024, 1, 2));
    // The entry keeps the statement's spelling; only the category and subcategory come from the
    // known payee.
    EXPECT_EQ(card.TIERS, "MERCADONA");
    EXPECT_EQ(card.CAT, ansi("Alimentación"));
    EXPECT_EQ(card.SCAT, "Ultramarinos");
    EXPECT_EQ(card.DEBIT, "65,35");
    EXPECT_EQ(card.NOTES, "COMPRA TARJETA 4B/VALENCIA");
    EXPECT_EQ(document.Apuntes.at(1).TIERS, "Iberdrola");
    const TApunte &salary = document.Apuntes.at(2);
    EXPECT_EQ(salary.DATE, encodeDate(2024, 2, 29));
    EXPECT_EQ(salary.TYPE, ansi("Nóminas - Seguros sociales"));
    EXPECT_EQ(salary.CREDIT, "1850,00");
    EXPECT_EQ(salary.DEBIT, "");
    EXPECT_EQ(document.Apuntes.at(3).DATE, encodeDate(2024, 3, 5));
    EXPECT_EQ(document.Apuntes.at(3).TYPE, "Concepto no encontrado (42)");

    TDataObject shared;
    TCategoryTree sharedCategories;
    LoadSharedFile(path("Salida.xmf"), shared, sharedCategories);
    ASSERT_EQ(shared.Terceros.count(), 2);
    EXPECT_EQ(shared.Terceros[0].NAMETIERS, "Mercadona");
    EXPECT_EQ(shared.Terceros[1].NAMETIERS, "EMPRESA EJEMPLO");
    ASSERT_EQ(shared.Tipos.count(), lists.Tipos.count() + 3);
    // New types are added after the existing ones in statement order, so offset 0 is the card
    // movement's, 1 the salary's and 2 the unknown concept's.
    const TTipo &salaryType = shared.Tipos[lists.Tipos.count() + 1];
    EXPECT_EQ(salaryType.NAME, ansi("Nóminas - Seguros sociales"));
    // The stored form of the Ingreso printed above for this type.
    EXPECT_EQ(salaryType.OPERATIONTYPE, 1);
}

TEST_F(ImportAeb43CommandTest, ConceptsComeFromTheIniFileGivenOrFromTheProgramsSettings)
{
    // The "N43c" list as the settings keep a string list; the first line of a
    // code wins.
    writeFileSafely(path("conceptos.ini"),
                    ansi("[Otra]\r\n0=03=No es esta\r\n"
                         "[N43c]\r\n0=03=Recibos\r\n1=15=Nómina\r\n2=03=Repetido\r\n"));
    // Each line of the list is a position, a code and a name. Code 03 becomes Recibos from the
    // first line that has it, not Repetido, and the 03 under [Otra] is ignored because it is in
    // another section. Code 42 is missing here too, so it still shows as not found.
    const std::string given = "apunte: 31/12/23 | 02/01/24 | Recibos | Debe | 65,35 | MERCADONA | "
                              "COMPRA TARJETA 4B/VALENCIA\n"
                              "apunte: 29/02/24 | 29/02/24 | Nómina | Haber | 1850,00 | "
                              "EMPRESA EJEMPLO | \n"
                              "apunte: 05/03/24 | 05/03/24 | Concepto no encontrado (42) | Debe "
                              "| 0,05 |  | \n";
    const CliRun fromFile = run(command({QStringLiteral("--concepts"), path("conceptos.ini")}));
    EXPECT_EQ(fromFile.code, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, std::string(kAccountList) + kFirstAccountDetails + given);

    // The program's own settings file, as its options window writes it:
    // the list it holds is the default, and the file works as --concepts.
    TConfig config;
    // The options are read before the list is changed, so the others are written back with the
    // values they had. This has to happen before the runs below, which look for the list in that
    // file.
    ProgramOptions options = ReadProgramOptions(config);
    options.n43Concepts = {QStringLiteral("03=Recibos"), QString::fromUtf8("15=Nómina")};
    WriteProgramOptions(config, options);
    // The first pass gives no option and must find the list in the settings; the second names the
    // same settings file. Both have to give the preview obtained from conceptos.ini.
    for (const QStringList &extra :
         {QStringList{}, QStringList{QStringLiteral("--concepts"), config.machineIniFile()}}) {
        SCOPED_TRACE(extra.join(QLatin1Char(' ')).toStdString());
        const CliRun r = run(command(extra));
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, std::string(kAccountList) + kFirstAccountDetails + given);
    }

    // A list that cannot be read stops the command before it prints anything, even the accounts,
    // instead of falling back on the settings.
    const CliRun missing = run(command({QStringLiteral("--concepts"), path("no-hay.ini")}));
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("No se puede leer el archivo"), std::string::npos) << missing.err;
}

TEST_F(ImportAeb43CommandTest, FailuresSayWhyAndWriteNothing)
{
    const std::string tooLong = std::string(80, ' ') + "X";
    const QByteArray withoutMovements
        = file({header("0200051332", "GARCIA LOPEZ JUAN"), footer("2", "00000000000000")});
    struct Case
    {
        const char *name;
        QByteArray statement;
        QStringList extra;
        std::string err;
    };
    // The messages are compared whole, so a second line on standard error would fail. Account 3 is
    // one past the two in the file. The last case is a well-formed account with nothing between
    // its header and footer, which is an error once an import is asked for. The order matters: the
    // case with 30 February is used again after the loop by its index, 3.
    const Case cases[] = {
        {"a line longer than a record",
         file({header("0200051332", "GARCIA LOPEZ JUAN"), tooLong}),
         {},
         "balanzo-cli: El archivo no tiene el formato AEB 43: la línea 2 tiene más de 80 "
         "caracteres\n"},
        {"a movement neither debit nor credit (its line break a space)",
         file({header("0200051332", "GARCIA LOPEZ JUAN"),
               movement("240105", "240105", "03", "3", "00000000001000", ""),
               footer("2", "00000000000000")}),
         {},
         "balanzo-cli: Clave de debe/haber no válida \"3\" en la línea 2 Importación "
         "abandonada\n"},
        {"an account the file lacks",
         twoAccounts(),
         {QStringLiteral("--file-account"), QStringLiteral("3")},
         "balanzo-cli: La cuenta 3 no está en el archivo\n"},
        {"a date that does not exist",
         file({header("0200051332", "GARCIA LOPEZ JUAN"),
               movement("240230", "240230", "03", "1", "00000000001000", "LUZ"),
               footer("1", "00000000001000")}),
         {},
         "balanzo-cli: Fecha no válida \"30/02/24\" Importación abandonada\n"},
        {"an account without movements",
         withoutMovements,
         {},
         "balanzo-cli: No hay apuntes que "
         "importar\n"},
    };
    const std::string accountBefore = readWholeFile(account);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeStatement(c.statement);
        // Every case asks for both outputs, so the checks below prove that a failure leaves
        // neither the account nor the shared file, even when it is found late, while the movements
        // are being converted.
        const CliRun r = run(command(
            c.extra
            + QStringList{
                QStringLiteral("--out"), out, QStringLiteral("--shared-out"), path("Salida.xmf")}));
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_FALSE(QFileInfo::exists(path("Salida.xmf")));
    }
    EXPECT_EQ(readWholeFile(account), accountBefore);

    // The date is only read at the import: the preview shows the movement.
    writeStatement(cases[3].statement);
    // No --out this time, so nothing is converted and 30/02/24 is printed as the statement has it,
    // with code 0.
    const CliRun preview = run(command());
    EXPECT_EQ(preview.code, 0) << preview.err;
    EXPECT_NE(preview.out.find("apunte: 30/02/24 | 30/02/24 |"), std::string::npos) << preview.out;

    const CliRun unreadable = run({QStringLiteral("import-aeb43"), account, path("no-hay.n43")});
    EXPECT_EQ(unreadable.code, 1);
    EXPECT_EQ(unreadable.out, "");
    EXPECT_NE(unreadable.err.find("No se puede leer el archivo"), std::string::npos)
        << unreadable.err;
}

TEST_F(ImportAeb43CommandTest, AWrongCommandLineShowsTheUsage)
{
    // The first two cases have one path too few and one too many. The payee position goes from 1
    // to 9, so 0 and 10 are the nearest values outside it, and account numbers start at 1.
    // --shared-out needs --out, because the shared lists gain something only in an import. The
    // last case gives --out without its path.
    const QStringList cases[] = {
        {QStringLiteral("import-aeb43"), account},
        command({path("otro.n43")}),
        command({QStringLiteral("--payee-position"), QStringLiteral("0")}),
        command({QStringLiteral("--payee-position"), QStringLiteral("10")}),
        command({QStringLiteral("--payee-position"), QStringLiteral("dos")}),
        command({QStringLiteral("--file-account"), QStringLiteral("0")}),
        command({QStringLiteral("--file-account"), QStringLiteral("x")}),
        command({QStringLiteral("--shared-out"), path("Salida.xmf")}),
        command({QStringLiteral("--out")}),
    };
    for (const QStringList &arguments : cases) {
        // Skips the command and the two paths. The first case has only two arguments, so its label
        // is empty.
        SCOPED_TRACE(arguments.mid(3).join(QLatin1Char(' ')).toStdString());
        const CliRun r = run(arguments);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        // The usage shown must be the one for this command. Nothing goes to standard output, so a
        // script reading the preview gets no usage text in its place.
        EXPECT_NE(r.err.find("balanzo-cli import-aeb43 CUENTA.lgr EXTRACTO"), std::string::npos)
            << r.err;
        EXPECT_FALSE(QFileInfo::exists(path("Salida.xmf")));
    }
}
