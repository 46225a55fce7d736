/*
 * Turns the ribbon's choices into one drawn chart. The handlers change a list or m_look;
 * computeChart then gathers both through options(), keeps the result in m_chart and passes it to
 * showChart, which builds a new QChart for the view. Copying, saving and printing draw again from
 * m_chart and m_look instead of grabbing the widget. While m_active is false the controls still
 * change but nothing is computed, and setActive(true) catches up.
 */
#include "app/ui/charts/ChartPage.h"

#include "app/ui/analysis/AccountChecklist.h"
#include "app/ui/analysis/AccountPoolKeeper.h"
#include "app/ui/analysis/CategoryChoice.h"
#include "app/ui/charts/ChartListing.h"
#include "app/ui/common/UiText.h"
#include "app/ui/ports/QtSessionPorts.h"
#include "app/ui/ribbon/ProgramIcons.h"
#include "app/ui/ribbon/Ribbon.h"
#include "app/ui/ribbon/RibbonGroup.h"
#include "config/Config.h"
#include "config/Folders.h"
#include "config/ProgramOptions.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "model/Dates.h"
#include "ports/AccountView.h"
#include "ports/UserMessages.h"
#include "storage/SafeFile.h"

#include <QAction>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace balanzo {
namespace {

using ui::qs;
using ui::text;

// The constructor reads these keys and storeSettings writes them, so a renamed key no longer finds
// the value a user already stored.
const QString kStyleKey = QStringLiteral("Style_Graph");
const QString kBarShapeKey = QStringLiteral("BarStyle_Graph");
const QString kThreeDKey = QStringLiteral("3D_Graph");
const QString kGridKey = QStringLiteral("Grid_Graph");

// The size of a copy when the page has never been laid out.
const QSize kDefaultPictureSize(800, 600);

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The order matters: the lists are made and filled before their signals are connected, so filling
// them computes nothing, and both shape menus must exist before showSwitches indexes their
// actions.
ChartPage::ChartPage(const WindowContext &context,
                     AccountPoolKeeper &pool,
                     std::function<PeriodSelection()> period,
                     QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_pool(pool)
    , m_period(std::move(period))
{
    // With nothing stored the chart starts with style 0 and bar shape 0, in 3D and without a grid.
    const TConfig &config = context.config;
    m_look.style = ChartStyleOf(config.readInteger(ConfigScope::User, kStyleKey, 0));
    m_look.barShape = BarShapeOf(config.readInteger(ConfigScope::User, kBarShapeKey, 0));
    m_look.threeD = config.readBoolean(ConfigScope::User, kThreeDKey, true);
    m_look.grid = config.readBoolean(ConfigScope::User, kGridKey, false);

    m_view = new QChartView(this);
    m_view->setObjectName(QStringLiteral("ChartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setRubberBand(QChartView::NoRubberBand);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (!m_active)
            return;
        // The menu lives only for this call, but its actions belong to the page and survive it.
        QMenu menu(this);
        menu.addAction(m_grid);
        menu.addSeparator();
        menu.addActions({m_copyBitmap, m_copyWmf, m_copyEmf});
        menu.addSeparator();
        menu.addAction(m_save);
        // A scroll area reports the position in its viewport's coordinates, so it is mapped from
        // the viewport and not from the view.
        menu.exec(m_view->viewport()->mapToGlobal(at));
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_grouping = new QComboBox(this);
    m_grouping->setObjectName(QStringLiteral("ChartGrouping"));
    for (const char *caption : ChartGroupingCaptions())
        m_grouping->addItem(text(caption));
    m_grouping->setCurrentIndex(0);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("ChartKind"));
    m_kind->setMinimumWidth(230);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("ChartCategory"));
    m_category->setMinimumWidth(160);
    fillKinds();

    // Builds the shape menu of one direction. Actions are appended in the numeric order of
    // BarShape, so an action's index is its shape; showSwitches relies on that.
    auto shapeMenu = [this](bool vertical, std::vector<QAction *> &actions) {
        auto *menu = new QMenu(this);
        for (int shape = 0; shape < kBarShapeCount; ++shape) {
            QAction *action = menu->addAction(BarShapeIcon(BarShape(shape), vertical),
                                              text(BarShapeCaptions()[size_t(shape)]));
            action->setCheckable(true);
            connect(action, &QAction::triggered, this, [this, vertical, shape] {
                chooseBarShape(vertical, BarShape(shape));
            });
            actions.push_back(action);
        }
        return menu;
    };
    m_vertical
        = new QAction(ChartStyleIcon(ChartStyle::VerticalBars), QStringLiteral("Vertical"), this);
    m_vertical->setMenu(shapeMenu(true, m_verticalShapes));
    m_vertical->setStatusTip(QStringLiteral("Barras verticales de la forma elegida"));
    m_horizontal = new QAction(
        ChartStyleIcon(ChartStyle::HorizontalBars), QStringLiteral("Horizontal"), this);
    m_horizontal->setMenu(shapeMenu(false, m_horizontalShapes));
    m_horizontal->setStatusTip(QStringLiteral("Barras horizontales de la forma elegida"));
    // The check mark only shows which direction is in use; choosing is done in the menus.
    for (QAction *bars : {m_vertical, m_horizontal})
        bars->setCheckable(true);

    auto styleAction = [this](ChartStyle style, const QString &caption) {
        auto *action = new QAction(ChartStyleIcon(style), caption, this);
        action->setCheckable(true);
        // Connected to triggered, which setChecked does not emit, so showSwitches can set the
        // check marks without starting another choice.
        connect(action, &QAction::triggered, this, [this, style] { chooseStyle(style); });
        return action;
    };
    m_points = styleAction(ChartStyle::Points, QStringLiteral("Puntos"));
    m_lines = styleAction(ChartStyle::Lines, text("Líneas"));
    m_area = styleAction(ChartStyle::Area, text("Área"));
    m_pie = styleAction(ChartStyle::Pie, QStringLiteral("Sectores"));

    m_threeD = new QAction(QStringLiteral("Ver en 3D"), this);
    m_threeD->setCheckable(true);
    // The action has already toggled itself by now, so only m_look has to follow and showSwitches
    // is not needed.
    connect(m_threeD, &QAction::triggered, this, [this](bool on) {
        m_look.threeD = on;
        storeSettings();
        computeChart();
    });
    m_grid = new QAction(QStringLiteral("Mostrar rejilla"), this);
    m_grid->setCheckable(true);
    connect(m_grid, &QAction::triggered, this, [this](bool on) {
        m_look.grid = on;
        storeSettings();
        computeChart();
    });

    m_copyBitmap = MakeCommand(this, QStringLiteral("Copiar a formato BMP"), "edit-copy-16.svg");
    m_copyWmf = MakeCommand(this, QStringLiteral("Copiar a formato WMF"));
    m_copyEmf = MakeCommand(this, QStringLiteral("Copiar a formato EMF"));
    m_save = MakeCommand(this, text("Guardar el gráfico como..."), "document-save-as-22.svg");
    connect(m_copyBitmap, &QAction::triggered, this, &ChartPage::copyBitmap);
    connect(m_copyWmf, &QAction::triggered, this, &ChartPage::copyVector);
    connect(m_copyEmf, &QAction::triggered, this, &ChartPage::copyVector);
    connect(m_save, &QAction::triggered, this, &ChartPage::saveChart);
    m_files = std::make_shared<QtFileDialogs>(this);

    m_checklist = new AccountChecklist(m_pool, this);

    // fillKinds keeps m_kind silent, so this handler updates the controls itself and the chart is
    // computed once, not twice.
    connect(m_grouping, &QComboBox::currentIndexChanged, this, [this] {
        fillKinds();
        updateControls();
        computeChart();
    });
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] {
        updateControls();
        computeChart();
    });
    connect(m_category, &QComboBox::currentIndexChanged, this, &ChartPage::computeChart);
    connect(&m_pool, &AccountPoolKeeper::poolChanged, this, &ChartPage::computeChart);

