// The web-service client against a server of the test's own: what it
// sends, how it reads each answer, and that every failure gives the
// operation's neutral result in its time.
#include "online/ServiceFixture.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <cctype>
#include <ostream>

using namespace balanzo;
using namespace balanzo::test;
using Kind = ScriptedAnswer::Kind;

// Runs TZAVFeedback against a scripted server, from the bytes it sends to the value each operation
// returns. An operation takes two requests: a GET for the challenge, then a POST whose code3 field
// is ProofCode of that challenge and the shared text. That is why most scripts begin with "abc"
// and hold the answer under test second. A failure must come out as the operation's neutral
// result: false, 0, an empty text or list, or Error set. The last tests use CountingHttp as well,
// to show that settings which are incomplete or not allowed send nothing.
TEST(ProofCode, IsTheMd5OfTheChallengeAndTheSharedText)
{
    // The same digits are expected in code3 by the test of the common fields below, so a change of
    // kSharedText has to be carried to both.
    EXPECT_EQ(ProofCode("abc", kSharedText), QByteArrayLiteral("77c79a0bd87e55ddc165250753946bec"));
}

TEST_F(ServiceTest, SendsTheCommonFieldsThenTheOperationsEachEncodedOnItsOwn)
{
    server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok("OK")});
    // Holds the characters that have a meaning in a form ("&", "=", "+", "%", the space) and a
    // letter outside ASCII; sent as they are, they would split or change the field.
    const QString comment = QString::fromUtf8("uno & dos = tres+cuatro ñ %20");
    EXPECT_TRUE(client()->SendComment(QStringLiteral("a+b@x.es"), comment));

    ASSERT_EQ(server.requests().size(), 2);
    const RecordedRequest &challenge = server.requests()[0];
    EXPECT_EQ(challenge.method, "GET");
    EXPECT_EQ(challenge.path, "/receive.php");
    const RecordedRequest &post = server.requests()[1];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.path, "/receive.php");
    EXPECT_EQ(post.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(post.header("User-Agent"), "TZAVFeedback/1.0 (Balanzo 1.0.0.0)");
    EXPECT_EQ(post.formFields(),
              (QStringList{QStringLiteral("function=comment"),
                           QStringLiteral("programID=2"),
                           QStringLiteral("major=1"),
                           QStringLiteral("minor=0"),
                           QStringLiteral("release=0"),
                           QStringLiteral("build=0"),
                           QStringLiteral("code3=77c79a0bd87e55ddc165250753946bec"),
                           QStringLiteral("lang=ES"),
                           QStringLiteral("email=a+b@x.es"),
                           QStringLiteral("comment=") + comment}));
    // "+" is never a space, and the accented letter goes in the program's
    // code page.
    EXPECT_TRUE(post.body.contains("email=a%2Bb%40x.es&"));
    // The typed "%20" goes out as "%2520", so that decoding gives back those three characters and
    // not a space. The ñ is the single byte F1; in UTF-8 it would be %C3%B1.
    EXPECT_TRUE(post.body.endsWith("comment=uno%20%26%20dos%20%3D%20tres%2Bcuatro%20%F1%20%2520"));
}

TEST_F(ServiceTest, UserAgentNamesTheProgramAndTheVersion)
{
    EXPECT_EQ(client(server.url().toString(), QStringLiteral("13.0.1.0"))->userAgent(),
              QStringLiteral("TZAVFeedback/1.0 (Balanzo 13.0.1.0)"));
    // No version given: the program's own, in four parts.
    const TZAVFeedback own(2, QString(), QStringLiteral("Balanzo"), {});
    // Three dots make four parts. The numbers are left unchecked, as they change with the program.
    EXPECT_EQ(own.version().count(QLatin1Char('.')), 3);
}

