/*
 * Builds a dialog of four panels and turns a click in it into a result that the caller reads after
 * closing. The constructor makes the widgets with the account list, notes and chart still empty;
 * the first show runs fill, which reads the work folder once and draws both the account rows and
 * the chart from the same records. A choice that closes the window goes through finish, and a row
 * or a note stores its path or pointer just before that. Notes are handed out as pointers obtained
 * from the caller's list, so that list must outlive the window and whoever uses note().
 */
#include "app/ui/welcome/WelcomeWindow.h"

#include "app/ui/ribbon/ProgramIcons.h"

#include "model/AnsiText.h"
#include "model/Dates.h"
#include "model/Formats.h"
#include "session/AccountFiles.h"
#include "session/WelcomeAccounts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

// The pictures live in the static GUI library, whose resource the linker
// would otherwise leave out.
static void initialisePictures()
{
    // The macro declares a function at global scope, so it cannot be used inside a namespace; that
    // is why this helper stands outside balanzo.
    Q_INIT_RESOURCE(pictures);
}

namespace balanzo {

namespace {

// Flag on column 0 of an account row: fill sets it for group headings and openRow reads it, so
// that a heading never opens.
constexpr int kHeadingRole = Qt::UserRole + 1;

// Enter on a row opens it as a click does.
class AccountTree final : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;
    // Called without a check, so it has to be set before the tree can receive a key.
    std::function<void(QTreeWidgetItem *)> activate;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Return and the keypad's Enter are separate keys in Qt. Handling them here also keeps the
        // key from going on to the dialog, where Enter would press a default button. A current row
        // that is not selected gets the normal treatment.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()
            && currentItem()->isSelected()) {
            activate(currentItem());
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
};

} // namespace

// The reference is to a static list, so it stays valid after the call. fill passes the list's size
// to BalanceBars and uses each bar's colour number as an index here, so reordering the entries
// recolours the chart.
const QList<QColor> &TfrmWelcome::BarPalette(int screenDepth)
{
    static const QList<QColor> plain{
        {255, 0, 0},
        {0, 128, 0},
        {255, 255, 0},
        {0, 0, 255},
        {255, 255, 255},
        {128, 128, 128},
        {255, 0, 255},
        {0, 128, 128},
    };
    // The depth is in bits per pixel: 8 bits give 256 colours and the plain list, while 16, 24 or
    // 32 give the soft one.
    if (screenDepth <= 8)
        return plain;
    static const QList<QColor> palette{
        {242, 197, 111},
        {204, 204, 153},
        {202, 101, 0},
        {159, 168, 206},
        {153, 102, 102},
        {255, 255, 204},
        {251, 198, 87},
        {204, 204, 204},
        {199, 189, 122},
        {255, 255, 255},
        {183, 207, 236},
        {235, 235, 235},
        {197, 197, 137},
        {185, 230, 183},
        {204, 219, 236},
        {210, 166, 166},
    };
    return palette;
}

