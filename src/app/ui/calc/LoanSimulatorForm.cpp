/*
 * Builds and runs a loan simulation window: boxes for the loan on one side, the computed table and
 * a strip of totals on the other. The commands pass through QAction objects, which the buttons
 * mirror and the table's menu partly shares. A calculation reads the boxes through parameters(),
 * has ComputeLoanTable fill m_table, and showTable copies that into both grids. Printing and the
 * two exports take their rows from m_table, while saving takes the boxes as they stand. Column
 * widths are worked out again after each fill and each resize, and that step needs at least one
 * row in m_table.
 */
#include "app/ui/calc/LoanSimulatorForm.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/common/FormBounds.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/common/UiText.h"
#include "app/ui/exchange/ExportCsvForm.h"
#include "app/ui/ports/QtSessionPorts.h"
#include "app/ui/print/PrintRequest.h"
#include "app/ui/shell/WindowContext.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/DateEdit.h"
#include "config/Folders.h"
#include "model/DataObject.h"
#include "ports/AccountView.h"
#include "ports/HelpTopics.h"
#include "ports/UserMessages.h"
#include "print/LoanListing.h"
#include "storage/SafeFile.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace balanzo {
namespace {

using ui::text;

// Loading and saving share this filter, so a file saved from here is listed when loading.
const QString kParametersFilter = QStringLiteral("Archivos de préstamos (*.emp)");

// The totals strip's cells: 8-point Arial in black on white, 2 pixels in
// from the cell's top-left corner.
class TotalsCellDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints the cell without the base class, so the style, the palette and any selection have no
    // effect on it. The text is the item's display text.
    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The view hands the same painter to one cell after another, so the pen and font set here
        // must be put back by restore().
        painter->save();
        painter->fillRect(option.rect, Qt::white);
        painter->setPen(Qt::black);
        painter->setFont(totalsFont());
        // Only the left and top edges move in by 2 pixels: a cell at (100, 0) has its text start
        // at (102, 2), while the right and bottom edges stay where they were.
        painter->drawText(option.rect.adjusted(2, 2, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data().toString());
        painter->restore();
    }

    // Static so that makeTable can measure the same font when it sets the strip's row height; a
    // change here changes the height with it.
    static QFont totalsFont()
    {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(8);
        return font;
    }
};

// The button is made without a parent: adding it to the row gives it to the box the row is laid
// out in, so the row must already be installed on that box. The group does not own the button, it
// only makes the choices exclude one another.
QRadioButton *addChoice(QButtonGroup &group, QHBoxLayout &row, const QString &caption)
{
    auto *button = new QRadioButton(caption);
    group.addButton(button);
    row.addWidget(button);
    return button;
}

} // namespace

