// "Saldo multi cuentas" (TFormSolde): every account of the work folder with
// its balance, by group, with the subtotals and grand totals per currency of
// analysis/AccountBalances. Read-only: no file is written.
#pragma once

#include "analysis/AccountBalances.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace balanzo {

struct WindowContext;

class TFormSolde final : public QDialog
{
    Q_OBJECT

public:
    // open: the account open in the main window, listed with its current
    // balance; none when no account is open.
    TFormSolde(const WindowContext &context,
               std::optional<OpenAccountBalance> open,
               QWidget *parent = nullptr);

    // Reads the work folder and lists it again, under the busy cursor and
    // keeping the program alive between files; then the files that could
    // not be read are named under the list and the event sound plays.
    // Showing the window does this once it is drawn.
    void fill();
    bool isFilled() const { return m_filled; }

    QTreeWidget *list() const { return m_list; }
    // The files left out, under the list; hidden when there are none.
    QLabel *damagedLabel() const { return m_damaged; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *helpButton() const { return m_help; }
    // "&Imprimir": the list as the balances' listing, through the window's
    // printer; shown only when the context can print.
    QPushButton *printButton() const { return m_print; }

    // The kind of each row (BalanceRowKind as int), under this role of its
    // first column, for whatever draws the list again (printing).
    static constexpr int kRowKindRole = Qt::UserRole + 1;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showRows(const std::vector<BalanceRow> &rows);
    void showDamaged(const QStringList &names, const QStringList &reasons);

    const WindowContext &m_context;
    std::optional<OpenAccountBalance> m_open;
    QTreeWidget *m_list;
    QLabel *m_damaged;
    QPushButton *m_ok;
    QPushButton *m_help;
    QPushButton *m_print;
    std::vector<BalanceRow> m_rows; // what the list shows
    bool m_filling = false;
    bool m_filled = false;
};

// "Saldo multi-cuentas": the window, modal over parent, until it is closed.
void ShowAccountBalances(const WindowContext &context,
                         const std::optional<OpenAccountBalance> &open,
                         QWidget *parent);

} // namespace balanzo