TfrmWelcome::TfrmWelcome(
    QString workFolder, bool showBalances, int noteDays, const TNotasList &notes, QWidget *parent)
    : QDialog(parent)
    , m_workFolder(std::move(workFolder))
    , m_showBalances(showBalances)
    , m_noteDays(noteDays)
    , m_notes(notes)
{
    // The resource has to be registered before the pixmap below is loaded from it.
    initialisePictures();
    m_background = QPixmap(QStringLiteral(":/pictures/WELCOME"));
    setWindowTitle(QStringLiteral("Bienvenido"));
    setFixedSize(700, 500);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Made without a parent: the layouts in panel and the grid adopt it later. Its own layout must
    // exist before addTask, which adds each button through box->layout().
    auto *tasks = new QWidget;
    auto *taskLayout = new QVBoxLayout(tasks);
    taskLayout->setContentsMargins(10, 8, 10, 8);
    taskLayout->setSpacing(2);
    addTask(
        tasks, Task::NewAccount, QStringLiteral("Crear una nueva cuenta"), "document-new-32.svg");
    addTask(tasks,
            Task::OpenAccount,
            QStringLiteral("Abrir una cuenta existente"),
            "document-open-32.svg");
    addTask(tasks, Task::Exit, QStringLiteral("Salir de Balanzo"), "application-exit-32.svg");
    addTask(tasks, Task::Help, QStringLiteral("Ayuda de Balanzo"), "help-contents-22.svg");
    addTask(tasks,
            Task::BackupAll,
            QStringLiteral("Copia de seguridad de todas las cuentas"),
            "folder-sync-32.svg");
    taskLayout->addStretch(1);

    // Kept in a variable of its own type because m_accounts is a plain QTreeWidget, which has no
    // activate member.
    auto *accounts = new AccountTree;
    accounts->activate = [this](QTreeWidgetItem *item) {
        openRow(item);
    };
    m_accounts = accounts;
    m_accounts->setColumnCount(2);
    m_accounts->setHeaderHidden(true);
    m_accounts->setRootIsDecorated(false);
    m_accounts->setIndentation(0);
    m_accounts->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_accounts->setAllColumnsShowFocus(true);
    // With the last column not stretching, the balances keep their 90 pixels and the names take
    // whatever width is left.
    m_accounts->header()->setStretchLastSection(false);
    m_accounts->setColumnWidth(0, 182);
    m_accounts->setColumnWidth(1, 90);
    m_accounts->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_accounts->setToolTip(QStringLiteral("Haga clic sobre un elemento para abrir una cuenta"));
    m_accounts->setFrameShape(QFrame::NoFrame);
    connect(m_accounts, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        openRow(item);
    });

    m_notesList = new QListWidget;
    m_notesList->setToolTip(
        QStringLiteral("Haga clic sobre un elemento para ver el detalle de la nota"));
    m_notesList->setFrameShape(QFrame::NoFrame);
    connect(m_notesList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // fill adds the list items in the order of m_shownNotes, so the row number is also the
        // index of the note.
        const int row = m_notesList->row(item);
        if (row < 0 || size_t(row) >= m_shownNotes.size())
            return;
        m_note = m_shownNotes[size_t(row)];
        finish(Task::ShowNote);
    });

    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(2, 2, 22, 2)); // room for the last amount
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    m_chart = new QChartView(chart);
    m_chart->setRenderHint(QPainter::Antialiasing);
    m_chart->setFrameShape(QFrame::NoFrame);
    m_chart->setBackgroundBrush(Qt::transparent);
    m_chart->setStyleSheet(QStringLiteral("background: transparent;"));
    // With this policy a right click arrives as customContextMenuRequested, which opens the print
    // menu.
    m_chart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_chart, &QWidget::customContextMenuRequested, this, &TfrmWelcome::showChartMenu);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(10);
    grid->addWidget(panel(QStringLiteral("  Seleccionar una tarea"), tasks), 0, 0);
    grid->addWidget(panel(QString::fromUtf8("  Apertura rápida de una cuenta"), m_accounts), 0, 1);
    grid->addWidget(panel(QStringLiteral("  Notas"), m_notesList), 1, 0);
    grid->addWidget(panel(QString::fromUtf8("  Gráfico de cuentas"), m_chart), 1, 1);
    // Margins and spacing leave 700 - 24 - 10 = 666 pixels across, so the columns get about 266
    // and 400 unless a panel needs more.
    grid->setColumnStretch(0, 40);
    grid->setColumnStretch(1, 60);
    grid->setRowStretch(0, 55);
    grid->setRowStretch(1, 45);
}