// The context is kept by reference, so it must outlive the window. The file dialogs start as the
// desktop's, parented to this window, until setFileDialogs replaces them.
TfrmSimPrestamo::TfrmSimPrestamo(const WindowContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_files(std::make_shared<QtFileDialogs>(this))
{
    setWindowTitle(text("Simulación de un préstamo"));
    setModal(false);
    setSizeGripEnabled(true);
    ApplyDialogFont(this, false);

    // The actions come before the two halves of the window, because makeBoxes gives them to
    // buttons and makeTable puts them in the menu. They belong to the dialog.
    m_load = new QAction(QStringLiteral("&Cargar"), this);
    m_load->setToolTip(text("Cargar los parámetros desde un archivo"));
    m_save = new QAction(QStringLiteral("&Guardar"), this);
    m_save->setToolTip(text("Guardar los parámetros para usarlos posteriormente"));
    m_print = new QAction(QStringLiteral("&Imprimir"), this);
    m_print->setToolTip(text("Imprimir la simulación"));
    m_exportCsv = new QAction(QStringLiteral("Exportar a &texto o CSV"), this);
    m_exportHtml = new QAction(QStringLiteral("Exportar a formato &HTML"), this);
    for (QAction *action : {m_load, m_save, m_print})
        action->setStatusTip(action->toolTip());
    connect(m_load, &QAction::triggered, this, &TfrmSimPrestamo::actLoadExecute);
    connect(m_save, &QAction::triggered, this, &TfrmSimPrestamo::actSaveExecute);
    connect(m_print, &QAction::triggered, this, &TfrmSimPrestamo::actPrintExecute);
    connect(m_exportCsv, &QAction::triggered, this, &TfrmSimPrestamo::actExportCSVExecute);
    connect(m_exportHtml, &QAction::triggered, this, &TfrmSimPrestamo::actExportHTMLExecute);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(makeBoxes());
    layout->addWidget(makeTable(), 1);

    // Nothing has set the enabled states or the insurance suffix yet, as the signals were
    // connected after the default values were set. showTable comes last since it needs both grids,
    // which makeTable creates.
    PropertiesChange();
    rdgSeguroPropertiesChange();
    showTable();

    // At least the size the layout was drawn for, but never more than the
    // screen holds (room kept for the title bar).
    // The screen the window opens on: its parent's.
    const QSize screen = WorkAreaOf(parentWidget() ? parentWidget() : this).size();
    // On a work area of 1024 by 600, the wanted 800 by 650 becomes 800 by 560. The minimum size
    // goes through the same limit, or it would force the window past the screen. An empty work
    // area leaves the wanted size as it is.
    const auto fitted = [&](int width, int height) {
        if (screen.isEmpty())
            return QSize(width, height);
        return QSize(std::min(width, screen.width() - 16), std::min(height, screen.height() - 40));
    };
    setMinimumSize(fitted(590, 650));
    resize(fitted(800, 650));
}

TfrmSimPrestamo::~TfrmSimPrestamo() = default;

// Makes the left-hand panel from top to bottom, in the order the widgets are added. It reads the
// actions, so they must exist by now.
QWidget *TfrmSimPrestamo::makeBoxes()
{
    auto *panel = new QWidget(this);
    auto *boxes = new QVBoxLayout(panel);
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setSpacing(2);
    // A null buddy means the control itself. The date box passes its inner line edit instead,
    // since that is the part that takes the typing.
    const auto labelled = [&](const char *caption, QWidget *control, QWidget *buddy) {
        auto *label = new QLabel(text(caption), panel);
        label->setBuddy(buddy ? buddy : control);
        boxes->addWidget(label);
        boxes->addWidget(control);
        boxes->addSpacing(4);
    };
    // Returns the control with its own type, so that naming it and storing it in a typed member
    // fit in one statement.
    const auto named = [](auto *control, const char *name) {
        control->setObjectName(QLatin1String(name));
        return control;
    };

    m_firstDue = named(new DateEdit(panel), "EditD_Simu");
    labelled("Fecha primer vencimiento", m_firstDue, m_firstDue->lineEdit());

    m_amount = named(new AmountEdit(panel), "edtImporte");
    m_amount->setSuffix(moneySuffix());
    labelled("Importe del préstamo", m_amount, nullptr);

    m_rate = named(new AmountEdit(panel), "edtTasa");
    m_rate->setSuffix(QStringLiteral("%"));
    labelled("Tasa (Interés)", m_rate, nullptr);

    // Makes an empty titled box and returns its row and button group for addChoice to fill. The
    // group is a child of the box and goes away with it.
    const auto choiceBox = [&](const char *caption, const char *name) {
        auto *box = named(new QGroupBox(text(caption), panel), name);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(6, 2, 6, 2);
        auto *group = new QButtonGroup(box);
        boxes->addWidget(box);
        boxes->addSpacing(4);
        return std::pair{row, group};
    };
    auto [rateRow, rateGroup] = choiceBox("Tipo de tasa", "rdgTasa");
    m_proportional = addChoice(*rateGroup, *rateRow, QStringLiteral("Proporcional"));
    m_equivalent = addChoice(*rateGroup, *rateRow, QStringLiteral("Equivalente"));
    m_proportional->setChecked(true);

    m_years = named(new QSpinBox(panel), "edtAnos");
    // The spin box holds any value set later to this range, including the years setParameters
    // takes from a loaded file.
    m_years->setRange(kMinLoanYears, kMaxLoanYears);
    m_years->setValue(1);
    m_years->setAlignment(Qt::AlignRight);
    labelled("Duración (años)", m_years, nullptr);

    m_insurance = named(new AmountEdit(panel), "edtSeguro");
    labelled("Seguro", m_insurance, nullptr);

    auto [insuranceRow, insuranceGroup] = choiceBox("Expresado como", "rdgSeguro");
    m_value = addChoice(*insuranceGroup, *insuranceRow, QStringLiteral("Valor"));
    m_percentage = addChoice(*insuranceGroup, *insuranceRow, QStringLiteral("Porcentaje"));
    m_value->setChecked(true);
    // One connection serves both choices: choosing either button toggles m_value on or off. It is
    // made after the default is checked, so the constructor's own call sets the first suffix.
    connect(m_value, &QRadioButton::toggled, this, &TfrmSimPrestamo::rdgSeguroPropertiesChange);

    m_period = named(new QComboBox(panel), "cmbPer");
    // The entries must stand in the order of the enum's values, because the index is cast to
    // LoanPeriod in parameters() and back in setParameters().
    for (const LoanPeriod period :
         {LoanPeriod::Annual, LoanPeriod::HalfYearly, LoanPeriod::Quarterly, LoanPeriod::Monthly})
        m_period->addItem(QLatin1String(loanPeriodName(period)));
    m_period->setCurrentIndex(int(LoanPeriod::Monthly));
    labelled("Periodicidad ", m_period, nullptr);

    m_calculate = named(new QPushButton(QStringLiteral("Calcular"), panel), "btnCalcular");
    m_calculate->setStatusTip(text("Ejecutar el cálculo"));
    // Enter runs the calculation. The command buttons and the help button turn autoDefault off,
    // otherwise the one with the focus would take Enter for itself.
    m_calculate->setDefault(true);
    connect(m_calculate, &QPushButton::clicked, this, &TfrmSimPrestamo::btnCalcularClick);
    boxes->addWidget(m_calculate);
    boxes->addSpacing(12);

    // The commands' buttons follow their actions, which the table's menu
    // shares.
    const auto commandButton = [&](QAction *action) {
        // Text and tips are copied once, here; a later change to them on the action would not
        // reach the button.
        auto *button = new QPushButton(action->text(), panel);
        button->setToolTip(action->toolTip());
        button->setStatusTip(action->statusTip());
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // Enabled and visible states follow the action from now on, which is why PropertiesChange
        // switches actions and leaves these buttons alone. A click goes through trigger(), which
        // does nothing while the action is disabled.
        connect(action, &QAction::changed, button, [button, action] {
            button->setEnabled(action->isEnabled());
            button->setVisible(action->isVisible());
        });
        boxes->addWidget(button);
        return button;
    };
    m_loadButton = commandButton(m_load);
    m_saveButton = commandButton(m_save);
    m_printButton = commandButton(m_print);
    // Without a print function in the context the command is hidden rather than greyed.
    m_print->setVisible(bool(m_context.print));
    m_printButton->setVisible(bool(m_context.print));
    boxes->addStretch(1);

    m_help = MakeHelpButton(this, &m_context.help, HelpTopic::LoanSimulator, panel);
    m_help->setText(QStringLiteral("A&yuda"));
    m_help->setAutoDefault(false);
    boxes->addWidget(m_help);

    // Connected once the boxes exist, because PropertiesChange reads the amount, the rate and the
    // years together whichever of them changed. The insurance box is not watched, since a loan may
    // go without it.
    for (AmountEdit *box : {m_amount, m_rate})
        connect(box, &QLineEdit::textChanged, this, &TfrmSimPrestamo::PropertiesChange);
    connect(m_years, &QSpinBox::valueChanged, this, &TfrmSimPrestamo::PropertiesChange);
    // Caps the panel a little above its natural width, so that a wider window gives the room to
    // the table.
    panel->setMaximumWidth(panel->sizeHint().width() + 40);
    return panel;
}

// Makes the right-hand side: the table, a line and the totals strip, of which the table alone
// stretches.
QWidget *TfrmSimPrestamo::makeTable()
{
    auto *side = new QWidget(this);
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);

    m_grid = new QTableWidget(side);
    m_grid->setObjectName(QStringLiteral("GrilleEmprunt"));
    m_grid->setColumnCount(LoanColumns);
    QStringList headings;
    for (const AnsiString &heading : LoanHeadings())
        headings << ansiToQString(heading);
    m_grid->setHorizontalHeaderLabels(headings);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(18);
    m_grid->verticalHeader()->setMinimumSectionSize(18);
    // The user may drag a column wider or narrower, but the next FormResize sets its width again.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new QMenu(m_grid);
    m_menu->addAction(m_load);
    m_menu->addAction(m_save);
    m_menu->addSeparator();
    m_menu->addAction(m_exportCsv);
    m_menu->addAction(m_exportHtml);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The point arrives in the coordinates of the viewport, which starts below the headings,
        // so it is mapped from there and not from the grid.
        m_menu->popup(m_grid->viewport()->mapToGlobal(at));
    });

    auto *line = new QFrame(side);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    m_totals = new QTableWidget(2, 3, side);
    m_totals->setObjectName(QStringLiteral("GridInfoEmprunt"));
    m_totals->horizontalHeader()->hide();
    m_totals->verticalHeader()->hide();
    // A view does not own its delegate; the parent given here is what deletes it.
    m_totals->setItemDelegate(new TotalsCellDelegate(m_totals));
    m_totals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_totals->setSelectionMode(QAbstractItemView::NoSelection);
    m_totals->setFocusPolicy(Qt::NoFocus);
    m_totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rowHeight = QFontMetrics(TotalsCellDelegate::totalsFont()).height() + 6;
    m_totals->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_totals->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Exactly two rows and the frame above and below, as the scroll bars are off. With a font
    // height of 14 and a frame of 1, a row is 20 pixels and the strip 42.
    m_totals->setFixedHeight(2 * rowHeight + 2 * m_totals->frameWidth());
    // The delegate paints cells only. FormResize leaves a few pixels free beside the last column,
    // and the white base covers them under a dark theme too.
    QPalette white = m_totals->palette();
    white.setColor(QPalette::Base, Qt::white);
    m_totals->setPalette(white);

    column->addWidget(m_grid, 1);
    column->addWidget(line);
    column->addWidget(m_totals);
    // Installed last, when both grids are set: the filter calls FormResize, which uses the two of
    // them.
    m_grid->installEventFilter(this);
    m_totals->installEventFilter(this);
    return side;
}