TEST_F(ServiceTest, AFailedChallengeStillPostsWithAnEmptyCode)
{
    // One byte over the limit, the shortest challenge that must be refused for its length.
    const QByteArray tooLong(TZAVFeedback::kMaxChallengeBytes + 1, 'x');
    for (const ScriptedAnswer &challenge :
         {ScriptedAnswer::failing(500, "abc"), ScriptedAnswer::ok(tooLong)}) {
        // A new server for each case, because script() starts the answers again but leaves the
        // recorded requests, and the count and index below would include those of the case before.
        ScriptedServer fresh;
        fresh.script({challenge, ScriptedAnswer::ok("OK")});
        EXPECT_TRUE(client(fresh.url().toString())->SendComment({}, QStringLiteral("hola")));
        ASSERT_EQ(fresh.requests().size(), 2);
        // The list is searched for a whole element, so this asks for a field that is present and
        // has no value, not for one that merely begins like that.
        EXPECT_TRUE(fresh.requests()[1].formFields().contains(QStringLiteral("code3=")));
    }
}

TEST_F(ServiceTest, OnlyExactlyOkIsASentComment)
{
    // The answer is compared as it comes, with no trimming and no change of case, so even a line
    // end after OK means that the comment was not sent.
    const struct
    {
        QByteArray body;
        bool sent;
    } cases[] = {{"OK", true}, {"OK\r\n", false}, {"ok", false}, {" OK", false}, {"", false}};
    for (const auto &c : cases) {
        ScriptedServer fresh;
        fresh.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok(c.body)});
        EXPECT_EQ(client(fresh.url().toString())->SendComment({}, QStringLiteral("x")), c.sent)
            << c.body.constData();
    }
}

TEST_F(ServiceTest, VersionAnswerCountsItsLines)
{
    // An answer is good with exactly three lines, ended by CR LF, LF or CR, and one line end after
    // the last is allowed. With two lines or four the version stays empty but Error is still
    // false: Error tells of a failed exchange, an empty version of an answer that offers nothing.
    const struct
    {
        QByteArray body;
        QString version;
    } cases[] = {
        {"2.0.0.0\r\nhttps://zav.example/descargas/\r\nBalanzo-2.exe", QStringLiteral("2.0.0.0")},
        {"2.0.0.0\nhttps://zav.example/\nBalanzo-2.exe\n", QStringLiteral("2.0.0.0")},
        {"2.0.0.0\rhttps://zav.example/\rBalanzo-2.exe", QStringLiteral("2.0.0.0")},
        {"2.0.0.0\r\nhttps://zav.example/", QString()},
        {"2.0.0.0\r\nhttps://zav.example/\r\nBalanzo-2.exe\r\nmore", QString()},
        {"", QString()},
    };
    for (const auto &c : cases) {
        ScriptedServer fresh;
        fresh.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok(c.body)});
        const TNewVersion answer = client(fresh.url().toString())->GetNewVersion();
        EXPECT_FALSE(answer.Error) << c.body.constData();
        EXPECT_EQ(answer.Version, c.version) << c.body.constData();
        if (!c.version.isEmpty()) {
            EXPECT_EQ(answer.FileName, QStringLiteral("Balanzo-2.exe"));
            // The second line of the answer and the third joined, so the address already ends in
            // the file's name.
            EXPECT_TRUE(answer.DownloadURL.endsWith(QStringLiteral("/Balanzo-2.exe")));
        }
    }
    // The loop used servers of its own, so this one is still unused and requests()[1] below is the
    // post of the call that follows.
    ASSERT_EQ(server.requests().size(), 0);
    server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::failing(500, "x")});
    EXPECT_TRUE(client()->GetNewVersion().Error);
    EXPECT_EQ(server.requests()[1].formFields().first(), QStringLiteral("function=version"));
}

