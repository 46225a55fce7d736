/*
 * Builds the entries page: a row of filter boxes, the grid as a flat table or a tree of groups,
 * and a footer with the sums. Both views read one chain, m_model into m_filter, with m_groupModel
 * built on the filter. groupColumn() decides which view shows, and shownView() and shownHeader()
 * follow it. On a change of view the column layout passes from one header to the other and the
 * strips are attached again. m_preferredWidths holds the wanted widths apart from those
 * fitColumns() forces, and m_fitting marks resizes that must not be remembered.
 */
#include "app/ui/entries/EntriesPage.h"

#include "app/ui/ribbon/ProgramIcons.h"
#include "model/AnsiText.h"
#include "ports/UserMessages.h"

#include <QDataStream>
#include <QEvent>
#include <QHeaderView>
#include <QIODevice>

#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace balanzo {

EntriesColumnStrip::EntriesColumnStrip(QTableView &view, QWidget *parent)
    : QWidget(parent)
{
    follow(view, *view.horizontalHeader());
}

// May be called again to change views. The old connections are dropped first, so that the header
// of the view left behind no longer moves this strip.
void EntriesColumnStrip::follow(QAbstractItemView &view, QHeaderView &header)
{
    for (const QMetaObject::Connection &connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_view = &view;
    m_header = &header;
    auto moved = [this] {
        columnsMoved();
    };
    m_connections.push_back(connect(&header, &QHeaderView::sectionResized, this, moved));
    m_connections.push_back(connect(&header, &QHeaderView::sectionMoved, this, moved));
    m_connections.push_back(connect(&header, &QHeaderView::geometriesChanged, this, moved));
    // Scrolling sideways shifts the columns on screen without resizing or reordering them, so the
    // scroll bar is watched as well.
    m_connections.push_back(
        connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, moved));
    columnsMoved();
}

// A hidden column gives a null rectangle, which callers test with isValid(). The x may be
// negative: a section starting at 80 in a grid scrolled by 100 lies at -20, plus the header's own
// offset.
QRect EntriesColumnStrip::sectionRect(int column) const
{
    if (m_header->isSectionHidden(column))
        return QRect();
    // The strip sits in the same layout column as the view, so the header's
    // offset inside the view is the strip's offset too.
    const int x = m_header->geometry().x() + m_header->sectionViewportPosition(column);
    return QRect(x, 0, m_header->sectionSize(column), height());
}

EntriesFilterRow::EntriesFilterRow(QTableView &view, EntriesFilter &filter, QWidget *parent)
    : EntriesColumnStrip(view, parent)
    , m_filter(filter)
{
    for (int column = 0; column < EntryColumnCount; ++column) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("filter%1").arg(column));
        edit->setFrame(true);
        edit->setClearButtonEnabled(false);
        edit->setToolTip(EntryColumnCaption(column));
        // Each change of the text goes straight to the filter. When filterChanged comes back to
        // showFilterTexts, this box already holds the text and is left alone.
        connect(edit, &QLineEdit::textChanged, this, [this, column](const QString &text) {
            m_filter.setFilterText(column, text);
        });
        if (HasFilterChoices(column)) {
            QAction *choose
                = edit->addAction(ProgramIcon("arrow-down-16.svg"), QLineEdit::TrailingPosition);
            choose->setObjectName(QStringLiteral("filterChoices%1").arg(column));
            choose->setToolTip(QStringLiteral("Elegir entre los valores de la columna"));
            connect(choose, &QAction::triggered, this, [this, column] { showChoices(column); });
        }
        m_edits.push_back(edit);
    }
    setFixedHeight(m_edits.front()->sizeHint().height());
    connect(&m_filter, &EntriesFilter::filterChanged, this, &EntriesFilterRow::showFilterTexts);
    // The placement asked for during the base constructor found no boxes, so it is done here once
    // they all exist.
    placeEdits();
}