    // The page is not active yet: this draws an empty chart and leaves the copy and save actions
    // disabled until setActive(true) computes one.
    showSwitches();
    updateControls();
    showChart();
}

ChartPage::~ChartPage() = default;

void ChartPage::populateRibbon(RibbonTab &tab)
{
    // Kept because showPeriodControls looks up the period group in this tab each time; the
    // QPointer turns null if the tab is destroyed.
    m_tab = &tab;
    RibbonGroup *group = tab.addGroup(text("Gráfico"));
    group->addWidget(m_grouping, QStringLiteral("Agrupar"));
    group->addWidget(m_kind, QStringLiteral("Tipo"));
    group->addWidget(m_category, text("Categoría"));
    for (QAction *bars : {m_vertical, m_horizontal}) {
        RibbonButton *button = group->addLargeAction(bars);
        // A press opens the shape menu at once and does not trigger the button's own action, which
        // is why m_vertical and m_horizontal have no handler.
        button->setPopupMode(QToolButton::InstantPopup);
        button->setShowsArrow(true);
    }
    for (QAction *style : styleActions())
        group->addSmallAction(style);
    group->addSmallAction(m_threeD);
    group->addSmallAction(m_grid);
    group->addColumnBreak();
    group->addWidget(m_checklist);
    group->setIcon(ChartStyleIcon(ChartStyle::Pie));
}

