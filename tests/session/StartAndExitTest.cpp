/*
 * Covers what happens around a program run: the list of recent accounts, the check for a changed
 * version and the question before leaving. Most of it goes through TConfig, so those tests create
 * a ScopedHome first and the configuration after it, which keeps stored values from leaking
 * between tests. The recent list is read from numbered values, changed as accounts are closed and
 * written back. The version check stores what it was given, so its calls depend on the ones
 * before. The exit question is answered from a scripted queue.
 */
#include "config/Config.h"
#include "config/ProgramOptions.h"
#include "session/ConfirmExit.h"
#include "session/RecentAccounts.h"
#include "session/VersionChange.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace balanzo;
using balanzo::test::ScopedHome;
using balanzo::test::ScriptedMessages;

namespace {

// Writes the values as ExtraPane0, ExtraPane1 and so on, the position being part of the name. An
// empty string still takes its slot, which lets a test put a gap in the list.
void store(TConfig &config, const QStringList &values)
{
    for (int i = 0; i < values.size(); ++i)
        config.WriteUserValue(QStringLiteral("ExtraPane%1").arg(i), ConfigValue::string(values[i]));
}

QStringList paths(const RecentAccounts &recent)
{
    QStringList list;
    for (const RecentAccount &item : recent.items())
        list << item.path;
    return list;
}

} // namespace

TEST(RecentAccounts, ReadStopsAtTheFirstEmptyValue)
{
    ScopedHome home;
    TConfig config;
    // The gap is in slot 2, so the path stored in slot 3 must not be reached.
    store(config,
          {QStringLiteral("/c/Ahorro.lgr"),
           QStringLiteral("/c/Tarjeta.lgr"),
           QString(),
           QStringLiteral("/c/Perdida.lgr")});
    RecentAccounts recent;
    recent.Read(config);
    EXPECT_EQ(paths(recent),
              (QStringList{QStringLiteral("/c/Ahorro.lgr"), QStringLiteral("/c/Tarjeta.lgr")}));
    // Only paths are stored; the display name is worked out again on reading.
    EXPECT_EQ(recent.items()[1].displayName, QStringLiteral("Tarjeta"));

    // Nothing stored: an empty list, and the earlier one is gone.
    ScopedHome other;
    // The configuration is created after the second home, so it finds nothing there. Read must
    // replace the two items it already holds rather than add to them.
    recent.Read(TConfig());
    EXPECT_TRUE(recent.items().isEmpty());
}

// AccountClosed returns true when it added the path and false when the list stayed as it was.
TEST(RecentAccounts, ClosedAccountGoesFirstOnlyWhenNotListed)
{
    RecentAccounts recent;
    EXPECT_TRUE(recent.AccountClosed(QStringLiteral("/c/Ahorro.lgr")));
    EXPECT_TRUE(recent.AccountClosed(QStringLiteral("/c/Tarjeta.lgr")));
    // Already there, even written another way: it keeps its place.
    EXPECT_FALSE(recent.AccountClosed(QStringLiteral("/c/Ahorro.lgr")));
    // Paths are compared in their cleaned form: the doubled slash and the "." step vanish, leaving
    // the path already listed.
    EXPECT_FALSE(recent.AccountClosed(QStringLiteral("/c//./Ahorro.lgr")));
    // An empty path, as when no account was open, adds nothing.
    EXPECT_FALSE(recent.AccountClosed(QString()));
    EXPECT_EQ(paths(recent),
              (QStringList{QStringLiteral("/c/Tarjeta.lgr"), QStringLiteral("/c/Ahorro.lgr")}));
#ifndef Q_OS_WIN
    // Another file on a system where letter case makes one.
    EXPECT_TRUE(recent.AccountClosed(QStringLiteral("/c/ahorro.lgr")));
#endif
}

TEST(RecentAccounts, WriteKeepsPositionsAndCutsALongerStoredList)
{
    ScopedHome home;
    TConfig config;
    store(config,
          {QStringLiteral("/c/A.lgr"), QStringLiteral("/c/B.lgr"), QStringLiteral("/c/C.lgr")});
    RecentAccounts shorter;
    // Closed first, so it ends up second: each new path goes to the front.
    shorter.AccountClosed(QStringLiteral("/c/Y.lgr"));
    shorter.AccountClosed(QStringLiteral("/c/X.lgr"));
    shorter.Write(config);
    EXPECT_EQ(config.readString(ConfigScope::User, QStringLiteral("ExtraPane0"), {}),
              QStringLiteral("/c/X.lgr"));
    EXPECT_EQ(config.readString(ConfigScope::User, QStringLiteral("ExtraPane1"), {}),
              QStringLiteral("/c/Y.lgr"));

    RecentAccounts again;
    // The old list had three values and the new one has two. If Write only replaced slots 0 and 1,
    // the C.lgr left in slot 2 would come back here as a third item.
    again.Read(config);
    EXPECT_EQ(again.items(), shorter.items());

    // Read, close, write, read: the round the program makes over two runs.
    again.AccountClosed(QStringLiteral("/c/Z.lgr"));
    // Z goes to slot 0, so X moves from slot 0 to 1 and Y from 1 to 2: each value has to be
    // written again, not just the new one.
    again.Write(config);
    RecentAccounts third;
    third.Read(config);
    EXPECT_EQ(paths(third),
              (QStringList{QStringLiteral("/c/Z.lgr"),
                           QStringLiteral("/c/X.lgr"),
                           QStringLiteral("/c/Y.lgr")}));
}