// Puts the content under a title bar in a framed box, which becomes its parent. The style rules go
// by object name, so the frame and the gradient do not spread to the widgets inside the content.
QWidget *TfrmWelcome::panel(const QString &title, QWidget *content)
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("WelcomePanel"));
    box->setStyleSheet(QStringLiteral(
        "#WelcomePanel { background: rgba(255, 255, 255, 225); border: 1px solid #8eaad3;"
        " border-radius: 4px; }"
        "#WelcomePanelTitle { color: white; font-weight: bold; padding: 4px 2px;"
        " border-top-left-radius: 3px; border-top-right-radius: 3px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5b87c6, stop:1 #2f5c9e); }"));
    auto *caption = new QLabel(title);
    caption->setObjectName(QStringLiteral("WelcomePanelTitle"));
    auto *layout = new QVBoxLayout(box);
    // One pixel on each side keeps the children from covering the border.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(caption);
    layout->addWidget(content, 1);
    content->setAutoFillBackground(false);
    return box;
}

QToolButton *TfrmWelcome::addTask(QWidget *box, Task task, const QString &caption, const char *icon)
{
    auto *button = new QToolButton(box);
    button->setText(caption);
    button->setIcon(ProgramIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { color: #1c4587; border: none; padding: 3px; text-align: left; }"
        "QToolButton:hover { color: #0b63ce; text-decoration: underline; }"));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The task is captured by value, since the parameter is gone by the time of the click. Help
    // only emits its signal; the other tasks close the window.
    connect(button, &QToolButton::clicked, this, [this, task] {
        if (task == Task::Help)
            emit helpRequested();
        else
            finish(task);
    });
    box->layout()->addWidget(button);
    m_taskButtons.emplace_back(task, button);
    return button;
}

// Null for a task without a button: None, OpenListed and ShowNote.
QToolButton *TfrmWelcome::taskButton(Task task) const
{
    for (const auto &[kind, button] : m_taskButtons) {
        if (kind == task)
            return button;
    }
    return nullptr;
}

// The task is stored before accept ends the dialog, so it is ready when the caller looks. Closing
// the window any other way leaves Task::None.
void TfrmWelcome::finish(Task task)
{
    m_task = task;
    hide();
    accept();
}

void TfrmWelcome::openRow(QTreeWidgetItem *item)
{
    if (!item || item->data(0, kHeadingRole).toBool())
        return;
    // The row holds only its displayed text, so the account's name is worked out from that; an
    // empty name opens nothing.
    const QString name = ansiToQString(WelcomeRowAccountName(qstringToAnsi(item->text(0))));
    if (name.isEmpty())
        return;
    const QString path = AccountPath(m_workFolder, name);
    // The file may have gone since the list was read: then nothing happens.
    if (!QFileInfo(path).isFile())
        return;
    m_accountPath = path;
    finish(Task::OpenListed);
}

// A window can be shown more than once; the flag keeps the folder from being read again, also when
// a caller ran fill beforehand.
void TfrmWelcome::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_filled)
        fill();
}

