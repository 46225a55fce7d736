// The chart page driven as a user would: the series each style draws, the
// points' colours and legend lines, the balance pie's true values, the
// empty pie, the fixed axis, the switches' rules and their settings, the
// lists of the "Gráfico" group, the period greyed out for the month
// comparisons, the copies and the save; and the offscreen pictures.
#include "app/ui/charts/ChartPage.h"
#include "app/ui/charts/ChartListing.h"

#include "app/ui/analysis/AccountPoolKeeper.h"
#include "app/ui/ribbon/PeriodGroup.h"
#include "app/ui/ribbon/Ribbon.h"
#include "config/ProgramOptions.h"
#include "ports/Headless.h"
#include "support/EntryBuilder.h"
#include "support/FakeFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestWindowContext.h"
#include "support/Utf8Texts.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QMimeData>
#include <QPieSeries>
#include <QPieSlice>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// The day comes first and the year is fixed at 2026, so d(15, 3) is 15 March 2026, in the same
// year as the entries and periods used below.
TDateTime d(int day, int month)
{
    return encodeDate(2026, month, day);
}

// Each test starts from three March entries: 40 spent in "Alimentación", 300 spent in "Ocio" and
// 1500 received in "Nómina", while "Casa" has no entry at all. Members are destroyed in reverse
// order of declaration, so page, keeper and window go before the document, options and messages
// they were built over; keep that order when adding members.
class ChartPageTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    TDataObject document;
    TCategoryTree categories;
    ScriptedMessages messages;
    HeadlessAccountView busy;
    ProgramOptions options;
    // The page reads this through the callback given in makePage(), so a test that changes the
    // month here must call refresh() afterwards to see it drawn.
    PeriodSelection period = PeriodSelection::startingAt(d(15, 3));
    std::unique_ptr<TestWindowContext> window;
    std::unique_ptr<AccountPoolKeeper> keeper;
    std::unique_ptr<ChartPage> page;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The returned number is what ties "Supermercado" to its category. No other category gets
        // a subcategory, and the test of the category list counts on finding exactly one.
        const int food = categories.addCategory(utf8ToAnsi("Alimentación"));
        categories.addSubcategory(food, "Supermercado");
        categories.addCategory("Ocio");
        categories.addCategory("Casa");
        categories.addCategory(utf8ToAnsi("Nómina"));
        Entry(d(2, 3))
            .debit("40,00")
            .category("Alimentación")
            .subcategory("Supermercado")
            .addTo(document);
        Entry(d(9, 3)).credit("1500,00").category("Nómina").addTo(document);
        Entry(d(12, 3)).debit("300,00").category("Ocio").addTo(document);
        document.SortEntries();

        // The window context comes first because the keeper and the page are both built from it,
        // and the page also takes the keeper by reference.
        window = std::make_unique<TestWindowContext>(
            document, categories, messages, busy, options, folder.path(), [] {
                return QStringLiteral("Corriente");
            });
        keeper = std::make_unique<AccountPoolKeeper>(
            window->context(), std::make_unique<GivenPassword>(), [] { return AnsiString(); });
        page = makePage();
        page->setActive(true);
    }

    // A second call gives another page over the same window context, and so over the same stored
    // settings, which is how a test can check what is read back. The callback captures the
    // fixture, so no page may outlive it.
    std::unique_ptr<ChartPage> makePage()
    {
        return std::make_unique<ChartPage>(window->context(), *keeper, [this] { return period; });
    }

    // The chart is asked of the view on each call, so the helpers below look at the current
    // drawing and not at one from before a redraw.
    QChart *shown() const { return page->view()->chart(); }

    // The types come in the chart's own order, so a comparison also fixes which series is drawn
    // first, such as the line before its markers.
    QList<QAbstractSeries::SeriesType> seriesTypes() const
    {
        QList<QAbstractSeries::SeriesType> types;
        for (QAbstractSeries *series : shown()->series())
            types << series->type();
        return types;
    }

    // The legend lines as shown, hidden ones left out.
    QStringList legendLines() const
    {
        QStringList lines;
        for (QLegendMarker *marker : shown()->legend()->markers()) {
            if (marker->isVisible())
                lines << marker->label();
        }
        return lines;
    }

    // Uses the same visibility filter and order as legendLines(), so that the same index in both
    // lists means the same legend line.
    QList<QColor> legendColours() const
    {
        QList<QColor> colours;
        for (QLegendMarker *marker : shown()->legend()->markers()) {
            if (marker->isVisible())
                colours << marker->brush().color();
        }
        return colours;
    }

    // Looks for the first grouping that offers the kind, then selects it as a user would: the
    // grouping first, because that refills the list of kinds, and then the row. The row is the
    // kind's place in ChartKindsOfGrouping(), so the list must keep that order.
    void chooseKind(ChartKind kind)
    {
        for (int grouping = 0; grouping < kChartGroupingCount; ++grouping) {
            const std::vector<ChartKind> kinds = ChartKindsOfGrouping(grouping);
            const auto found = std::find(kinds.begin(), kinds.end(), kind);
            if (found == kinds.end())
                continue;
            page->groupingList()->setCurrentIndex(grouping);
            page->kindList()->setCurrentIndex(int(found - kinds.begin()));
            return;
        }
        // FAIL() returns from this helper alone; the calling test is marked as failed but runs on
        // with the kind it had before.
        FAIL() << "no grouping offers that kind";
    }

    // Gives null when the chart has no series or its first one is not a pie, so callers assert on
    // it before reading slices.
    QPieSeries *pie() const
    {
        return shown()->series().isEmpty() ? nullptr
                                           : qobject_cast<QPieSeries *>(shown()->series().front());
    }
};

