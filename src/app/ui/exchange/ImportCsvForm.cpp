/*
 * Leads the user through importing a delimited file in three pages: the file with its column
 * mapping, the comparison with the account, and the final list. loadFile() parses the file into
 * m_file, next() turns it into m_rows and compares them with the account, and a second next()
 * reduces them to m_finalRows. Both lists show their rows by position, so item i stands for
 * element i of its vector. The dialog itself does not change the account. RunImportCSV() takes the
 * chosen rows out of it, offers a backup copy and then does the import.
 */
#include "app/ui/exchange/ImportCsvForm.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/common/EventSounds.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/exchange/StatementFolder.h"
#include "app/ui/shell/WindowContext.h"
#include "config/Config.h"
#include "config/Folders.h"
#include "exchange/ImportDate.h"
#include "exchange/ImportSettings.h"
#include "model/Formats.h"
#include "ports/AppErrors.h"
#include "ports/HelpTopics.h"
#include "ports/SessionPorts.h"
#include "ports/UserMessages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace balanzo {
namespace {

// listItem() fills its cells in this same order, and the comparison list's colouring loops run
// over this count, so a new column has to be added in both places.
const QStringList kListColumns = {QStringLiteral("Fecha"),
                                  QStringLiteral("Fecha valor"),
                                  QStringLiteral("Tipo"),
                                  QStringLiteral("Tercero"),
                                  QString::fromUtf8("Categoría"),
                                  QString::fromUtf8("Subcategoría"),
                                  QStringLiteral("Nota"),
                                  QStringLiteral("Gasto"),
                                  QStringLiteral("Ingreso")};
// Positions of "Gasto" and "Ingreso" in kListColumns, used to align the amounts to the right; they
// have to move with those headings.
constexpr int kExpenseColumn = 7;
constexpr int kIncomeColumn = 8;

// The position of each caption decides which comparison option its box stands for:
// compareOptions() and setCompareOptions() go by index, so the three orders must change together.
const char *const kCompareCaptions[] = {
    "Fecha (Mes/Año)", "Tipo", "Terceros", "Categoría", "SubCategoría", "Nota", "Débito/Crédito"};

QTreeWidget *makeList(QWidget *parent, const QStringList &headings)
{
    auto *list = new QTreeWidget(parent);
    list->setColumnCount(int(headings.size()));
    list->setHeaderLabels(headings);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this policy the list shows no menu of its own but emits customContextMenuRequested,
    // which each page connects to the shared menu.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->header()->setStretchLastSection(false);
    list->headerItem()->setTextAlignment(kExpenseColumn, Qt::AlignRight | Qt::AlignVCenter);
    list->headerItem()->setTextAlignment(kIncomeColumn, Qt::AlignRight | Qt::AlignVCenter);
    return list;
}

// A row without a date gives an empty cell instead of some default day.
QString dateText(TDateTime date)
{
    return hasDate(date) ? ansiToQString(ShortDateText(date)) : QString();
}

// The item is created without a parent; the list that later receives it through addTopLevelItems()
// becomes its owner.
QTreeWidgetItem *listItem(const ImportRow &row)
{
    auto *item = new QTreeWidgetItem(QStringList{dateText(row.date),
                                                 dateText(row.valueDate),
                                                 ansiToQString(row.type),
                                                 ansiToQString(row.payee),
                                                 ansiToQString(row.category),
                                                 ansiToQString(row.subcategory),
                                                 ansiToQString(row.note),
                                                 ansiToQString(row.expense),
                                                 ansiToQString(row.income)});
    item->setTextAlignment(kExpenseColumn, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(kIncomeColumn, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

void fitColumns(QTreeWidget *list)
{
    for (int column = 0; column < list->columnCount(); ++column)
        list->resizeColumnToContents(column);
}

// The suffix brings its own leading space: 12 with " registros" gives "12 registros".
QString countText(size_t count, const char *suffix)
{
    return QString::number(count) + QString::fromUtf8(suffix);
}

} // namespace

TFormImportCSV::TFormImportCSV(const ImportCsvContext &context, QWidget *parent)
    : QDialog(parent)
    , m_document(context.window.document)
    , m_config(context.window.config)
    , m_messages(context.window.messages)
    , m_files(context.files)
    , m_statementFolder(context.window.folders.statements)
    , m_workFolder(context.window.folders.work)
    , m_sounds(context.window.sounds)
    , m_pages(new QStackedWidget(this))
    , m_count(new QLabel(this))
    , m_previous(new QPushButton(QStringLiteral("&Anterior"), this))
    , m_next(new QPushButton(QStringLiteral("&Siguiente"), this))
    , m_import(new QPushButton(QStringLiteral("&Importar a la cuenta"), this))
    , m_cancel(new QPushButton(QStringLiteral("C&ancelar"), this))
{
    setWindowTitle(QStringLiteral("Importar un archivo delimitado (CSV o Texto)"));
    ApplyDialogFont(this, false);

    // One menu serves both lists. Since its commands differ by page, updateMenu() sets their state
    // each time just before it opens.
    m_menu = new QMenu(this);
    m_markNew = m_menu->addAction(QStringLiteral("Marcar como nueva"));
    m_markPresent = m_menu->addAction(QStringLiteral("Marcar como presente"));
    m_compareAction = m_menu->addAction(QStringLiteral("Comparar"));
    m_menu->addSeparator();
    m_selectAll = m_menu->addAction(QStringLiteral("Seleccionar todo"));
    m_selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    m_selectAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The dialog holds the action too, so that Ctrl+A works with the focus on any of its children,
    // without the menu being open.
    addAction(m_selectAll);
    m_selectNone = m_menu->addAction(QStringLiteral("Deseleccionar todo"));
    m_invert = m_menu->addAction(QString::fromUtf8("Invertir la selección"));
    connect(m_markNew, &QAction::triggered, this, [this] { markSelected(true); });
    connect(m_markPresent, &QAction::triggered, this, [this] { markSelected(false); });
    connect(m_compareAction, &QAction::triggered, this, &TFormImportCSV::compare);
    connect(m_selectAll, &QAction::triggered, this, &TFormImportCSV::selectAll);
    connect(m_selectNone, &QAction::triggered, this, &TFormImportCSV::selectNone);
    connect(m_invert, &QAction::triggered, this, &TFormImportCSV::invertSelection);
    connect(m_menu, &QMenu::aboutToShow, this, &TFormImportCSV::updateMenu);

    // page() and showPage() convert between the Page values and the stack's indexes, so the pages
    // must be added in the order of that enumeration.
    m_pages->addWidget(buildFilePage());
    m_pages->addWidget(buildComparisonPage());
    m_pages->addWidget(buildFinalPage());

    auto *lines = new QGroupBox(QString::fromUtf8("Cambiar de línea en la cuenta"), this);
    auto *linesLayout = new QHBoxLayout(lines);
    m_priorLine = new QToolButton(lines);
    m_priorLine->setArrowType(Qt::UpArrow);
    m_nextLine = new QToolButton(lines);
    m_nextLine->setArrowType(Qt::DownArrow);
    for (auto [button, step] : {std::pair{m_priorLine, -1}, std::pair{m_nextLine, 1}}) {
        // Held down, the grid keeps moving.
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(100);
        button->setAutoRepeatInterval(50);
        linesLayout->addWidget(button);
        // The callback is copied into the lambda, so the buttons do not depend on the context
        // object staying alive. The up arrow passes -1 and the down arrow 1; without a callback a
        // click does nothing, and the whole group is disabled below.
        connect(button, &QToolButton::clicked, this, [move = context.moveAccountLine, step] {
            if (move)
                move(step);
        });
    }
    lines->setEnabled(bool(context.moveAccountLine));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(MakeHelpButton(this, &context.window.help, HelpTopic::DelimitedImport));
    buttons->addWidget(lines);
    buttons->addWidget(m_count);
    buttons->addStretch(1);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addWidget(m_import);
    buttons->addWidget(m_cancel);
    m_next->setDefault(true);
    connect(m_previous, &QPushButton::clicked, this, &TFormImportCSV::previous);
    connect(m_next, &QPushButton::clicked, this, &TFormImportCSV::next);
    connect(m_import, &QPushButton::clicked, this, &TFormImportCSV::accept);
    connect(m_cancel, &QPushButton::clicked, this, &TFormImportCSV::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    resize(900, 600);

    // Index 1 is "Punto y coma (;)". Setting it here loads nothing, because delimiterChanged() is
    // connected to activated, which only a choice by the user emits. resetGrids() then gives each
    // column drop-down its blank entry before the first page appears.
    m_delimiter->setCurrentIndex(1);
    m_dateFormat->setCurrentIndex(0);
    resetGrids();
    showPage(FilePage);
}

QWidget *TFormImportCSV::buildFilePage()
{
    auto *page = new QWidget(m_pages);
    m_openLabel
        = new QLabel(QString::fromUtf8("Haga clic aquí para elegir el archivo a importar"), page);
    m_openLabel->setCursor(Qt::PointingHandCursor);
    QPalette palette = m_openLabel->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    m_openLabel->setPalette(palette);
    // A label has no click signal, so eventFilter() watches it and makes it behave like a link.
    m_openLabel->installEventFilter(this);

    m_fileGrid = new QTableWidget(page);
    m_fileGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fileGrid->verticalHeader()->setVisible(false);
    m_fileGrid->verticalHeader()->setDefaultSectionSize(m_fileGrid->fontMetrics().height() + 6);
    m_fileGrid->setWordWrap(false);
    m_fileGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    m_mapping = new QTableWidget(kImportFieldCount, 2, page);
    m_mapping->setHorizontalHeaderLabels({QStringLiteral("Campos"), QStringLiteral("Columna")});
    m_mapping->verticalHeader()->setVisible(false);
    m_mapping->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mapping->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int field = 0; field < kImportFieldCount; ++field) {
        auto *name = new QTableWidgetItem(QString::fromUtf8(kImportFieldNames[size_t(field)]));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_mapping->setItem(field, 0, name);
        auto *combo = new QComboBox(m_mapping);
        // The filter lets the Delete key put a field back to "no column".
        combo->installEventFilter(this);
        m_mapping->setCellWidget(field, 1, combo);
        // The index is the field's number in kImportFieldNames and also in
        // ImportSettings::columns, so row, name and stored column always go together.
        m_columnCombos[size_t(field)] = combo;
    }
    // The nine fields always show whole: the table is sized to its rows,
    // each as high as its drop-down.
    m_mapping->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mapping->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured on the first drop-down and used for all the rows, which are identical in make-up.
    // The fixed height below is calculated from this same value.
    const int rowHeight = m_columnCombos[0]->sizeHint().height() + 2;
    m_mapping->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_mapping->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_mapping->resizeColumnToContents(0);
    m_mapping->setColumnWidth(0, m_mapping->columnWidth(0) + 12);
    // The drop-downs hold no column numbers yet, so room for three digits is added to their
    // natural width by hand.
    const int comboWidth = m_columnCombos[0]->fontMetrics().horizontalAdvance(QStringLiteral("000"))
                           + m_columnCombos[0]->sizeHint().width();
    m_mapping->setColumnWidth(1, comboWidth);
    m_mapping->setFixedWidth(m_mapping->columnWidth(0) + comboWidth + 2 * m_mapping->frameWidth());
    // Heading, rows and both frame edges: with a heading of 24, nine rows of 26 and a frame of 1
    // the height is 24 + 234 + 2 = 260. With the scroll bars off, anything less would hide the
    // last field.
    m_mapping->setFixedHeight(m_mapping->horizontalHeader()->sizeHint().height()
                              + kImportFieldCount * rowHeight + 2 * m_mapping->frameWidth());

    m_delimiter = new QComboBox(page);
    // The index, not the text, goes to DelimiterOfIndex() and into the saved settings, so
    // reordering these entries would change the meaning of parameter files already saved.
    m_delimiter->addItems({QString::fromUtf8("Tabulación"),
                           QStringLiteral("Punto y coma (;)"),
                           QStringLiteral("Coma (,)"),
                           QStringLiteral("Punto (.)")});
    m_dateFormat = new QComboBox(page);
    for (const char *format : kImportDateFormats)
        m_dateFormat->addItem(QString::fromUtf8(format));
    m_firstLine = new QSpinBox(page);
    m_firstLine->setRange(1, 100);
    auto *load = new QPushButton(QString::fromUtf8("Cargar parámetros de importación"), page);
    auto *save = new QPushButton(QString::fromUtf8("Guardar los parámetros de importación"), page);
    // activated is emitted for the user's choices but not for setCurrentIndex(). With
    // currentIndexChanged, setSettings() and ButtonLoadParamClick() would set off extra loads of
    // the file.
    connect(m_delimiter, &QComboBox::activated, this, &TFormImportCSV::delimiterChanged);
    connect(load, &QPushButton::clicked, this, &TFormImportCSV::ButtonLoadParamClick);
    connect(save, &QPushButton::clicked, this, &TFormImportCSV::ButtonSaveParamClick);

    auto *options = new QGroupBox(QStringLiteral("Opciones"), page);
    auto *grid = new QGridLayout(options);
    grid->addWidget(new QLabel(QStringLiteral("Delimitador de campos"), options), 0, 0);
    grid->addWidget(m_delimiter, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Formato de las fechas"), options), 1, 0);
    grid->addWidget(m_dateFormat, 1, 1);
    grid->addWidget(
        new QLabel(QString::fromUtf8("Empezar la importación en la línea"), options), 2, 0);
    grid->addWidget(m_firstLine, 2, 1);
    grid->addWidget(load, 3, 0, 1, 2);
    grid->addWidget(save, 4, 0, 1, 2);

    auto *side = new QVBoxLayout;
    side->addWidget(m_mapping);
    side->addWidget(options);
    side->addStretch(1);
    auto *body = new QHBoxLayout;
    body->addWidget(m_fileGrid, 1);
    body->addLayout(side);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_openLabel);
    layout->addLayout(body, 1);
    return page;
}

QWidget *TFormImportCSV::buildComparisonPage()
{
    auto *page = new QWidget(m_pages);
    m_comparison = makeList(page, kListColumns);
    // For a scrolling view the position arrives in the viewport's coordinates, so it is the
    // viewport that maps it to the screen; using the list itself would be off by the height of the
    // heading.
    connect(m_comparison, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_menu->popup(m_comparison->viewport()->mapToGlobal(at));
    });
    auto *options = new QGroupBox(QStringLiteral("Comparar las operaciones por :"), page);
    auto *checks = new QHBoxLayout(options);
    // Box i takes caption i, so kCompareCaptions needs at least as many entries as there are
    // boxes.
    for (size_t i = 0; i < m_compareChecks.size(); ++i) {
        m_compareChecks[i] = new QCheckBox(QString::fromUtf8(kCompareCaptions[i]), options);
        checks->addWidget(m_compareChecks[i]);
        connect(
            m_compareChecks[i], &QCheckBox::toggled, this, &TFormImportCSV::compareOptionsChanged);
    }
    checks->addStretch(1);
    // compareOptionsChanged() uses this button and is already connected to the boxes, so none of
    // them may be ticked before this line.
    m_compare = new QPushButton(QStringLiteral("Comparar"), options);
    checks->addWidget(m_compare);
    connect(m_compare, &QPushButton::clicked, this, &TFormImportCSV::compare);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_comparison, 1);
    layout->addWidget(options);
    return page;
}

QWidget *TFormImportCSV::buildFinalPage()
{
    auto *page = new QWidget(m_pages);
    // A copy, because this page alone changes the heading of the fourth column.
    QStringList headings = kListColumns;
    headings[3] = QStringLiteral("Terceros");
    m_final = makeList(page, headings);
    connect(m_final, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_menu->popup(m_final->viewport()->mapToGlobal(at));
    });

