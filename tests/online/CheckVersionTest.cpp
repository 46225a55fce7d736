// The update check against a server of the test's own, with the settings of
// a temporary home and a clock of the test's: when the weekly check runs,
// what it offers, what the dialog is told, and what follows a download.
#include "online/CheckVersion.h"
#include "config/Config.h"
#include "model/Dates.h"
#include "online/NetworkHttp.h"
#include "online/ScriptedServer.h"
#include "online/ServiceFixture.h"
#include "online/SigningKey.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;
using Kind = ScriptedAnswer::Kind;

namespace {

// The 250 milliseconds matter: a stored time that lost its fraction of a second would no longer
// equal this moment in the exact comparisons below.
const QDateTime kNow(QDate(2027, 1, 2), QTime(10, 30, 15, 250));

// Whole days come from the date and the fraction from the time of day, so noon adds 0.5. For kNow
// that is 37815250 ms / 86400000, about 0.43768 of a day. The divisor is a double; an integer one
// would cut the fraction to zero.
TDateTime dateTimeValue(const QDateTime &moment)
{
    return fromQDate(moment.date()) + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

// The dialog's stand-in: what it was told, and "Descargar" pressed when
// the test gives a place.
struct FakeUpdateDialog final : UpdateDialog
{
    std::vector<UpdateDialogState> shown;
    bool autoCheck = true;
    // Unset, the dialog closes without downloading. It stays set until a test changes it, so later
    // dialogs of the same fixture would download as well.
    std::optional<QString> downloadTo;
    DownloadOutcome outcome;

    // The download runs inside this call, before the dialog returns, so a test can read outcome as
    // soon as CheckNow is back. The path goes into the result after a successful download;
    // otherwise downloadedPath keeps its default.
    UpdateDialogResult ShowDialog(const UpdateDialogState &state,
                                  const UpdateDownloader &download) override
    {
        shown.push_back(state);
        UpdateDialogResult result;
        result.autoCheck = autoCheck;
        if (downloadTo) {
            outcome = download(*downloadTo, {});
            if (outcome.ok)
                result.downloadedPath = outcome.path;
        }
        return result;
    }
};

// The network's client, which reads the stored check time as the first
// request leaves.
struct WatchedHttp final : HttpPort
{
    NetworkHttp network;
    std::function<void()> onFirstRequest;

    void first()
    {
        // The exchange empties the hook before calling it, so one client runs it once, however
        // many requests follow.
        if (onFirstRequest)
            std::exchange(onFirstRequest, {})();
    }
    HttpReply get(const QUrl &url, const QByteArray &agent, const HttpLimits &limits) override
    {
        first();
        return network.get(url, agent, limits);
    }
    HttpReply post(const QUrl &url,
                   const QByteArray &agent,
                   const QByteArray &form,
                   const HttpLimits &limits) override
    {
        first();
        return network.post(url, agent, form, limits);
    }
    HttpReply download(const QUrl &url,
                       const QByteArray &agent,
                       QIODevice &sink,
                       const HttpLimits &limits,
                       const HttpProgress &progress) override
    {
        // No call to first() here: in these tests a download comes after the check's own two
        // requests, when the hook has already had its turn.
        return network.download(url, agent, sink, limits, progress);
    }
};

class CheckVersionTest : public ::testing::Test
{
protected:
    // Builds a checker from the fixture's state at this moment. installerMayRun is copied into the
    // setup, so a test has to set it before calling this. The checker also holds pointers to
    // dialog and messages, and must not outlive the fixture.
    std::unique_ptr<TCheckVersion> checker(const QString &address)
    {
        UpdateCheckSetup setup;
        setup.service = {address, kSharedText};
        setup.publicKey = key.publicText();
        setup.runningVersion = QStringLiteral("1.0.0.0");
        setup.timeouts = quickTimeouts();
        setup.download.transferMs = 1000;
        setup.download.deadlineMs = 5000;
        setup.download.temporaryParent = scratch.path();
        setup.installerMayRun = installerMayRun;
        // Runs when the checker wants a client, not here, and reads onFirstRequest through this at
        // that point. Every client made gets its own copy of the hook, so "first" is counted per
        // client.
        setup.http = [this] {
            auto http = std::make_unique<WatchedHttp>();
            http->onFirstRequest = onFirstRequest;
            return http;
        };
        setup.now = [] {
            return kNow;
        };
        return std::make_unique<TCheckVersion>(
            2, setup, UpdateCheckPorts{&dialog, &messages, nullptr});
    }
    std::unique_ptr<TCheckVersion> checker() { return checker(server.url().toString()); }

    // Three lines parted by CRLF: version, folder address, file name. The version is one step
    // above the running 1.0.0.0. Resolving "/d/" against the server's address replaces
    // "/receive.php" and keeps host and port, so the download stays on the host that was asked;
    // the tests of other hosts write their answers by hand.
    QByteArray newerAnswer(const char *file = "Balanzo-1.0.0.1.exe") const
    {
        return "1.0.0.1\r\n" + server.url().resolved(QUrl(QStringLiteral("/d/"))).toEncoded()
               + "\r\n" + file;
    }
    void storeLastCheck(const QDateTime &moment)
    {
        config.WriteMachineValue(TCheckVersion::kLastCheckedKey,
                                 ConfigValue::date(dateTimeValue(moment)));
    }
    // Gives NoDate when nothing is stored, which lets a test tell "never checked" from a time.
    TDateTime lastCheck() const
    {
        return config.readDate(ConfigScope::Machine, TCheckVersion::kLastCheckedKey, NoDate);
    }

    // Declared before config, so the temporary home is in place before the settings object is
    // built and goes away after it.
    ScopedHome home;
    TConfig config;
    ScriptedServer server;
    SigningKey key;
    QTemporaryDir scratch;
    FakeUpdateDialog dialog;
    ScriptedMessages messages;
    bool installerMayRun = false;
    std::function<void()> onFirstRequest;
};

} // namespace

// Covers both sides of the limit. A check that is due sends two requests, shows one dialog and
// stores kNow; one that is not due sends nothing, shows nothing and leaves the stored time as it
// was.
TEST_F(CheckVersionTest, TheAutomaticCheckRunsOnlyAfterMoreThanSevenWholeDays)
{
    // Whole days are counted, and more than seven are needed: 7 days 23 hours counts as 7 and
    // waits, as does a millisecond short of 8 days, while exactly 8 days runs. The distance counts
    // in both directions, so a stored time 8 days ahead, as after a clock set back, does not block
    // the check, though one day ahead still waits.
    const struct
    {
        const char *what;
        std::optional<QDateTime> stored;
        bool runs;
    } cases[] = {
        {"none stored", std::nullopt, true},
        {"7 days 23 hours", kNow.addSecs(-(7 * 24 + 23) * 3600), false},
        {"a millisecond short of 8 days", kNow.addMSecs(-8LL * 86400000 + 1), false},
        {"8 days", kNow.addDays(-8), true},
        {"30 days", kNow.addDays(-30), true},
        {"a day in the future", kNow.addDays(1), false},
        {"8 days in the future", kNow.addDays(8), true},
        {"this very moment", kNow, false},
    };
    for (const auto &c : cases) {
        // A home for each case, so that the time written by a case that ran does not decide the
        // next one.
        ScopedHome fresh;
        if (c.stored)
            storeLastCheck(*c.stored);
        const TDateTime before = lastCheck();
        // One check takes two answers: a first reply, here "abc", and then the version text.
        server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok(newerAnswer())});
        // The server's list of requests grows over the whole test, so each case compares with the
        // length it started from.
        const qsizetype asked = server.requests().size();
        dialog.shown.clear();
        const auto check = checker();
        check->AutoCheck(&config);

