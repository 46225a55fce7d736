/*
 * Puts a list of checkable accounts into the menu of a tool button. fill rebuilds the rows
 * whenever the menu is about to open, toggle asks the keeper to change one account, and showTicks
 * redraws the ticks from the keeper's answers. The keeper holds the state, so several of these
 * buttons on one keeper stay in step through its poolChanged signal.
 */
#include "app/ui/analysis/AccountChecklist.h"

#include "app/ui/analysis/AccountPoolKeeper.h"
#include "app/ui/ribbon/ProgramIcons.h"

#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>

#include <QWidgetAction>
#include <algorithm>

namespace balanzo {

AccountChecklist::AccountChecklist(AccountPoolKeeper &keeper, QWidget *parent)
    : QToolButton(parent)
    , m_keeper(keeper)
{
    setObjectName(QStringLiteral("AccountChecklist"));
    setText(QStringLiteral("Seleccionar varias cuentas"));
    setIcon(ProgramIcon("view-financial-account-16.svg"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
    setStatusTip(QStringLiteral("Sumar los apuntes de otras cuentas a los de la cuenta abierta"));

    auto *menu = new QMenu(this);
    m_list = new QListWidget(menu);
    m_list->setObjectName(QStringLiteral("AccountChecklistList"));
    m_list->setMinimumWidth(240);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // A QMenu takes actions, not widgets; the QWidgetAction is what lets it hold a real list.
    auto *holder = new QWidgetAction(menu);
    holder->setDefaultWidget(m_list);
    menu->addAction(holder);
    setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, &AccountChecklist::fill);
    // The list draws the ticks and the pool decides them: a click anywhere
    // on a row, or Enter on it, asks for the other state.
    connect(m_list, &QListWidget::itemClicked, this, &AccountChecklist::toggle);
    connect(m_list, &QListWidget::itemActivated, this, &AccountChecklist::toggle);
    connect(&m_keeper, &AccountPoolKeeper::poolChanged, this, &AccountChecklist::showTicks);
}

void AccountChecklist::fill()
{
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    const QStringList names = m_keeper.otherAccounts();
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(name, m_list);
        // Without ItemIsUserCheckable a click does not flip the box by itself; the tick changes
        // only when the keeper's state is read back.
        item->setFlags(Qt::ItemIsEnabled);
        item->setCheckState(m_keeper.pooled(name) ? Qt::Checked : Qt::Unchecked);
    }
    if (names.isEmpty()) {
        auto *item
            = new QListWidgetItem(QStringLiteral("No hay otras cuentas en la carpeta"), m_list);
        // Having no flags, this row counts as disabled, which is how toggle and showTicks know to
        // leave it alone.
        item->setFlags(Qt::NoItemFlags);
    }
    // The height follows the number of rows between 1 and 12: 5 accounts give 5 rows, while 30
    // give 12 and the rest is reached by scrolling.
    const int rows = std::clamp(int(m_list->count()), 1, 12);
    m_list->setFixedHeight(rows * m_list->sizeHintForRow(0) + 2 * m_list->frameWidth() + 4);
}

void AccountChecklist::toggle(QListWidgetItem *item)
{
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    m_keeper.setPooled(item->text(), !m_keeper.pooled(item->text()));
    // A refused tick emits no poolChanged, so the ticks are read back here whatever the answer
    // was.
    showTicks();
}

void AccountChecklist::showTicks()
{
    const QSignalBlocker blocker(m_list);
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        if (item->flags() & Qt::ItemIsEnabled)
            item->setCheckState(m_keeper.pooled(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace balanzo
