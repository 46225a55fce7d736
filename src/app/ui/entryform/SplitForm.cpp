/*
 * Shows the split lines of an entry in a table and lets the user add, change or remove them. The
 * SplitList holds the data and the table only mirrors it: a command edits the list first and then
 * calls refresh, which rebuilds the rows, both totals and the button states. Row n of the table is
 * line n of the list, so a selected row serves directly as a list index.
 */
#include "app/ui/entryform/SplitForm.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/entryform/SplitLineForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace balanzo {
namespace {

// Makes a right-aligned, read-only field for a total; without a focus policy, neither Tab nor a
// click stops on it.
QLineEdit *totalField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

} // namespace

// `lines` arrives by value and moves into the form's own list, so cancelling leaves the caller's
// lines alone. `tree` is held by reference, and nothing here takes back categories that a
// split-line form added to it.
TFormVentile::TFormVentile(TCategoryTree &tree,
                           Currency amount,
                           std::vector<TDesglose> lines,
                           UserMessages &messages,
                           bool completeLists,
                           QWidget *parent)
    : QDialog(parent)
    , m_tree(tree)
    , m_messages(messages)
    , m_completeLists(completeLists)
    , m_list(amount, std::move(lines))
{
    setWindowTitle(QString::fromUtf8("Desglosar este operación"));
    ApplyDialogFont(this, false);

    m_view = new QTreeWidget(this);
    m_view->setRootIsDecorated(false);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setHeaderLabels({QString::fromUtf8("Categorías"),
                             QString::fromUtf8("Sub categrorías"),
                             QStringLiteral("Importes")});
    m_view->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    m_view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_view->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_view->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // The last section would otherwise stretch by default, overriding the fit-to-contents mode of
    // the amounts column.
    m_view->header()->setStretchLastSection(false);

    m_amountField = totalField(this);
    m_remainingField = totalField(this);
    auto *totals = new QFormLayout;
    totals->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals->addRow(QStringLiteral("A desglosar"), m_amountField);
    totals->addRow(QStringLiteral("Por desglosar"), m_remainingField);

    m_add = new QPushButton(QString::fromUtf8("&Añadir"), this);
    m_change = new QPushButton(QStringLiteral("&Cambiar"), this);
    m_remove = new QPushButton(QStringLiteral("&Suprimir"), this);
    m_ok = new QPushButton(QStringLiteral("&Aceptar"), this);
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(m_add, &QPushButton::clicked, this, &TFormVentile::addLine);
    connect(m_change, &QPushButton::clicked, this, &TFormVentile::changeLine);
    connect(m_remove, &QPushButton::clicked, this, &TFormVentile::removeLine);
    connect(m_ok, &QPushButton::clicked, this, &TFormVentile::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_view, &QTreeWidget::itemDoubleClicked, this, &TFormVentile::changeLine);
    connect(m_view, &QTreeWidget::itemSelectionChanged, this, &TFormVentile::updateButtons);

    auto *commands = new QVBoxLayout;
    commands->addWidget(m_add);
    commands->addWidget(m_change);
    commands->addWidget(m_remove);
    commands->addStretch(1);
    commands->addLayout(totals);

    auto *body = new QHBoxLayout;
    body->addWidget(m_view, 1);
    body->addLayout(commands);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // Has to follow the creation of the table, totals and buttons, since it writes to all of them.
    // With -1 no line is selected, so change and remove start disabled.
    refresh(-1);
    resize(560, 320);
}

// Proposes the whole remaining amount for the new line: with 100 to split and 60 already in lines,
// the form opens at 40.
void TFormVentile::addLine()
{
    if (!m_list.canAdd())
        return;
    const Currency remaining = m_list.remaining();
    TFormVentileAdd form(
        TFormVentileAdd::Mode::Add, m_tree, remaining, m_messages, m_completeLists, this);
    form.setValues({}, {}, remaining);
    if (form.exec() != QDialog::Accepted)
        return;
    refresh(m_list.add(form.category(), form.subcategory(), form.amount()));
}

// Changes the selected line between beginChange and either finishChange or cancelChange; every
// path after beginChange must reach one of the two.
void TFormVentile::changeLine()
{
    const int index = selectedLine();
    if (index < 0)
        return;
    // A copy, taken before beginChange touches the list, so the form can still show the line's
    // original values.
    const TDesglose line = m_list.lines()[size_t(index)];
    // Must come before remaining() is read, so that this line counts as 0. With 100 split as 60
    // and 40, changing the 60 gives 60 left to split, not 0.
    m_list.beginChange(index);
    TFormVentileAdd form(TFormVentileAdd::Mode::Change,
                         m_tree,
                         m_list.remaining(),
                         m_messages,
                         m_completeLists,
                         this);
    form.setValues(line.Category.str(), line.Subcategory.str(), SplitLineAmount(line));
    if (form.exec() != QDialog::Accepted) {
        m_list.cancelChange();
        refresh(index);
        return;
    }
    refresh(m_list.finishChange(form.category(), form.subcategory(), form.amount()));
}

void TFormVentile::removeLine()
{
    const int index = selectedLine();
    // The selection stays at the same position, or moves to the new last row: removing row 2 of
    // three selects row 1, and removing the only row gives -1, no selection.
    if (m_list.remove(index, m_messages))
        refresh(std::min(index, int(m_list.lines().size()) - 1));
}

// The list checks itself first; if it refuses, the dialog stays open with the lines as they are.
void TFormVentile::accept()
{
    if (m_list.accept(m_messages, m_view))
        QDialog::accept();
}

// Returns the row of the selected line, or -1 when none is selected.
int TFormVentile::selectedLine() const
{
    const QList<QTreeWidgetItem *> selected = m_view->selectedItems();
    return selected.isEmpty() ? -1 : m_view->indexOfTopLevelItem(selected.first());
}

void TFormVentile::refresh(int select)
{
    {
        // Clearing and selecting would emit itemSelectionChanged and run updateButtons on a
        // half-filled table. The blocker ends with this block, and the direct updateButtons call
        // below makes up for the silenced signals.
        const QSignalBlocker blocker(m_view);
        m_view->clear();
        for (const TDesglose &line : m_list.lines()) {
            auto *item = new QTreeWidgetItem(m_view);
            item->setText(0, ansiToQString(line.Category.str()));
            item->setText(1, ansiToQString(line.Subcategory.str()));
            item->setText(2, ansiToQString(line.Amount.str()));
            item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        }
        if (select >= 0 && select < m_view->topLevelItemCount()) {
            m_view->setCurrentItem(m_view->topLevelItem(select));
            m_view->topLevelItem(select)->setSelected(true);
        }
    }
    m_amountField->setText(ansiToQString(m_list.amountText()));
    m_remainingField->setText(ansiToQString(m_list.remainingText()));
    updateButtons();
}

void TFormVentile::updateButtons()
{
    const bool selected = selectedLine() >= 0;
    m_add->setEnabled(m_list.canAdd());
    m_change->setEnabled(selected);
    m_remove->setEnabled(selected);
}

} // namespace balanzo