    auto *which = new QGroupBox(QStringLiteral(" Importar "), page);
    auto *whichLayout = new QVBoxLayout(which);
    m_importChoice = new QButtonGroup(this);
    const QString whichCaptions[] = {QStringLiteral("Todas las operaciones"),
                                     QStringLiteral("Las operaciones seleccionadas")};
    for (int i = 0; i < 2; ++i) {
        auto *radio = new QRadioButton(whichCaptions[i], which);
        // The ids carry the meaning: rowsToImport() and accept() take 1 as "only the selected
        // rows".
        m_importChoice->addButton(radio, i);
        whichLayout->addWidget(radio);
    }
    auto *marks = new QGroupBox(QString::fromUtf8("Opciones de importación"), page);
    auto *marksLayout = new QVBoxLayout(marks);
    m_markChoice = new QButtonGroup(this);
    const QString markCaptions[]
        = {QStringLiteral("No puntear las operaciones importadas"),
           QStringLiteral("Marcar como punteadas las operaciones importadas"),
           QStringLiteral("Marcar como conciliadas las operaciones importadas")};
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(markCaptions[i], marks);
        // importMark() casts this id straight to ImportMark, so the captions must stay in the
        // order of that enumeration's values.
        m_markChoice->addButton(radio, i);
        marksLayout->addWidget(radio);
    }
    // Both groups are exclusive, so with one button checked from the start checkedId() cannot
    // return -1 later.
    m_importChoice->button(0)->setChecked(true);
    m_markChoice->button(0)->setChecked(true);

    auto *choices = new QHBoxLayout;
    choices->addWidget(which);
    choices->addWidget(marks);
    choices->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_final, 1);
    layout->addLayout(choices);
    return page;
}

