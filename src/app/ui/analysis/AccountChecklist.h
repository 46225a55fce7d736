// "Seleccionar varias cuentas": the accounts of the work folder with a tick
// each, in a pop-up under a ribbon button. Every page that pools accounts
// has one; all of them show the same pool.
#pragma once

#include <QToolButton>

class QListWidget;
class QListWidgetItem;

namespace balanzo {

class AccountPoolKeeper;

class AccountChecklist final : public QToolButton
{
    Q_OBJECT

public:
    explicit AccountChecklist(AccountPoolKeeper &keeper, QWidget *parent = nullptr);

    // The list as the pop-up shows it: read again from the folder and the
    // pool each time it opens.
    QListWidget *list() const { return m_list; }
    void fill();

private:
    void toggle(QListWidgetItem *item);
    void showTicks();

    AccountPoolKeeper &m_keeper;
    QListWidget *m_list;
};

} // namespace balanzo
