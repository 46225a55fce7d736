// The listings on a device: millimetres at the device's own resolution,
// texts anchored at their top corner, right-aligned texts ending at their x,
// "Arial" drawn as Liberation Sans; and the PDF file, whole or not at all.
#include "app/ui/print/PrintPainter.h"

#include "print/ListPages.h"
#include "support/ScopedHome.h"

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace balanzo {
namespace {

// A paint device of any resolution that keeps what is drawn on it: each
// text with its baseline origin and its own measures, each line with the
// pen it was drawn with.
class RecordingEngine final : public QPaintEngine
{
public:
    struct Text
    {
        QString text;
        QPointF baseline;
        double ascent = 0;
        double width = 0;
        QFont font;
    };
    struct Line
    {
        QLineF line;
        double penWidth = 0;
    };
    struct Path
    {
        QPainterPath path;
        double penWidth = 0;
        bool filled = false;
    };
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Path> paths;

    // AllFeatures tells QPainter that this engine does its own transforming, so coordinates arrive
    // as the caller gave them and drawTextItem has to map them itself.
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // QPainter flags only the parts of its state that changed, so the last pen, transform and
    // brush are kept here for the draw calls that follow. Reading a part whose flag is not set
    // would not be reliable.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
        if (state.state() & QPaintEngine::DirtyBrush)
            m_brush = state.brush();
    }
    void drawPath(const QPainterPath &path) override
    {
        // The path is kept in the painter's coordinates, as lines are; only text origins go
        // through the transform. A pen width and the presence of a brush are all the tests need of
        // the style.
        paths.push_back({path, m_pen.widthF(), m_brush.style() != Qt::NoBrush});
    }
    // QPaintEngine declares this one pure virtual, so it must exist; pixmaps are not recorded.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // The origin is mapped so that texts drawn under a moved painter, such as the lines of a
        // formatted text, can be compared in device units. Ascent and width are stored unmapped.
        texts.push_back(
            {item.text(), m_transform.map(p), item.ascent(), item.width(), item.font()});
    }
    void drawLines(const QLineF *drawn, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines.push_back({drawn[i], m_pen.widthF()});
    }
    Type type() const override { return QPaintEngine::User; }

private:
    QPen m_pen;
    QTransform m_transform;
    QBrush m_brush;
};

// Gives QPainter a landscape A4 sheet at the chosen resolutions. The engine is a member, so its
// records outlive the painter and add up if the same device is painted twice.
class RecordingDevice final : public QPaintDevice
{
public:
    RecordingDevice(int dpiX, int dpiY)
        : m_dpiX(dpiX)
        , m_dpiY(dpiY)
    {
    }
    QPaintEngine *paintEngine() const override { return &m_engine; }
    RecordingEngine &recorded() { return m_engine; }

protected:
    // Page size and resolution must agree, as both the geometry and Qt's font sizes are worked out
    // from them. At 300 dpi the width is 297 * 300 / 25.4 = 3507.87, cut to 3507, and the height
    // 2480.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return int(297 * m_dpiX / 25.4);
        case PdmHeight:
            return int(210 * m_dpiY / 25.4);
        case PdmWidthMM:
            return 297;
        case PdmHeightMM:
            return 210;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_dpiY;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        // Qt reads this metric as the ratio times a fixed scale, so returning the scale itself
        // means a ratio of 1.
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    int m_dpiX;
    int m_dpiY;
    // Mutable because paintEngine() is const in Qt yet must hand out an engine that can be written
    // to.
    mutable RecordingEngine m_engine;
};

// The result refers to the engine inside the device, so the device must outlive it. That is why
// the tests keep the device in a named variable.
RecordingEngine &paintOn(RecordingDevice &device, const PrintPage &page)
{
    QPainter painter(&device);
    PaintPage(painter, page, GeometryOf(device));
    painter.end();
    return device.recorded();
}

// A line of the entries listing: its rules, a heading, a right-aligned
// amount, and a bold underlined italic text.
PrintPage sampleLine()
{
    PrintPage page;
    page.addRule(10, 279, 21);
    page.addText(10, 16, ArialFont(9, true), "FECHA");
    page.addRightText(223, 22, ArialFont(9), "1.234,56");
    // Byte 0xF3 is ó in the single-byte Windows and Latin-1 code pages, while the test expects the
    // drawn text in Unicode. The escape ends before the n because n is no hex digit.
    page.addText(125, 22, ArialFont(12, true, true, true), "Alimentaci\xf3n");
    return page;
}