TEST_F(ChartPageTest, EachStyleDrawsItsSeries)
{
    using T = QAbstractSeries::SeriesType;
    const size_t points = page->chart().points.size();
    ASSERT_GE(points, 2u);
    // Points, lines and areas draw one scatter series per point, which gives each point its own
    // colour and legend line. With two points, the line style is expected as line, scatter,
    // scatter.
    const QList<T> markers(qsizetype(points), T::SeriesTypeScatter);
    const struct
    {
        ChartStyle style;
        QList<T> types;
    } cases[] = {
        {ChartStyle::HorizontalBars, {T::SeriesTypeHorizontalStackedBar}},
        {ChartStyle::VerticalBars, {T::SeriesTypeStackedBar}},
        {ChartStyle::Points, markers},
        {ChartStyle::Lines, QList<T>{T::SeriesTypeLine} + markers},
        {ChartStyle::Area, QList<T>{T::SeriesTypeArea} + markers},
        {ChartStyle::Pie, {T::SeriesTypePie}},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(int(each.style));
        // The two bar styles are reached through chooseBarShape(), where true means vertical,
        // since a bar needs a shape as well as a direction; the others go through chooseStyle().
        if (each.style == ChartStyle::HorizontalBars || each.style == ChartStyle::VerticalBars)
            page->chooseBarShape(each.style == ChartStyle::VerticalBars, BarShape::Pyramids);
        else
            page->chooseStyle(each.style);
        EXPECT_EQ(page->look().style, each.style);
        EXPECT_EQ(seriesTypes(), each.types);
        // Every style shows one legend line per point, in the point's colour.
        QStringList lines;
        QList<QColor> colours;
        for (const ChartPoint &point : page->chart().points) {
            lines << ChartLegendText(point);
            // fromRgb() ignores the alpha bits and gives an opaque colour, so a point's colour
            // stored without alpha, such as 0xCA6500, still equals the one on the legend's brush.
            colours << QColor::fromRgb(QRgb(point.colour));
        }
        EXPECT_EQ(legendLines(), lines);
        EXPECT_EQ(legendColours(), colours);
        EXPECT_TRUE(shown()->title().contains(q("Cuenta: Corriente")));
    }
}

