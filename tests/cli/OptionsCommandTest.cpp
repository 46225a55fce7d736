// balanzo-cli options: every option in the window's order, the password only
// as set or not, and --set under the window's rules, all or nothing.
#include "cli/CliFixture.h"
#include "config/Config.h"
#include "config/ProgramOptions.h"
#include "session/ProgramPassword.h"
#include "support/ScopedHome.h"

#include <QFileInfo>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Runs "options" in the test process and checks both what it prints and what it leaves in the
// settings files. The tests build their calls with sets(), split the output with lines(), and then
// read the settings back through TConfig, so a value that is shown but not stored, or stored but
// not shown, is noticed.
class OptionsCommandTest : public CliFixture
{
protected:
    // A member, so it is built before each test body and lives as long as the commands that body
    // runs. The tests rely on it to start without a machine or user settings file.
    ScopedHome home;

    // Splitting "a\nb\n" gives "a", "b" and an empty piece after the last newline. That one piece
    // is removed; a blank line elsewhere stays and would show up in a comparison. Empty output
    // gives an empty list.
    static QStringList lines(const std::string &out)
    {
        QStringList split = QString::fromStdString(out).split(QLatin1Char('\n'));
        if (!split.isEmpty() && split.last().isEmpty())
            split.removeLast();
        return split;
    }

    // Puts --set before each assignment, so {"A=1", "B=2"} becomes: options --set A=1 --set B=2.
    // With an empty list it is the plain "options" call.
    static QStringList sets(std::initializer_list<const char *> assignments)
    {
        QStringList arguments{QStringLiteral("options")};
        for (const char *assignment : assignments)
            arguments << QStringLiteral("--set") << QString::fromUtf8(assignment);
        return arguments;
    }
};

} // namespace

TEST_F(OptionsCommandTest, PrintsEveryOptionInTheWindowsOrder)
{
    // Nothing has been stored yet, so these are the defaults. The word in brackets is the scope in
    // which each option is kept.
    const CliRun result = run({QStringLiteral("options")});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_TRUE(result.err.empty());
    const QStringList shown = lines(result.out);
    // Holds the 26 options in full but only the first two N43c concepts; the checks below cover
    // the number of the rest and the last one.
    const QStringList expected{
        QStringLiteral("Ok_Solde (machine): True"),
        QStringLiteral("Ok_ModifAlert (machine): True"),
        QStringLiteral("Ok_CompletList (machine): True"),
        QStringLiteral("NoteValue (machine): 31"),
        QStringLiteral("ConfirmExit (user): True"),
        QStringLiteral("IdPrec (machine): 7"),
        QStringLiteral("Ok_AfficheCat (machine): False"),
        QStringLiteral("GraphiquesGroupData (machine): False"),
        QStringLiteral("GraphiquesGroupDataPercent (machine): 5"),
        QStringLiteral("WelcomeScreen (user): True"),
        QStringLiteral("BackupPathCheck (machine): False"),
        QStringLiteral("SavePath (machine): "),
        QStringLiteral("SimulationPath (machine): "),
        QStringLiteral("ReleveComptePath (machine): "),
        QStringLiteral("WavFile (machine): "),
        QStringLiteral("Ok_Wave (machine): True"),
        QStringLiteral("ColorDegraDeb (user): 166,202,240"),
        QStringLiteral("ColorDegraFin (user): 234,237,244"),
        QStringLiteral("GradianGraph (user): True"),
        QStringLiteral("Ok_Line (machine): True"),
        QStringLiteral("LookNativo (user): False"),
        QStringLiteral("LookType (user): 3"),
        QStringLiteral("ColorScheme (user): Blue"),
        QStringLiteral("ServiceAddress (machine): "),
        QStringLiteral("UpdatePublicKey (machine): "),
        QStringLiteral("Password (machine): no establecida"),
        QStringLiteral("N43c[0]: 01=Talones - Reintegros"),
        QString::fromUtf8("N43c[1]: 02=Abonarés - Entregas - Ingresos"),
    };
    // 28 expected lines, less the two concepts among them, plus all 19 concepts: 45. It is an
    // ASSERT because last() below must not be called on an empty list.
    ASSERT_EQ(shown.size(), expected.size() - 2 + 19);
    EXPECT_EQ(shown.mid(0, expected.size()), expected);
    // The number in brackets is the position in the list, from 0, and not the concept's code: the
    // nineteenth entry, code 99, is N43c[18].
    EXPECT_EQ(shown.last(), QStringLiteral("N43c[18]: 99=Varios"));
    EXPECT_FALSE(QFileInfo::exists(TConfig().machineIniFile())) << "looking writes nothing";
}