std::unique_ptr<QMenu> EntriesFilterRow::choicesMenu(int column)
{
    QLineEdit *edit = m_edits[size_t(column)];
    auto menu = std::make_unique<QMenu>(edit);
    QAction *all = menu->addAction(QStringLiteral("(Todos)"));
    // The choices write into the box and not into the filter, so they take the same textChanged
    // path as typing.
    connect(all, &QAction::triggered, edit, &QLineEdit::clear);
    menu->addSeparator();
    // The values come from the whole entry list and not from the rows the filter lets through, so
    // a value hidden by the present conditions can still be picked.
    for (const QString &choice : FilterChoices(m_filter.entries().entries(), column)) {
        QAction *item = menu->addAction(choice);
        // Exactly that text: a payee "Bar" must not bring "Barbería" along.
        connect(item, &QAction::triggered, edit, [edit, choice] {
            edit->setText(QLatin1Char('=') + choice);
        });
    }
    return menu;
}

void EntriesFilterRow::showChoices(int column)
{
    QLineEdit *edit = m_edits[size_t(column)];
    const std::unique_ptr<QMenu> menu = choicesMenu(column);
    // Opens right under the box. exec returns once the menu is closed, so the local pointer keeps
    // it alive for as long as it is needed.
    menu->exec(edit->mapToGlobal(QPoint(0, edit->height())));
}

void EntriesFilterRow::placeEdits()
{
    // Called once by the base class before the boxes exist.
    if (m_edits.size() != size_t(EntryColumnCount))
        return;
    for (int column = 0; column < EntryColumnCount; ++column) {
        const QRect rect = sectionRect(column);
        // A box hidden along with its column keeps its text, so its condition goes on filtering.
        m_edits[size_t(column)]->setVisible(rect.isValid() && rect.width() > 0);
        if (rect.isValid())
            m_edits[size_t(column)]->setGeometry(rect);
    }
}

void EntriesFilterRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The boxes take their height from the strip, so they are placed again when it changes size
    // and not only when columns move.
    placeEdits();
}

void EntriesFilterRow::showFilterTexts()
{
    // A preset replaced the whole filter: the boxes show it without feeding
    // it back.
    for (int column = 0; column < EntryColumnCount; ++column) {
        // Only a box whose text differs is written: setText moves the cursor to the end, which
        // would disturb someone typing in the middle of a condition.
        QLineEdit *edit = m_edits[size_t(column)];
        const QString text = m_filter.filterText(column);
        if (edit->text() != text) {
            const QSignalBlocker blocker(edit);
            edit->setText(text);
        }
    }
}

EntriesFooter::EntriesFooter(QTableView &view, QWidget *parent)
    : EntriesColumnStrip(view, parent)
{
}

void EntriesFooter::setSums(const EntrySums &sums)
{
    m_sums = sums;
    update();
}

QString EntriesFooter::text(int column) const
{
    // The sums show even when zero, unlike the cells.
    if (column == ApunteGastoCol)
        return ansiToQString(Format("%m", {currencyToDouble(m_sums.debit)}));
    if (column == ApunteIngresoCol)
        return ansiToQString(Format("%m", {currencyToDouble(m_sums.credit)}));
    return QString();
}

QSize EntriesFooter::sizeHint() const
{
    // The width is nominal, as the layout stretches the footer across the page. The height follows
    // the font: a 16-pixel line gives 24.
    return QSize(100, fontMetrics().height() + 8);
}

void EntriesFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().mid().color());
    painter.drawLine(0, 0, width(), 0);
    painter.setPen(palette().windowText().color());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    // Each sum is placed by its column's present rectangle, so it follows resizing, reordering and
    // scrolling; the sum of a hidden column is not drawn.
    for (int column : {ApunteGastoCol, ApunteIngresoCol}) {
        const QRect section = sectionRect(column);
        if (section.isValid())
            painter.drawText(
                section.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text(column));
    }
}

namespace {

// The columns that give up room when the grid is narrow; the others (the
// date, the icons and the amounts) keep theirs, and "Nota" takes what is
// left either way.
constexpr int kShrinkingColumns[] = {ApunteTipoCol, ApunteTerceroCol, ApunteCatCol, ApunteSCatCol};
// The floors used by fitColumns: no shrinking column is made narrower than 48 pixels, and 60 are
// set aside for the note before the rest is shared out.
constexpr int kMinimumTextWidth = 48;
constexpr int kMinimumNoteWidth = 60;

} // namespace