TFormImportCSV::Page TFormImportCSV::page() const
{
    return Page(m_pages->currentIndex());
}

void TFormImportCSV::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them keeps the sound from playing again and the user's ticks from being
    // replaced by the stored ones.
    if (!event->spontaneous()) {
        m_sounds.PlayEventSound(QStringLiteral("004.wav"));
        setCompareOptions(ReadCompareOptions(m_config));
    }
    QDialog::showEvent(event);
}

void TFormImportCSV::done(int result)
{
    // Kept however the dialog closes.
    WriteCompareOptions(m_config, compareOptions());
    QDialog::done(result);
}

// Handles the two kinds of watched widget: the label that opens a file and the column drop-downs.
// Returning true ends the event here; the hover events go on to the label after changing its
// underline.
bool TFormImportCSV::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_openLabel) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            QFont font = m_openLabel->font();
            font.setUnderline(event->type() == QEvent::Enter);
            m_openLabel->setFont(font);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            lblOpenClick();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Entry 0 is the blank one that resetGrids() and fillFileGrid() put first, which
        // settings() reads as kNoColumn.
        if (auto *combo = qobject_cast<QComboBox *>(watched)) {
            combo->setCurrentIndex(0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns the pages to the state without a file. The first line, the column choices and the
// imported rows are all lost, so a caller that wants to keep the settings must read them
// beforehand. m_file is not touched; loadFile() replaces it or empties it afterwards.
void TFormImportCSV::resetGrids()
{
    m_firstLine->setValue(1);
    m_fileGrid->clear();
    // clear() removes the cells and headings but keeps the table's size, so rows and columns are
    // set to zero separately.
    m_fileGrid->setRowCount(0);
    m_fileGrid->setColumnCount(0);
    for (QComboBox *combo : m_columnCombos) {
        combo->clear();
        combo->addItem(QString());
    }
    // Rows and list items are emptied together because markSelected() uses an item's position as
    // an index into m_rows.
    m_rows.clear();
    m_comparison->clear();
}

void TFormImportCSV::fillFileGrid()
{
    m_fileGrid->clear();
    m_fileGrid->setColumnCount(m_file.columnCount);
    m_fileGrid->setRowCount(int(m_file.rows.size()));
    QStringList headings;
    // Columns are numbered from 0, and the same texts fill the drop-downs: a file with three
    // columns offers "0", "1" and "2", the numbers that go into ImportSettings::columns.
    for (int column = 0; column < m_file.columnCount; ++column)
        headings << QString::number(column);
    m_fileGrid->setHorizontalHeaderLabels(headings);
    for (size_t row = 0; row < m_file.rows.size(); ++row) {
        const std::vector<AnsiString> &cells = m_file.rows[row];
        // The loop follows the length of each row, so a row with fewer cells than the widest one
        // just leaves the rest of its line blank.
        for (size_t column = 0; column < cells.size(); ++column)
            m_fileGrid->setItem(
                int(row), int(column), new QTableWidgetItem(ansiToQString(cells[column])));
    }
    m_fileGrid->resizeColumnsToContents();
    // A long title line must not push the data columns out of sight: a
    // column is at most a third of the grid wide (the header drag widens it).
    const int widest = std::max(m_fileGrid->viewport()->width() / 3, 120);
    // In a viewport 600 wide the limit is 200: a column of 450 is cut to 200 and one of 80 stays
    // as it is. Below 360 the limit stays at 120.
    for (int column = 0; column < m_file.columnCount; ++column)
        m_fileGrid->setColumnWidth(column, std::min(m_fileGrid->columnWidth(column), widest));
    // The blank entry comes first, so column n sits at index n + 1. Clearing drops the earlier
    // choices, and each field starts without a column.
    for (QComboBox *combo : m_columnCombos) {
        combo->clear();
        combo->addItem(QString());
        combo->addItems(headings);
    }
}

// Reads the file with the delimiter now chosen and shows it. The path is kept even when reading
// fails, so choosing another delimiter tries the same file again. The column mapping and first
// line are reset in either case; callers that need them call setSettings() afterwards.
bool TFormImportCSV::loadFile(const QString &path)
{
    m_path = path;
    resetGrids();
    DelimitedFile file;
    QString error;
    bool read = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        read = LoadDelimitedFile(path, DelimiterOfIndex(m_delimiter->currentIndex()), file, error);
        // The normal cursor comes back before any message, so that no box is shown under the wait
        // cursor.
        QApplication::restoreOverrideCursor();
    }
    if (!read) {
        // The grid is already blank at this point; emptying m_file as well keeps next() from
        // building rows out of the previous file.
        m_file = {};
        m_messages.ShowError(error, {});
        return false;
    }
    m_file = std::move(file);
    fillFileGrid();
    const QStringList warnings = DelimitedFileWarnings(m_file);
    if (!warnings.isEmpty())
        m_messages.Warn(warnings.join(QStringLiteral("\r")), {});
    return true;
}

void TFormImportCSV::delimiterChanged()
{
    if (m_path.isEmpty() || !QFileInfo::exists(m_path))
        return;
    // Taken before loading because loadFile() resets the mapping and the first line. The copy
    // already holds the new delimiter, so restoring it does not undo the user's choice. Before any
    // file has been opened, or if it has since gone, the choice simply waits for the next load.
    const ImportSettings kept = settings();
    loadFile(m_path);
    setSettings(kept);
}

void TFormImportCSV::lblOpenClick()
{
    const std::optional<QString> path = m_files.chooseOpenFile(
        QStringLiteral("Abrir un archivo delimitado CSV"),
        QStringLiteral("Archivos delimitados (*.csv *.txt);;Todos los archivos (*)"),
        QStringLiteral("csv"),
        StatementStartFolder(m_statementFolder));
    if (!path)
        return;
    // The next file of the same bank is most likely beside this one.
    m_statementFolder = QFileInfo(*path).absolutePath();
    loadFile(*path);
}

ImportSettings TFormImportCSV::settings() const
{
    ImportSettings settings;
    settings.delimiter = m_delimiter->currentIndex();
    settings.dateFormat = m_dateFormat->currentIndex();
    settings.firstLine = m_firstLine->value();
    for (int field = 0; field < kImportFieldCount; ++field) {
        // The text is read, not the index: column 3 is at index 4, and a column added by
        // setSettings() because the file lacks it has no fixed place. A blank text gives
        // kNoColumn.
        const QString text = m_columnCombos[size_t(field)]->currentText();
        settings.columns[size_t(field)] = text.isEmpty() ? kNoColumn : text.toInt();
    }
    return settings;
}

// Puts the settings into the controls without loading anything. It must come after loadFile(),
// which refills the drop-downs and would wipe out the mapping.
void TFormImportCSV::setSettings(const ImportSettings &settings)
{
    m_delimiter->setCurrentIndex(settings.delimiter);
    m_dateFormat->setCurrentIndex(settings.dateFormat);
    m_firstLine->setValue(settings.firstLine);
    for (int field = 0; field < kImportFieldCount; ++field) {
        QComboBox *combo = m_columnCombos[size_t(field)];
        const int column = settings.columns[size_t(field)];
        if (column == kNoColumn) {
            combo->setCurrentIndex(0);
            continue;
        }
        // A column the file lacks is still shown, so leaving the page tells
        // the user instead of dropping the field silently.
        const QString text = QString::number(column);
        // For a file with columns 0 to 3, column 2 is found at index 3, while column 7 is appended
        // at index 5 and selected there. findText() compares whole texts, so "1" does not match
        // "10".
        if (combo->findText(text) < 0)
            combo->addItem(text);
        combo->setCurrentIndex(combo->findText(text));
    }
}

void TFormImportCSV::ButtonLoadParamClick()
{
    const std::optional<QString> path
        = m_files.chooseOpenFile(QString::fromUtf8("Cargar los parámetros de importación"),
                                 QString::fromUtf8("Archivos de importación (*.imp)"),
                                 QStringLiteral("imp"),
                                 m_workFolder);
    if (!path)
        return;
    ImportSettings loaded;
    QStringList warnings;
    QString error;
    if (!LoadImportSettings(*path, loaded, warnings, error)) {
        m_messages.ShowError(error, {});
        return;
    }
    if (!warnings.isEmpty())
        m_messages.Warn(warnings.join(QStringLiteral("\r")), {});
    // The delimiter goes in first because loadFile() splits the file with whatever the drop-down
    // shows. The remaining settings follow after loading, which would otherwise clear them. With
    // no file open, the settings are still applied to the controls.
    m_delimiter->setCurrentIndex(loaded.delimiter);
    if (!m_path.isEmpty() && QFileInfo::exists(m_path))
        loadFile(m_path);
    setSettings(loaded);
}

void TFormImportCSV::ButtonSaveParamClick()
{
    const std::optional<QString> path
        = m_files.chooseSaveFile(QString::fromUtf8("Guardar los parámetros de importación"),
                                 QString::fromUtf8("Archivos de importación (*.imp)"),
                                 QStringLiteral("imp"),
                                 m_workFolder,
                                 QString());
    if (!path)
        return;
    // Saving reports failure by an exception, where loading uses a return value and an error text;
    // catching it here turns it into a message and leaves the dialog open.
    try {
        SaveImportSettings(*path, settings());
    } catch (const std::exception &error) {
        m_messages.ShowError(QString::fromUtf8(error.what()), {});
    }
}

// Changes just the page and its buttons; the caller fills the lists and the count. The default
// button moves too, so that Enter goes forward on the first two pages and imports on the last.
void TFormImportCSV::showPage(Page page)
{
    m_pages->setCurrentIndex(page);
    m_previous->setEnabled(page != FilePage);
    m_next->setEnabled(page != FinalPage);
    m_import->setVisible(page == FinalPage);
    m_count->setVisible(page != FilePage);
    m_next->setDefault(page != FinalPage);
    m_import->setDefault(page == FinalPage);
}

// Moves one page forward, or stays with a message when the page's work fails. Leaving the file
// page always rebuilds m_rows from m_file, so marks made by hand in an earlier comparison do not
// survive going back that far.
void TFormImportCSV::next()
{
    if (page() == FilePage) {
        ImportSettings used = settings();
        used.firstLine = UsedFirstLine(used.firstLine, int(m_file.rows.size()));
        // The first line may have been adjusted to the size of the file, so the box is made to
        // show the one really used.
        m_firstLine->setValue(used.firstLine);
        const QString refusal = MappingRefusal(used, m_file.columnCount);
        if (!refusal.isEmpty()) {
            m_messages.Warn(refusal, {});
            return;
        }
        // Emptied together before building, so that a failure leaves no list items without their
        // rows.
        m_rows.clear();
        m_comparison->clear();
        QString error;
        if (!BuildImportRows(m_file, used, m_rows, error)) {
            m_messages.ShowError(error, {});
            return;
        }
        m_count->setText(countText(m_rows.size(), " registro(s)"));
        showPage(ComparisonPage);
        CompareWithAccount(m_rows, m_document, compareOptions());
        fillComparisonList();
        m_comparison->setFocus();
    } else if (page() == ComparisonPage) {
        // Built in a local first: with nothing to import, the page stays and the previous
        // m_finalRows is left alone.
        std::vector<ImportRow> finalRows = BuildFinalList(m_rows);
        if (finalRows.empty()) {
            m_messages.Inform(windowTitle(), NothingNewMessage(), {});
            return;
        }
        m_finalRows = std::move(finalRows);
        fillFinalList();
        // The rows left out are said, so that a comparison that found too
        // much in the account does not go unnoticed.
        const size_t present = m_rows.size() - m_finalRows.size();
        // With 40 rows read and 35 in the final list the label says "35 registros (5 ya en la
        // cuenta)". The subtraction is unsigned, so it relies on the final list never being longer
        // than m_rows.
        QString count = countText(m_finalRows.size(), " registros");
        if (present > 0)
            count += QString::fromUtf8(" (%1 ya en la cuenta)").arg(present);
        m_count->setText(count);
        showPage(FinalPage);
        m_final->setFocus();
    }
}

// Nothing is computed again on the way back: the comparison list and its marks are as they were
// left, and the next step forward makes the final list anew from them. The label returns to the
// count of all rows read.
void TFormImportCSV::previous()
{
    if (page() == ComparisonPage) {
        showPage(FilePage);
    } else if (page() == FinalPage) {
        m_count->setText(countText(m_rows.size(), " registros"));
        showPage(ComparisonPage);
    }
}

// Rebuilds the list from m_rows, with new rows in blue. The items must stay in the order of
// m_rows, since markSelected() finds a row by its item's position; sorting the list would break
// that. The selection is lost.
void TFormImportCSV::fillComparisonList()
{
    m_comparison->clear();
    QList<QTreeWidgetItem *> items;
    for (const ImportRow &row : m_rows) {
        QTreeWidgetItem *item = listItem(row);
        if (row.isNew) {
            for (int column = 0; column < kListColumns.size(); ++column)
                item->setForeground(column, Qt::blue);
        }
        items << item;
    }
    m_comparison->addTopLevelItems(items);
    fitColumns(m_comparison);
}

void TFormImportCSV::fillFinalList()
{
    m_final->clear();
    QList<QTreeWidgetItem *> items;
    // The order of m_finalRows is kept for the same reason: rowsToImport() goes from item to row
    // by position.
    for (const ImportRow &row : m_finalRows)
        items << listItem(row);
    m_final->addTopLevelItems(items);
    fitColumns(m_final);
}

CompareOptions TFormImportCSV::compareOptions() const
{
    const auto ticked = [this](int index) {
        return m_compareChecks[size_t(index)]->isChecked();
    };
    return {ticked(0), ticked(1), ticked(2), ticked(3), ticked(4), ticked(5), ticked(6)};
}

void TFormImportCSV::setCompareOptions(const CompareOptions &options)
{
    const bool values[] = {options.date,
                           options.type,
                           options.payee,
                           options.category,
                           options.subcategory,
                           options.note,
                           options.amounts};
    for (size_t i = 0; i < m_compareChecks.size(); ++i)
        m_compareChecks[i]->setChecked(values[i]);
    // setChecked() emits toggled only when a box changes. If the stored options equal what the
    // boxes already show, such as none ticked, no signal arrives, so the button and the menu
    // command are brought up to date here.
    compareOptionsChanged();
}

void TFormImportCSV::compareOptionsChanged()
{
    const bool any = compareOptions().any();
    m_compare->setEnabled(any);
    m_compareAction->setEnabled(any);
}

// Compares again with the boxes as they are now and redraws the list. With no box ticked there is
// nothing to compare by, so the present marks stay.
void TFormImportCSV::compare()
{
    if (!compareOptions().any())
        return;
    CompareWithAccount(m_rows, m_document, compareOptions());
    fillComparisonList();
}

// Overrides the comparison by hand for the selected rows. Both the row and its item are changed:
// BuildFinalList() works from m_rows, while the colour is only what the user sees. The list is not
// refilled, so the selection stays for a further command.
void TFormImportCSV::markSelected(bool isNew)
{
    for (int row = 0; row < m_comparison->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = m_comparison->topLevelItem(row);
        if (!item->isSelected())
            continue;
        m_rows[size_t(row)].isNew = isNew;
        // An empty brush takes away the item's own colour, and the text goes back to the list's
        // normal one.
        for (int column = 0; column < kListColumns.size(); ++column)
            item->setForeground(column, isNew ? QBrush(Qt::blue) : QBrush());
    }
}

// The file page has no list of rows, so the selection commands get null there and do nothing;
// Ctrl+A can reach them on any page.
QTreeWidget *TFormImportCSV::currentList() const
{
    switch (page()) {
    case ComparisonPage:
        return m_comparison;
    case FinalPage:
        return m_final;
    default:
        return nullptr;
    }
}

void TFormImportCSV::selectAll()
{
    if (QTreeWidget *list = currentList())
        list->selectAll();
}

void TFormImportCSV::selectNone()
{
    if (QTreeWidget *list = currentList())
        list->clearSelection();
}

void TFormImportCSV::invertSelection()
{
    QTreeWidget *list = currentList();
    if (!list)
        return;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = list->topLevelItem(row);
        item->setSelected(!item->isSelected());
    }
}