TEST_F(ChartPageTest, BarsCarryOnePointEachAndTheLegendSaysTheValue)
{
    page->chooseBarShape(false, BarShape::Rectangles);
    const auto *bars = qobject_cast<QHorizontalStackedBarSeries *>(shown()->series().front());
    ASSERT_NE(bars, nullptr);
    // There is one bar set per point, not one set holding all the values, and each set has a slot
    // for every point. That is what lets each bar have its own colour and legend line.
    ASSERT_EQ(bars->count(), int(page->chart().points.size()));
    // "Alimentación" first, 40 in its own slot and nothing in the others;
    // horizontal bars read from the top, the last of Qt's slots.
    const QBarSet *first = bars->barSets().front();
    // With two points, the first set is expected to read 0, 40: slot 1 is the upper one and holds
    // the value, and slot 0 is left empty for the other point.
    const qsizetype top = first->count() - 1;
    for (qsizetype slot = 0; slot < first->count(); ++slot)
        EXPECT_EQ(first->at(slot), slot == top ? 40.0 : 0.0) << slot;
    // Horizontal bars turn the axes round: the category names are on the vertical axis, at the
    // same slot as their bar.
    const auto *categories = qobject_cast<QBarCategoryAxis *>(shown()->axes(Qt::Vertical).front());
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->at(top), q("Alimentación"));
    EXPECT_EQ(legendLines().front(), q("Alimentación 40,00"));
    EXPECT_EQ(legendLines()[1], q("Ocio 300,00"));
}

// "&Imprimir" on the chart page: the chart shown, on one landscape page
// inside the margins, as a vector picture without the background gradient.
TEST_F(ChartPageTest, PrintingPutsTheChartShownOnOneLandscapePage)
{
    page->chooseBarShape(false, BarShape::Rectangles);
    const std::optional<PrintRequest> request = page->printRequest();
    ASSERT_TRUE(request && request->listing);
    EXPECT_EQ(request->documentName, q("Gráfico"));
    for (const PaperSize &paper : {kPaperA4, kPaperLetter}) {
        // The listing is called once per paper size, so the one request must lay the chart out
        // afresh for whichever paper it is given.
        const PrintJob job = request->listing(paper);
        EXPECT_EQ(job.title, ansi("Impresión del gráfico"));
        EXPECT_EQ(job.orientation, PageOrientation::Landscape);
        ASSERT_EQ(job.pages.size(), 1u);
        ASSERT_EQ(job.pages[0].items.size(), 1u);
        const auto &picture = std::get<PrintPicture>(job.pages[0].items[0]);
        EXPECT_DOUBLE_EQ(picture.box.x, kChartPrintMarginMm);
        // The paper is described upright, so landscape swaps its sides. A4, 210 by 297 mm, gives a
        // box 297 less two margins wide and 210 less two margins high.
        EXPECT_DOUBLE_EQ(picture.box.width, paper.height - 2 * kChartPrintMarginMm);
        EXPECT_DOUBLE_EQ(picture.box.height, paper.width - 2 * kChartPrintMarginMm);
        const QByteArray svg = QByteArray::fromStdString(picture.svg);
        EXPECT_TRUE(svg.contains("<svg"));
        // Finding the title as UTF-8 in the bytes also shows that it is written as text and not as
        // drawn outlines.
        EXPECT_TRUE(svg.contains(ansiToQString(page->chart().title1).toUtf8()));
        EXPECT_FALSE(svg.contains("linearGradient")) << "no background gradient on paper";
    }
}

TEST_F(ChartPageTest, TheBalancePieDrawsNoNegativeSliceAndTellsTheTrueValue)
{
    chooseKind(ChartKind::BalanceByCategory);
    page->chooseStyle(ChartStyle::Pie);
    QPieSeries *slices = pie();
    ASSERT_NE(slices, nullptr);
    // Points without a drawable value keep an empty slice, so slice i, point i and legend line i
    // stay in step; the indexes below depend on it.
    ASSERT_EQ(slices->count(), int(page->chart().points.size()));
    EXPECT_TRUE(page->chart().legendShowsValues);
    const QStringList lines = legendLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], q("Alimentación -40,00"));
    EXPECT_EQ(lines[2], q("Casa 0,00"));
    EXPECT_EQ(lines[3], q("Nómina 1500,00"));
    // A negative balance and a zero one: empty slices without a mark.
    for (int i : {0, 2}) {
        // Qt turns a negative slice value into a positive one, so passing on -40 would draw a
        // slice of 40. The value must be brought to 0 before it reaches the series, while the
        // legend keeps the true -40,00.
        EXPECT_EQ(slices->slices()[i]->value(), 0.0);
        EXPECT_FALSE(slices->slices()[i]->isLabelVisible());
    }
    // The share is taken over the positive balances alone: 1500 of 1500 is 100,0 %. Counting the
    // 40 and the 300 as sizes would give 1500 of 1840, about 81,5 %.
    EXPECT_EQ(slices->slices()[3]->label(), q("Nómina 100,0 %"));
    EXPECT_TRUE(slices->slices()[3]->isLabelVisible());
}

