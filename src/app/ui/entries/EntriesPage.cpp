#include "app/ui/entries/EntriesPage.h"

#include "model/AnsiText.h"
#include "ports/UserMessages.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace balanzo {

EntriesColumnStrip::EntriesColumnStrip(QTableView &view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
{
}

QRect EntriesColumnStrip::sectionRect(int column) const
{
    const QHeaderView *header = m_view.horizontalHeader();
    if (header->isSectionHidden(column))
        return QRect();
    // The strip sits in the same layout column as the view, so the header's
    // offset inside the view is the strip's offset too.
    const int x = header->geometry().x() + header->sectionViewportPosition(column);
    return QRect(x, 0, header->sectionSize(column), height());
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
        connect(edit, &QLineEdit::textChanged, this, [this, column](const QString &text) {
            m_filter.setFilterText(column, text);
        });
        m_edits.push_back(edit);
    }
    setFixedHeight(m_edits.front()->sizeHint().height());
    connect(&m_filter, &EntriesFilter::filterChanged, this, &EntriesFilterRow::showFilterTexts);
    QHeaderView *header = view.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &EntriesFilterRow::placeEdits);
    connect(header, &QHeaderView::sectionMoved, this, &EntriesFilterRow::placeEdits);
    connect(header, &QHeaderView::geometriesChanged, this, &EntriesFilterRow::placeEdits);
    connect(
        view.horizontalScrollBar(), &QScrollBar::valueChanged, this, &EntriesFilterRow::placeEdits);
}

void EntriesFilterRow::placeEdits()
{
    for (int column = 0; column < EntryColumnCount; ++column) {
        const QRect rect = sectionRect(column);
        m_edits[size_t(column)]->setVisible(rect.isValid() && rect.width() > 0);
        if (rect.isValid())
            m_edits[size_t(column)]->setGeometry(rect);
    }
}

void EntriesFilterRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeEdits();
}

void EntriesFilterRow::showFilterTexts()
{
    // A preset replaced the whole filter: the boxes show it without feeding
    // it back.
    for (int column = 0; column < EntryColumnCount; ++column) {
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
    QHeaderView *header = view.horizontalHeader();
    auto repaint = [this] {
        update();
    };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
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
    for (int column : {ApunteGastoCol, ApunteIngresoCol}) {
        const QRect section = sectionRect(column);
        if (section.isValid())
            painter.drawText(
                section.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text(column));
    }
}

EntriesPage::EntriesPage(TDataObject &document, QWidget *parent)
    : QWidget(parent)
    , m_model(document.Apuntes)
    , m_filter(m_model)
{
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("EntriesGrid"));
    m_view->setModel(&m_filter);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSortingEnabled(true);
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

    m_filterRow = new EntriesFilterRow(*m_view, m_filter, this);
    m_footer = new EntriesFooter(*m_view, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_filterRow);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);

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

void EntriesPage::updateFooter()
{
    m_footer->setSums(m_filter.visibleSums());
}

QByteArray EntriesPage::saveLayout() const
{
    return m_view->horizontalHeader()->saveState();
}

bool EntriesPage::restoreLayout(const QByteArray &state)
{
    const bool restored = m_view->horizontalHeader()->restoreState(state);
    m_filterRow->placeEdits();
    return restored;
}

void EntriesPage::setColumnVisible(int column, bool visible)
{
    if (column < 0 || column >= EntryColumnCount)
        return;
    m_view->horizontalHeader()->setSectionHidden(column, !visible);
    m_filterRow->placeEdits();
    m_footer->update();
}

bool EntriesPage::isColumnVisible(int column) const
{
    return !m_view->horizontalHeader()->isSectionHidden(column);
}

void EntriesPage::showColumnMenu(const QPoint &pos)
{
    QMenu menu(this);
    for (int column = 0; column < EntryColumnCount; ++column) {
        QAction *action = menu.addAction(EntryColumnCaption(column));
        action->setCheckable(true);
        action->setChecked(isColumnVisible(column));
        connect(action, &QAction::toggled, this, [this, column](bool on) {
            setColumnVisible(column, on);
        });
    }
    menu.exec(m_view->horizontalHeader()->mapToGlobal(pos));
}

const TApunte *EntriesPage::focusedEntry() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? m_filter.entryAt(current.row()) : nullptr;
}

bool EntriesPage::focusEntry(const TApunte &entry)
{
    const int sourceRow = m_model.entries().indexOf(&entry);
    if (sourceRow < 0)
        return false;
    const QModelIndex index = m_filter.mapFromSource(m_model.index(sourceRow, 0));
    if (!index.isValid())
        return false;
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
    return true;
}

bool EntriesPage::find(const QString &text)
{
    m_searchText = text;
    return findNext();
}

bool EntriesPage::findNext()
{
    const EntrySearch search(qstringToAnsi(m_searchText));
    if (search.empty())
        return false;
    const int rows = m_filter.rowCount();
    if (m_searchPosition >= rows)
        m_searchPosition = 0;
    // One pass to the last row; a further search starts again at the top.
    for (int row = std::max(m_searchPosition, 0); row < rows; ++row) {
        const TApunte *entry = m_filter.entryAt(row);
        if (entry && search.matches(*entry)) {
            const QModelIndex index = m_filter.index(row, 0);
            m_view->setCurrentIndex(index);
            m_view->scrollTo(index);
            setFindNextEnabled(true);
            m_searchPosition = row + 1 < rows ? row + 1 : 0;
            return true;
        }
    }
    m_searchPosition = 0;
    setFindNextEnabled(false);
    if (m_messages)
        m_messages->Warn(QStringLiteral("No se ha encontrado"), m_searchText);
    return false;
}

void EntriesPage::setFindNextEnabled(bool enabled)
{
    if (m_findNextEnabled == enabled)
        return;
    m_findNextEnabled = enabled;
    emit findNextEnabledChanged(enabled);
}

void EntriesPage::refreshValues()
{
    m_model.valuesChanged();
    updateFooter();
}

} // namespace balanzo