TEST_F(OptionsCommandTest, SetWritesThroughTheRulesAndShowsTheResult)
{
    // Values are normalised on the way in: "false" is shown as False and "black" as Black. For
    // N43c the text after the first "=" is itself code=concept, so "N43c=02=Ingresos" renames code
    // 02 and "N43c=99=" with no concept removes code 99.
    const CliRun result = run(sets({"NoteValue=60",
                                    "ConfirmExit=false",
                                    "ColorScheme=black",
                                    "ColorDegraFin=10,20,30",
                                    "SavePath=/copias/de cuentas",
                                    "N43c=02=Ingresos",
                                    "N43c=99="}));
    ASSERT_EQ(result.code, 0) << result.err;
    const QStringList shown = lines(result.out);
    EXPECT_TRUE(shown.contains(QStringLiteral("NoteValue (machine): 60")));
    EXPECT_TRUE(shown.contains(QStringLiteral("ConfirmExit (user): False")));
    EXPECT_TRUE(shown.contains(QStringLiteral("ColorScheme (user): Black")));
    EXPECT_TRUE(shown.contains(QStringLiteral("ColorDegraFin (user): 10,20,30")));
    EXPECT_TRUE(shown.contains(QStringLiteral("SavePath (machine): /copias/de cuentas")));
    // A renamed concept keeps its position, index 1.
    EXPECT_TRUE(shown.contains(QStringLiteral("N43c[1]: 02=Ingresos")));
    // With code 99 gone 18 concepts remain, so the last index drops from 18 to 17 and code 98
    // closes the list.
    EXPECT_EQ(shown.last(), QStringLiteral("N43c[17]: 98=Anulaciones - Correcciones de asiento"));

    // What the program reads at its next start, each in its own scope.
    TConfig config;
    // Reads through a TConfig made after the command ended, so these values come from what was
    // stored and not from the command's own output.
    const ProgramOptions read = ReadProgramOptions(config);
    EXPECT_EQ(read.noteReminderDays, 60);
    EXPECT_FALSE(read.confirmExit);
    EXPECT_EQ(read.colourScheme, QStringLiteral("Black"));
    EXPECT_EQ(read.chartGradientEnd, StoredColour::fromRgb(10, 20, 30));
    EXPECT_EQ(read.n43Concepts.size(), 18);
    // The fallback is the opposite of the expected value: if ConfirmExit were missing from the
    // user scope, true would come back and the test would fail. The fallback 0 for NoteValue below
    // works the same way.
    EXPECT_FALSE(config.readBoolean(ConfigScope::User, QStringLiteral("ConfirmExit"), true));
    EXPECT_EQ(config.readInteger(ConfigScope::Machine, QStringLiteral("NoteValue"), 0), 60);

    // Without --set again: the same values, from the settings now.
    EXPECT_EQ(lines(run({QStringLiteral("options")}).out), shown);
}

