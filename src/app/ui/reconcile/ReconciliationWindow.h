// "Conciliar la cuenta": the statement date and final balance beside the
// main window while the user points entries, the difference with the pointed
// balance, and the reconciliation itself or its adjustment entry
// (engine/Reconciliation). One window for the whole run, hidden when closed.
// Its two fields edit the statement the account session keeps, which every
// balance refresh reads even while the window is hidden.
//
// The window changes the entries but never refreshes the balances itself:
// it asks the main window to (balancesChanged), and the main window hands
// each refresh's difference back (showDifference).
#pragma once

#include "engine/Reconciliation.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace balanzo {

class AmountEdit;
class DateEdit;
class TLXHelp;
class UserMessages;

class TFormRapp final : public QDialog
{
    Q_OBJECT

public:
    TFormRapp(TDataObject &document,
              StatementInputs &statement,
              UserMessages &messages,
              QWidget *parent = nullptr,
              TLXHelp *help = nullptr);

    // "Conciliar": shows the window without blocking the main window, with
    // "Seguir punteando la cuenta" chosen and at its compact height; the
    // balance refresh it asks for brings the difference.
    void showWindow();
    // Shown, for the commands that close it first.
    bool isOpen() const { return isVisible(); }

    // "Fecha del extracto" and "Saldo del extracto" as the statement keeps
    // them: the balance as typed, a number written "%.2f" (no thousands
    // separators, which the balance refresh would not read).
    const StatementInputs &statement() const { return m_statement; }
    QString statementText() const;
    // Today and "0": when an account is opened or closed.
    void resetStatement();
    // A balance refresh's BalanceCaptions::statementDifference, red unless
    // it reads as zero.
    void showDifference(const QString &difference, bool isZero);

    // The full height shows the choice between pointing on and adjusting.
    bool isExpanded() const;

    // "&Conciliar" and "&Siguiente".
    void reconcile();
    void next();

    DateEdit *dateEdit() const { return m_date; }
    AmountEdit *balanceEdit() const { return m_balance; }
    QLabel *differenceLabel() const { return m_difference; }
    QGroupBox *choiceGroup() const { return m_choice; }
    QRadioButton *keepPointingButton() const { return m_keepPointing; }
    QRadioButton *adjustButton() const { return m_adjust; }
    QPushButton *reconcileButton() const { return m_reconcile; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *nextButton() const { return m_next; }

signals:
    // The entries or the statement balance changed: RefreshBalances, with
    // the entries sorted first when asked.
    void balancesChanged(bool sortFirst);
    // The adjustment entry was added: the grid focuses it and shows its
    // countervalue.
    void entryAdded(TApunte *entry);
    // "Conciliada el <date>" for the account bar.
    void reconciledCaptionChanged(const QString &caption);

private:
    void setExpanded(bool expanded);
    // The fields into the statement, after every change of either.
    void storeStatement();
    void carryOut(const ReconcileResult &result);

    TDataObject &m_document;
    StatementInputs &m_statement;
    UserMessages &m_messages;
    DateEdit *m_date;
    AmountEdit *m_balance;
    QLabel *m_difference;
    QPushButton *m_reconcile;
    QPushButton *m_close;
    QWidget *m_lower;
    QGroupBox *m_choice;
    QRadioButton *m_keepPointing;
    QRadioButton *m_adjust;
    QPushButton *m_next;
};

} // namespace balanzo