void ChartPage::setActive(bool active)
{
    // Set before computeChart, which returns at once while this is false. Leaving the page keeps
    // the last chart.
    m_active = active;
    if (!active)
        return;
    // The categories may have changed on their page meanwhile.
    fillCategories();
    computeChart();
}

void ChartPage::refresh()
{
    fillCategories();
    computeChart();
}

// The argument is ignored because computeChart judges from the account name whether one is open.
void ChartPage::accountChanged(bool)
{
    m_chart = Chart();
    refresh();
    // On a page that is not active refresh computes nothing, so this call is what removes the
    // previous account's drawing.
    showChart();
}

ChartKind ChartPage::chosenKind() const
{
    if (m_kinds.empty())
        return ChartKind::ExpenseByCategory;
    const int chosen = m_kind->currentIndex();
    // An index of -1 (nothing selected) or one past the end falls back to the first kind; with
    // three kinds, index 2 gives the third and -1 the first.
    return m_kinds[chosen >= 0 && size_t(chosen) < m_kinds.size() ? size_t(chosen) : 0];
}

// Fills m_kinds and the list in the same order, so a row of the list is an index into m_kinds. The
// two must change together, or chosenKind returns the wrong kind.
void ChartPage::fillKinds()
{
    // Clearing and adding rows would otherwise emit currentIndexChanged and compute charts from a
    // half-filled list.
    const QSignalBlocker blocker(m_kind);
    m_kind->clear();
    m_kinds = ChartKindsOfGrouping(std::max(0, m_grouping->currentIndex()));
    for (ChartKind kind : m_kinds)
        m_kind->addItem(text(ChartKindOf(kind).title));
    m_kind->setCurrentIndex(m_kinds.empty() ? -1 : 0);
}

void ChartPage::fillCategories()
{
    FillCategoryChoice(*m_category, m_context.categories);
}

void ChartPage::updateControls()
{
    m_category->setEnabled(ChartKindOf(chosenKind()).usesCategoryList);
    showPeriodControls();
}

// The month comparisons take no period: "Mes", "Año", "Otro periodo",
// "Inicio" and "Fin" of this tab are greyed out; "Fecha valor" still
// applies. The period group sets them again at each change of the period,
// after which the chart is computed and this runs again.
void ChartPage::showPeriodControls()
{
    // The group is found by its name and may not be there, as during the constructor, when m_tab
    // is still null; then there is nothing to set.
    RibbonGroup *group = m_tab ? m_tab->group(QStringLiteral("Periodo")) : nullptr;
    if (!group)
        return;
    // With a period that applies, either the months and years or the dates are enabled, depending
    // on "Otro periodo"; with one that does not, none of them are.
    const bool applies = ChartKindOf(chosenKind()).usesPeriod;
    const bool otherPeriod = m_period && m_period().otherPeriod();
    for (QComboBox *month : group->findChildren<QComboBox *>())
        month->setEnabled(applies && !otherPeriod);
    for (QSpinBox *year : group->findChildren<QSpinBox *>())
        year->setEnabled(applies && !otherPeriod);
    for (QDateEdit *date : group->findChildren<QDateEdit *>())
        date->setEnabled(applies && otherPeriod);
    // Found by its caption, so the text here must match the period group's. It stays enabled in
    // both modes so the user can switch back, and other check boxes are left alone.
    for (QCheckBox *check : group->findChildren<QCheckBox *>()) {
        if (check->text() == QStringLiteral("Otro periodo"))
            check->setEnabled(applies);
    }
}