// Only the last extension is cut, so "Ahorro.2024.lgr" keeps its ".2024". The files are never
// created, since the name comes from the path text alone.
TEST(RecentAccounts, DisplayNameIsTheFileNameWithoutExtension)
{
    const QTemporaryDir folder;
    const QDir accounts(folder.path());
    const struct
    {
        QString path;
        QString name;
    } cases[] = {
        {accounts.filePath(QStringLiteral("Cuenta corriente.lgr")),
         QStringLiteral("Cuenta corriente")},
        {accounts.filePath(QStringLiteral("Ahorro.2024.lgr")), QStringLiteral("Ahorro.2024")},
        {accounts.filePath(QStringLiteral("Sin extension")), QStringLiteral("Sin extension")},
        {QStringLiteral("Año €.lgr"), QStringLiteral("Año €")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecentAccounts::DisplayName(c.path), c.name) << c.path.toStdString();
}

TEST(VersionChange, FourParts)
{
    // Missing parts are filled with zeros on the right; a version that already has four is left
    // alone.
    EXPECT_EQ(FourPartVersion(QStringLiteral("1.0.0")), QStringLiteral("1.0.0.0"));
    EXPECT_EQ(FourPartVersion(QStringLiteral("2.3")), QStringLiteral("2.3.0.0"));
    EXPECT_EQ(FourPartVersion(QStringLiteral("2.3.4.5")), QStringLiteral("2.3.4.5"));
    EXPECT_EQ(RunningVersion(), FourPartVersion(QStringLiteral(BALANZO_VERSION)));
    // Three dots mean four parts, whatever version the build defines.
    EXPECT_EQ(RunningVersion().count(QLatin1Char('.')), 3);
}

TEST(VersionChange, ReportedOnceThenStored)
{
    ScopedHome home;
    TConfig config;
    // The call both reports and stores, so the same version asked again right after is no longer a
    // change.
    const VersionChange first = CheckVersionChange(config, QStringLiteral("1.0.0.0"));
    EXPECT_TRUE(first.changed) << "a first run has no stored version";
    EXPECT_TRUE(first.previous.isEmpty());
    EXPECT_FALSE(CheckVersionChange(config, QStringLiteral("1.0.0.0")).changed);

    const VersionChange upgrade = CheckVersionChange(config, QStringLiteral("1.1.0.0"));
    EXPECT_TRUE(upgrade.changed);
    // The result still carries the old version although the stored value has already been
    // replaced.
    EXPECT_EQ(upgrade.previous, QStringLiteral("1.0.0.0"));
    EXPECT_EQ(config.readString(ConfigScope::User, QStringLiteral("Version"), {}),
              QStringLiteral("1.1.0.0"));
    // Going back is a change too: the layout belongs to the version that runs.
    EXPECT_TRUE(CheckVersionChange(config, QStringLiteral("1.0.0.0")).changed);
}

TEST(ConfirmExit, AsksOnlyWhenTheOptionIsOn)
{
    const struct
    {
        const char *name;
        std::optional<bool> option; // nothing: never set
        std::optional<bool> answer; // nothing: no question expected
        bool closes;
    } cases[] = {
        {"default is on, Yes", std::nullopt, true, true},
        {"on, No keeps the program", true, false, false},
        {"on, Yes", true, true, true},
        {"off closes without a word", false, std::nullopt, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new home for each row, so an option written by one row cannot decide the next.
        ScopedHome home;
        TConfig config;
        // Left unwritten in the first row, so that row tests the default the options reader
        // supplies.
        if (c.option)
            config.WriteUserValue(QStringLiteral("ConfirmExit"), ConfigValue::boolean(*c.option));
        ScriptedMessages messages;
        if (c.answer)
            messages.answers.push_back(*c.answer);
        EXPECT_EQ(ConfirmExit(ReadProgramOptions(config), messages), c.closes);
        // Rows without an answer must not have asked at all. They stop here because the checks
        // below read the first message.
        if (!c.answer) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Ask"));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Confirmar"));
        EXPECT_EQ(messages.shown[0].text,
                  QString::fromUtf8("¿Está seguro de que desea salir de Balanzo?"));
        EXPECT_TRUE(messages.shown[0].detail.isEmpty());
    }
}
