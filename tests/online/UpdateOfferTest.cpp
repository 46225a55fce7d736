// What a version answer may offer: a strictly newer four-part version, a
// plain file name, an address on the service's host over https.
#include "online/UpdateOffer.h"

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

// Checks the decisions taken on a version answer before anything is downloaded, with plain values
// and no server. The first three tests take the rules one at a time: which version is newer, what
// is left of a file name, which address is accepted. The last one puts them together through
// OfferOf, which has two ways to say no. An answer that failed or is not newer gives no offer,
// while a newer version that cannot be downloaded gives an offer with the reason in
// downloadProblem.
const QString kKey = QString(64, u'a');
const QString kRunning = QStringLiteral("1.0.0.0");
const QUrl kService(QStringLiteral("https://zav.example/receive.php"));

// The address is the base with the file name put straight after it, so the base has to end in a
// slash.
TNewVersion answer(const char *version, const char *base, const char *file)
{
    TNewVersion given;
    given.Version = QString::fromUtf8(version);
    given.FileName = QString::fromUtf8(file);
    given.DownloadURL = QString::fromUtf8(base) + given.FileName;
    return given;
}

} // namespace

TEST(UpdateOffer, OnlyAStrictlyNewerFourPartVersionIsNewer)
{
    // Both versions need exactly four parts made of digits, so a trailing space, a sign or a
    // letter makes the answer false, and so does a running version of two parts. 9999999999 does
    // not fit in 32 bits and must be refused, not wrapped round to some smaller number.
    const struct
    {
        const char *offered;
        const char *running;
        bool newer;
    } cases[] = {
        {"1.0.0.1", "1.0.0.0", true},
        {"2.0.0.0", "1.9.9.9", true},
        // Numbers, not texts: 10 comes after 9.
        {"1.0.10.0", "1.0.9.0", true},
        {"1.0.0.0", "1.0.0.0", false},
        {"0.9.9.9", "1.0.0.0", false},
        {"1.0.9.0", "1.0.10.0", false},
        {"2.0", "1.0.0.0", false},
        {"2.0.0.0.0", "1.0.0.0", false},
        {"2.0.0.0 ", "1.0.0.0", false},
        {"2.0.0.-1", "1.0.0.0", false},
        {"2.0.0.x", "1.0.0.0", false},
        {"9999999999.0.0.0", "1.0.0.0", false},
        {"", "1.0.0.0", false},
        {"2.0.0.0", "1.0", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsNewerVersion(QString::fromUtf8(c.offered), QString::fromUtf8(c.running)),
                  c.newer)
            << c.offered << " over " << c.running;
}

TEST(UpdateOffer, FileNamesAreReducedToAPlainBaseName)
{
    // What follows the last slash or backslash is kept, then leading dots and characters outside
    // the plain set go: "../../.bashrc" becomes ".bashrc" and then "bashrc". Spaces, ";" and "$"
    // are dropped, not replaced. A name with nothing left comes out empty, which OfferOf reports
    // as a problem. One literal is split in two because the "e" of "exe" would otherwise be read
    // as another hex digit of the escape before it.
    const struct
    {
        const char *given;
        const char *plain;
    } cases[] = {
        {"Balanzo-2.0.0.0_setup.exe", "Balanzo-2.0.0.0_setup.exe"},
        {"../../.bashrc", "bashrc"},
        {"/etc/cron.d/balanzo", "balanzo"},
        {"C:\\Windows\\System32\\evil.exe", "evil.exe"},
        {"..\\..\\Inicio\\x.exe", "x.exe"},
        {"a b;rm -rf $HOME.exe", "abrm-rfHOME.exe"},
        {"Balanzo\xc3\xb1\xe2\x80\xae"
         "exe.txt",
         "Balanzoexe.txt"},
        {"...", ""},
        {"/", ""},
        {"carpeta/", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlainFileName(QString::fromUtf8(c.given)), QString::fromUtf8(c.plain)) << c.given;
    // 304 characters go in and 100 come out; the length is checked here, not which part is kept.
    EXPECT_EQ(PlainFileName(QString(300, u'a') + QStringLiteral(".exe")).size(), 100);
}

TEST(UpdateOffer, DownloadsComeOnlyFromTheServicesHostOverHttps)
{
    const QUrl local(QStringLiteral("http://127.0.0.1:8080/receive.php"));
    const struct
    {
        const char *address;
        QUrl service;
        bool accepted;
    } cases[] = {
        {"https://zav.example/descargas/B.exe", kService, true},
        {"https://ZAV.example/B.exe", kService, true},
        {"https://zav.example:8443/B.exe", kService, true},
        {"http://zav.example/B.exe", kService, false},
        {"ftp://zav.example/B.exe", kService, false},
        {"file:///zav.example/B.exe", kService, false},
        {"https://otro.example/B.exe", kService, false},
        {"https://zav.example.otro.example/B.exe", kService, false},
        {"https://zav.example@otro.example/B.exe", kService, false},
        {"https://usuario@zav.example/B.exe", kService, false},
        {"B.exe", kService, false},
        {"", kService, false},
        // A test service on this machine may serve over http, from itself only.
        {"http://127.0.0.1:9000/B.exe", local, true},
        {"http://localhost:8080/B.exe", local, false},
        {"http://zav.example/B.exe", local, false},
    };
    for (const auto &c : cases) {
        // StrictMode keeps QUrl from mending a malformed address, so the text is judged as it was
        // given.
        const QString problem = DownloadAddressProblem(
            QUrl(QString::fromUtf8(c.address), QUrl::StrictMode), c.service);
        EXPECT_EQ(problem.isEmpty(), c.accepted) << c.address << ": " << problem.toStdString();
    }
}

TEST(UpdateOffer, ANewerVersionIsOfferedAndSaysWhyItCannotBeDownloaded)
{
    // kKey has just the form of a key, 64 hex digits for 32 bytes. No signature is checked when an
    // offer is made, so it need not belong to a real pair.
    const auto good = OfferOf(answer("1.0.0.1", "https://zav.example/d/", "Balanzo-1.0.0.1.exe"),
                              kRunning,
                              kService,
                              kKey);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->version, QStringLiteral("1.0.0.1"));
    EXPECT_EQ(good->fileName, QStringLiteral("Balanzo-1.0.0.1.exe"));
    EXPECT_EQ(good->downloadUrl, QUrl(QStringLiteral("https://zav.example/d/Balanzo-1.0.0.1.exe")));
    EXPECT_TRUE(good->downloadProblem.isEmpty()) << good->downloadProblem.toStdString();

    // Not newer, or no answer: nothing at all.
    EXPECT_FALSE(
        OfferOf(answer("1.0.0.0", "https://zav.example/", "B.exe"), kRunning, kService, kKey));
    EXPECT_FALSE(
        OfferOf(answer("0.9.0.0", "https://zav.example/", "B.exe"), kRunning, kService, kKey));
    TNewVersion failed = answer("2.0.0.0", "https://zav.example/", "B.exe");
    failed.Error = true;
    EXPECT_FALSE(OfferOf(failed, kRunning, kService, kKey));

    // Newer, but nothing may be downloaded: the version is still told.
    const struct
    {
        const char *base;
        const char *file;
        QString key;
        // A piece of the message expected. Each row has one thing wrong, so the piece tells which
        // of the checks refused it.
        const char *problem;
    } refused[] = {
        {"https://zav.example/", "B.exe", QString(), "UpdatePublicKey"},
        {"https://zav.example/", "B.exe", QStringLiteral("abc"), "UpdatePublicKey"},
        {"http://zav.example/", "B.exe", kKey, "https://"},
        {"https://otro.example/", "B.exe", kKey, "servidor"},
        {"https://zav.example/", "...", kKey, "nombre de archivo"},
    };
    for (const auto &c : refused) {
        const auto offer = OfferOf(answer("2.0.0.0", c.base, c.file), kRunning, kService, c.key);
        // An assertion that ends the test, because the lines below dereference the offer.
        ASSERT_TRUE(offer) << c.base << c.file;
        EXPECT_EQ(offer->version, QStringLiteral("2.0.0.0"));
        EXPECT_TRUE(offer->downloadProblem.contains(QString::fromUtf8(c.problem)))
            << offer->downloadProblem.toStdString();
    }
}