// Inverting is offered only when something is selected, while selecting everything needs just one
// row. The marking and comparing commands change m_rows and so are shown on the comparison page
// alone.
void TFormImportCSV::updateMenu()
{
    QTreeWidget *list = currentList();
    const bool hasRows = list && list->topLevelItemCount() > 0;
    const bool hasSelection = list && !list->selectedItems().isEmpty();
    m_selectAll->setEnabled(hasRows);
    m_selectNone->setEnabled(hasSelection);
    m_invert->setEnabled(hasSelection);
    const bool comparing = page() == ComparisonPage;
    for (QAction *action : {m_markNew, m_markPresent, m_compareAction})
        action->setVisible(comparing);
    m_markNew->setEnabled(comparing);
    m_markPresent->setEnabled(comparing);
    m_compareAction->setEnabled(comparing && compareOptions().any());
}

// Returns copies of the rows, so they outlive the dialog. They are read from the list's present
// selection and must therefore be fetched while the dialog still exists, as RunImportCSV() does.
std::vector<ImportRow> TFormImportCSV::rowsToImport() const
{
    const bool selectedOnly = m_importChoice->checkedId() == 1;
    std::vector<ImportRow> rows;
    for (int row = 0; row < m_final->topLevelItemCount(); ++row) {
        if (!selectedOnly || m_final->topLevelItem(row)->isSelected())
            rows.push_back(m_finalRows[size_t(row)]);
    }
    return rows;
}

