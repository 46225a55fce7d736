// The program-wide client: made once, on first use, and only once the
// program has its identifier.
#include "online/ProgramService.h"
#include "online/ServiceFixture.h"

#include <stdexcept>

using namespace balanzo;
using namespace balanzo::test;

// Using the service without an identifier raises the error before the factory runs, so made stays
// 0. Once the identifier is set, the first call makes the client and the second one reuses it.
// With no service address, the page address is empty and the rate 0, not an error.
TEST(ProgramService, RefusesUseBeforeTheProgramIdIsSet)
{
    int made = 0;
    ProgramService service(QStringLiteral("Balanzo"), {}, [&](int id) {
        ++made;
        return std::make_unique<TZAVFeedback>(
            id, QString(), QStringLiteral("Balanzo"), ServiceSettings{});
    });
    EXPECT_FALSE(service.configured());
    try {
        service.pageAddress(QStringLiteral("zav"));
        FAIL() << "no error raised";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "No ha inicializado ProgramId");
    }
    EXPECT_EQ(made, 0);
    service.setProgramId(2);
    EXPECT_TRUE(service.pageAddress(QStringLiteral("zav")).isEmpty());
    EXPECT_EQ(service.rateOf("USD"), 0);
    EXPECT_EQ(made, 1);
}

TEST(ProgramService, RatesAndCurrenciesComeFromOneClient)
{
    ScriptedServer server;
    // Each question takes two answers, a first reply and then the data, so currencies and rate use
    // up four.
    server.script({ScriptedAnswer::ok("abc"),
                   ScriptedAnswer::ok("EUR\nUSD"),
                   ScriptedAnswer::ok("abc"),
                   ScriptedAnswer::ok("0.9200")});
    const ServiceSettings settings{server.url().toString(), kSharedText};
    int made = 0;
    ProgramService service(QStringLiteral("Balanzo"), settings, [&](int id) {
        ++made;
        return std::make_unique<TZAVFeedback>(id,
                                              QString(),
                                              QStringLiteral("Balanzo"),
                                              settings,
                                              std::make_unique<NetworkHttp>(),
                                              quickTimeouts());
    });
    service.setProgramId(2);
    EXPECT_TRUE(service.configured());
    EXPECT_EQ(service.currencyCodes(), (QStringList{QStringLiteral("EUR"), QStringLiteral("USD")}));
    // The rate comes back as a whole number of ten-thousandths: "0.9200" gives 9200.
    EXPECT_EQ(service.rateOf("EUR"), 9200);
    EXPECT_EQ(made, 1);
    // Index 1 is the second request of the currency question, and its form must carry the
    // identifier set above.
    EXPECT_TRUE(server.requests()[1].formFields().contains(QStringLiteral("programID=2")));
}
