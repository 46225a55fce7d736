// The help pages: one per topic the program asks for, each loading in the
// help window with a title, every link leading to a page that exists; the
// contents page leads to all of them; and the build puts them beside the
// program.
#include "support/HelpPages.h"
#include "ports/HelpTopics.h"
#include "session/PageRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// The number gives the page its file name: topic 12 would be "12.html".
struct Topic
{
    QString name;
    int number = 0;
};

// Every constant of the topics header, read from the header itself so that a
// topic added there cannot go without its page.
std::vector<Topic> headerTopics()
{
    // A function that returns a value cannot use ASSERT_TRUE, so a header that does not open is
    // noted here and yields an empty list, on which the calling test stops.
    QFile header(QStringLiteral(BALANZO_HELP_TOPICS));
    EXPECT_TRUE(header.open(QIODevice::ReadOnly | QIODevice::Text));
    // Both ends are anchored, so the whole line must have this form: "inline constexpr int Foo =
    // 12;" gives the name Foo and the number 12.
    static const QRegularExpression constant(
        QStringLiteral("^\\s*inline constexpr int (\\w+) = (\\d+);\\s*$"));
    std::vector<Topic> topics;
    while (!header.atEnd()) {
        const QString line = QString::fromUtf8(header.readLine());
        if (!line.contains(QStringLiteral("constexpr")))
            continue;
        const QRegularExpressionMatch match = constant.match(line);
        // A line with "constexpr" that the pattern does not match fails the test instead of being
        // skipped, so a topic cannot drop out of the list unnoticed.
        EXPECT_TRUE(match.hasMatch())
            << "a topic written in a form this test cannot read: " << line.trimmed().toStdString();
        if (match.hasMatch())
            topics.push_back({match.captured(1), match.captured(2).toInt()});
    }
    return topics;
}

QStringList pages()
{
    return QDir(helpPagesFolder()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// A page that cannot be read gives empty bytes, which then fail the checks on its contents.
QByteArray bytesOf(const QString &name)
{
    QFile file(QDir(helpPagesFolder()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct PageMarkup
{
    QString error; // empty when the page is well-formed
    QStringList links;
    QSet<QString> anchors;
};

// The pages are written as well-formed markup, so an XML reader checks them
// and finds their links and anchors.
PageMarkup readMarkup(const QByteArray &bytes)
{
    PageMarkup markup;
    QXmlStreamReader reader(bytes);
    // The reader reports its end at the first error too, so a malformed page ends the loop with
    // the links and anchors found up to there.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (attributes.hasAttribute(QStringLiteral("id")))
            markup.anchors << attributes.value(QStringLiteral("id")).toString();
        // "link" elements count as well as "a", so a style sheet named by a page must also exist
        // in the folder.
        if (reader.name() == QStringLiteral("a") || reader.name() == QStringLiteral("link")) {
            if (attributes.hasAttribute(QStringLiteral("href")))
                markup.links << attributes.value(QStringLiteral("href")).toString();
        }
    }
    if (reader.hasError())
        markup.error
            = QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
    return markup;
}

} // namespace

TEST(HelpPagesTest, EveryTopicOfTheProgramHasItsPage)
{
    const std::vector<Topic> topics = headerTopics();
    ASSERT_FALSE(topics.empty());
    QSet<int> numbers;
    for (const Topic &topic : topics) {
        numbers << topic.number;
        const QString page = QString::number(topic.number) + QStringLiteral(".html");
        EXPECT_TRUE(QFileInfo::exists(QDir(helpPagesFolder()).filePath(page)))
            << "HelpTopic::" << topic.name.toStdString() << " (" << topic.number
            << ") has no page src/app/help/" << page.toStdString();
    }
    // The reading of the header sees the constants the program uses.
    EXPECT_TRUE(numbers.contains(HelpTopic::Index));
    EXPECT_TRUE(numbers.contains(HelpTopic::Alerts));
    // The program's own pages are checked from the other side: whatever topic HelpTopicFor() gives
    // must be among the numbers read from the header.
    for (int page = 0; page < Pages::Count; ++page)
        EXPECT_TRUE(numbers.contains(HelpTopicFor(page))) << "page " << page;
}

TEST(HelpPagesTest, EveryPageIsWellFormedWithATitleAndLinksToPagesThatExist)
{
    const QStringList names = pages();
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = bytesOf(name);
        EXPECT_TRUE(bytes.contains("<meta charset=\"utf-8\""));
        // Bytes that are not valid UTF-8 decode to the replacement character, which encodes back
        // to different bytes, so the round trip shows them up.
        EXPECT_TRUE(QString::fromUtf8(bytes).toUtf8() == bytes) << "not UTF-8";
        const PageMarkup markup = readMarkup(bytes);
        EXPECT_TRUE(markup.error.isEmpty()) << markup.error.toStdString();

        QTextBrowser browser;
        browser.setSearchPaths({helpPagesFolder()});
        browser.setSource(QUrl::fromLocalFile(QDir(helpPagesFolder()).filePath(name)));
        EXPECT_FALSE(browser.documentTitle().trimmed().isEmpty());
        EXPECT_GT(browser.toPlainText().trimmed().size(), 200) << "a page with almost nothing";

        for (const QString &link : markup.links) {
            const QUrl url(link);
            EXPECT_TRUE(url.scheme().isEmpty() && !link.startsWith(QLatin1Char('/')))
                << "not a relative link: " << link.toStdString();
            // A link such as "#place" has no path and points into the page itself; "12.html#place"
            // has the path "12.html", and its anchor is looked up there.
            const QString target = url.path().isEmpty() ? name : url.path();
            EXPECT_TRUE(QFileInfo::exists(QDir(helpPagesFolder()).filePath(target)))
                << "link to a missing page: " << link.toStdString();
            // The check above does not stop the test, so the file is tested again here to keep a
            // missing page from being reported a second time as a missing place.
            if (url.hasFragment() && QFileInfo::exists(QDir(helpPagesFolder()).filePath(target))) {
                EXPECT_TRUE(readMarkup(bytesOf(target)).anchors.contains(url.fragment()))
                    << "link to a missing place: " << link.toStdString();
            }
        }
    }
}

TEST(HelpPagesTest, TheContentsLeadToEveryPage)
{
    const QString contents = QString::number(HelpTopic::Index) + QStringLiteral(".html");
    QSet<QString> linked;
    // Taking the path drops the fragment, so a link to a place inside a page counts as a link to
    // that page.
    for (const QString &link : readMarkup(bytesOf(contents)).links)
        linked << QUrl(link).path();
    for (const QString &name : pages()) {
        if (name == contents)
            continue;
        EXPECT_TRUE(linked.contains(name)) << name.toStdString() << " is not in the contents";
    }
}

TEST(HelpPagesTest, TheBuildPutsThePagesBesideTheProgram)
{
    const QDir beside(
        QFileInfo(QStringLiteral(BALANZO_PROGRAM)).dir().filePath(QStringLiteral("help")));
    const QDir source(helpPagesFolder());
    // Lists every file and not just "*.html", so whatever the pages need beside them must be
    // copied as well.
    const QStringList names = source.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        QFile copy(beside.filePath(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly))
            << name.toStdString() << " not beside the program";
        // Comparing the bytes makes an outdated copy from an earlier build fail, not just a
        // missing one.
        EXPECT_EQ(copy.readAll(), bytesOf(name)) << name.toStdString();
    }
}