void TfrmWelcome::fill()
{
    // Raised before the reading starts, because keepAlive runs the event loop and a show event
    // handled there would otherwise start a second fill.
    m_filled = true;
    // The window stays drawn while a large folder is read.
    const auto keepAlive = [] {
        // Clicks and keys wait in the queue until the reading is over, so no choice can be made
        // from a half-filled window.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const std::vector<TCompteRecord> records
        = ReadAccountRecords(m_workFolder, m_showBalances, keepAlive);

    m_accounts->clear();
    const QIcon groupIcon = ProgramIcon("view-group-16.svg");
    for (const WelcomeAccountRow &row : WelcomeAccountRows(records)) {
        auto *item = new QTreeWidgetItem(m_accounts,
                                         {ansiToQString(row.text), ansiToQString(row.balance)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, kHeadingRole, row.heading);
        if (row.heading) {
            item->setIcon(0, groupIcon);
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
        }
    }

    m_notesList->clear();
    m_shownNotes = NotesToRemind(m_notes, today(), m_noteDays);
    for (const TNota *note : m_shownNotes)
        m_notesList->addItem(ansiToQString(note->NAME));

    QChart *chart = m_chart->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    // Without a screen the depth counts as 32, which gives the soft colours.
    const QList<QColor> &colours = BarPalette(screen() ? screen()->depth() : 32);
    const std::vector<BalanceBar> bars = BalanceBars(records, int(colours.size()));
    // Without bars the chart stays blank, with neither series nor axes.
    if (bars.empty())
        return;
    // One set per bar, each with its value only in its own row: that is how
    // every bar gets a colour of its own. The axis counts from the bottom,
    // so the rows go in backwards to put the first account at the top.
    auto *series = new QHorizontalStackedBarSeries;
    QStringList labels;
    const int count = int(bars.size());
    for (int row = 0; row < count; ++row) {
        // With three bars, row 0 takes bars[2] and row 2 takes bars[0].
        const BalanceBar &bar = bars[size_t(count - 1 - row)];
        labels << ansiToQString(bar.label);
        auto *set = new QBarSet(labels.back());
        // For three bars the set of row 1 holds 0, its value, 0; the zeros add no length to the
        // stacks of the other rows.
        for (int j = 0; j < count; ++j)
            *set << (row == j ? bar.value : 0.0);
        // A negative colour number means none from the palette: the bar takes the window's button
        // colour.
        set->setColor(bar.colour >= 0 ? colours[bar.colour] : palette().color(QPalette::Button));
        set->setBorderColor(QColor(90, 90, 90));
        series->append(set);
    }
    series->setBarWidth(0.7);
    chart->addSeries(series);
    auto *names = new QBarCategoryAxis;
    names->append(labels);
    names->setGridLineVisible(false);
    chart->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);

    // The amounts as the program writes them ("#,##0.00"), at round values
    // that take in every bar and zero.
    QValueAxis scale;
    // Both start at zero so that the range includes it: bars of 200 and 500 give 0 to 500, bars of
    // -300 and -100 give -300 to 0.
    double low = 0;
    double high = 0;
    for (const BalanceBar &bar : bars) {
        low = std::min(low, bar.value);
        high = std::max(high, bar.value);
    }
    // When every bar is zero the range would have no width, so it becomes 0 to 1.
    scale.setRange(low, high > low ? high : low + 1);
    scale.setTickCount(4);
    // This may change the ends and the number of ticks, so both are read back from the scale
    // afterwards. The scale itself is never added to the chart.
    scale.applyNiceNumbers();
    auto *values = new QCategoryAxis;
    values->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    values->setRange(scale.min(), scale.max());
    const int ticks = scale.tickCount();
    for (int tick = 0; tick < ticks; ++tick) {
        // Even steps from end to end: 0 to 600 with four ticks gives 0, 200, 400 and 600. A value
        // axis has at least two ticks, so the divisor is not zero.
        const double value = scale.min() + (scale.max() - scale.min()) * tick / (ticks - 1);
        values->append(ansiToQString(FormatFloat("#,##0.00", value)), value);
    }
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
}

// Stretches the picture over the whole window; if it could not be loaded, the plain background
// stays.
void TfrmWelcome::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawPixmap(rect(), m_background);
    QDialog::paintEvent(event);
}

void TfrmWelcome::showChartMenu(const QPoint &pos)
{
    QMenu menu(this);
    connect(menu.addAction(QString::fromUtf8("Imprimir gráfico")),
            &QAction::triggered,
            this,
            &TfrmWelcome::printChart);
    // The position is in the chart view's coordinates, so that widget has to do the mapping.
    menu.exec(m_chart->mapToGlobal(pos));
}

// Landscape is set before the dialog opens, so it is the starting choice there. Cancelling prints
// nothing; otherwise the view is scaled to the page with its proportions kept.
void TfrmWelcome::printChart()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    m_chart->render(&painter);
}

} // namespace balanzo