TEST_F(OptionsCommandTest, AWrongAssignmentWritesNothing)
{
    struct Case
    {
        const char *assignment;
        const char *message;
    };
    // Each assignment breaks one rule: an unknown key, 91 just above the limit of 90, a word that
    // is not in the list, no "=", nothing before the "=". Password is refused even with an empty
    // value; for that case the message is null and is not compared.
    const Case cases[] = {
        {"Desconocida=1", "Opción desconocida: Desconocida"},
        {"NoteValue=91", "Valor no válido para NoteValue: «91» (de 0 a 90)"},
        {"Ok_Line=si", "Valor no válido para Ok_Line: «si» (True o False)"},
        {"ColorScheme=Negro", "Valor no válido para ColorScheme: «Negro» (Blue, Black, Silver)"},
        {"N43c=Varios", "Valor no válido para N43c: «Varios» (código=concepto)"},
        {"NoteValue", "--set espera CLAVE=VALOR: «NoteValue»"},
        {"=5", "--set espera CLAVE=VALOR: «=5»"},
        {"Password=secreta",
         "La contraseña del programa no se admite en la línea de órdenes, donde cualquier usuario "
         "del equipo la vería: cámbiela en «Opciones del programa» (F10)"},
        {"Password=", nullptr},
        {"ServiceAddress=http://zav.example/receive.php",
         "Valor no válido para ServiceAddress: «http://zav.example/receive.php» (debe empezar "
         "por https://; http:// solo para este equipo)"},
        {"UpdatePublicKey=abc",
         "Valor no válido para UpdatePublicKey: «abc» (una clave Ed25519 de 64 dígitos "
         "hexadecimales)"},
        {"ServiceSharedText=0123456789abcdef",
         "ServiceSharedText no se toma de la línea de órdenes: escríbalo en el archivo de "
         "configuración del equipo"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.assignment);
        // A good value before the wrong one is not written either.
        const CliRun result = run(sets({"NoteValue=10", c.assignment}));
        EXPECT_EQ(result.code, 2);
        EXPECT_TRUE(result.out.empty());
        if (c.message) {
            EXPECT_EQ(result.err, "balanzo-cli: " + std::string(c.message) + "\n");
        }
        // Both scopes are checked, since the assignments cover machine and user options. The cases
        // share one home, so a file written by one case would make the later ones fail too.
        EXPECT_FALSE(QFileInfo::exists(TConfig().machineIniFile()));
        EXPECT_FALSE(QFileInfo::exists(TConfig().userIniFile()));
    }
    // A stray word after "options" and a --set without its assignment are wrong calls as well,
    // with the same code 2.
    EXPECT_EQ(run({QStringLiteral("options"), QStringLiteral("sobra")}).code, 2);
    EXPECT_EQ(run({QStringLiteral("options"), QStringLiteral("--set")}).code, 2);
}

TEST_F(OptionsCommandTest, ThePasswordIsOnlySaidToBeSet)
{
    TConfig config;
    // Stored directly, because the command line refuses to set the password.
    StoreProgramPassword(config, "Secreta");
    const QString hash
        = config.readString(ConfigScope::Machine, QStringLiteral("Password"), QString());
    // Stops here if nothing was stored: searching for an empty string succeeds at position 0, so
    // the check on the hash below would fail for a misleading reason.
    ASSERT_FALSE(hash.isEmpty());
    const CliRun result = run({QStringLiteral("options")});
    ASSERT_EQ(result.code, 0);
    // contains() compares whole lines, so "Password (machine): no establecida" would not match.
    EXPECT_TRUE(lines(result.out).contains(QStringLiteral("Password (machine): establecida")));
    // Looks for the complete stored text, then for the name of the hash method in case only a part
    // is printed, then for the password itself.
    EXPECT_EQ(result.out.find(hash.toStdString()), std::string::npos);
    EXPECT_EQ(result.out.find("argon2"), std::string::npos);
    EXPECT_EQ(result.out.find("Secreta"), std::string::npos);
    // Writing the other options leaves it alone.
    ASSERT_EQ(run(sets({"Ok_Wave=False"})).code, 0);
    // Compares with the text read before the command, so a password hashed again would fail even
    // if it were the same password.
    EXPECT_EQ(config.readString(ConfigScope::Machine, QStringLiteral("Password"), QString()), hash);
}
