// The page model: the dump's lines, and how many rows a page takes on each
// paper.
#include "print/PageModel.h"

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

// Pins down the text form of a print job, which golden file comparisons rest on, and the count of
// rows that fit on a page. The dump tests fill pages by hand with one item of each kind and
// compare the whole text; the row test runs a table of layouts and papers through RowsPerPage. The
// font helper here only sets the size and the three style flags, which the dump writes as N for
// bold, C for italic and S for underline.
PrintFont font(int size, bool bold, bool italic, bool underline)
{
    PrintFont f;
    f.pointSize = size;
    f.bold = bold;
    f.italic = italic;
    f.underline = underline;
    return f;
}

TEST(PageModelTest, DumpWritesEachPageAndItemOnALine)
{
    PrintJob job;
    job.pages.resize(2);
    PrintPage &page = job.pages[0];
    page.addText(5, 7, font(8, false, true, false), ansi("Página N° 1"));
    page.addRightText(279, 22.5, font(9, false, false, false), ansi("1.234,56 €"));
    page.addText(20, 38, font(9, true, false, true), "Hogar");
    page.addText(10, 6, font(12, true, true, true), "todo");
    // The dump keeps one decimal and writes it with a comma: 279.44 becomes 279,4, and the 0.04
    // further down becomes 0,0.
    page.addRule(10, 279.44, 20);
    // Tabs separate the fields and line ends the items, so both are escaped inside a text, and so
    // is the backslash itself.
    page.addText(95, 30, font(9, false, false, false), "a\tb\\c\r\nd");
    page.addText(95, 40, font(9, false, false, false), "");
    job.pages[1].addRule(0.04, 195, 28);
    // The dump gives the picture's length, 6 for "<svg/>", not its content.
    job.pages[1].addPicture({15, 15, 267, 180}, "<svg/>");
    // The page index counts from zero and the dump from one, so this 1 is written as 2.
    job.pages[1].addRichText({20, 20, 170, 257}, "<p>x</p>", 1);

    EXPECT_EQ(DumpText(job),
              "página 1\n"
              "texto\t5,0\t7,0\tArial 8 C\tizq\tPágina N° 1\n"
              "texto\t279,0\t22,5\tArial 9\tder\t1.234,56 €\n"
              "texto\t20,0\t38,0\tArial 9 NS\tizq\tHogar\n"
              "texto\t10,0\t6,0\tArial 12 NCS\tizq\ttodo\n"
              "regla\t10,0\t279,4\t20,0\n"
              "texto\t95,0\t30,0\tArial 9\tizq\ta\\tb\\\\c\\r\\nd\n"
              "página 2\n"
              "regla\t0,0\t195,0\t28,0\n"
              "imagen\t15,0\t15,0\t267,0\t180,0\t6\n"
              "texto con formato\t20,0\t20,0\t170,0\t257,0\t2\n");
}

TEST(PageModelTest, DumpGivesAHeavierPenAndAFramesCorners)
{
    PrintJob job;
    job.pages.resize(1);
    PrintPage &page = job.pages[0];
    page.addRule(5, 205, 44, 0.3);
    // A pen of the standard width adds no field to the line, so ordinary rules keep the shorter
    // form.
    page.addRule(5, 205, 45, kRulePenWidthMm);
    page.addFrame({15, 17, 195, 30, 6, 7, 0.4});
    EXPECT_EQ(DumpText(job),
              "página 1\n"
              "regla\t5,0\t205,0\t44,0\t0,3\n"
              "regla\t5,0\t205,0\t45,0\n"
              "marco\t15,0\t17,0\t195,0\t30,0\t6,0\t7,0\t0,4\n");
}

TEST(PageModelTest, EmptyTextsAreNotKept)
{
    PrintPage page;
    // An empty text is dropped when it is added, left or right aligned, so code that reads a
    // page's items never meets one.
    page.addText(10, 10, {}, "");
    page.addRightText(10, 10, {}, "");
    EXPECT_TRUE(page.items.empty());
}

// Rows of 9-point text five millimetres apart, as most listings have them.
struct RowsCase
{
    const char *name;
    // The count the layout asks for; the paper can lower it but not raise it.
    int layoutRows;
    double firstY;
    PaperSize paper;
    PageOrientation orientation;
    int expected;
};

TEST(PageModelTest, RowsPerPageKeepTheLayoutsCountUnlessTheyRunOffThePaper)
{
    const RowsCase cases[] = {
        {"types on A4", 48, 48, kPaperA4, PageOrientation::Portrait, 48},
        {"types on Letter", 48, 48, kPaperLetter, PageOrientation::Portrait, 45},
        {"payees on A4", 48, 38, kPaperA4, PageOrientation::Portrait, 48},
        {"payees on Letter", 48, 38, kPaperLetter, PageOrientation::Portrait, 47},
        // Turned, Letter is the taller page.
        {"entries on A4", 36, 22, kPaperA4, PageOrientation::Landscape, 36},
        {"entries on Letter", 36, 22, kPaperLetter, PageOrientation::Landscape, 36},
        {"a layout asking for more than fits", 100, 22, kPaperA4, PageOrientation::Landscape, 36},
        {"a first row below the paper", 10, 400, kPaperA4, PageOrientation::Portrait, 1},
    };
    for (const RowsCase &c : cases) {
        SCOPED_TRACE(c.name);
        // On Letter the types go down to 45 rows because the last one stands at 48 + 44 × 5 = 268
        // and a 46th at 273 would run into the margin. The payees start at 38 and reach the same
        // 268 with 47.
        const int rows
            = RowsPerPage(c.layoutRows, c.firstY, 5, TextDepthMm(9), c.paper, c.orientation);
        EXPECT_EQ(rows, c.expected);
        // The case starting at 400 is left out: at least one row is always given, even where it
        // cannot fit, so the check on the margin would not hold.
        if (c.firstY < 100) {
            const double lastBottom = c.firstY + (rows - 1) * 5 + TextDepthMm(9);
            EXPECT_LE(lastBottom, c.paper.pageHeight(c.orientation) - kFootMarginMm);
        }
    }
}

} // namespace