// Sets every check mark from m_look, which is the only source of truth for them. With vertical
// bars and shape 2, the third entry of the vertical menu is checked and none of the horizontal
// one; with lines, no shape is checked in either.
void ChartPage::showSwitches()
{
    const ChartStyle style = m_look.style;
    const bool vertical = style == ChartStyle::VerticalBars;
    const bool horizontal = style == ChartStyle::HorizontalBars;
    m_vertical->setChecked(vertical);
    m_horizontal->setChecked(horizontal);
    for (int shape = 0; shape < kBarShapeCount; ++shape) {
        const bool chosen = int(m_look.barShape) == shape;
        m_verticalShapes[size_t(shape)]->setChecked(vertical && chosen);
        m_horizontalShapes[size_t(shape)]->setChecked(horizontal && chosen);
    }
    m_points->setChecked(style == ChartStyle::Points);
    m_lines->setChecked(style == ChartStyle::Lines);
    m_area->setChecked(style == ChartStyle::Area);
    m_pie->setChecked(style == ChartStyle::Pie);
    m_threeD->setChecked(m_look.threeD);
    m_grid->setChecked(m_look.grid);
    // A pie has no grid to show. Only the action is disabled; m_look.grid keeps its value for the
    // next style.
    m_grid->setEnabled(style != ChartStyle::Pie);
}

void ChartPage::chooseBarShape(bool vertical, BarShape shape)
{
    // Direction and shape are chosen together. Both directions share one shape, which is kept
    // while a style without bars is shown.
    m_look.style = vertical ? ChartStyle::VerticalBars : ChartStyle::HorizontalBars;
    m_look.barShape = shape;
    showSwitches();
    storeSettings();
    computeChart();
}

void ChartPage::chooseStyle(ChartStyle style)
{
    m_look.style = style;
    // Clicking the style already in use unchecks its action; this checks it again and unchecks the
    // others.
    showSwitches();
    storeSettings();
    computeChart();
}

void ChartPage::storeSettings()
{
    try {
        TConfig &config = m_context.config;
        // Style and shape are stored as their enum numbers, so renumbering the enumerators would
        // change what stored settings mean.
        config.WriteUserValue(kStyleKey, ConfigValue::integer(int(m_look.style)));
        config.WriteUserValue(kBarShapeKey, ConfigValue::integer(int(m_look.barShape)));
        config.WriteUserValue(kThreeDKey, ConfigValue::boolean(m_look.threeD));
        config.WriteUserValue(kGridKey, ConfigValue::boolean(m_look.grid));
    } catch (const std::exception &) {
        // Settings that cannot be written leave the chart as chosen.
    }
}

ChartOptions ChartPage::options() const
{
    ChartOptions options;
    options.kind = chosenKind();
    // The category is passed by its text, not its row, even for kinds that leave the list
    // disabled.
    options.category = qstringToAnsi(m_category->currentText());
    options.style = m_look.style;
    options.hideNull = m_context.options.hideEmptyData;
    options.groupSmallSlices = m_context.options.groupChartData;
    options.smallSlicePercent = m_context.options.groupChartPercent;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Up to 8 bits a pixel, at most 256 colours, counts as reduced colour; 24 bits, or no screen
    // at all, counts as full.
    options.fullColour = !screen || screen->depth() > 8;
    return options;
}