struct Resolution
{
    const char *name;
    int dpiX;
    int dpiY;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct, so it must stay in the namespace of Resolution.
void PrintTo(const Resolution &resolution, std::ostream *out)
{
    *out << resolution.name;
}

class PrintPainterResolution : public testing::TestWithParam<Resolution>
{
};

TEST_P(PrintPainterResolution, MillimetresBecomeTheDevicesOwnUnits)
{
    const Resolution resolution = GetParam();
    RecordingDevice device(resolution.dpiX, resolution.dpiY);
    const RecordingEngine &drawn = paintOn(device, sampleLine());
    const double perMmX = resolution.dpiX / 25.4;
    const double perMmY = resolution.dpiY / 25.4;

    // The rule, then the underline of the last text.
    ASSERT_EQ(drawn.lines.size(), 2u);
    // At 300 dpi a millimetre is 11.811 units, so the rule runs from 118.11 to 3295.28. Horizontal
    // and vertical factors are kept apart for the device with unequal resolutions.
    EXPECT_NEAR(drawn.lines[0].line.x1(), 10 * perMmX, 1e-6);
    EXPECT_NEAR(drawn.lines[0].line.x2(), 279 * perMmX, 1e-6);
    EXPECT_NEAR(drawn.lines[0].line.y1(), 21 * perMmY, 1e-6);
    EXPECT_NEAR(drawn.lines[0].line.y2(), 21 * perMmY, 1e-6);
    // sampleLine() gives no width, so 0.2 mm is the default of a rule. The width follows the
    // vertical resolution: at 600 by 300 dpi it is 2.36 units, not 4.72.
    EXPECT_NEAR(drawn.lines[0].penWidth, 0.2 * perMmY, 1e-6);

    ASSERT_EQ(drawn.texts.size(), 3u);
    // Qt keeps text positions and measures in 64ths of a device unit.
    const double textUnit = 2.0 / 64;
    // Each text's top-left corner (top-right for the amount), measured on
    // what the painter drew: its baseline less its own ascent.
    const RecordingEngine::Text &heading = drawn.texts[0];
    EXPECT_EQ(heading.text, QStringLiteral("FECHA"));
    EXPECT_NEAR(heading.baseline.x(), 10 * perMmX, textUnit);
    EXPECT_NEAR(heading.baseline.y() - heading.ascent, 16 * perMmY, textUnit);
    const RecordingEngine::Text &amount = drawn.texts[1];
    // The start plus the measured width must reach 223 mm, which is 2633.86 units at 300 dpi. Both
    // figures are rounded to 64ths, hence a tolerance of two steps.
    EXPECT_NEAR(amount.baseline.x() + amount.width, 223 * perMmX, textUnit);
    EXPECT_NEAR(amount.baseline.y() - amount.ascent, 22 * perMmY, textUnit);
    const RecordingEngine::Text &styled = drawn.texts[2];
    EXPECT_EQ(styled.text, QString::fromUtf8("Alimentación"));
    EXPECT_NEAR(styled.baseline.y() - styled.ascent, 22 * perMmY, textUnit);

    // The point size at the device's resolution: 9 points are 9/72 inch.
    EXPECT_NEAR(QFontMetricsF(heading.font, &device).height(),
                QFontMetricsF(ScreenFontOf(ArialFont(9, true)), &device).height(),
                1e-6);
    // pointSizeF() is -1 for a font sized in pixels, so this also requires the font to carry
    // points and leave the scaling to the device.
    EXPECT_NEAR(heading.font.pointSizeF(), 9, 1e-9);
    EXPECT_NEAR(styled.font.pointSizeF(), 12, 1e-9);
}

TEST_P(PrintPainterResolution, AHeavierRuleAndAFrameWithRoundCorners)
{
    const Resolution resolution = GetParam();
    RecordingDevice device(resolution.dpiX, resolution.dpiY);
    PrintPage page;
    page.addRule(5, 205, 44, 0.3);
    // Left, top, right and bottom edges, then the width and height of the corner ellipse, then the
    // pen width, all in millimetres. The third and fourth values are edges, unlike the width and
    // height in a picture's box.
    page.addFrame({15, 17, 195, 30, 6, 7, 0.4});
    const RecordingEngine &drawn = paintOn(device, page);
    const double perMmX = resolution.dpiX / 25.4;
    const double perMmY = resolution.dpiY / 25.4;

    ASSERT_EQ(drawn.lines.size(), 1u);
    EXPECT_NEAR(drawn.lines[0].penWidth, 0.3 * perMmY, 1e-6);
    ASSERT_EQ(drawn.paths.size(), 1u);
    const RecordingEngine::Path &frame = drawn.paths[0];
    EXPECT_NEAR(frame.penWidth, 0.4 * perMmY, 1e-6);
    EXPECT_FALSE(frame.filled);
    const QRectF box = frame.path.boundingRect();
    EXPECT_NEAR(box.left(), 15 * perMmX, 1e-3);
    EXPECT_NEAR(box.top(), 17 * perMmY, 1e-3);
    EXPECT_NEAR(box.right(), 195 * perMmX, 1e-3);
    EXPECT_NEAR(box.bottom(), 30 * perMmY, 1e-3);
    // The corner is cut by a quarter of the 6 by 7 mm ellipse: its very
    // point is outside, while the edges are straight past 3 and 3.5 mm.
    EXPECT_FALSE(frame.path.contains(QPointF(15.3 * perMmX, 17.3 * perMmY)));
    // These two points lie 0.05 mm inside the top and left edges, just past the end of the curve
    // at x = 18 and y = 20.5.
    EXPECT_TRUE(frame.path.contains(QPointF(18.1 * perMmX, 17.05 * perMmY)));
    EXPECT_TRUE(frame.path.contains(QPointF(15.05 * perMmX, 20.6 * perMmY)));
    // The corner ellipse is centred at (18, 20.5) with radii 3 and 3.5. This point gives (2/3)² +
    // (2/3.5)² = 0.77, below 1 and so inside; the point at 15.3, 17.3 gives 1.65 and is outside.
    EXPECT_TRUE(frame.path.contains(QPointF(16 * perMmX, 18.5 * perMmY)))
        << "inside the corner's curve";
}

// The unequal resolution catches code that mixes up the two axes, which the square ones cannot
// show. The names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Resolutions,
                         PrintPainterResolution,
                         testing::Values(Resolution{"printer300", 300, 300},
                                         Resolution{"printer600", 600, 600},
                                         Resolution{"printer1200", 1200, 1200},
                                         Resolution{"screen96", 96, 96},
                                         Resolution{"unequal600x300", 600, 300}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PrintPainter, ArialIsDrawnAsLiberationSansWithItsStyles)
{
    RecordingDevice device(600, 600);
    const RecordingEngine &drawn = paintOn(device, sampleLine());
    ASSERT_EQ(drawn.texts.size(), 3u);
    // QFontInfo tells which font was really matched, not which was asked for, so Liberation Sans
    // must be installed where the tests run.
    for (const RecordingEngine::Text &text : drawn.texts)
        EXPECT_EQ(QFontInfo(text.font).family(), QStringLiteral("Liberation Sans"))
            << text.text.toStdString();
    EXPECT_TRUE(drawn.texts[0].font.bold());
    EXPECT_FALSE(drawn.texts[0].font.italic());
    EXPECT_FALSE(drawn.texts[1].font.bold());
    const QFont &styled = drawn.texts[2].font;
    EXPECT_TRUE(styled.bold() && styled.italic() && styled.underline());
}

TEST(PrintPainter, APrinterPaintingItsPrintableAreaOnlyStillPlacesThePaper)
{
    // Outside full-page mode the painter's origin is the margins' corner:
    // the layouts' millimetres are still the paper's.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     QPageLayout::Portrait,
                                     QMarginsF(10, 15, 10, 15),
                                     QPageLayout::Millimeter));
    const PageGeometry geometry = GeometryOf(writer);
    const QPointF corner = geometry.toDevice(10, 15);
    EXPECT_NEAR(corner.x(), 0, 1e-6);
    EXPECT_NEAR(corner.y(), 0, 1e-6);

    // After this the device's origin is the corner of the sheet itself. The geometry is taken anew
    // because the one above was worked out from the earlier margins.
    PreparePaper(writer, kPaperA4, PageOrientation::Portrait);
    EXPECT_NEAR(GeometryOf(writer).toDevice(0, 0).x(), 0, 1e-6);
}

