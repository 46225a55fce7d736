/*
 * Checks parseXml and parseXmlFile through the calls they make on a handler, which Collector joins
 * into one string for comparison with the expected text. Documents held in memory go through scan;
 * those that need a file are first written to a temporary folder with writeFileSafely. Malformed
 * input must end in XmlError, an absent file in FileError. The large documents exist because a
 * parser that is right on short input can still go wrong where one read block ends and the next
 * begins.
 */
#include "storage/XmlScanner.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "storage/SafeFile.h"

using namespace balanzo;

namespace {

// Collects the document as "<a>text</>" so tests can compare it in one line.
struct Collector final : XmlHandler
{
    // Pieces are joined without a separator, so a text delivered in several calls compares equal
    // to the same text delivered in one.
    std::string seen;
    void startElement(std::string_view name) override { seen += "<" + std::string(name) + ">"; }
    // The handler gets no name here, so every end tag, and the end of an empty element such as
    // <d/>, reads "</>".
    void endElement() override { seen += "</>"; }
    void characters(std::string_view text) override { seen += text; }
};

// An XmlError passes straight to the caller, and whatever was collected before it is lost.
std::string scan(std::string_view document)
{
    Collector collector;
    parseXml(document, collector);
    return collector.seen;
}

} // namespace

TEST(XmlScanner, DecodesReferencesAndNormalisesLineEnds)
{
    struct Case
    {
        std::string document;
        std::string expected;
    };
    // Output is Windows-1252: U+20AC becomes byte 0x80, while U+2603 has no place there and
    // becomes "?". Raw CR LF and lone CR turn into LF, but a CR written as &#xD; stays. Under a
    // UTF-8 declaration C3 B1 becomes F1; under ISO-8859-1 both bytes pass unchanged. The NUL is
    // appended as a char because a literal would end at it.
    const Case cases[] = {
        {"<a>&lt;&gt;&amp;&quot;&apos;</a>", "<a><>&\"'</>"},
        {"<a>&#65;&#x42;&#x20AC;&#x2603;</a>", "<a>AB\x80?</>"},
        {"<a>&#xD;&#xA;&#x9;&#x0;</a>", std::string("<a>\r\n\t") + '\0' + "</>"},
        {"<a>&#x81;\x81\x80</a>", "<a>\x81\x81\x80</>"},
        {"<a>x\r\ny\rz\n</a>", "<a>x\ny\nz\n</>"},
        {"<a><![CDATA[<&\r\n>]]></a>", "<a><&\n></>"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xB1\xE2\x82\xAC\xFF</a>",
         "<a>\xF1\x80\xFF</>"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xC3\xB1</a>", "<a>\xC3\xB1</>"},
        {"<a b=\"1\" c='&amp;'><d/></a>", "<a><d></></>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scan(c.document), c.expected) << c.document;
}

TEST(XmlScanner, RefusesDocumentsThatAreNotWellFormed)
{
    // Each entry breaks one rule; &#x110000;, for example, is one past the last Unicode code
    // point, 10FFFF.
    const char *bad[] = {
        "",
        "   ",
        "Esto no es XML",
        "<a>",
        "<a></b>",
        "<a><b></a></b>",
        "<a></a><b></b>",
        "<a></a>texto",
        "texto<a></a>",
        "<a>&nbsp;</a>",
        "<a>&amp</a>",
        "<a>&#xZZ;</a>",
        "<a>&#x110000;</a>",
        "<a>1 < 2</a>",
        "<a b=1></a>",
        "<a b=\"1></a>",
        "<a b=\"<\"></a>",
        "<a\"></a>",
        "<1a></1a>",
        "<a><!-- sin cerrar </a>",
        "<a><![CDATA[ sin cerrar</a>",
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>",
        "<?xml encoding=\"UTF-8\"?><a/>",
        "<a><!DOCTYPE a></a>",
    };
    for (const char *document : bad)
        EXPECT_THROW(scan(document), XmlError) << document;
}

TEST(XmlScanner, EveryTruncationOfAValidDocumentIsRefused)
{
    // Nothing follows </r>, so even the longest cut, which lacks only the final ">", is
    // incomplete.
    const std::string document
        = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><a x=\"1\">t&amp;"
          "<![CDATA[c]]><!--n--></a><b/></r>";
    for (size_t length = 0; length < document.size(); ++length)
        EXPECT_THROW(scan(document.substr(0, length)), XmlError) << length;
    // Shows that the refusals above come from the cut and not from the document itself.
    EXPECT_NO_THROW(scan(document));
}

TEST(XmlScanner, FileErrorsNameTheLine)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("mal.xml"));
    writeFileSafely(path, std::string("<a>\n<b>\n</c>\n</a>"));
    Collector collector;
    try {
        parseXmlFile(path, collector);
        FAIL() << "not refused";
    } catch (const XmlError &error) {
        EXPECT_EQ(error.line(), 3);
        EXPECT_NE(std::string(error.what()).find("línea 3"), std::string::npos) << error.what();
    }
    EXPECT_THROW(parseXmlFile(folder.filePath(QStringLiteral("no.xml")), collector), FileError);
}

TEST(XmlScanner, LargeFileIsReadAcrossBufferBoundaries)
{
    // Texts and references that straddle the reader's 256 KiB blocks.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grande.xml"));
    std::string document = "<r>";
    std::string expected = "<r>";
    // Each element takes 25 bytes, about 1,000,000 in all, so several block ends fall inside.
    // Counting blocks from the start of the file, byte 262144 comes just after the "&#x" of a
    // reference.
    for (int i = 0; i < 40000; ++i) {
        document += "<v>a&amp;b\r\nc&#x20AC;</v>";
        expected += "<v>a&b\nc\x80</>";
    }
    document += "</r>";
    expected += "</>";
    writeFileSafely(path, document);
    Collector collector;
    parseXmlFile(path, collector);
    EXPECT_EQ(collector.seen, expected);
}

TEST(XmlScanner, FileReadsAsTheSameBytesInMemoryAtEveryBlockBoundary)
{
    // Start tags, values and end tags, with names short and longer than the
    // reader looks ahead (4 KiB), cut by the 256 KiB blocks at every offset
    // of a few: read from the file, they must come out as from memory.
    QTemporaryDir folder;
    const std::string longName(5000, 'N');
    const std::string element = "<DATE>2024-01-31</DATE><" + longName + ">x&lt;y</" + longName
                                + "><e/><TIERS a=\"1\">t</TIERS ><ab>\xE1</ab>";
    // The run of "p" moves everything after it by that many bytes, so the block ends cut the
    // repeated elements at different places.
    for (const size_t shift : {0, 1, 2, 3, 5, 8, 13, 4095, 4096, 4097}) {
        std::string document = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><p>";
        document += std::string(shift, 'p');
        document += "</p>";
        // 600 KiB reaches past two block ends, at 256 and 512 KiB.
        while (document.size() < 600 * 1024)
            document += element;
        document += "</r>";
        const QString path = folder.filePath(QStringLiteral("cortes.xml"));
        writeFileSafely(path, document);
        Collector fromFile;
        parseXmlFile(path, fromFile);
        EXPECT_EQ(fromFile.seen, scan(document)) << "shift " << shift;
    }
}

TEST(XmlScanner, ValuesWrittenInOneRunAreStillChecked)
{
    // The quick path of "<NAME>text</NAME>" must refuse what the long one does.
    const std::vector<std::string> bad{
        "<r><a>x</b></r>",
        "<r><a>x</a ></r", // end of file after an end tag
        "<r><a>x</ab></r>",
        "<r><ab>x</a></r>",
        "<r><a>x</a></r><s/>",
    };
    for (const std::string &document : bad)
        EXPECT_THROW(scan(document), XmlError) << document;
    // The empty value and the one holding a reference must also come out right.
    EXPECT_EQ(scan("<r><a>x</a><b></b><c>&amp;</c></r>"), "<r><a>x</><b></><c>&</></>");
}

TEST(XmlScanner, AValueCountsAsALevelOfElements)
{
    // The innermost <v> adds one level, so the depth is levels + 1.
    const auto nested = [](int levels) {
        std::string document;
        for (int i = 0; i < levels; ++i)
            document += "<a>";
        document += "<v>x</v>";
        for (int i = 0; i < levels; ++i)
            document += "</a>";
        return document;
    };
    // 511 + 1 makes 512 levels, the deepest accepted; 512 + 1 is refused, which would not happen
    // if <v> went uncounted.
    EXPECT_NO_THROW(scan(nested(511)));
    EXPECT_THROW(scan(nested(512)), XmlError);
}