TEST_F(ChartPageTest, APieWithNothingToDrawKeepsItsTitlesWithoutSlices)
{
    // No entry falls in July, so there is no spending to draw. The change reaches the page when
    // refresh() asks for the period again.
    period.setMonth(7);
    page->chooseStyle(ChartStyle::Pie);
    page->refresh();
    // The chart still holds a pie series, just without slices, so pie() finds it and the count can
    // be checked.
    ASSERT_NE(pie(), nullptr);
    EXPECT_EQ(pie()->count(), 0);
    EXPECT_TRUE(shown()->title().contains(q("Cuenta: Corriente")));
    EXPECT_TRUE(shown()->title().contains(q("Gastos por categoría - Julio 2026")))
        << shown()->title().toStdString();
    // Its picture still draws.
    EXPECT_EQ(ChartImage(page->chart(), page->look(), QSize(300, 200)).size(), QSize(300, 200));
}

TEST_F(ChartPageTest, TheValueAxisIsFixedWhenEveryValueIsTheSame)
{
    period.setMonth(7);
    page->chooseBarShape(true, BarShape::Rectangles);
    page->refresh();
    ASSERT_TRUE(page->chart().axis);
    // With vertical bars the values are on the vertical axis, the reverse of the horizontal bars,
    // where that axis carries the names.
    const QList<QAbstractAxis *> axes = shown()->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    const auto *values = qobject_cast<QValueAxis *>(axes.front());
    ASSERT_NE(values, nullptr);
    // A month without spending leaves no distance between the lowest and the highest value, and an
    // axis needs some range to place anything, so it is set from -1 to 1.
    EXPECT_EQ(values->min(), -1.0);
    EXPECT_EQ(values->max(), 1.0);
}

TEST_F(ChartPageTest, TheSwitchesFollowTheirRulesAndTheGridShows)
{
    page->chooseBarShape(true, BarShape::Rectangles);
    // The grid is off at first, so a single trigger turns it on; a second one would turn it off
    // again.
    page->gridAction()->trigger();
    EXPECT_TRUE(page->look().grid);
    for (QAbstractAxis *axis : shown()->axes())
        EXPECT_TRUE(axis->isGridLineVisible());

    page->styleActions()[3]->trigger(); // "Sectores"
    EXPECT_EQ(page->look().style, ChartStyle::Pie);
    // A pie has no axes and so no grid lines, which is why the switch is disabled until a style
    // with axes is chosen.
    EXPECT_FALSE(page->gridAction()->isEnabled());
    EXPECT_FALSE(page->verticalAction()->isChecked());
    EXPECT_TRUE(shown()->axes().isEmpty());

    // One press in a shape gallery sets the direction and the shape together, leaves the pie and
    // releases the style buttons. The place in the gallery matches the shape's number: 2 is
    // Pyramids here, and 6 is Arrows where the settings are tested.
    page->shapeActions(true)[2]->trigger(); // "Pirámides"
    EXPECT_EQ(page->look().style, ChartStyle::VerticalBars);
    EXPECT_EQ(page->look().barShape, BarShape::Pyramids);
    EXPECT_TRUE(page->gridAction()->isEnabled());
    EXPECT_TRUE(page->verticalAction()->isChecked());
    EXPECT_FALSE(page->horizontalAction()->isChecked());
    for (QAction *style : page->styleActions())
        EXPECT_FALSE(style->isChecked());
    EXPECT_TRUE(page->shapeActions(true)[2]->isChecked());

    // The horizontal gallery releases the vertical one.
    page->shapeActions(false)[4]->trigger();
    EXPECT_EQ(page->look().style, ChartStyle::HorizontalBars);
    EXPECT_FALSE(page->shapeActions(true)[2]->isChecked());
    EXPECT_TRUE(page->shapeActions(false)[4]->isChecked());

    // Pressing the style already down keeps it down.
    page->styleActions()[1]->trigger();
    // A plain checkable action flips each time it is triggered, so without the page's own rule
    // this second press would leave no style down.
    page->styleActions()[1]->trigger();
    EXPECT_EQ(page->look().style, ChartStyle::Lines);
    EXPECT_TRUE(page->styleActions()[1]->isChecked());
    EXPECT_FALSE(page->horizontalAction()->isChecked());
}

