// Opening the program's web pages: only web addresses reach the browser, and
// everything else ends in the one "No disponible" warning.
#include "ports/WebPages.h"

#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <map>

namespace balanzo {
namespace {

// Checks how OpenWebPage looks up a page's address, hands it to an opener and reports failure. A
// test that opens a page brings a directory, a ScriptedMessages that records the warnings, and a
// lambda in the browser's place whose return value says whether it could start. FixedPages answers
// from a map the test fills, notes the names it is asked for, and gives a null string for a name
// it does not hold.
class FixedPages final : public WebPageDirectory
{
public:
    std::map<QString, QString> addresses;
    QStringList asked;

    QString pageAddress(const QString &name) override
    {
        asked << name;
        const auto found = addresses.find(name);
        return found == addresses.end() ? QString() : found->second;
    }
};

TEST(WebPages, AWebAddressOpensInTheBrowserWithoutAWord)
{
    FixedPages pages;
    // The blanks around the address are deliberate: the browser must get it without them, as the
    // comparison with the opened URL shows.
    pages.addresses[QStringLiteral("soporte")] = QStringLiteral(" https://example.org/soporte ");
    test::ScriptedMessages messages;
    QList<QUrl> opened;
    EXPECT_TRUE(OpenWebPage(pages, messages, QStringLiteral("soporte"), [&](const QUrl &url) {
        opened << url;
        return true;
    }));
    EXPECT_EQ(pages.asked, QStringList{QStringLiteral("soporte")});
    // Stops the test here when nothing was opened, since front() on an empty list is undefined.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().toString(), QStringLiteral("https://example.org/soporte"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(WebPages, WhatIsNotAWebAddressIsNeverOpened)
{
    const char *const answers[] = {
        "",                          // no service, no address
        "   ",                       // blanks
        "file:///etc/passwd",        // a local file
        "/usr/bin/xterm",            // a program
        "javascript:alert(1)",       // not a page
        "https://",                  // no host
        "ftp://example.org/soporte", // not the web
    };
    for (const char *answer : answers) {
        FixedPages pages;
        pages.addresses[QStringLiteral("zav")] = QString::fromUtf8(answer);
        test::ScriptedMessages messages;
        bool browserCalled = false;
        EXPECT_FALSE(OpenWebPage(pages, messages, QStringLiteral("zav"), [&](const QUrl &) {
            browserCalled = true;
            // The opener would report success, so a false result can only come from the address
            // being refused before the browser is called.
            return true;
        })) << answer;
        EXPECT_FALSE(browserCalled) << answer;
        ASSERT_EQ(messages.shown.size(), 1u) << answer;
        EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
        EXPECT_EQ(messages.shown[0].text,
                  QString::fromUtf8("No disponible: la página de Balanzo en internet"));
        EXPECT_EQ(messages.shown[0].detail,
                  QString::fromUtf8("No se ha podido abrir la dirección solicitada. Pruebe a "
                                    "intentarlo en otro momento."));
    }
}

TEST(WebPages, ABrowserThatCannotStartGivesTheSameWarning)
{
    FixedPages pages;
    pages.addresses[QStringLiteral("zav")] = QStringLiteral("http://example.org/");
    test::ScriptedMessages messages;
    // The address is a good one here, so the false has to come from the opener's own answer.
    EXPECT_FALSE(
        OpenWebPage(pages, messages, QStringLiteral("zav"), [](const QUrl &) { return false; }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("No disponible: la página de Balanzo en internet"));
}

TEST(WebPages, WithoutTheServiceEveryPageIsUnavailable)
{
    NoWebPages pages;
    test::ScriptedMessages messages;
    // The opener would succeed again; what fails is the directory, and "soporte" gets its own
    // wording in the warning, unlike "zav" above.
    EXPECT_FALSE(
        OpenWebPage(pages, messages, QStringLiteral("soporte"), [](const QUrl &) { return true; }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("No disponible: la página de soporte técnico"));
}

TEST(WebPages, AnUnknownPageIsNamedAsItIs)
{
    // "otra" has no Spanish phrase of its own, so the bare name follows the prefix.
    EXPECT_EQ(UnavailablePageText(QStringLiteral("otra")), QStringLiteral("No disponible: otra"));
}

} // namespace
} // namespace balanzo