TEST(ExchangeRateAnswer, ReadsOnlyAPlainPositiveNumberWithAPoint)
{
    // A rate is held in ten-thousandths: 1.0850 is 10850. A fifth decimal rounds, a half going up:
    // 1.08505 is 10850.5 and gives 10851, while 0.00004 is 0.4 and gives 0. Blanks around the
    // number are ignored, but a sign, a comma, an exponent or a second point gives 0. The highest
    // rate taken is 1000000000, and the smallest step above it is already 0.
    const struct
    {
        QByteArray body;
        // The largest expected value is 10000000000000, too big for 32 bits, so its row converts
        // to Currency before it multiplies.
        Currency rate;
    } cases[] = {
        {"1.0850", 10850},
        {"1.08505", 10851},
        {"0.00004", 0},
        {" 166.386\r\n", 1663860},
        {"2", 20000},
        {"1,0850", 0},
        {"abc", 0},
        {"-1", 0},
        {"+1", 0},
        {"1e30", 0},
        {"1000000000", Currency(1000000000) * 10000},
        {"1000000000.0001", 0},
        {"99999999999999999999", 0},
        {"1.2.3", 0},
        {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExchangeRateOf(c.body), c.rate) << c.body.constData();
}

TEST_F(ServiceTest, ExchangeRateAsksForTheCode)
{
    server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok("1.0850")});
    EXPECT_EQ(client()->GetExchangeRate(QStringLiteral("USD")), 10850);
    ASSERT_EQ(server.requests().size(), 2);
    const QStringList fields = server.requests()[1].formFields();
    EXPECT_EQ(fields.first(), QStringLiteral("function=exchange-rate"));
    EXPECT_EQ(fields.last(), QStringLiteral("name=USD"));
}

