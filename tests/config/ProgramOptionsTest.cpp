// The program options: their defaults, the scope each one lives in, a round
// trip of every field, and how stored values out of range read back.
#include "config/ProgramOptions.h"

#include "config/Config.h"
#include "support/ScopedHome.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace balanzo {
namespace {

using test::ScopedHome;

// The whole-struct comparison only proves that reading an empty store agrees with a
// default-constructed ProgramOptions. The literal checks after it pin the values themselves, so a
// change to a default that affects both sides alike still fails here.
TEST(ProgramOptions, DefaultsWhenNothingIsStored)
{
    // Declared before the TConfig so that the configuration is built under this test's own home,
    // where nothing is stored yet.
    ScopedHome home;
    const ProgramOptions options = ReadProgramOptions(TConfig());
    EXPECT_EQ(options, ProgramOptions());
    EXPECT_TRUE(options.showBalancesOnWelcome);
    EXPECT_EQ(options.noteReminderDays, 31);
    EXPECT_EQ(options.chequeDigits, 7);
    EXPECT_TRUE(options.welcomeScreen);
    EXPECT_TRUE(options.eventSounds);
    // The stored form of the gradient's end colour is the Windows value.
    EXPECT_EQ(options.chartGradientEnd.value, 16051690);
    EXPECT_EQ(options.colourScheme, QStringLiteral("Blue"));
}

TEST(ProgramOptions, EveryFieldSurvivesAWriteAndARead)
{
    ScopedHome home;
    ProgramOptions changed;
    changed.showBalancesOnWelcome = false;
    changed.warnBeforeModifyingReconciled = false;
    changed.completeLists = false;
    changed.noteReminderDays = 90;
    changed.confirmExit = false;
    changed.chequeDigits = 16;
    changed.hideEmptyData = true;
    changed.groupChartData = true;
    changed.groupChartPercent = 0;
    changed.welcomeScreen = false;
    changed.copyOnClose = true;
    changed.copyOnCloseFolder = QStringLiteral("/copias");
    changed.simulationFolder = QStringLiteral("/simulaciones");
    changed.statementFolder = QString::fromUtf8("/extractos del año");
    changed.startSound = QStringLiteral("/sonidos/inicio.wav");
    changed.eventSounds = false;
    changed.chartGradientStart = StoredColour::fromRgb(1, 2, 3);
    changed.chartGradientEnd = StoredColour::fromRgb(250, 251, 252);
    changed.chartGradient = false;
    changed.gridLines = false;
    changed.nativeLook = true;
    changed.lookType = 0;
    changed.colourScheme = QStringLiteral("Silver");
    changed.serviceAddress = QStringLiteral("https://zav.example/receive.php");
    changed.serviceSharedText = QStringLiteral("0123456789abcdef");

    TConfig config;
    WriteProgramOptions(config, changed);
    EXPECT_EQ(ReadProgramOptions(TConfig()), changed);
}

// Two keys are written to the scope they belong to and two to the other one. A value in the wrong
// scope is ignored and the option keeps its default, which is why all four are stored as false and
// two still read as true.
TEST(ProgramOptions, EachOptionIsKeptInItsOwnScope)
{
    ScopedHome home;
    TConfig config;
    config.WriteUserValue(QStringLiteral("ConfirmExit"), ConfigValue::boolean(false));
    // Ok_Line is looked up among the machine values, so this user value must have no effect;
    // WelcomeScreen below is the opposite case.
    config.WriteUserValue(QStringLiteral("Ok_Line"), ConfigValue::boolean(false));
    config.WriteMachineValue(QStringLiteral("WelcomeScreen"), ConfigValue::boolean(false));
    config.WriteMachineValue(QStringLiteral("Ok_Wave"), ConfigValue::boolean(false));

    const ProgramOptions options = ReadProgramOptions(config);
    EXPECT_FALSE(options.confirmExit);
    EXPECT_TRUE(options.gridLines) << "grid lines are a machine option";
    EXPECT_TRUE(options.welcomeScreen) << "the welcome screen is a user option";
    EXPECT_FALSE(options.eventSounds);
}

// Days and cheque digits are clamped to the nearer limit: 120 reads as 90, -3 as 0 and 40 digits
// as 16. The chart percentage behaves differently: outside 0 to 100 it returns to its default, so
// 101 reads as 5 and not as 100.
TEST(ProgramOptions, StoredValuesOutOfRangeReadAsTheNearestAllowed)
{
    struct Case
    {
        const char *key;
        int stored;
        // A pointer to member lets one table check different integer fields with the same loop.
        int ProgramOptions::*field;
        int expected;
    };
    const Case cases[] = {
        {"NoteValue", 120, &ProgramOptions::noteReminderDays, 90},
        {"NoteValue", -3, &ProgramOptions::noteReminderDays, 0},
        {"IdPrec", 40, &ProgramOptions::chequeDigits, 16},
        {"IdPrec", 12, &ProgramOptions::chequeDigits, 12},
        {"GraphiquesGroupDataPercent", 101, &ProgramOptions::groupChartPercent, 5},
        {"GraphiquesGroupDataPercent", -1, &ProgramOptions::groupChartPercent, 5},
        {"GraphiquesGroupDataPercent", 100, &ProgramOptions::groupChartPercent, 100},
    };
    for (const Case &c : cases) {
        // A new home for each case, because several cases store the same key and must not see the
        // value left by the one before.
        ScopedHome home;
        TConfig config;
        config.WriteMachineValue(QString::fromLatin1(c.key), ConfigValue::integer(c.stored));
        EXPECT_EQ(ReadProgramOptions(config).*c.field, c.expected) << c.key << " = " << c.stored;
    }
}

// Scheme names are matched without regard to case and read back in the program's own spelling, so
// "silver" gives "Silver". A name that is not a scheme, such as "Verde", gives the default instead
// of being passed on.
TEST(ProgramOptions, AnUnknownColourSchemeReadsAsBlue)
{
    const struct
    {
        const char *stored;
        const char *read;
    } cases[] = {{"Black", "Black"}, {"silver", "Silver"}, {"Verde", "Blue"}, {"", "Blue"}};
    for (const auto &c : cases) {
        ScopedHome home;
        TConfig config;
        config.WriteUserValue(QStringLiteral("ColorScheme"),
                              ConfigValue::string(QString::fromUtf8(c.stored)));
        EXPECT_EQ(ReadProgramOptions(config).colourScheme, QString::fromUtf8(c.read)) << c.stored;
    }
}

// An empty concept list has two meanings. With no machine settings at all it is filled with the
// standard concepts; once any machine setting exists, a missing or empty list stays empty. The
// three stages below are a first installation, a list emptied on purpose and settings that never
// had one.
TEST(ProgramOptions, ConceptsStartWithTheStandardsOnlyOnAFirstInstallation)
{
    ScopedHome home;
    TConfig config;
    // The rest depends on this: with a machine file already present, the standard list would not
    // be offered.
    ASSERT_FALSE(QFileInfo::exists(config.machineIniFile()));
    const ProgramOptions first = ReadProgramOptions(config);
    EXPECT_EQ(first.n43Concepts, DefaultN43Concepts());
    EXPECT_EQ(first.n43Concepts.size(), 19);
    EXPECT_EQ(first.n43Concepts.first(), QStringLiteral("01=Talones - Reintegros"));
    EXPECT_EQ(first.n43Concepts.last(), QStringLiteral("99=Varios"));

    // Emptied by the user: it stays empty, the machine has settings now.
    ProgramOptions emptied = first;
    emptied.n43Concepts.clear();
    // This write creates the machine settings, and from then on the reader can tell an emptied
    // list from a first installation.
    WriteProgramOptions(config, emptied);
    EXPECT_TRUE(ReadProgramOptions(config).n43Concepts.isEmpty());

    // Settings of an earlier version, without the list: nothing is added.
    ScopedHome upgraded;
    // Constructed after the second ScopedHome, so it starts without the settings written above;
    // the first TConfig must not be reused for this stage.
    TConfig earlier;
    // One unrelated machine value is enough to count as an existing installation.
    earlier.WriteMachineValue(QStringLiteral("Ok_Solde"), ConfigValue::boolean(true));
    EXPECT_TRUE(ReadProgramOptions(earlier).n43Concepts.isEmpty());
}

// Follows grid rows into "code=name" lines, through the store and back into their parts. Code and
// name are trimmed at the ends, a row blank in both is dropped, and a code without a name is kept
// as "03=". Five rows therefore give three lines.
TEST(ProgramOptions, ConceptGridRoundTrip)
{
    ScopedHome home;
    const QList<N43Concept> rows = {
        {QStringLiteral("01"), QStringLiteral("Talones")},
        {QStringLiteral(" 02 "), QString::fromUtf8("Ingresos = abonarés ")},
        {QString(), QString()},
        {QStringLiteral("03"), QString()},
        {QStringLiteral("  "), QStringLiteral(" ")},
    };
    ProgramOptions options;
    options.n43Concepts = N43ConceptLines(rows);
    EXPECT_EQ(options.n43Concepts,
              (QStringList{QStringLiteral("01=Talones"),
                           QString::fromUtf8("02=Ingresos = abonarés"),
                           QStringLiteral("03=")}));
    TConfig config;
    WriteProgramOptions(config, options);
    const QStringList read = ReadProgramOptions(TConfig()).n43Concepts;
    // Stops the test on a mismatch, since read[1] below needs at least two lines.
    ASSERT_EQ(read, options.n43Concepts);
    // Split at the first "=": the concept may hold more.
    const N43Concept second = SplitN43Concept(read[1]);
    EXPECT_EQ(second.code, QStringLiteral("02"));
    EXPECT_EQ(second.name, QString::fromUtf8("Ingresos = abonarés"));
    // Without any "=" the whole text is the code and the name is empty.
    const N43Concept bare = SplitN43Concept(QStringLiteral("77"));
    EXPECT_EQ(bare.code, QStringLiteral("77"));
    EXPECT_TRUE(bare.name.isEmpty());
}

// An empty result means that the row is acceptable, which includes rows that will be dropped. A
// name without a code is refused, and so is "=" inside the code: "0=1" with "Varios" would be
// stored as "0=1=Varios" and split back into code "0" and name "1=Varios".
TEST(ProgramOptions, ConceptRowsThatCannotBeKept)
{
    EXPECT_TRUE(N43ConceptError({QStringLiteral("01"), QStringLiteral("Talones")}).isEmpty());
    EXPECT_TRUE(N43ConceptError({QString(), QString()}).isEmpty()) << "an empty row is dropped";
    EXPECT_TRUE(N43ConceptError({QStringLiteral("05"), QString()}).isEmpty());
    EXPECT_EQ(N43ConceptError({QStringLiteral(" "), QStringLiteral("Varios")}),
              QString::fromUtf8("El concepto «Varios» no tiene código"));
    EXPECT_EQ(N43ConceptError({QStringLiteral("0=1"), QStringLiteral("Varios")}),
              QString::fromUtf8("El código «0=1» no puede llevar el signo «=»"));
}

// Every field set here starts away from its default, and the expected value is a copy with only
// one page's fields put back. Comparing whole structs catches both a field not restored and one
// restored by the wrong page. Neither function touches the empty-data and chart-grouping options,
// the look or the colour scheme.
TEST(ProgramOptions, DefaultButtonsRestoreOnlyTheirPage)
{
    ProgramOptions changed;
    changed.showBalancesOnWelcome = false;
    changed.warnBeforeModifyingReconciled = false;
    changed.completeLists = false;
    changed.confirmExit = false;
    changed.welcomeScreen = false;
    changed.noteReminderDays = 2;
    changed.chequeDigits = 12;
    changed.hideEmptyData = true;
    changed.groupChartData = true;
    changed.groupChartPercent = 40;
    changed.chartGradientStart = StoredColour::fromRgb(1, 2, 3);
    changed.chartGradientEnd = StoredColour::fromRgb(4, 5, 6);
    changed.chartGradient = false;
    changed.gridLines = false;
    changed.nativeLook = true;
    changed.lookType = 0;
    changed.colourScheme = QStringLiteral("Black");

    ProgramOptions general = changed;
    RestoreGeneralDefaults(general);
    ProgramOptions expected = changed;
    expected.showBalancesOnWelcome = true;
    expected.warnBeforeModifyingReconciled = true;
    expected.completeLists = true;
    expected.confirmExit = true;
    expected.welcomeScreen = true;
    expected.noteReminderDays = 31;
    expected.chequeDigits = 7;
    EXPECT_EQ(general, expected) << "the chart switches stay as they were";

    ProgramOptions appearance = changed;
    RestoreAppearanceDefaults(appearance);
    // Start again from the changed options; expected still holds the general page's defaults.
    expected = changed;
    expected.chartGradientStart = StoredColour::fromRgb(166, 202, 240);
    // The same colour as the number in the defaults test, with red in the lowest byte: 234 + 237 *
    // 256 + 244 * 65536 = 16051690.
    expected.chartGradientEnd = StoredColour::fromRgb(234, 237, 244);
    expected.chartGradient = true;
    expected.gridLines = true;
    EXPECT_EQ(appearance, expected) << "the look and the ribbon colour stay";
}

TEST(ProgramOptions, TextFormsInTheWindowsOrder)
{
    ProgramOptions options;
    options.startSound = QString::fromUtf8("/sonidos/campaña.wav");
    QStringList lines;
    for (const OptionText &text : OptionTexts(options))
        lines << QStringLiteral("%1 (%2): %3")
                     .arg(text.key,
                          text.scope == ConfigScope::Machine ? QStringLiteral("machine")
                                                             : QStringLiteral("user"),
                          text.value);
    EXPECT_EQ(lines,
              (QStringList{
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
                  QString::fromUtf8("WavFile (machine): /sonidos/campaña.wav"),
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
              }));
}

TEST(ProgramOptions, SettingFromTextKeepsTheWindowsRanges)
{
    struct Case
    {
        const char *key;
        const char *value;
        const char *shown; // the option's text afterwards; null: refused
    };
    const Case cases[] = {
        {"Ok_Solde", "false", "False"},
        {"Ok_Solde", "TRUE", "True"},
        {"Ok_Solde", "1", nullptr},
        {"NoteValue", "90", "90"},
        {"NoteValue", "0", "0"},
        {"NoteValue", "91", nullptr},
        {"NoteValue", "-1", nullptr},
        {"NoteValue", "diez", nullptr},
        {"IdPrec", "16", "16"},
        {"IdPrec", "17", nullptr},
        {"GraphiquesGroupDataPercent", "100", "100"},
        {"GraphiquesGroupDataPercent", "101", nullptr},
        {"LookType", "0", "0"},
        {"LookType", "4", nullptr},
        {"ColorScheme", "black", "Black"},
        {"ColorScheme", "Negro", nullptr},
        {"ColorDegraDeb", "1, 2,3", "1,2,3"},
        {"ColorDegraDeb", "1,2", nullptr},
        {"ColorDegraDeb", "1,2,256", nullptr},
        {"ColorDegraFin", "a,b,c", nullptr},
        {"SavePath", "/copias/de cuentas", "/copias/de cuentas"},
        {"SavePath", "", ""},
        {"WavFile", "/a\\nb", "/a\\nb"},
        {"WavFile", "/a\nb", nullptr},
        {"UpdatePublicKey",
         " 00112233445566778899AABBCCDDEEFF00112233445566778899aabbccddeeff ",
         "00112233445566778899AABBCCDDEEFF00112233445566778899aabbccddeeff"},
        {"UpdatePublicKey", "", ""},
        {"UpdatePublicKey", "00112233", nullptr},
        {"UpdatePublicKey",
         "zz112233445566778899aabbccddeeff00112233445566778899aabbccddeeff",
         nullptr},
    };
    for (const Case &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        ProgramOptions options;
        options.copyOnCloseFolder = QStringLiteral("/antes");
        const ProgramOptions before = options;
        QString error;
        const bool set = SetOptionText(options, key, QString::fromUtf8(c.value), error);
        EXPECT_EQ(set, c.shown != nullptr);
        if (!c.shown) {
            EXPECT_EQ(options, before) << "nothing changes";
            EXPECT_TRUE(error.startsWith(QString::fromUtf8("Valor no válido para ") + key))
                << error.toStdString();
            continue;
        }
        EXPECT_TRUE(error.isEmpty());
        for (const OptionText &text : OptionTexts(options)) {
            if (text.key == key) {
                EXPECT_EQ(text.value, QString::fromUtf8(c.shown));
            }
        }
    }
    ProgramOptions options;
    QString error;
    EXPECT_FALSE(SetOptionText(options, QStringLiteral("ok_solde"), QStringLiteral("True"), error));
    EXPECT_EQ(error, QString::fromUtf8("Opción desconocida: ok_solde")) << "keys keep their case";
    EXPECT_FALSE(SetOptionText(options, QStringLiteral("Password"), QStringLiteral("x"), error))
        << "the password is no option of the text forms";
}

// Each N43c value is itself a "code=name" line, and the call edits one entry, not the whole list.
// A known code has its name replaced, a new one is added after the others, and spaces around both
// parts are removed.
TEST(ProgramOptions, SettingAConceptAddsReplacesOrRemovesItsLine)
{
    ProgramOptions options;
    options.n43Concepts = {QStringLiteral("01=Talones"), QStringLiteral("02=Ingresos")};
    QString error;
    ASSERT_TRUE(SetOptionText(options, QStringLiteral("N43c"), QStringLiteral("02=Abonos"), error));
    ASSERT_TRUE(
        SetOptionText(options, QStringLiteral("N43c"), QStringLiteral(" 99 = Varios "), error));
    EXPECT_EQ(options.n43Concepts,
              (QStringList{QStringLiteral("01=Talones"),
                           QStringLiteral("02=Abonos"),
                           QStringLiteral("99=Varios")}));
    // An empty name removes the entry here, whereas the grid's lines keep such a row as "03=".
    ASSERT_TRUE(SetOptionText(options, QStringLiteral("N43c"), QStringLiteral("01="), error));
    EXPECT_EQ(options.n43Concepts,
              (QStringList{QStringLiteral("02=Abonos"), QStringLiteral("99=Varios")}));
    // No "=", no code before it, and a line break inside the name: each is refused and the list
    // stays as it was.
    for (const char *bad : {"Varios", "=Varios", "03=Dos\nlíneas"}) {
        const QString value = QString::fromUtf8(bad);
        const QStringList before = options.n43Concepts;
        EXPECT_FALSE(SetOptionText(options, QStringLiteral("N43c"), value, error)) << bad;
        EXPECT_EQ(options.n43Concepts, before);
    }
}

// The service's address is https, or http to this machine only; its shared
// text is never printed nor taken as text.
TEST(ProgramOptions, ServiceSettingsFromText)
{
    const struct
    {
        const char *address;
        bool taken;
    } cases[] = {
        {"https://zav.example/receive.php", true},
        {"http://127.0.0.1:8080/receive.php", true},
        {"http://localhost/receive.php", true},
        {"http://[::1]/receive.php", true},
        {"", true},
        {"http://zav.example/receive.php", false},
        {"http://127.0.0.1.zav.example/", false},
        {"ftp://zav.example/", false},
        {"https://user:clave@zav.example/", false},
        {"zav.example/receive.php", false},
    };
    for (const auto &c : cases) {
        ProgramOptions options;
        QString error;
        EXPECT_EQ(
            SetOptionText(
                options, QStringLiteral("ServiceAddress"), QString::fromUtf8(c.address), error),
            c.taken)
            << c.address;
        EXPECT_EQ(options.serviceAddress, c.taken ? QString::fromUtf8(c.address) : QString());
        EXPECT_EQ(error.isEmpty(), c.taken) << c.address;
    }

    ProgramOptions options;
    options.serviceSharedText = QStringLiteral("0123456789abcdef");
    QString error;
    EXPECT_FALSE(
        SetOptionText(options, QStringLiteral("ServiceSharedText"), QStringLiteral("otro"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(options.serviceSharedText, QStringLiteral("0123456789abcdef"));
    for (const OptionText &text : OptionTexts(options))
        EXPECT_FALSE(text.value.contains(QStringLiteral("0123456789abcdef")))
            << text.key.toStdString();
}

} // namespace
} // namespace balanzo