// Each model takes a reference to the one before it, so the members must stay declared in the
// order model, filter, group model: C++ initialises them in the order of declaration.
EntriesPage::EntriesPage(TDataObject &document, QWidget *parent)
    : QWidget(parent)
    , m_model(document.Apuntes)
    , m_filter(m_model)
    , m_groupModel(m_filter)
{
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("EntriesGrid"));
    m_view->setModel(&m_filter);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSortingEnabled(true);
    // Turning sorting on sorts at once by whatever the header's indicator says, so the date order
    // is asked for right after it.
    m_view->sortByColumn(ApunteFechaCol, Qt::AscendingOrder);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    QHeaderView *header = m_view->horizontalHeader();
    header->setSectionsMovable(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // The note takes what is left; names get room before amounts.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(ApunteNotaCol, QHeaderView::Stretch);
    header->resizeSection(ApunteFechaCol, 80);
    header->resizeSection(ApunteTipoCol, 110);
    for (int column : {ApunteTerceroCol, ApunteCatCol, ApunteSCatCol})
        header->resizeSection(column, 150);
    header->resizeSection(ApunteAdjCol, 56);
    header->resizeSection(ApuntePuntCol, 40);
    for (int column : {ApunteGastoCol, ApunteIngresoCol, ApunteSaldoCol})
        header->resizeSection(column, 104);
    connect(header, &QWidget::customContextMenuRequested, this, &EntriesPage::showColumnMenu);
    // Taken once the starting widths are set and before sectionResized is connected, so these
    // count as the wanted widths until the user changes one.
    for (int column = 0; column < EntryColumnCount; ++column)
        m_preferredWidths[size_t(column)] = header->sectionSize(column);
    // The viewport is watched and not the page, because its width also changes when a vertical
    // scroll bar comes or goes.
    m_view->viewport()->installEventFilter(this);
    // A width the user gives (or a restored layout) is the one to come back to.
    const auto remember = [this](int column, int, int width) {
        // fitColumns and saveLayout set m_fitting around their own resizes. Both headers share
        // this handler, so a width given in one view also counts in the other.
        if (!m_fitting)
            m_preferredWidths[size_t(column)] = width;
    };
    connect(header, &QHeaderView::sectionResized, this, remember);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &EntriesPage::showContextMenu);

    m_groupView = new QTreeView(this);
    m_groupView->setObjectName(QStringLiteral("EntriesGroups"));
    m_groupView->setModel(&m_groupModel);
    m_groupView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_groupView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_groupView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_groupView->setUniformRowHeights(true);
    m_groupView->setAllColumnsShowFocus(true);
    m_groupView->setWordWrap(false);
    m_groupView->header()->setSectionsMovable(true);
    m_groupView->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    m_groupView->hide();
    m_groupView->viewport()->installEventFilter(this);
    connect(m_groupView->header(), &QHeaderView::sectionResized, this, remember);
    m_groupView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_groupView, &QWidget::customContextMenuRequested, this, &EntriesPage::showContextMenu);
    connect(m_groupView->header(),
            &QWidget::customContextMenuRequested,
            this,
            &EntriesPage::showColumnMenu);
    // Collapsed groups are remembered by their text, because group numbers may change with every
    // rebuild; groupsRebuilt reads the set to close the same groups again.
    connect(m_groupView, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        if (m_groupModel.isGroupRow(index))
            m_collapsedGroups.insert(m_groupModel.groupText(index.row()));
    });
    connect(m_groupView, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (m_groupModel.isGroupRow(index))
            m_collapsedGroups.remove(m_groupModel.groupText(index.row()));
    });
    // Connected after setModel, so the tree handles the reset first and groupsRebuilt then works
    // on a tree that already knows the new rows.
    connect(&m_groupModel, &QAbstractItemModel::modelReset, this, &EntriesPage::groupsRebuilt);
    // Heading and sum rows have no entry, so a double click on them asks for nothing.
    connect(m_groupView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (m_groupModel.entryAt(index))
            emit modifyRequested();
    });
    connect(m_groupView->selectionModel(),
            &QItemSelectionModel::currentRowChanged,
            this,
            [this](const QModelIndex &current) {
                // The entry is kept and not its index, since a reset makes the indexes invalid.
                // Resetting a selection model emits no signals, so this value survives the reset
                // for groupsRebuilt to use.
                m_groupFocus = m_groupModel.entryAt(current);
                emit focusedEntryChanged();
            });

    m_filterRow = new EntriesFilterRow(*m_view, m_filter, this);
    m_footer = new EntriesFooter(*m_view, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_filterRow);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_groupView, 1);
    layout->addWidget(m_footer);

    // These four signals cover changes in which rows are shown. A change of values in place comes
    // as dataChanged, which is not connected here; refreshValues updates the footer itself.
    connect(&m_filter, &QAbstractItemModel::modelReset, this, &EntriesPage::updateFooter);
    connect(&m_filter, &QAbstractItemModel::rowsInserted, this, &EntriesPage::updateFooter);
    connect(&m_filter, &QAbstractItemModel::rowsRemoved, this, &EntriesPage::updateFooter);
    connect(&m_filter, &QAbstractItemModel::layoutChanged, this, &EntriesPage::updateFooter);
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit modifyRequested();
    });
    connect(m_view->selectionModel(),
            &QItemSelectionModel::currentRowChanged,
            this,
            &EntriesPage::focusedEntryChanged);
    updateFooter();
}

