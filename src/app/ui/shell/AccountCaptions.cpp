/*
 * Creates the labels that show the open account's state, in a ribbon group and on the status bar,
 * and keeps pointers to those whose text changes later. The methods only set texts that arrive
 * ready made; nothing is calculated here. Balances, status, countervalue and hint have their own
 * setters, so that each can change without the others being known.
 */
#include "app/ui/shell/AccountCaptions.h"

#include "app/ui/ribbon/Ribbon.h"
#include "app/ui/ribbon/RibbonGroup.h"
#include "model/AnsiText.h"
#include "model/Dates.h"
#include "model/Formats.h"
#include "ports/AccountView.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

namespace balanzo {

AccountCaptions::AccountCaptions(RibbonTab &tab,
                                 QMainWindow &window,
                                 const QList<QAction *> &shortcuts)
{
    // Labels fill the group in the order they are added: three before the column break and three
    // after it.
    RibbonGroup *information = tab.addGroup(QString::fromUtf8("Información"));
    m_reconciled = information->addLabel(QString());
    m_modified = information->addLabel(QString());
    m_pointed = information->addLabel(QString());
    information->addColumnBreak();
    m_valueDate = information->addLabel(QString());
    m_today = information->addLabel(QString());
    m_countervalue = information->addLabel(QString());
    m_countervalue->setToolTip(QStringLiteral("Contravalor del apunte seleccionado"));

    // The window, and then the status bar that takes them in, own these labels; this class never
    // deletes them.
    m_entryCount = new QLabel(&window);
    m_balance = new QLabel(&window);
    m_entryCount->setMinimumWidth(120);
    m_hint = new QLabel(&window);
    QStatusBar *status = window.statusBar();
    status->addWidget(m_entryCount);
    status->addWidget(m_balance);
    // The stretch of 1 gives the hint the width the other panels leave over.
    status->addWidget(m_hint, 1);
    // Permanent widgets stand at the right end, where temporary status messages do not cover them.
    status->addPermanentWidget(
        new QLabel(ansiToQString(FormatDateTime(" dddd, d mmmm yyyy", today())), &window));
    auto *toolbar = new QToolBar(QStringLiteral("Accesos directos"), &window);
    toolbar->setIconSize(QSize(16, 16));
    toolbar->addActions(shortcuts);
    status->addPermanentWidget(toolbar);
}

void AccountCaptions::showBalances(const BalanceCaptions &captions)
{
    m_pointed->setText(captions.pointed);
    m_valueDate->setText(captions.valueDate);
    m_today->setText(captions.today);
    m_entryCount->setText(captions.entryCount);
    m_balance->setText(captions.balance);
}

void AccountCaptions::showStatus(const QString &reconciled, const QString &modified)
{
    m_reconciled->setText(reconciled);
    m_modified->setText(modified);
}

// Sets one caption alone, for a caller that has no text for the modified state at hand.
void AccountCaptions::showReconciled(const QString &reconciled)
{
    m_reconciled->setText(reconciled);
}

void AccountCaptions::showCountervalue(const QString &countervalue)
{
    m_countervalue->setText(countervalue);
}

void AccountCaptions::showHint(const QString &hint)
{
    m_hint->setText(hint);
}

// The hint is left as it is, since it follows the pointer and not the account.
void AccountCaptions::clear()
{
    for (QLabel *label : {m_reconciled,
                          m_modified,
                          m_pointed,
                          m_valueDate,
                          m_today,
                          m_countervalue,
                          m_entryCount,
                          m_balance})
        label->clear();
}

} // namespace balanzo
