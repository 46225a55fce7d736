// "Crear nueva cuenta": the wizard that makes a new account in the work
// folder. Its four pages ask for the account (name, creation date, opening
// balance, currency, overdraft, maximum), the owner, the bank and the group.
// Finishing writes the group list to "Grupos.txt", checks the values and
// writes the account's file; the caller then opens createdPath().
#pragma once

#include "app/ui/widgets/GroupField.h"
#include "app/ui/wizard/AeroWizard.h"
#include "model/Groups.h"
#include "session/NewAccount.h"

class QAction;
class QComboBox;
class QLineEdit;

namespace balanzo {

class AmountEdit;
class DateEdit;
class UserMessages;

class TCuentaNewFrm final : public TfrmAeroWizard
{
    Q_OBJECT

public:
    TCuentaNewFrm(const QString &workFolder,
                  UserMessages &messages,
                  QWidget *parent = nullptr,
                  Look look = Look::Aero);

    // The file written when the wizard closed with OK; empty otherwise.
    const QString &createdPath() const { return m_createdPath; }

    // What the fields hold now.
    NewAccount values() const;
    // The groups of the list, in its order.
    GroupList groups() const { return m_group->groups(); }

    QLineEdit *nameEdit() const { return m_name; }
    DateEdit *creationDateEdit() const { return m_creationDate; }
    AmountEdit *openingBalanceEdit() const { return m_openingBalance; }
    QComboBox *currencyCombo() const { return m_currency; }
    AmountEdit *overdraftEdit() const { return m_overdraft; }
    AmountEdit *maximumEdit() const { return m_maximum; }
    QLineEdit *givenNameEdit() const { return m_givenName; }
    QLineEdit *familyNameEdit() const { return m_familyName; }
    QLineEdit *address1Edit() const { return m_address1; }
    QLineEdit *address2Edit() const { return m_address2; }
    QLineEdit *postcodeEdit() const { return m_postcode; }
    QLineEdit *cityEdit() const { return m_city; }
    QLineEdit *bankNameEdit() const { return m_bankName; }
    QLineEdit *bankCodeEdit() const { return m_bankCode; }
    QLineEdit *branchCodeEdit() const { return m_branchCode; }
    QLineEdit *checkDigitsEdit() const { return m_checkDigits; }
    QLineEdit *accountNumberEdit() const { return m_accountNumber; }
    QComboBox *groupCombo() const { return m_group; }
    // "Eliminar este grupo" of the group field's context menu.
    QAction *deleteGroupAction() const { return m_group->deleteAction(); }

protected:
    bool CanLeavePage(int page) override;
    bool FinishWizard() override;

private:
    void buildAccountPage();
    void buildOwnerPage();
    void buildBankPage();
    void buildGroupPage();

    // The group field's text joins the list when it is new.

    QString m_workFolder;
    UserMessages &m_messages;
    QString m_createdPath;

    QLineEdit *m_name = nullptr;
    DateEdit *m_creationDate = nullptr;
    AmountEdit *m_openingBalance = nullptr;
    QComboBox *m_currency = nullptr;
    AmountEdit *m_overdraft = nullptr;
    AmountEdit *m_maximum = nullptr;
    QLineEdit *m_givenName = nullptr;
    QLineEdit *m_familyName = nullptr;
    QLineEdit *m_address1 = nullptr;
    QLineEdit *m_address2 = nullptr;
    QLineEdit *m_postcode = nullptr;
    QLineEdit *m_city = nullptr;
    QLineEdit *m_bankName = nullptr;
    QLineEdit *m_bankCode = nullptr;
    QLineEdit *m_branchCode = nullptr;
    QLineEdit *m_checkDigits = nullptr;
    QLineEdit *m_accountNumber = nullptr;
    GroupField *m_group = nullptr;
};

} // namespace balanzo