bool EntriesPage::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport already has its new width when this event arrives. The result of the base class
    // is returned so that the viewport still gets the event.
    if (event->type() == QEvent::Resize
        && (watched == m_view->viewport() || watched == m_groupView->viewport()))
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

void EntriesPage::fitColumns()
{
    QHeaderView &header = shownHeader();
    const int available = shownView().viewport()->width();
    // Before the first layout there is no width to share. The m_fitting test stops re-entry:
    // resizing a section can bring up a scroll bar, which resizes the viewport and leads back
    // here.
    if (available <= 0 || m_fitting)
        return;
    int fixed = 0;
    int preferred = 0;
    for (int column = 0; column < EntryColumnCount; ++column) {
        if (header.isSectionHidden(column) || column == ApunteNotaCol)
            continue;
        const bool shrinks
            = std::find(std::begin(kShrinkingColumns), std::end(kShrinkingColumns), column)
              != std::end(kShrinkingColumns);
        // Shrinking columns count at their wanted width and not their present one, so they grow
        // back when the window does.
        if (shrinks)
            preferred += m_preferredWidths[size_t(column)];
        else
            fixed += header.sectionSize(column);
    }
    const int notes = header.isSectionHidden(ApunteNotaCol) ? 0 : kMinimumNoteWidth;
    const int room = available - fixed - notes;
    // With 900 pixels, 488 fixed and 60 for the note, room is 352. Wanted widths of 560 then give
    // a scale of about 0.63: a column of 110 gets 69 and one of 150 gets 94. When everything fits
    // the scale is 1, and the space left over goes to the note.
    const double scale = preferred > room && preferred > 0 ? double(room) / preferred : 1.0;
    m_fitting = true;
    for (const int column : kShrinkingColumns) {
        if (header.isSectionHidden(column))
            continue;
        const int width = m_preferredWidths[size_t(column)];
        // In a very narrow grid room can be negative, and so the scaled width too; the minimum
        // then wins and the grid scrolls sideways.
        header.resizeSection(column, std::max(kMinimumTextWidth, int(width * scale)));
    }
    m_fitting = false;
}

void EntriesPage::updateFooter()
{
    m_footer->setSums(m_filter.visibleSums());
}

QAbstractItemView &EntriesPage::shownView() const
{
    if (groupColumn() >= 0)
        return *m_groupView;
    return *m_view;
}

QHeaderView &EntriesPage::shownHeader() const
{
    if (groupColumn() >= 0)
        return *m_groupView->header();
    return *m_view->horizontalHeader();
}

namespace {

// "BZG1": a layout with its grouping.
constexpr quint32 kLayoutMagic = 0x425A4731;

// The leftmost column on screen, or -1.
int firstShownColumn(const QHeaderView &header)
{
    // Walks the places on screen and translates each to its column number, since the user can drag
    // columns into another order.
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (!header.isSectionHidden(logical))
            return logical;
    }
    return -1;
}

