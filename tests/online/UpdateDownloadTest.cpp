// The installer's download against a server of the test's own and a key
// pair made here: only a whole, well-signed file reaches the chosen place,
// and nothing else is ever left on disk.
#include "online/UpdateDownload.h"
#include "online/NetworkHttp.h"
#include "online/ScriptedServer.h"
#include "online/SigningKey.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedHome.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;
using Kind = ScriptedAnswer::Kind;

namespace {

// Runs DownloadUpdate from the offer to the file on disk, over a real HTTP client and the scripted
// server. The fixture makes an installer of bytes, signs it with a key pair of its own and builds
// the offer through OfferOf. DownloadUpdate asks for the signature first and the installer second,
// and the script answers by position, not by path, so every script must keep that order. The tests
// then look at the outcome, the target file and the temporary folder. A test that changes setup
// must do so before it calls download().
class UpdateDownloadTest : public ::testing::Test
{
protected:
    // The installer has 200003 bytes, well over the 50000 of the full-disk test and the 1000 of
    // the size-limit case, so both limits are hit partway through the body.
    UpdateDownloadTest()
        : installer(QByteArray(200000, 'i') + QByteArrayLiteral("fin"))
        , target(destination.filePath(QStringLiteral("Balanzo-2.0.0.0.exe")))
    {
        // Short limits, so that the case of a server that never answers ends in seconds.
        setup.transferMs = 1000;
        setup.deadlineMs = 5000;
        // A folder of the test's own: expectNothingLeft() can ask for it to be empty without
        // meeting the files of other programs.
        setup.temporaryParent = scratch.path();
    }

    UpdateOffer offer() const
    {
        TNewVersion answer;
        answer.Version = QStringLiteral("2.0.0.0");
        answer.FileName = QStringLiteral("Balanzo-2.0.0.0.exe");
        // The leading slash in "/d/" replaces the service's whole path, which leaves the server's
        // host and port followed by /d/Balanzo-2.0.0.0.exe.
        answer.DownloadURL
            = server.url().resolved(QUrl(QStringLiteral("/d/"))).toString() + answer.FileName;
        return *OfferOf(answer, QStringLiteral("1.0.0.0"), server.url(), key.publicText());
    }

    DownloadOutcome download(const HttpProgress &progress = {})
    {
        NetworkHttp http;
        return DownloadUpdate(
            http, "Balanzo-test", offer(), key.publicText(), target, setup, progress);
    }

    // Nothing of any download is left in the temporary folder.
    void expectNothingLeft()
    {
        // Hidden entries are asked for by name, because QDir leaves them out otherwise and a
        // leftover dot file would pass unseen.
        EXPECT_TRUE(
            QDir(scratch.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << QDir(scratch.path())
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                   .join(u' ')
                   .toStdString();
    }

    ScriptedServer server;
    SigningKey key;
    QTemporaryDir scratch;
    // Must stay declared before target: members are built in declaration order, and target's
    // initialiser asks this folder for its path.
    QTemporaryDir destination;
    QByteArray installer;
    QString target;
    DownloadSetup setup;
};

} // namespace

TEST_F(UpdateDownloadTest, AWellSignedInstallerReachesTheChosenPlace)
{
    server.script({ScriptedAnswer::ok(key.sign(installer)), ScriptedAnswer::ok(installer)});
    // Below any real count, so a first report of 0 bytes still counts as growing.
    qint64 lastReceived = -1;
    bool growing = true;
    const DownloadOutcome outcome = download([&](qint64 received, qint64 total) {
        // The count may repeat but not go back, and the total is either -1, for not known, or the
        // full size.
        growing = growing && received >= lastReceived && (total == -1 || total == installer.size());
        lastReceived = received;
    });
    ASSERT_TRUE(outcome.ok) << outcome.problem.toStdString();
    EXPECT_EQ(outcome.path, target);
    EXPECT_EQ(fileBytes(target), installer);
    EXPECT_TRUE(growing);
    EXPECT_EQ(lastReceived, installer.size());
    expectNothingLeft();

    // The signature first, beside the installer, then the installer.
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].path, "/d/Balanzo-2.0.0.0.exe.sig");
    EXPECT_EQ(server.requests()[1].path, "/d/Balanzo-2.0.0.0.exe");
    EXPECT_EQ(server.requests()[1].header("User-Agent"), "Balanzo-test");
}

TEST_F(UpdateDownloadTest, ABadSignatureLeavesNothingAndKeepsWhatWasThere)
{
    SigningKey other;
    QByteArray altered = installer;
    // One byte differs and the length stays the same, so the signature is all that can tell this
    // body from the real one.
    altered[100] = 'x';
    // A detached Ed25519 signature has 64 bytes, so the two wrong lengths are 63 and 65. The empty
    // installer comes with a correct signature of no bytes: it has to be refused for being empty,
    // not for its signature.
    const struct
    {
        const char *what;
        QByteArray signature;
        QByteArray body;
    } cases[] = {
        {"another key", other.sign(installer), installer},
        {"bytes changed", key.sign(installer), altered},
        {"a signature too short", key.sign(installer).left(63), installer},
        {"a signature too long", key.sign(installer) + 'x', installer},
        {"an empty installer", key.sign({}), {}},
    };
    // Stands in the target from before the loop, so each refusal also proves that the target is
    // not touched until the new file has passed.
    writeBytes(target, "el archivo de antes");
    for (const auto &c : cases) {
        server.script({ScriptedAnswer::ok(c.signature), ScriptedAnswer::ok(c.body)});
        const DownloadOutcome outcome = download();
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_FALSE(outcome.problem.isEmpty()) << c.what;
        EXPECT_EQ(fileBytes(target), "el archivo de antes") << c.what;
        expectNothingLeft();
    }
}