// The currency is read from the document at each call, with a blank before it: "EUR" gives " EUR".
QString TfrmSimPrestamo::moneySuffix() const
{
    return QLatin1Char(' ') + ansiToQString(m_context.document.Cuenta.CURRENCYSTRING.str());
}

LoanParameters TfrmSimPrestamo::parameters() const
{
    LoanParameters loan;
    loan.firstDue = m_firstDue->date();
    loan.capital = m_amount->value();
    loan.rate = m_rate->value();
    loan.rateKind
        = m_equivalent->isChecked() ? LoanRateKind::Equivalent : LoanRateKind::Proportional;
    loan.years = m_years->value();
    // A blank insurance box is no insurance.
    loan.insurance = m_insurance->numberText(m_insurance->text()).trimmed().isEmpty()
                         ? 0
                         : m_insurance->value();
    loan.insuranceKind
        = m_percentage->isChecked() ? LoanInsuranceKind::Percentage : LoanInsuranceKind::Value;
    // A combo box with nothing chosen has index -1, which becomes 0, the first entry.
    loan.period = LoanPeriod(std::clamp(m_period->currentIndex(), 0, 3));
    return loan;
}

// Changing the amount, the rate or the years runs PropertiesChange through their signals, so the
// commands follow the new values. Nothing is calculated here; actLoadExecute does that afterwards.
void TfrmSimPrestamo::setParameters(const LoanParameters &loan)
{
    m_firstDue->setDate(loan.firstDue);
    m_amount->setValue(loan.capital);
    m_rate->setValue(loan.rate);
    (loan.rateKind == LoanRateKind::Equivalent ? m_equivalent : m_proportional)->setChecked(true);
    m_years->setValue(loan.years);
    (loan.insuranceKind == LoanInsuranceKind::Percentage ? m_percentage : m_value)
        ->setChecked(true);
    // The radio buttons send no signal when the kind stays the same, so the suffix is refreshed by
    // hand, before the value is put in the box.
    rdgSeguroPropertiesChange();
    m_insurance->setValue(loan.insurance);
    m_period->setCurrentIndex(int(loan.period));
}