TEST(PrintPainter, PaperIsReadInPortraitWhateverTheOrientation)
{
    // The layout is turned to landscape, yet the width must come back as the short side, 215.9 mm
    // for Letter.
    const PaperSize letter
        = PaperOf(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
    EXPECT_NEAR(letter.width, kPaperLetter.width, 0.1);
    EXPECT_NEAR(letter.height, kPaperLetter.height, 0.1);
}

// Builds pages numbered from 1 that differ only in the number given to the header, so the PDF
// tests can ask for a known count of pages.
PrintJob smallJob(int pages)
{
    PrintJob job;
    job.title = ansi("Impresión de tipos");
    job.orientation = PageOrientation::Landscape;
    for (int number = 1; number <= pages; ++number) {
        PrintPage page;
        AddPortraitHeader(page, number, "Impresi\xf3n de tipos");
        page.addRule(10, 195, 28);
        job.pages.push_back(page);
    }
    return job;
}

// A picture fills its box on the device, whatever the device's resolution,
// and paints nothing outside it.
TEST(PrintPainter, APictureFillsItsBox)
{
    // A sheet of 200 by 100 mm at 100 dpi: 787.4 and 393.7 pixels, rounded to 787 by 394.
    QImage image(int(std::lround(100 * 200 / 25.4)),
                 int(std::lround(100 * 100 / 25.4)),
                 QImage::Format_RGB32);
    // The geometry is read from the image, so it must state its resolution: 100 / 0.0254 gives
    // 3937 dots per metre, which Qt turns back into 100 dpi.
    image.setDotsPerMeterX(int(std::lround(100 / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(100 / 0.0254)));
    // A new QImage has undefined pixels; without the fill the checks outside the box would mean
    // nothing.
    image.fill(Qt::white);
    PrintPage page;
    // Left, top, width and height: the box covers 20 to 120 mm across and 10 to 60 mm down. The
    // drawing has the same 2:1 shape, so it can fill the box without being stretched.
    page.addPicture({20, 10, 100, 50},
                    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'"
                    " viewBox='0 0 40 20'><rect width='40' height='20' fill='#ff0000'/></svg>");
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        PaintPage(painter, page, GeometryOf(image));
    }
    // Turns millimetres into a pixel: (21, 11) becomes (82, 43). The samples by the edges stand 1
    // mm off, about 4 pixels, so a softened edge does not affect them.
    const auto at = [&](double xMm, double yMm) {
        return QColor(image.pixel(int(xMm * 100 / 25.4), int(yMm * 100 / 25.4)));
    };
    EXPECT_EQ(at(21, 11), QColor(Qt::red));
    EXPECT_EQ(at(119, 59), QColor(Qt::red));
    EXPECT_EQ(at(70, 35), QColor(Qt::red));
    EXPECT_EQ(at(19, 35), QColor(Qt::white));
    EXPECT_EQ(at(121, 35), QColor(Qt::white));
    EXPECT_EQ(at(70, 9), QColor(Qt::white));
    EXPECT_EQ(at(70, 61), QColor(Qt::white));
}

TEST(PrintPainter, ADamagedPictureDrawsNothing)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    PrintPage page;
    page.addPicture({0, 0, 50, 50}, "<svg not closed");
    {
        QPainter painter(&image);
        PaintPage(painter, page, GeometryOf(image));
    }
    // Samples every tenth pixel each way, 400 in all, and stops at the first that is not white.
    for (int y = 0; y < image.height(); y += 10)
        for (int x = 0; x < image.width(); x += 10)
            ASSERT_EQ(QColor(image.pixel(x, y)), QColor(Qt::white));
}