        EXPECT_EQ(server.requests().size() - asked, c.runs ? 2 : 0) << c.what;
        EXPECT_EQ(dialog.shown.size(), c.runs ? 1u : 0u) << c.what;
        if (c.runs)
            EXPECT_EQ(lastCheck(), dateTimeValue(kNow)) << c.what;
        else
            EXPECT_EQ(lastCheck(), before) << c.what;
    }
}

// The hook reads the settings as the first request leaves. Finding kNow there, and not the time of
// nine days ago, proves the order: were the time written after the answer, a service that is down
// would be asked again at each start.
TEST_F(CheckVersionTest, TheTimeIsWrittenBeforeTheRequestSoAFailureWaitsItsWeek)
{
    storeLastCheck(kNow.addDays(-9));
    TDateTime seen = NoDate;
    onFirstRequest = [&] {
        seen = lastCheck();
    };
    server.script({ScriptedAnswer::of(Kind::CloseNow)});
    const auto check = checker();
    check->AutoCheck(&config);

    EXPECT_EQ(seen, dateTimeValue(kNow));
    EXPECT_TRUE(check->ConnectionError);
    EXPECT_FALSE(check->UpdateAvailable);
    // The automatic check says nothing of a failure.
    EXPECT_TRUE(dialog.shown.empty());
    EXPECT_TRUE(messages.shown.empty());
    // The next start, a day later, asks nothing.
    const qsizetype asked = server.requests().size();
    // The failed check has already stored kNow, so a second checker finds no days gone by and
    // stays quiet.
    checker()->AutoCheck(&config);
    EXPECT_EQ(server.requests().size(), asked);
}