TEST_F(UpdateDownloadTest, ADownloadFailingHalfWayLeavesNoFile)
{
    // The signature is right in all these cases; what goes wrong is the second answer.
    const struct
    {
        const char *what;
        ScriptedAnswer answer;
    } cases[] = {
        {"cut short", ScriptedAnswer::of(Kind::CutShort)},
        {"an error", ScriptedAnswer::failing(404, "no")},
        {"a redirect", ScriptedAnswer::redirect("http://127.0.0.1:1/x.exe")},
        {"a stalled server", ScriptedAnswer::of(Kind::Never)},
        {"the connection closed", ScriptedAnswer::of(Kind::CloseNow)},
    };
    for (auto c : cases) {
        // of() leaves the body empty, and twice nothing would cut nothing short. With the
        // installer as body the server promises 400006 bytes and sends 200003. The loop takes c by
        // value so that it can be filled in here.
        if (c.answer.kind == Kind::CutShort)
            c.answer.body = installer;
        server.script({ScriptedAnswer::ok(key.sign(installer)), c.answer});
        const DownloadOutcome outcome = download();
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_EQ(outcome.problem.toStdString(), "La descarga no se ha completado.") << c.what;
        EXPECT_FALSE(QFileInfo::exists(target)) << c.what;
        expectNothingLeft();
    }

    // Larger than an installer may be: stopped, nothing kept.
    setup.maxBytes = 1000;
    // Signature and body match, which leaves the 200003 bytes against a limit of 1000 as the
    // reason to stop.
    server.script({ScriptedAnswer::ok(key.sign(installer)), ScriptedAnswer::ok(installer)});
    EXPECT_FALSE(download().ok);
    EXPECT_FALSE(QFileInfo::exists(target));
    expectNothingLeft();
}

TEST_F(UpdateDownloadTest, AFullDiskStopsTheDownloadAndLeavesNothing)
{
    writeBytes(target, "el archivo de antes");
    server.script({ScriptedAnswer::ok(key.sign(installer)), ScriptedAnswer::ok(installer)});
    DownloadOutcome outcome;
    {
        // The limit lives for this block alone, so it covers the download but neither the old file
        // written above nor the checks below.
        FileSizeLimit disk(50000);
        outcome = download();
    }
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.problem.toStdString(), "La descarga no se ha completado.");
    EXPECT_EQ(fileBytes(target), "el archivo de antes");
    expectNothingLeft();
}

TEST_F(UpdateDownloadTest, WithoutItsSignatureTheInstallerIsNotFetched)
{
    // The installer is there to be had, so a single recorded request shows that the download
    // stopped by itself after the missing signature.
    server.script({ScriptedAnswer::failing(404, "no"), ScriptedAnswer::ok(installer)});
    const DownloadOutcome outcome = download();
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.problem.contains(QStringLiteral("firma")));
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(target));
    expectNothingLeft();
}

TEST_F(UpdateDownloadTest, WithoutAKeyOrAUsableAddressNothingIsAsked)
{
    NetworkHttp http;
    // Built with a good key and address; the empty key handed to DownloadUpdate is the one thing
    // wrong. download() cannot be used here, as it passes the fixture's key.
    UpdateOffer noKey = offer();
    DownloadOutcome outcome
        = DownloadUpdate(http, "Balanzo-test", noKey, QString(), target, setup, {});
    EXPECT_FALSE(outcome.ok);
    // An offer that says it cannot be downloaded is not, whatever the key.
    UpdateOffer elsewhere = offer();
    elsewhere.downloadProblem = QStringLiteral("no");
    outcome = DownloadUpdate(http, "Balanzo-test", elsewhere, key.publicText(), target, setup, {});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.problem, QStringLiteral("no"));
    EXPECT_EQ(server.connections(), 0);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(UpdateSignature, IsTheKeysOverExactlyTheseBytes)
{
    SigningKey key;
    const QByteArray message("Balanzo 2.0.0.0");
    const QByteArray publicKey = QByteArray::fromHex(key.publicText().toLatin1());
    // The span only points into the array. The temporary made by message + ' ' lives until the end
    // of the full expression, so the span may be used inside the call but not kept in a variable.
    const auto bytes = [](const QByteArray &array) {
        return std::span<const unsigned char>(reinterpret_cast<const unsigned char *>(array.data()),
                                              size_t(array.size()));
    };
    EXPECT_TRUE(SignatureIsValid(bytes(message), key.sign(message), publicKey));
    EXPECT_FALSE(SignatureIsValid(bytes(message + ' '), key.sign(message), publicKey));
    // 31 bytes, one short of an Ed25519 public key. libsodium takes the key as a bare pointer and
    // reads 32 bytes, so the length has to be checked before the call.
    EXPECT_FALSE(SignatureIsValid(bytes(message), key.sign(message), publicKey.left(31)));
    // The right length for a signature, so it is refused for its content and not its size.
    EXPECT_FALSE(SignatureIsValid(bytes(message), QByteArray(64, '\0'), publicKey));
}