// Printing is not switched here: it depends on the context having a print function, not on the
// boxes.
void TfrmSimPrestamo::PropertiesChange()
{
    const bool complete = m_amount->value() != 0 && m_rate->value() != 0 && m_years->value() != 0;
    for (QAction *action : {m_save, m_exportCsv, m_exportHtml})
        action->setEnabled(complete);
    m_calculate->setEnabled(complete);
}

void TfrmSimPrestamo::rdgSeguroPropertiesChange()
{
    // The currency of the account open now, which may not be the one the
    // window was made with.
    m_insurance->setSuffix(m_percentage->isChecked() ? QStringLiteral("%") : moneySuffix());
}

void TfrmSimPrestamo::btnCalcularClick()
{
    // Kept outside the inner block, whose end closes the busy scope before the message box waits
    // for an answer. The table is shown again whether the calculation succeeded or not.
    bool computed = false;
    {
        const BusyScope busy(m_context.busy);
        computed = ComputeLoanTable(parameters(), m_table);
        showTable();
    }
    if (!computed)
        m_context.messages.ShowMessageBox(
            LoanRateMessage(), MessageKind::Information, MessageButtons::Ok);
}

// Copies m_table into the two grids. The grids own the items given to them and delete the ones
// they replace, so it can run any number of times.
void TfrmSimPrestamo::showTable()
{
    m_grid->clearContents();
    m_grid->setRowCount(int(m_table.rows.size()));
    for (int r = 0; r < int(m_table.rows.size()); ++r) {
        const LoanRow &row = m_table.rows[size_t(r)];
        for (int c = 0; c < LoanColumns; ++c) {
            auto *cell = new QTableWidgetItem(ansiToQString(row[size_t(c)]));
            // The columns before Payment keep the default left alignment.
            if (c >= Payment)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, cell);
        }
    }
    // Must follow the new contents of m_table, since the widths are measured on its first and last
    // rows.
    FormResize();
    // Five totals go into six cells, row by row: t = 4 lands in row 1, column 1, and t = 5 in row
    // 1, column 2, which is left blank.
    for (int t = 0; t < 6; ++t) {
        const QString cell = t < 5 ? ansiToQString(m_table.totals[size_t(t)]) : QString();
        m_totals->setItem(t / 3, t % 3, new QTableWidgetItem(cell));
    }
}