// The server takes the request and keeps the connection open without a byte, so the short
// time-outs given in checker() are what ends the wait. With no time stored, the check is due.
// AutoCheck returns only when it is over, and the result can be read on the next line.
TEST_F(CheckVersionTest, AStalledServiceEndsTheStartsCheckByTheClientsTimeOuts)
{
    server.script({ScriptedAnswer::of(Kind::Never)});
    const auto check = checker();
    check->AutoCheck(&config);
    EXPECT_TRUE(check->ConnectionError);
    EXPECT_TRUE(dialog.shown.empty());
}

TEST_F(CheckVersionTest, NothingNewerIsNoOffer)
{
    // In turn: the same version, an older one, a number of three parts instead of four, an answer
    // without the file name line, and an empty body. The service did answer each time, so none
    // counts as a connection error, not even the malformed ones.
    for (const QByteArray &answer : {QByteArray("1.0.0.0\r\nhttps://x/\r\nB.exe"),
                                     QByteArray("0.9.0.0\r\nhttps://x/\r\nB.exe"),
                                     QByteArray("1.0.1\r\nhttps://x/\r\nB.exe"),
                                     QByteArray("2.0.0.0\r\nhttps://x/"),
                                     QByteArray()}) {
        // Nothing is stored in a new home, so AutoCheck is due in each round.
        ScopedHome fresh;
        server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok(answer)});
        dialog.shown.clear();
        const auto check = checker();
        check->AutoCheck(&config);
        EXPECT_FALSE(check->UpdateAvailable) << answer.constData();
        EXPECT_FALSE(check->ConnectionError) << answer.constData();
        EXPECT_TRUE(dialog.shown.empty()) << answer.constData();

        // Asked for, the dialog says the version is up to date.
        server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok(answer)});
        // AutoCheck has just stored kNow, yet CheckNow still brings up its dialog: the weekly wait
        // binds the automatic check alone.
        check->CheckNow();
        ASSERT_EQ(dialog.shown.size(), 1u);
        EXPECT_FALSE(dialog.shown[0].updateAvailable);
        EXPECT_FALSE(dialog.shown[0].connectionError);
        EXPECT_FALSE(dialog.shown[0].offer);
        EXPECT_EQ(dialog.shown[0].runningVersion, QStringLiteral("1.0.0.0"));
    }
}