// The tree's arrows and the entries' indentation (two levels) take room from
// the first column; it gets that room while grouped and gives it back
// afterwards, so the saved widths stay.
void widenFirstColumn(QHeaderView &header, int by)
{
    const int column = firstShownColumn(header);
    if (column >= 0)
        header.resizeSection(column, std::max(20, header.sectionSize(column) + by));
}

} // namespace

QByteArray EntriesPage::saveLayout() const
{
    // The table's form of the columns: the tree's first column carries the
    // room of its indentation, which the table does not have.
    // And the widths the user gave, not those a small window forced.
    QHeaderView &shown = shownHeader();
    // saveState reads the widths from the header itself, so the shown header is resized for a
    // moment and then put back. While m_fitting is set, neither the remembered widths nor
    // fitColumns react to it.
    m_fitting = true;
    std::array<int, EntryColumnCount> fitted{};
    for (const int column : kShrinkingColumns) {
        fitted[size_t(column)] = shown.sectionSize(column);
        shown.resizeSection(column, m_preferredWidths[size_t(column)]);
    }
    QByteArray header;
    if (groupColumn() >= 0) {
        // With an indentation of 20, a first column showing 120 pixels in the tree is saved as 80
        // and then widened to 120 again.
        widenFirstColumn(shown, -2 * m_groupView->indentation());
        header = shown.saveState();
        widenFirstColumn(shown, 2 * m_groupView->indentation());
    } else {
        header = shown.saveState();
    }
    for (const int column : kShrinkingColumns)
        shown.resizeSection(column, fitted[size_t(column)]);
    m_fitting = false;
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    // restoreLayout reads these three in the same order, so both must change together.
    out << kLayoutMagic << qint32(groupColumn()) << header;
    return state;
}

bool EntriesPage::restoreLayout(const QByteArray &state)
{
    QDataStream in(state);
    quint32 magic = 0;
    qint32 group = -1;
    QByteArray header;
    in >> magic;
    if (magic == kLayoutMagic)
        in >> group >> header;
    // Data without the magic number, or cut short, is taken whole as a plain header state with no
    // grouping. If it is not that either, restoreState fails and its false is returned.
    if (magic != kLayoutMagic || in.status() != QDataStream::Ok) {
        group = -1;
        header = state;
    }
    // Grouping is taken off first so that the saved columns go into the table's header;
    // setGroupColumn below then copies them to the tree. A group number outside the columns ends
    // up as no grouping.
    setGroupColumn(-1);
    const bool restored = m_view->horizontalHeader()->restoreState(header);
    m_filterRow->placeEdits();
    setGroupColumn(group);
    return restored;
}

void EntriesPage::setColumnVisible(int column, bool visible)
{
    if (column < 0 || column >= EntryColumnCount)
        return;
    // Only the shown header is changed; the other one takes over the hidden columns with the
    // header state when setGroupColumn changes views.
    shownHeader().setSectionHidden(column, !visible);
    m_filterRow->placeEdits();
    m_footer->update();
}

bool EntriesPage::isColumnVisible(int column) const
{
    return !shownHeader().isSectionHidden(column);
}