void TfrmSimPrestamo::actLoadExecute()
{
    const std::optional<QString> path
        = m_files->chooseOpenFile(text("Cargar los parámetros de un préstamo"),
                                  kParametersFilter,
                                  QStringLiteral("emp"),
                                  m_context.folders.simulations);
    // No path, or an empty one, means no file was chosen.
    if (!path || path->isEmpty())
        return;
    // Read into a local loan first, so a file that cannot be read leaves the boxes and the table
    // as they were.
    LoanParameters loaded;
    if (!LoadLoanParameters(*path, loaded)) {
        m_context.messages.ShowError(text("No se ha podido leer el archivo"), *path);
        return;
    }
    setParameters(loaded);
    // Whether "Calcular" is on or not: a file with a rate of 0 says so.
    btnCalcularClick();
}

// Saves the loan the boxes hold now, calculated or not; the table itself is not written.
void TfrmSimPrestamo::actSaveExecute()
{
    const std::optional<QString> path
        = m_files->chooseSaveFile(text("Guardar los parámetros del préstamo"),
                                  kParametersFilter,
                                  QStringLiteral("emp"),
                                  m_context.folders.simulations,
                                  text("Préstamo"));
    // The order matters: the overwrite question comes only once there is a path to ask about.
    if (!path || path->isEmpty() || !ConfirmOverwrite(m_context.messages, *path))
        return;
    try {
        SaveLoanParameters(parameters(), *path);
    } catch (const std::exception &) {
        // Written through a temporary file: the file is as it was.
        m_context.messages.ShowMessageBox(
            QStringLiteral("Imposible guardar el archivo"), MessageKind::Error, MessageButtons::Ok);
    }
}

void TfrmSimPrestamo::actPrintExecute()
{
    // Hiding the button is not enough, because this method is public and can be called directly.
    if (!m_context.print)
        return;
    // The rate as the box shows it once left, even while it is typed in.
    const AnsiString rate
        = qstringToAnsi(QString(AmountEdit::displayText(m_rate->value()) + m_rate->suffix()));
    // The page maker holds its own copies of the table and the rate, so a later calculation does
    // not alter a request already handed over, and it can be run for more than one paper size.
    m_context.print(PrintRequest{[table = m_table, rate](const PaperSize &paper) {
                                     return PrintLoanTable(table, rate, paper);
                                 },
                                 {},
                                 text("Tabla de amortización")});
}