TEST_F(CheckVersionTest, TheManualCheckShowsTheDialogWhateverItFound)
{
    server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok(newerAnswer())});
    auto check = checker();
    check->CheckNow();
    ASSERT_EQ(dialog.shown.size(), 1u);
    // Refers to an element of dialog.shown, which the next dialog may move when it is pushed. Use
    // it only before the next CheckNow.
    const UpdateDialogState &state = dialog.shown[0];
    EXPECT_TRUE(state.updateAvailable);
    ASSERT_TRUE(state.offer);
    EXPECT_EQ(state.offer->version, QStringLiteral("1.0.0.1"));
    EXPECT_EQ(state.offer->fileName, QStringLiteral("Balanzo-1.0.0.1.exe"));
    EXPECT_TRUE(state.offer->downloadProblem.isEmpty())
        << state.offer->downloadProblem.toStdString();
    // Without settings (the start never gave them) the box is not shown.
    EXPECT_FALSE(state.showAutoCheck);

    // The same checker found an update a moment ago; after a broken connection it must report the
    // error and no longer the old find.
    server.script({ScriptedAnswer::of(Kind::CloseNow)});
    check->CheckNow();
    ASSERT_EQ(dialog.shown.size(), 2u);
    EXPECT_TRUE(dialog.shown[1].connectionError);
    EXPECT_TRUE(dialog.shown[1].serviceConfigured);
    EXPECT_FALSE(dialog.shown[1].updateAvailable);

    // No service set up: nothing leaves the machine, and the dialog knows.
    const int connections = server.connections();
    // Connections are counted here rather than requests, so even one opened without sending
    // anything would show.
    check = checker(QString());
    check->CheckNow();
    ASSERT_EQ(dialog.shown.size(), 3u);
    EXPECT_FALSE(dialog.shown[2].serviceConfigured);
    EXPECT_EQ(server.connections(), connections);
}

TEST_F(CheckVersionTest, UncheckingThePeriodicCheckStopsTheAutomaticOnes)
{
    storeLastCheck(kNow.addDays(-1));
    auto check = checker();
    // This call hands over the settings, which CheckNow needs to show the box and store the
    // choice. The last check is a day old, so no request leaves and the dialog below is the first.
    check->AutoCheck(&config);
    server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok(newerAnswer())});
    dialog.autoCheck = false;
    // The dialog is told the old value, true, and returns false; the checker then stores it. The
    // read below defaults to true, so it gives false only if the choice was really written.
    check->CheckNow();
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_TRUE(dialog.shown[0].showAutoCheck);
    EXPECT_TRUE(dialog.shown[0].autoCheck);
    EXPECT_FALSE(config.readBoolean(ConfigScope::Machine, TCheckVersion::kAutoCheckKey, true));

    // Weeks later, the next start asks nothing.
    storeLastCheck(kNow.addDays(-30));
    const qsizetype asked = server.requests().size();
    checker()->AutoCheck(&config);
    EXPECT_EQ(server.requests().size(), asked);
}

// The offer still reaches the dialog in these cases, but with downloadProblem filled in. A name of
// dots alone is reduced to an empty file name.
TEST_F(CheckVersionTest, HostileAnswersOfferNothingToDownload)
{
    const struct
    {
        const char *what;
        QByteArray answer;
        const char *fileName;
    } cases[] = {
        {"another host", "1.0.0.1\r\nhttps://otro.example/\r\nB.exe", "B.exe"},
        {"plain http elsewhere", "1.0.0.1\r\nhttp://otro.example/\r\nB.exe", "B.exe"},
        {"a name that is only dots", newerAnswer("...."), ""},
    };
    for (const auto &c : cases) {
        ScopedHome fresh;
        server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok(c.answer)});
        const qsizetype asked = server.requests().size();
        dialog.shown.clear();
        dialog.downloadTo = QDir(scratch.path()).filePath(QStringLiteral("B.exe"));
        const auto check = checker();
        check->CheckNow();
        ASSERT_EQ(dialog.shown.size(), 1u) << c.what;
        ASSERT_TRUE(dialog.shown[0].offer) << c.what;
        EXPECT_EQ(dialog.shown[0].offer->fileName.toStdString(), c.fileName) << c.what;
        EXPECT_FALSE(dialog.shown[0].offer->downloadProblem.isEmpty()) << c.what;
        EXPECT_FALSE(dialog.outcome.ok) << c.what;
        // Only the check went out.
        EXPECT_EQ(server.requests().size() - asked, 2) << c.what;
        EXPECT_FALSE(QFileInfo::exists(*dialog.downloadTo)) << c.what;
    }
}

