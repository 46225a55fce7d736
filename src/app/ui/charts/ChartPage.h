// Page 1 of the main window, the chart ("Gráficos"): one chart of the open
// account or of the pooled accounts, and the ribbon group "Gráfico"
// ("Agrupar", "Tipo", "Categoría", the "Vertical" and "Horizontal" bar
// shapes, "Puntos", "Líneas", "Área", "Sectores", "Ver en 3D", "Mostrar
// rejilla", the account check list). The main window adds the shared
// "Periodo" group after it; the month comparisons grey its period out.
//
// The chart is computed while the page is shown: on showing it, and on
// every change of its controls, the period or the pooled accounts. The
// style, the bar shape, 3D and the grid are the user's settings
// "Style_Graph", "BarStyle_Graph", "3D_Graph" and "Grid_Graph", read when
// the page is made and written at each change.
#pragma once

#include "analysis/Chart.h"
#include "app/ui/charts/ChartDrawing.h"
#include "app/ui/shell/ProgramPage.h"
#include "app/ui/shell/WindowContext.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace balanzo {

class AccountChecklist;
class AccountPoolKeeper;
class FileDialogs;

class ChartPage final : public QWidget, public ProgramPage
{
    Q_OBJECT

public:
    // The context and the keeper are the main window's, which outlive the
    // page; `period` is the period selector's state.
    ChartPage(const WindowContext &context,
              AccountPoolKeeper &pool,
              std::function<PeriodSelection()> period,
              QWidget *parent = nullptr);
    ~ChartPage() override;

    QWidget *pageWidget() override { return this; }
    void populateRibbon(RibbonTab &tab) override;
    QList<QAction *> commands() const override { return {}; }
    void setActive(bool active) override;
    // The category list read again, and the chart computed.
    void refresh() override;
    void accountChanged(bool open) override;
    // The chart shown, on one landscape page.
    std::optional<PrintRequest> printRequest() override;

    // The chart of the controls as they stand (nothing while another page
    // is shown), drawn.
    void computeChart();
    const Chart &chart() const { return m_chart; }
    const ChartLook &look() const { return m_look; }
    // The kind "Tipo" chooses: the first of the grouping when none is.
    ChartKind chosenKind() const;

    // The switches, as the ribbon's buttons and menus do them.
    void chooseBarShape(bool vertical, BarShape shape);
    void chooseStyle(ChartStyle style); // points, lines, area or pie

    // "Copiar a formato BMP": the chart as an image on the clipboard.
    void copyBitmap();
    // "Copiar a formato WMF" and "... EMF": Linux has no Windows
    // metafiles; the chart goes on the clipboard as SVG and as PNG.
    void copyVector();
    // "Guardar el gráfico como...": PNG, or SVG for a name ending ".svg".
    void saveChart();

    // The save dialog: the desktop's own unless another is set.
    void setFileDialogs(std::shared_ptr<FileDialogs> files) { m_files = std::move(files); }

    QChartView *view() const { return m_view; }
    QComboBox *groupingList() const { return m_grouping; }
    QComboBox *kindList() const { return m_kind; }
    QComboBox *categoryList() const { return m_category; }
    QAction *verticalAction() const { return m_vertical; }
    QAction *horizontalAction() const { return m_horizontal; }
    // The shapes of the "Vertical" or "Horizontal" menu, in gallery order.
    const std::vector<QAction *> &shapeActions(bool vertical) const
    {
        return vertical ? m_verticalShapes : m_horizontalShapes;
    }
    // "Puntos", "Líneas", "Área", "Sectores".
    QList<QAction *> styleActions() const { return {m_points, m_lines, m_area, m_pie}; }
    QAction *threeDAction() const { return m_threeD; }
    QAction *gridAction() const { return m_grid; }
    // The chart's context menu: "Mostrar rejilla", the three copies, the
    // save.
    QList<QAction *> contextActions() const
    {
        return {m_grid, m_copyBitmap, m_copyWmf, m_copyEmf, m_save};
    }
    AccountChecklist *checklist() const { return m_checklist; }

private:
    void fillKinds();
    void fillCategories();
    void updateControls();
    void showSwitches();
    void showPeriodControls();
    void storeSettings();
    void showChart();
    ChartOptions options() const;
    QSize pictureSize() const;

    const WindowContext &m_context;
    AccountPoolKeeper &m_pool;
    std::function<PeriodSelection()> m_period;
    Chart m_chart;
    ChartLook m_look;
    bool m_active = false;
    std::vector<ChartKind> m_kinds;
    QPointer<RibbonTab> m_tab;

    QChartView *m_view;
    QComboBox *m_grouping;
    QComboBox *m_kind;
    QComboBox *m_category;
    QAction *m_vertical;
    QAction *m_horizontal;
    std::vector<QAction *> m_verticalShapes;
    std::vector<QAction *> m_horizontalShapes;
    QAction *m_points;
    QAction *m_lines;
    QAction *m_area;
    QAction *m_pie;
    QAction *m_threeD;
    QAction *m_grid;
    QAction *m_copyBitmap;
    QAction *m_copyWmf;
    QAction *m_copyEmf;
    QAction *m_save;
    AccountChecklist *m_checklist;
    std::shared_ptr<FileDialogs> m_files;
};

} // namespace balanzo