// Each path ends in showChart, except on an inactive page, where both m_chart and the drawing stay
// as they were.
void ChartPage::computeChart()
{
    if (!m_active)
        return;
    // accountName may be unset, so it is tested before it is called; an empty name means no
    // account is open.
    const bool open = m_context.accountName && !m_context.accountName().isEmpty();
    if (!open) {
        m_chart = Chart();
    } else {
        // Lasts to the end of this block, so it covers the computation but not the drawing.
        const BusyScope busy(m_context.busy);
        m_chart = ComputeChart(
            m_pool.reportSource(),
            {m_context.categories, m_context.document.Terceros, m_context.document.Tipos},
            m_period ? m_period() : PeriodSelection(),
            options(),
            today());
    }
    showChart();
}

void ChartPage::showChart()
{
    // Taken again at each drawing, so colours changed in the options appear the next time the
    // chart is shown.
    TakeChartColours(m_look, m_context.options);
    QChart *previous = m_view->chart();
    m_view->setChart(BuildChart(m_chart, m_look));
    // setChart gives ownership of the previous chart back to the caller, so it is deleted here,
    // once the view no longer uses it.
    delete previous;
    showPeriodControls();
    // A chart without a first title counts as no chart, and then there is nothing to copy or save.
    // Leaving the page does not run this, so the copy and save methods also test m_active
    // themselves.
    const bool any = m_active && !m_chart.title1.empty();
    for (QAction *action : {m_copyBitmap, m_copyWmf, m_copyEmf, m_save})
        action->setEnabled(any);
}

QSize ChartPage::pictureSize() const
{
    // The view's own size is used only when it is visible and at least 200 by 150; a view of 1000
    // by 120 gives the default size instead.
    const QSize shown = m_view->size();
    return shown.width() >= 200 && shown.height() >= 150 && m_view->isVisible()
               ? shown
               : kDefaultPictureSize;
}

void ChartPage::copyBitmap()
{
    if (!m_active)
        return;
    QGuiApplication::clipboard()->setImage(ChartImage(m_chart, m_look, pictureSize()));
}

void ChartPage::copyVector()
{
    if (!m_active)
        return;
    const QSize size = pictureSize();
    const QImage image = ChartImage(m_chart, m_look, size);
    // Offers the same drawing in three forms, so the program pasting it can take the one it
    // understands. The clipboard takes ownership of the data object.
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), ChartSvg(m_chart, m_look, size));
    data->setData(QStringLiteral("image/png"), pngBytes(image));
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
}

void ChartPage::saveChart()
{
    if (!m_active)
        return;
    const QString accountName = m_context.accountName ? m_context.accountName() : QString();
    const std::optional<QString> path
        = m_files->chooseSaveFile(text("Guardar el gráfico como..."),
                                  QStringLiteral("Imagen PNG (*.png);;Imagen SVG (*.svg)"),
                                  QStringLiteral("png"),
                                  m_context.folders.work,
                                  text("Gráfico - ") + accountName + QStringLiteral(".png"));
    // A cancelled dialog gives no path. The overwrite question comes before anything is drawn, so
    // refusing it leaves the existing file untouched.
    if (!path || path->isEmpty() || !ConfirmOverwrite(m_context.messages, *path))
        return;
    const BusyScope busy(m_context.busy);
    const QSize size = pictureSize();
    // The name's last suffix decides, whatever its case and whichever filter was picked: "a.SVG"
    // is written as SVG, while "a.svg.png" and "a.jpg" are written as PNG.
    const bool svg
        = QFileInfo(*path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    const QByteArray bytes
        = svg ? ChartSvg(m_chart, m_look, size) : pngBytes(ChartImage(m_chart, m_look, size));
    WriteFileOrSay(*path, bytes.toStdString(), m_context.messages);
}

std::optional<PrintRequest> ChartPage::printRequest()
{
    // The chart as it is now: printing later from the preview prints what
    // was asked for, whatever the page does meanwhile.
    return PrintRequest{[chart = m_chart, look = m_look](const PaperSize &paper) {
                            // The paper is known only when the request is run, so the page is laid
                            // out then, from the captured copies.
                            return PrintChart(chart, look, paper);
                        },
                        {},
                        QString::fromUtf8("Gráfico")};
}

} // namespace balanzo
