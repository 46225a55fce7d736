// The program options: their defaults, the scope each one lives in, a round
// trip of every field, and how stored values out of range read back.
#include "config/ProgramOptions.h"

#include "config/Config.h"
#include "support/ScopedHome.h"

#include <gtest/gtest.h>

namespace balanzo {
namespace {

using test::ScopedHome;

TEST(ProgramOptions, DefaultsWhenNothingIsStored)
{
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

    TConfig config;
    WriteProgramOptions(config, changed);
    EXPECT_EQ(ReadProgramOptions(TConfig()), changed);
}

TEST(ProgramOptions, EachOptionIsKeptInItsOwnScope)
{
    ScopedHome home;
    TConfig config;
    config.WriteUserValue(QStringLiteral("ConfirmExit"), ConfigValue::boolean(false));
    config.WriteUserValue(QStringLiteral("Ok_Line"), ConfigValue::boolean(false));
    config.WriteMachineValue(QStringLiteral("WelcomeScreen"), ConfigValue::boolean(false));
    config.WriteMachineValue(QStringLiteral("Ok_Wave"), ConfigValue::boolean(false));

    const ProgramOptions options = ReadProgramOptions(config);
    EXPECT_FALSE(options.confirmExit);
    EXPECT_TRUE(options.gridLines) << "grid lines are a machine option";
    EXPECT_TRUE(options.welcomeScreen) << "the welcome screen is a user option";
    EXPECT_FALSE(options.eventSounds);
}

TEST(ProgramOptions, StoredValuesOutOfRangeReadAsTheNearestAllowed)
{
    struct Case
    {
        const char *key;
        int stored;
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
        ScopedHome home;
        TConfig config;
        config.WriteMachineValue(QString::fromLatin1(c.key), ConfigValue::integer(c.stored));
        EXPECT_EQ(ReadProgramOptions(config).*c.field, c.expected) << c.key << " = " << c.stored;
    }
}

} // namespace
} // namespace balanzo