TEST_F(ChartPageTest, SwitchesAreStoredAndReadBack)
{
    EXPECT_EQ(page->look().style, ChartStyle::HorizontalBars);
    EXPECT_TRUE(page->look().threeD) << "3D is on at first";
    EXPECT_FALSE(page->look().grid);
    EXPECT_TRUE(page->threeDAction()->isChecked());

    page->shapeActions(true)[6]->trigger(); // "Flechas"
    // 3D starts on and the grid starts off, so one trigger each moves both away from their first
    // values. A switch that was not stored would then show up as a difference below.
    page->threeDAction()->trigger();
    page->gridAction()->trigger();
    const TConfig &config = window->config();
    // The fallback passed to each read differs from the value expected, so a key that was not
    // written makes the check fail instead of passing by chance.
    EXPECT_EQ(config.readInteger(ConfigScope::User, QStringLiteral("Style_Graph"), -1), 1);
    EXPECT_EQ(config.readInteger(ConfigScope::User, QStringLiteral("BarStyle_Graph"), -1), 6);
    EXPECT_FALSE(config.readBoolean(ConfigScope::User, QStringLiteral("3D_Graph"), true));
    EXPECT_TRUE(config.readBoolean(ConfigScope::User, QStringLiteral("Grid_Graph"), false));

    // This page is not made active, so its look and the state of its buttons must already come
    // from the settings when it is built.
    const std::unique_ptr<ChartPage> again = makePage();
    EXPECT_EQ(again->look().style, ChartStyle::VerticalBars);
    EXPECT_EQ(again->look().barShape, BarShape::Arrows);
    EXPECT_FALSE(again->look().threeD);
    EXPECT_TRUE(again->look().grid);
    EXPECT_TRUE(again->shapeActions(true)[6]->isChecked());
    EXPECT_FALSE(again->threeDAction()->isChecked());

    // A stored style out of range reads as horizontal bars.
    window->config().WriteUserValue(QStringLiteral("Style_Graph"), ConfigValue::integer(9));
    // This is the same style as on a first run, so a number that means nothing is treated like a
    // setting that is missing.
    EXPECT_EQ(makePage()->look().style, ChartStyle::HorizontalBars);
}

TEST_F(ChartPageTest, GroupingRefillsTheKindsAndTheCategoryListFollowsTheKind)
{
    EXPECT_EQ(page->groupingList()->count(), kChartGroupingCount);
    EXPECT_EQ(page->kindList()->count(), int(ChartKindsOfGrouping(0).size()));
    EXPECT_EQ(page->kindList()->currentText(), q("Gastos por categoría"));

    // Changing the grouping refills the kinds and settles on the first one, so the chart is
    // already the new one without touching the kind list.
    page->groupingList()->setCurrentIndex(3); // "Sin agrupación"
    ASSERT_EQ(page->kindList()->count(), 1);
    EXPECT_EQ(page->kindList()->currentText(), q("Ingresos y Gastos"));
    EXPECT_EQ(page->chosenKind(), ChartKind::IncomeAndExpense);
    ASSERT_EQ(page->chart().points.size(), 2u);
    // Income comes first, the 1500 of "Nómina"; the second point is left for the expenses.
    EXPECT_EQ(page->chart().points[0].value, 1500.0);

    page->groupingList()->setCurrentIndex(1); // "Por terceros"
    EXPECT_EQ(page->kindList()->currentIndex(), 0);
    EXPECT_EQ(page->chosenKind(), ChartKind::ExpenseByPayee);

    // The list is enabled for an evolution and for a subcategory kind, and disabled for kinds that
    // compare whole categories or types.
    const struct
    {
        ChartKind kind;
        bool categoryList;
    } cases[] = {
        {ChartKind::ExpenseByCategory, false},
        {ChartKind::ExpenseEvolution, true},
        {ChartKind::MonthComparisonByCategory, false},
        {ChartKind::BalanceBySubcategory, true},
        {ChartKind::IncomeByType, false},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(ChartKindOf(each.kind).title);
        chooseKind(each.kind);
        EXPECT_EQ(page->chosenKind(), each.kind);
        EXPECT_EQ(page->categoryList()->isEnabled(), each.categoryList);
    }
    // Only categories with subcategories are offered, and one chosen draws
    // its subcategories.
    chooseKind(ChartKind::ExpenseBySubcategory);
    ASSERT_EQ(page->categoryList()->count(), 1);
    // If row 0 is already the current one, Qt emits no change for this call, so the chart must be
    // right from the moment the kind was chosen.
    page->categoryList()->setCurrentIndex(0);
    ASSERT_EQ(page->chart().points.size(), 1u);
    EXPECT_EQ(page->chart().points[0].label, AnsiString("Supermercado"));
}