// Each line is a paragraph with its own number, so a lost or repeated one can be told apart.
std::string numberedLines(int count)
{
    std::string html = "<html><body>";
    for (int line = 1; line <= count; ++line)
        html += "<p>Línea " + std::to_string(line) + "</p>";
    return html + "</body></html>";
}

// The lines a page of formatted text shows, in order: those whose baseline
// lies inside the text's box (the painter clips the others away).
QStringList drawnLines(const PrintPage &page, int dpi)
{
    RecordingDevice device(dpi, dpi);
    paintOn(device, page);
    // Expects a formatted text as the page's first item; at() and std::get throw if there is none
    // or it is of another kind.
    const PrintBox &box = std::get<PrintRichText>(page.items.at(0)).box;
    const double top = box.y * dpi / 25.4;
    const double bottom = (box.y + box.height) * dpi / 25.4;
    QStringList lines;
    for (const RecordingEngine::Text &text : device.recorded().texts) {
        // Blank pieces are dropped, and each remaining piece counts as a line, so the text must be
        // short enough not to wrap.
        if (text.baseline.y() > top && text.baseline.y() < bottom && !text.text.trimmed().isEmpty())
            lines << text.text.trimmed();
    }
    return lines;
}

// A formatted text runs on to as many pages as it needs; each page shows
// its own lines, none lost or repeated at a break, and the same ones at
// any resolution.
TEST(PrintPainter, AFormattedTextIsCutIntoWholePages)
{
    const std::string html = numberedLines(120);
    const PrintJob job = FormattedTextJob(ansi("Impresión de una nota"), html, kPaperA4);
    EXPECT_EQ(job.title, ansi("Impresión de una nota"));
    EXPECT_EQ(job.orientation, PageOrientation::Portrait);
    ASSERT_GE(job.pages.size(), 2u);
    QStringList all;
    for (const PrintPage &page : job.pages) {
        ASSERT_EQ(page.items.size(), 1u);
        const auto &text = std::get<PrintRichText>(page.items[0]);
        EXPECT_EQ(text.box.x, kFormattedTextMarginMm);
        EXPECT_EQ(text.box.width, 210 - 2 * kFormattedTextMarginMm);
        const QStringList lines = drawnLines(page, 300);
        EXPECT_FALSE(lines.isEmpty());
        // Page breaks belong to the job, not to the device: repainting the same page at four times
        // the resolution must not move a line to another page.
        EXPECT_EQ(drawnLines(page, 1200), lines) << "the lines of a page follow no resolution";
        all << lines;
    }
    QStringList expected;
    for (int line = 1; line <= 120; ++line)
        expected << QString::fromUtf8("Línea %1").arg(line);
    // Comparing the joined pages with the full sequence finds a line lost at a break as well as
    // one shown twice.
    EXPECT_EQ(all, expected);
}