TEST_F(ServiceTest, CurrencyListKeepsOnlyThreeLetterCodes)
{
    // "EURO" is too long, while "12A" and "<b>" have three characters that are not all letters.
    // "gbp" is kept in capitals, "JPY " loses its blank, and the second USD is dropped. The others
    // stay in the order they came.
    server.script({ScriptedAnswer::ok("abc"),
                   ScriptedAnswer::ok("EUR\r\nUSD\r\nEURO\r\n\r\n12A\r\ngbp\r\nUSD\r\n<b>\r\n"
                                      "file:///etc\r\nJPY ")});
    // Begins with an entry of its own, to show that the call replaces the list and does not add to
    // it.
    QStringList list{QStringLiteral("old")};
    client()->GetCurrencyList(list);
    EXPECT_EQ(list,
              (QStringList{QStringLiteral("EUR"),
                           QStringLiteral("USD"),
                           QStringLiteral("GBP"),
                           QStringLiteral("JPY")}));
    // The eight common fields and no more: this operation has none of its own.
    EXPECT_EQ(server.requests()[1].formFields().size(), 8);

    // The one answer serves the challenge and the post, as the last answer repeats. Its body would
    // be a good code, so it is the status that empties the list filled above.
    server.script({ScriptedAnswer::failing(500, "EUR")});
    client()->GetCurrencyList(list);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(ServiceTest, PageAddressIsTheAnswerOrEmpty)
{
    server.script({ScriptedAnswer::ok("abc"), ScriptedAnswer::ok("https://zav.example/soporte")});
    EXPECT_EQ(client()->GetPageAddress(QStringLiteral("soporte")),
              QStringLiteral("https://zav.example/soporte"));
    EXPECT_EQ(server.requests()[1].formFields().last(), QStringLiteral("name=soporte"));
}

// Every way a server can fail gives the neutral result, well within the
// operation's deadline (a stalled service must not freeze the program).
struct ServerFailure
{
    // Shown in failures and also turned into the test's name, so two texts must still differ once
    // their other characters have become "_".
    const char *what;
    ScriptedAnswer answer;
};

// GoogleTest finds this through the type's own namespace; without it a failing case would be shown
// as the raw bytes of the struct.
void PrintTo(const ServerFailure &failure, std::ostream *out)
{
    *out << failure.what;
}

// ServiceTest is already a ::testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ServerFailures : public ServiceTest, public ::testing::WithParamInterface<ServerFailure>
{
};

TEST_P(ServerFailures, GiveTheNeutralResultInTime)
{
    // The challenge succeeds, so the failure under test falls on the post.
    server.script({ScriptedAnswer::ok("abc"), GetParam().answer});
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(client()->GetPageAddress(QStringLiteral("zav")).isEmpty());
    // The margin is for a loaded machine; the point is that nothing waits
    // for the server past the deadline.
    EXPECT_LT(clock.elapsed(), quickTimeouts().operationMs + 2000);
    // The challenge and the post (Qt sends a post again, once, when the
    // connection closes before any answer); a redirect is not followed.
    EXPECT_GE(server.requests().size(), 2);
    EXPECT_LE(server.requests().size(), 3);
}

// The 500, the 404 and the late answer carry a good address, so an empty result can come only from
// the status or the delay. The late one waits 2000 ms, beyond all the quick time-outs. The trickle
// sends a byte every 100 ms, less than any of them, so no single gap is long enough to stop it and
// the operation's deadline has to.
INSTANTIATE_TEST_SUITE_P(
    Server,
    ServerFailures,
    ::testing::Values(
        ServerFailure{"500", ScriptedAnswer::failing(500, "https://zav.example/")},
        ServerFailure{"404", ScriptedAnswer::failing(404, "https://zav.example/")},
        ServerFailure{"never answers", ScriptedAnswer::of(Kind::Never)},
        ServerFailure{"slower than the transfer time-out",
                      ScriptedAnswer::late("https://zav.example/", 2000)},
        ServerFailure{"trickles past the deadline", ScriptedAnswer::of(Kind::Trickle, 100)},
        ServerFailure{"closes at once", ScriptedAnswer::of(Kind::CloseNow)},
        ServerFailure{"too large",
                      ScriptedAnswer::ok(QByteArray(TZAVFeedback::kMaxAnswerBytes + 1, 'a'))},
        ServerFailure{"redirects", ScriptedAnswer::redirect("http://127.0.0.1:1/elsewhere")}),
    [](const ::testing::TestParamInfo<ServerFailure> &info) {
        std::string name;
        // GoogleTest takes only letters, digits and "_" in these names: "never answers" becomes
        // "never_answers". The cast is needed because isalnum is undefined for a negative char.
        for (const char *c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(ServiceTest, ARefusedConnectionGivesTheNeutralResults)
{
    // Opened just to have the system pick a free port; once closed, nobody listens there and a
    // connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    // The port is read before close(), as a closed QTcpServer gives 0.
    const QString refused
        = QStringLiteral("http://127.0.0.1:%1/receive.php").arg(closed.serverPort());
    closed.close();
    EXPECT_EQ(client(refused)->GetExchangeRate(QStringLiteral("USD")), 0);
    EXPECT_FALSE(client(refused)->SendComment({}, QStringLiteral("x")));
    EXPECT_TRUE(client(refused)->GetNewVersion().Error);
    QStringList list{QStringLiteral("EUR")};
    client(refused)->GetCurrencyList(list);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(ServiceTest, ANeverAnsweringChallengeLeavesThePostItsShareOfTheDeadline)
{
    // The silent answer counts as the first of the script, so OK goes to the post. As the
    // challenge never came, code3 is sent empty.
    server.script({ScriptedAnswer::of(Kind::Never), ScriptedAnswer::ok("OK")});
    // The challenge takes its transfer time-out; the post still goes in time.
    EXPECT_TRUE(client()->SendComment({}, QStringLiteral("x")));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(server.requests()[1].formFields().contains(QStringLiteral("code3=")));
}

// Without the service set up nothing leaves the machine: no request, no
// socket, and every operation's neutral result.
TEST(ServiceNotSetUp, OpensNoSocketAndGivesNeutralResults)
{
    ScriptedServer server;
    // One setting is wrong in each row: no address, no shared text, http to another machine, a
    // scheme that is not HTTP, an address without scheme or host.
    const struct
    {
        QString address;
        QByteArray shared;
    } cases[] = {
        {QString(), kSharedText},
        {server.url().toString(), QByteArray()},
        {QStringLiteral("http://example.com/receive.php"), kSharedText},
        {QStringLiteral("ftp://127.0.0.1/receive.php"), kSharedText},
        {QStringLiteral("receive.php"), kSharedText},
    };
    for (const auto &c : cases) {
        auto http = std::make_unique<CountingHttp>();
        // Taken before the pointer is moved into the client, which owns the object from then on;
        // the reference holds as long as the client does.
        CountingHttp &counted = *http;
        TZAVFeedback client(2,
                            QStringLiteral("1.0.0.0"),
                            QStringLiteral("Balanzo"),
                            {c.address, c.shared},
                            std::move(http),
                            quickTimeouts());
        EXPECT_FALSE(client.configured());
        EXPECT_TRUE(client.GetPageAddress(QStringLiteral("zav")).isEmpty());
        EXPECT_FALSE(client.SendComment({}, QStringLiteral("x")));
        EXPECT_FALSE(client.SendErrorReport({}, {}, QStringLiteral("r"), {}));
        EXPECT_TRUE(client.GetNewVersion().Error);
        EXPECT_EQ(client.GetExchangeRate(QStringLiteral("USD")), 0);
        // Not empty at the start, so the check after the call shows that the list was cleared and
        // not just left alone.
        QStringList list{QStringLiteral("EUR")};
        client.GetCurrencyList(list);
        EXPECT_TRUE(list.isEmpty());
        EXPECT_EQ(counted.gets + counted.posts, 0) << c.address.toStdString();
    }
    // And through the network: the server never sees a connection.
    TZAVFeedback real(
        2, QStringLiteral("1.0.0.0"), QStringLiteral("Balanzo"), {server.url().toString(), {}});
    EXPECT_TRUE(real.GetPageAddress(QStringLiteral("zav")).isEmpty());
    EXPECT_EQ(server.connections(), 0);
}

// The error report goes only over https: this machine's http is refused
// before anything is sent.
TEST_F(ServiceTest, ErrorReportGoesOnlyOverHttps)
{
    // The fixture's address is http on this machine, which the other operations accept; the error
    // report has the stricter rule.
    EXPECT_FALSE(client()->SendErrorReport(QStringLiteral("Ana"), {}, QStringLiteral("r"), {}));
    EXPECT_EQ(server.connections(), 0);

    auto http = std::make_unique<CountingHttp>();
    CountingHttp &counted = *http;
    // CountingHttp answers "abc" to the get and "OK" to the post, so the report succeeds under an
    // https address without any network.
    TZAVFeedback secure(2,
                        QStringLiteral("1.0.0.0"),
                        QStringLiteral("Balanzo"),
                        {QStringLiteral("https://zav.example/receive.php"), kSharedText},
                        std::move(http));
    EXPECT_TRUE(secure.SendErrorReport(QStringLiteral("Ana"),
                                       QStringLiteral("ana@x.es"),
                                       QStringLiteral("Tipo\r\nMensaje\r\n"),
                                       QStringLiteral("Abría una cuenta")));
    EXPECT_EQ(counted.posts, 1);
    const QStringList fields = secure.requestFields();
    // The eight common fields and the report's four. The test ends here if the count is wrong,
    // since the lines below index the list.
    ASSERT_EQ(fields.size(), 12);
    EXPECT_EQ(fields[0], QStringLiteral("function=error"));
    EXPECT_EQ(fields.mid(8),
              (QStringList{QStringLiteral("user=Ana"),
                           QStringLiteral("email=ana@x.es"),
                           QString::fromUtf8("comment=Abría una cuenta"),
                           QStringLiteral("report=Tipo\r\nMensaje\r\n")}));
    // The line breaks go out as %0D%0A, so the report keeps its lines inside a single field.
    EXPECT_TRUE(counted.lastForm.endsWith("report=Tipo%0D%0AMensaje%0D%0A"));
    // The shared text itself never goes out.
    EXPECT_FALSE(counted.lastForm.contains(kSharedText));
}