// The separator and the heading choice come from the export dialog along with the path.
void TfrmSimPrestamo::actExportCSVExecute()
{
    const std::optional<ViewExportChoice> choice = AskViewExport(m_context, *m_files, true, this);
    if (!choice)
        return;
    // Starts after the dialog has closed, so the busy state covers the writing and not the time
    // the user takes to choose.
    const BusyScope busy(m_context.busy);
    WriteFileOrSay(choice->path,
                   LoanDelimitedText(m_table, choice->separator, choice->heading),
                   m_context.messages);
}

void TfrmSimPrestamo::actExportHTMLExecute()
{
    const std::optional<QString> path
        = m_files->chooseSaveFile(QStringLiteral("Guardar la tabla en formato HTML"),
                                  QStringLiteral("Archivo HTML(*.htm)"),
                                  QStringLiteral("htm"),
                                  m_context.folders.work,
                                  text("Amortización"));
    if (!path || path->isEmpty() || !ConfirmOverwrite(m_context.messages, *path))
        return;
    const BusyScope busy(m_context.busy);
    WriteFileOrSay(*path, LoanHtmlText(m_table, today()), m_context.messages);
}

// Needs at least one row in m_table, as front() and back() are undefined on an empty list. With a
// single row both are the same one.
int TfrmSimPrestamo::fittingWidth(int column) const
{
    // The widest texts of a column are in its first and last rows: the
    // numbers grow, the capital owed shrinks, the last instalment differs.
    const QFontMetrics metrics(m_grid->font());
    // The heading gives the floor and each text counts with 10 pixels of margin: a heading of 60
    // with texts of 52 and 48 gives max(60, 62, 58) = 62.
    int widest = m_grid->horizontalHeader()->sectionSizeHint(column);
    for (const LoanRow *row : {&m_table.rows.front(), &m_table.rows.back()})
        widest = std::max(widest,
                          metrics.horizontalAdvance(ansiToQString((*row)[size_t(column)])) + 10);
    return widest;
}

// Runs after each fill, when the window is resized and when either grid is, so it must depend on
// nothing but the current sizes and m_table.
void TfrmSimPrestamo::FormResize()
{
    // Widths for a narrow window, 430 pixels in all, kept as they are up to a window width of 636.
    int widths[LoanColumns] = {20, 70, 65, 60, 65, 80, 70};
    if (width() > 636) {
        // The five money columns share what the grid has beyond 475 pixels. A grid of 575 gives a
        // share of 20, so 80 for three of them and 105 for two, 551 in all with the first two
        // columns. Under 475 the share turns negative, and fittingWidth then stops the columns
        // from shrinking too far.
        const int share = (m_grid->width() - 475) / 5;
        widths[Number] = 30;
        widths[Due] = 71;
        for (const int c : {Payment, Interest, Insurance})
            widths[c] = share + 60;
        for (const int c : {Repaid, Owed})
            widths[c] = share + 85;
    }
    // Those widths were measured for a smaller font than the desktop's: a
    // column never gets narrower than its heading and its texts.
    for (int c = 0; c < LoanColumns; ++c)
        m_grid->setColumnWidth(c, std::max(widths[c], fittingWidth(c)));
    // Kept slightly under the full width: a strip of 500 gives 165, 165 and 164, leaving 6 pixels
    // free.
    const int third = m_totals->width() / 3;
    m_totals->setColumnWidth(0, third - 1);
    m_totals->setColumnWidth(1, third - 1);
    m_totals->setColumnWidth(2, third - 2);
}

void TfrmSimPrestamo::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The switch between narrow and wide columns depends on the window's own width, so it is
    // checked here as well as when the grids change size.
    FormResize();
}

bool TfrmSimPrestamo::eventFilter(QObject *watched, QEvent *event)
{
    // The layout sizes the table after the window: the widths follow it.
    if ((watched == m_grid || watched == m_totals) && event->type() == QEvent::Resize)
        FormResize();
    // The event is passed on, not swallowed: returning true would keep the grid from handling its
    // own resize.
    return QDialog::eventFilter(watched, event);
}

} // namespace balanzo