void EntriesPage::setGroupColumn(int column)
{
    // Any number outside the columns means no grouping, so callers can pass -1 or a stored value
    // as it is.
    if (column < 0 || column >= EntryColumnCount)
        column = -1;
    const int before = groupColumn();
    if (column == before)
        return;
    // Read while the old view is still the shown one, since focusedEntry asks the view that
    // groupColumn() points to.
    const TApunte *focused = focusedEntry();
    if (before < 0) {
        // The tree takes over the table's columns: order, widths, hidden.
        m_groupView->header()->restoreState(m_view->horizontalHeader()->saveState());
        widenFirstColumn(*m_groupView->header(), 2 * m_groupView->indentation());
        m_collapsedGroups.clear();
    } else if (column < 0) {
        widenFirstColumn(*m_groupView->header(), -2 * m_groupView->indentation());
        m_view->horizontalHeader()->restoreState(m_groupView->header()->saveState());
    } else {
        // From one grouping to another the tree keeps its columns, but the remembered texts belong
        // to the old column's groups and are dropped.
        m_collapsedGroups.clear();
    }
    // Set before the model changes, because the reset it makes runs groupsRebuilt, which looks
    // here for the entry to focus.
    m_groupFocus = focused;
    m_groupModel.setGroupColumn(column);
    QWidget *shown = column >= 0 ? static_cast<QWidget *>(m_groupView) : m_view;
    QWidget *hidden = column >= 0 ? static_cast<QWidget *>(m_view) : m_groupView;
    hidden->hide();
    shown->show();
    // shownView() and shownHeader() answer by the group column, so the strips can be attached only
    // after the model has its new one.
    m_filterRow->follow(shownView(), shownHeader());
    m_footer->follow(shownView(), shownHeader());
    // Turned on here and not in the constructor: it sorts at once by the header's indicator, which
    // by now has come over from the table with the rest of its state.
    if (column >= 0)
        m_groupView->setSortingEnabled(true);
    if (focused)
        focusEntry(*focused);
}

void EntriesPage::groupsRebuilt()
{
    // Silences the tree's own expanded and collapsed signals, so that opening and closing groups
    // here does not alter m_collapsedGroups. The selection model is another object and still
    // reports the new focus.
    const QSignalBlocker blocker(m_groupView);
    for (int group = 0; group < m_groupModel.groupCount(); ++group) {
        const QModelIndex index = m_groupModel.groupIndex(group);
        // Spans and open groups are lost in a reset, so both are set again for every group. A
        // group whose text is not in the collapsed set, such as a new one, starts open.
        m_groupView->setFirstColumnSpanned(group, QModelIndex(), true);
        m_groupView->setExpanded(index, !m_collapsedGroups.contains(m_groupModel.groupText(group)));
    }
    if (m_groupFocus) {
        // Forgotten first and put back only if the entry is still in the list and passes the
        // filter, so that no pointer to a removed entry stays behind.
        const TApunte *focus = m_groupFocus;
        m_groupFocus = nullptr;
        // Compared by address: the entry may be gone after a reload.
        const int sourceRow = m_model.entries().indexOf(focus);
        if (sourceRow >= 0) {
            const QModelIndex row = m_filter.mapFromSource(m_model.index(sourceRow, 0));
            if (row.isValid()) {
                m_groupView->setCurrentIndex(m_groupModel.indexOfFilterRow(row.row()));
                m_groupFocus = focus;
            }
        }
    }
}

void EntriesPage::showColumnMenu(const QPoint &pos)
{
    QHeaderView &header = shownHeader();
    // -1 when the click falls beyond the last column, which leaves the grouping action disabled.
    const int clicked = header.logicalIndexAt(pos);
    QMenu menu(this);
    for (int column = 0; column < EntryColumnCount; ++column) {
        QAction *action = menu.addAction(EntryColumnCaption(column));
        action->setCheckable(true);
        // Set before toggled is connected, or building the menu would itself change the columns.
        action->setChecked(isColumnVisible(column));
        connect(action, &QAction::toggled, this, [this, column](bool on) {
            setColumnVisible(column, on);
        });
    }
    menu.addSeparator();
    QAction *group = menu.addAction(QStringLiteral("Agrupar por esta columna"));
    group->setEnabled(clicked >= 0 && clicked != groupColumn());
    connect(group, &QAction::triggered, this, [this, clicked] { setGroupColumn(clicked); });
    QAction *ungroup = menu.addAction(QStringLiteral("Sin agrupación"));
    ungroup->setEnabled(groupColumn() >= 0);
    connect(ungroup, &QAction::triggered, this, [this] { setGroupColumn(-1); });
    menu.exec(header.mapToGlobal(pos));
}

void EntriesPage::showContextMenu(const QPoint &pos)
{
    // Goes out before the actions are read, so that receivers can still show or hide them for this
    // menu.
    emit contextMenuAboutToShow();
    QMenu menu(this);
    // A separator only between two groups that show something.
    bool separate = false;
    // A null action marks a separator, held back until a visible action follows. The actions A,
    // null, hidden B, null, C give A, one separator and C, with no separator at the start or end.
    for (QAction *action : std::as_const(m_contextActions)) {
        if (!action) {
            separate = !menu.isEmpty();
        } else if (action->isVisible()) {
            if (separate)
                menu.addSeparator();
            separate = false;
            menu.addAction(action);
        }
    }
    if (!menu.isEmpty())
        menu.exec(shownView().viewport()->mapToGlobal(pos));
}