TEST_F(CheckVersionTest, ADownloadedInstallerIsNeverStartedHereOnlyShown)
{
    const QByteArray installer(5000, 'z');
    // Answers go out in order whatever path is asked for, so this list fixes the client's
    // sequence: first reply, version, signature, installer. With the last two swapped, the
    // signature would be checked against the wrong bytes.
    server.script({ScriptedAnswer::ok("abc"),
                   ScriptedAnswer::ok(newerAnswer()),
                   ScriptedAnswer::ok(key.sign(installer)),
                   ScriptedAnswer::ok(installer)});
    // A different directory from scratch, which holds the temporary files, so the installer has to
    // end up outside the place where it was received.
    QTemporaryDir desktop;
    dialog.downloadTo = desktop.filePath(QStringLiteral("Balanzo-1.0.0.1.exe"));
    int closeRequests = 0;
    const auto check = checker();
    check->OnCloseRequest = [&] {
        ++closeRequests;
    };
    check->CheckNow();

    ASSERT_TRUE(dialog.outcome.ok) << dialog.outcome.problem.toStdString();
    EXPECT_EQ(fileBytes(*dialog.downloadTo), installer);
    EXPECT_EQ(check->InstallerPath, *dialog.downloadTo);
    EXPECT_FALSE(check->InstallRequested);
    EXPECT_EQ(closeRequests, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Inform"));
    EXPECT_TRUE(messages.shown[0].detail.contains(*dialog.downloadTo));
    // With InstallRequested false this has nothing to start; the file must still be there,
    // unchanged.
    check->StartRequestedInstaller();
    EXPECT_EQ(fileBytes(*dialog.downloadTo), installer);
}

// The question appears after a successful download. Only a yes sets InstallRequested and asks the
// program to close, once. StartRequestedInstaller is not called here, since the "installer" is
// 5000 letters and no program.
TEST_F(CheckVersionTest, WhereInstallersMayRunTheUserIsAskedFirst)
{
    installerMayRun = true;
    const QByteArray installer(5000, 'z');
    QTemporaryDir desktop;
    for (const bool yes : {false, true}) {
        // Both rounds save to the same path, so the second download also has to replace the file
        // left by the first.
        server.script({ScriptedAnswer::ok("abc"),
                       ScriptedAnswer::ok(newerAnswer()),
                       ScriptedAnswer::ok(key.sign(installer)),
                       ScriptedAnswer::ok(installer)});
        dialog.downloadTo = desktop.filePath(QStringLiteral("Balanzo-1.0.0.1.exe"));
        messages.shown.clear();
        messages.answers = {yes};
        int closeRequests = 0;
        const auto check = checker();
        check->OnCloseRequest = [&] {
            ++closeRequests;
        };
        check->CheckNow();

        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Ask"));
        EXPECT_EQ(messages.shown[0].title, QString::fromUtf8("Instalar actualización"));
        EXPECT_EQ(messages.shown[0].text,
                  QString::fromUtf8("¿Desea instalar la actualización que acaba de descargar?"));
        EXPECT_EQ(messages.shown[0].detail,
                  QString::fromUtf8("El programa se cerrará y deberá guardar su trabajo."));
        EXPECT_EQ(check->InstallRequested, yes);
        EXPECT_EQ(closeRequests, yes ? 1 : 0);
    }
}