TEST_F(ChartPageTest, TheMonthComparisonsGreyThePeriodOut)
{
    Ribbon ribbon;
    RibbonTab *tab = ribbon.addTab(q("Gráficos"));
    page->populateRibbon(*tab);
    PeriodGroup periodGroup(d(15, 3));
    // The period group joins the tab after the page has filled it, so the page must reach controls
    // that did not exist when populateRibbon() ran. The shared tab is the one link between them
    // here.
    periodGroup.addTo(*tab);
    const PeriodGroup::Controls &controls = periodGroup.views().front();

    chooseKind(ChartKind::MonthComparisonByCategory);
    EXPECT_FALSE(page->chart().usesPeriod);
    EXPECT_FALSE(controls.month->isEnabled());
    EXPECT_FALSE(controls.year->isEnabled());
    EXPECT_FALSE(controls.otherPeriod->isEnabled());
    EXPECT_FALSE(controls.start->isEnabled());
    EXPECT_TRUE(controls.valueDate->isEnabled());

    chooseKind(ChartKind::IncomeByCategory);
    EXPECT_TRUE(controls.month->isEnabled());
    EXPECT_TRUE(controls.year->isEnabled());
    EXPECT_TRUE(controls.otherPeriod->isEnabled());
    // Giving the period back must respect the group's own rule and not simply enable everything:
    // the start date stays off because "Otro periodo" is not chosen.
    EXPECT_FALSE(controls.start->isEnabled()) << "the dates only with \"Otro periodo\"";
}

TEST_F(ChartPageTest, ThePoolRedrawsTheChart)
{
    Entry(d(20, 3)).debit("5,00").category("Casa").addTo(document);
    document.SortEntries();
    // The signal is emitted by hand and refresh() is not called, so the redraw must come from the
    // page listening to the keeper. The entries are sorted first because the redraw reads them at
    // once.
    emit keeper->poolChanged();
    ASSERT_GE(page->chart().points.size(), 3u);
    EXPECT_EQ(page->chart().points[2].value, 5.0);
}

TEST_F(ChartPageTest, HoveringABarShowsItsValueAndShare)
{
    page->chooseBarShape(false, BarShape::Cylinders);
    // The bar's position depends on the laid-out plot area, so the page needs a size and must be
    // exposed before any coordinate is mapped.
    page->resize(900, 600);
    page->show();
    QApplication::setActiveWindow(page.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    QApplication::processEvents();
    QAbstractSeries *bars = shown()->series().front();
    // Horizontal bars are read from the top, so the first point is in the last slot, the same rule
    // as in the test of the bar sets.
    const qsizetype top = qsizetype(page->chart().points.size()) - 1;
    // The middle of the first bar ("Alimentación", 40), through the overlay
    // painted over it.
    const QPointF middle = shown()->mapToPosition(QPointF(20, double(top)), bars);
    const QPoint at = page->view()->mapFromScene(shown()->mapToScene(middle));
    // A graphics view receives its mouse events on the viewport, so the move is sent there and not
    // to the view itself.
    QTest::mouseMove(page->view()->viewport(), at);
    QApplication::processEvents();
    // The share is 40 of the 340 spent in the month, 11,76 %, shown with one decimal as 11,8 %.
    EXPECT_EQ(QToolTip::text(), q("Alimentación\n40,00 (11,8 %)"));
    QToolTip::hideText();
}

TEST_F(ChartPageTest, CopiesPutAnImageOrSvgAndPngOnTheClipboard)
{
    // The tests pick these actions by position: 0 the grid, 1 BMP, 2 WMF, 3 EMF and 4 the save. A
    // new entry placed between them shifts the indexes here and in the save test.
    const QList<QAction *> actions = page->contextActions();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[0]->text(), q("Mostrar rejilla"));

    QGuiApplication::clipboard()->clear();
    actions[1]->trigger(); // "Copiar a formato BMP"
    const QImage bitmap = QGuiApplication::clipboard()->image();
    EXPECT_EQ(bitmap.size(), QSize(800, 600));

    for (int metafile : {2, 3}) { // "WMF", "EMF"
        SCOPED_TRACE(actions[metafile]->text().toStdString());
        // Clearing before each copy keeps the second format from passing on what the first one
        // left behind.
        QGuiApplication::clipboard()->clear();
        actions[metafile]->trigger();
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
        EXPECT_TRUE(data->data(QStringLiteral("image/svg+xml")).contains("<svg"));
        // The PNG signature opens with these four bytes. The escape ends at "P", which is not a
        // hexadecimal digit, so the literal is the byte 0x89 followed by "PNG".
        EXPECT_TRUE(data->data(QStringLiteral("image/png")).startsWith("\x89PNG"));
        EXPECT_TRUE(data->hasImage());
    }
}