const TApunte *EntriesPage::focusedEntry() const
{
    if (groupColumn() >= 0)
        return m_groupModel.entryAt(m_groupView->currentIndex());
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? m_filter.entryAt(current.row()) : nullptr;
}

// Returns false, with the focus left where it was, when the entry is not in the list or the filter
// hides it. The entry is looked up by address, so a copy of one is not found.
bool EntriesPage::focusEntry(const TApunte &entry)
{
    const int sourceRow = m_model.entries().indexOf(&entry);
    if (sourceRow < 0)
        return false;
    const QModelIndex index = m_filter.mapFromSource(m_model.index(sourceRow, 0));
    if (!index.isValid())
        return false;
    focusFilterRow(index.row());
    return true;
}

void EntriesPage::focusFilterRow(int filterRow)
{
    if (groupColumn() >= 0) {
        const QModelIndex index = m_groupModel.indexOfFilterRow(filterRow);
        // The group is opened first, since a row inside a closed group has no place on screen to
        // scroll to. The expanded signal also takes the group out of the collapsed set.
        m_groupView->expand(index.parent());
        m_groupView->setCurrentIndex(index);
        m_groupView->scrollTo(index);
        return;
    }
    const QModelIndex index = m_filter.index(filterRow, 0);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

int EntriesPage::shownRowCount() const
{
    if (groupColumn() >= 0)
        return int(m_groupModel.shownOrder().size());
    return m_filter.rowCount();
}

// The position must lie between 0 and shownRowCount() - 1; it is not checked here. If the first
// group holds filter rows 4 and 7, position 1 gives 7 when grouped and 1 in the flat table.
int EntriesPage::filterRowShownAt(int position) const
{
    if (groupColumn() >= 0)
        return m_groupModel.shownOrder()[size_t(position)];
    return position;
}

bool EntriesPage::find(const QString &text)
{
    // The search position is left as it is, so a new text is looked for from the row after the
    // last hit and not from the top.
    m_searchText = text;
    return findNext();
}

bool EntriesPage::findNext()
{
    const EntryQuickSearch search(qstringToAnsi(m_searchText));
    // An empty search ends quietly: no message, and the position stays.
    if (search.empty())
        return false;
    // Positions count the rows as shown: group by group when grouped.
    const int rows = shownRowCount();
    // The filter may have left fewer rows since the last search, so a position past the end goes
    // back to the top.
    if (m_searchPosition >= rows)
        m_searchPosition = 0;
    // One pass to the last row; a further search starts again at the top.
    for (int row = std::max(m_searchPosition, 0); row < rows; ++row) {
        const int filterRow = filterRowShownAt(row);
        const TApunte *entry = m_filter.entryAt(filterRow);
        if (entry && search.matches(*entry)) {
            focusFilterRow(filterRow);
            setFindNextEnabled(true);
            // The next search starts one row below the hit: of 50 rows, a hit on 20 gives 21, and
            // a hit on the last, 49, gives 0.
            m_searchPosition = row + 1 < rows ? row + 1 : 0;
            return true;
        }
    }
    m_searchPosition = 0;
    setFindNextEnabled(false);
    // Without a message port the caller learns of the failure from the result alone.
    if (m_messages)
        m_messages->Warn(QStringLiteral("No se ha encontrado"), m_searchText);
    return false;
}

void EntriesPage::setFindNextEnabled(bool enabled)
{
    // The signal goes out only on a real change, so repeated hits do not notify again.
    if (m_findNextEnabled == enabled)
        return;
    m_findNextEnabled = enabled;
    emit findNextEnabledChanged(enabled);
}

void EntriesPage::refreshValues()
{
    m_model.valuesChanged();
    // The footer does not listen to dataChanged, which is all valuesChanged emits, so its sums are
    // taken again here.
    updateFooter();
}

} // namespace balanzo