ImportMark TFormImportCSV::importMark() const
{
    return ImportMark(m_markChoice->checkedId());
}

// Closes with acceptance only from the final page and only when ImportListErrors() finds nothing
// wrong. It is told the number of rows, whether just the selected ones are wanted and how many are
// selected; the problems are shown together and the dialog stays open.
void TFormImportCSV::accept()
{
    if (page() != FinalPage)
        return;
    const QStringList problems = ImportListErrors(m_final->topLevelItemCount(),
                                                  m_importChoice->checkedId() == 1,
                                                  int(m_final->selectedItems().size()));
    if (!problems.isEmpty()) {
        TAppErrors errors;
        for (const QString &problem : problems)
            errors.AddError(problem, m_final);
        m_messages.ShowErrors(QString::fromUtf8(kImportErrorsHeading), errors);
        return;
    }
    QDialog::accept();
}

// Runs the whole import: dialog, offer of a copy, then the change to the account. A cancelled
// dialog or a copy that was asked for and not made returns an empty outcome with the account
// untouched by the import.
ImportOutcome RunImportCSV(const ImportCsvContext &context, QWidget *parent)
{
    std::vector<ImportRow> rows;
    ImportMark mark = ImportMark::None;
    {
        // The inner block closes the dialog's life before the question about the copy, so rows and
        // mark are taken out of it first.
        TFormImportCSV form(context, parent);
        if (form.exec() != QDialog::Accepted)
            return {};
        rows = form.rowsToImport();
        mark = form.importMark();
    }
    if (context.window.messages.Ask(
            QStringLiteral("Importar"),
            QString::fromUtf8("¿Desea realizar una copia de la cuenta ahora?"),
            QString::fromUtf8("Antes de realizar esta operación en la cuenta es recomendable "
                              "realizar una copia de seguridad."))) {
        // Answering no goes straight on to the import. Answering yes makes the copy a condition:
        // without a saveCopy callback, or when it returns false, nothing is imported.
        if (!context.saveCopy || !context.saveCopy())
            return {};
    }
    return ImportIntoAccount(context.window.document, rows, mark, today());
}

} // namespace balanzo