TEST_F(ChartPageTest, SavesThePictureAsPngOrSvgByTheName)
{
    // The test keeps its own share of the fake dialogs, so it can change the answer between saves
    // and read what was asked.
    auto files = std::make_shared<FakeFileDialogs>();
    page->setFileDialogs(files);
    const QString png = QDir(folder.path()).filePath(QStringLiteral("grafico.png"));
    files->answer = png;
    page->contextActions()[4]->trigger();
    ASSERT_EQ(files->asked.size(), 1u);
    EXPECT_EQ(files->asked[0].title, q("Guardar el gráfico como..."));
    EXPECT_EQ(files->asked[0].fileName, q("Gráfico - Corriente.png"));
    EXPECT_EQ(files->asked[0].folder, folder.path());
    // An image that cannot be loaded has an empty size, so the size check covers both that the
    // file was written and that it is a readable picture.
    const QImage written(png);
    EXPECT_EQ(written.size(), QSize(800, 600));

    // The extension is in capitals on purpose: the format is chosen by the name without regard to
    // case.
    const QString svg = QDir(folder.path()).filePath(QStringLiteral("grafico.SVG"));
    files->answer = svg;
    page->contextActions()[4]->trigger();
    QFile vector(svg);
    ASSERT_TRUE(vector.open(QIODevice::ReadOnly));
    const QByteArray bytes = vector.readAll();
    EXPECT_TRUE(bytes.contains("<svg"));
    EXPECT_TRUE(bytes.contains("Cuenta: Corriente")) << "the title";

    // A refused name writes nothing.
    files->answer = std::nullopt;
    // The file from the first save has to go first, or its presence would look like a write after
    // the refused dialog.
    QFile::remove(png);
    page->contextActions()[4]->trigger();
    EXPECT_FALSE(QFile::exists(png));
}

TEST(ChartImageTest, ThePictureHasTheAskedSizeAndPaintsTheBarsInTheirColour)
{
    Chart chart;
    chart.title1 = "Cuenta: Casa";
    chart.title2 = "Gastos";
    chart.points = {{"Casa", 60, 60, 0xCA6500}, {"Ocio", 40, 40, 0x9FA8CE}};
    ChartLook look;
    // Without 3D and without the gradient the bars are filled with their plain colour, which the
    // exact comparison of pixels below requires.
    look.threeD = false;
    look.gradient = false;
    for (const BarShape shape : {BarShape::Rectangles, BarShape::Pyramids, BarShape::Arrows}) {
        look.barShape = shape;
        for (const QSize size : {QSize(640, 480), QSize(333, 222)}) {
            SCOPED_TRACE(int(shape));
            const QImage image = ChartImage(chart, look, size);
            EXPECT_EQ(image.size(), size);
            // The overlay paints the bars: the solid colour of each fills
            // many pixels.
            for (const QRgb colour : {0xFFCA6500u, 0xFF9FA8CEu}) {
                // Pixels are read as ARGB, so the chart's 0xCA6500 is looked for as 0xFFCA6500,
                // fully opaque. Blended pixels along slanted edges do not match and are not
                // counted.
                int count = 0;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x)
                        count += image.pixel(x, y) == colour;
                }
                EXPECT_GT(count, 100) << std::hex << colour;
            }
        }
    }
}

} // namespace