TEST(PrintPainter, AShortOrEmptyFormattedTextTakesOnePage)
{
    EXPECT_EQ(FormattedTextJob(AnsiString(), numberedLines(3), kPaperLetter).pages.size(), 1u);
    // Even an empty text gives one blank page rather than a job without pages.
    EXPECT_EQ(FormattedTextJob(AnsiString(), std::string(), kPaperA4).pages.size(), 1u);
    // Letter is shorter than A4: a text that just fills A4 pages needs more.
    const std::string html = numberedLines(350);
    // Letter is 279.4 mm high against 297 for A4, and over 350 lines the difference adds up to
    // whole pages. The lines are too short for the paper's width to matter.
    EXPECT_GT(FormattedTextJob(AnsiString(), html, kPaperLetter).pages.size(),
              FormattedTextJob(AnsiString(), html, kPaperA4).pages.size());
}

int pdfPages(const QByteArray &pdf)
{
    // The last class keeps out the page tree: "/Type /Page" before a line end counts, "/Type
    // /Pages" does not. Latin-1 gives each byte one character, so binary parts of the file cannot
    // upset the search.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(page));
}

TEST(PrintPainterPdf, WritesEveryPageOfTheJob)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tipos.pdf"));
    // Old content shows whether the file is replaced as a whole; a trace of it in the result would
    // fail the check for "older" below.
    test::writeBytes(path, QByteArray("an older, longer file that must go entirely"));
    QString error;
    ASSERT_TRUE(WriteJobPdf(smallJob(2), kPaperLetter, path, &error)) << error.toStdString();
    const QByteArray written = test::fileBytes(path);
    EXPECT_TRUE(written.startsWith("%PDF")) << written.left(16).toStdString();
    EXPECT_FALSE(written.contains("older"));
    EXPECT_EQ(pdfPages(written), 2);
    // Letter, turned to landscape: 792 x 612 points.
    EXPECT_TRUE(written.contains("/MediaBox [0 0 792.000000 612.000000]"))
        << "the paper and orientation";
}

TEST(PrintPainterPdf, AFailedWriteLeavesNoFile)
{
    QTemporaryDir folder;
    // The parent folder does not exist, so the file cannot be created there.
    const QString path = folder.filePath(QStringLiteral("no-such-folder/tipos.pdf"));
    QString error;
    EXPECT_FALSE(WriteJobPdf(smallJob(1), kPaperA4, path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    // The listing must be empty: neither the missing folder nor a temporary file may have been
    // made along the way.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
}

} // namespace
} // namespace balanzo
