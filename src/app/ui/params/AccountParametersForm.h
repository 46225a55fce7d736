// "Parámetros de la cuenta [...]" (TFormParam): the open account's header
// in seven tabs ("General", "Personal", "Banco", "Vencimientos",
// "Conversión", "Varios", "Alertas"), with the rules of
// engine/AccountParameters. "&Aceptar" stores the values into the header;
// the main window then marks the account modified, saves it at once when
// its group changed, and refreshes its balances and money columns.
//
// The controls carry their names as object names ("EditNom", "EditPass1",
// "ContraActivo"...), which is how the tests reach them.
#pragma once

#include "app/ui/widgets/GroupField.h"
#include "engine/AccountParameters.h"
#include "model/DataObject.h"
#include "model/Groups.h"

#include <QDialog>

#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QUrl;

namespace balanzo {

class AmountEdit;
class RateProvider;
class TLXHelp;
class UserMessages;

struct ParametersFormContext
{
    // The header edited, and the entries counted in the file data.
    TDataObject &document;
    // The open account's file.
    QString accountPath;
    // Where "Grupos.txt" is.
    QString workFolder;
    UserMessages &messages;
    // The currencies and rates of "Conversión automática".
    RateProvider &rates;
    TLXHelp *help = nullptr;
    // Opens a web address in the browser.
    std::function<bool(const QUrl &)> openInBrowser;
};

class TFormParam final : public QDialog
{
    Q_OBJECT

public:
    // The tabs, in their order.
    enum Tab { General, Personal, Bank, Schedule, Conversion, Various, Alerts };

    explicit TFormParam(const ParametersFormContext &context, QWidget *parent = nullptr);

    // What the controls hold now.
    AccountParameters values() const;
    // What storing the values said; meaningful once the dialog was accepted.
    const StoredParameters &stored() const { return m_stored; }
    // The groups of the list, in its order.
    GroupList groups() const { return m_group->groups(); }

    QTabWidget *tabs() const { return m_tabs; }
    QPushButton *defaultsButton() const { return m_defaults; }
    QPushButton *okButton() const { return m_ok; }
    QLabel *serviceNote() const { return m_serviceNote; }

    // "&Aceptar": the checks, then the values go into the header.
    void accept() override;
    // However the dialog closes, the group list goes back to "Grupos.txt".
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildGeneralPage();
    QWidget *buildPersonalPage();
    QWidget *buildBankPage();
    QWidget *buildSchedulePage();
    QWidget *buildConversionPage();
    QWidget *buildVariousPage();
    QWidget *buildAlertsPage();

    void showValues(const AccountParameters &values);
    void updateConversionControls();
    void autoExchangeToggled(bool checked);
    void fillCurrencyLists();
    void fromCurrencyChosen(const QString &code);
    void toCurrencyChosen(const QString &code);
    void showMoneySymbol();
    void openBankSite();

    ParametersFormContext m_context;
    StoredParameters m_stored;
    bool m_currenciesAsked = false;
    double m_fromRate = 0;

    QTabWidget *m_tabs = nullptr;
    // "General"
    AmountEdit *m_overdraft = nullptr;
    AmountEdit *m_maximum = nullptr;
    QList<QLabel *> m_symbolLabels;
    // "Personal"
    QLineEdit *m_name = nullptr;
    QLineEdit *m_givenName = nullptr;
    QLineEdit *m_address1 = nullptr;
    QLineEdit *m_address2 = nullptr;
    QLineEdit *m_postcode = nullptr;
    QLineEdit *m_city = nullptr;
    // "Banco"
    QLineEdit *m_bank = nullptr;
    QLineEdit *m_bankAddress1 = nullptr;
    QLineEdit *m_bankAddress2 = nullptr;
    QLineEdit *m_bankPostcode = nullptr;
    QLineEdit *m_bankCity = nullptr;
    QLineEdit *m_bankPhone = nullptr;
    QLineEdit *m_bankFax = nullptr;
    QLineEdit *m_bankSite = nullptr;
    QLineEdit *m_bankCode = nullptr;
    QLineEdit *m_branchCode = nullptr;
    QLineEdit *m_checkDigits = nullptr;
    QLineEdit *m_accountNumber = nullptr;
    QLineEdit *m_iban = nullptr;
    QLineEdit *m_bic = nullptr;
    // "Vencimientos"
    QSpinBox *m_scheduleDays = nullptr;
    QCheckBox *m_insertAutomatically = nullptr;
    QCheckBox *m_insertAtMonthStart = nullptr;
    // "Conversión"
    QCheckBox *m_countervalue = nullptr;
    QButtonGroup *m_operation = nullptr;
    QRadioButton *m_divide = nullptr;
    QRadioButton *m_multiply = nullptr;
    QLineEdit *m_rate = nullptr;
    QComboBox *m_countervalueSymbol = nullptr;
    QCheckBox *m_autoExchange = nullptr;
    QComboBox *m_exchangeFrom = nullptr;
    QComboBox *m_exchangeTo = nullptr;
    QLabel *m_serviceNote = nullptr;
    QList<QWidget *> m_operationWidgets;
    QList<QWidget *> m_symbolWidgets;
    QList<QWidget *> m_exchangeWidgets;
    // "Varios"
    QComboBox *m_moneySymbol = nullptr;
    GroupField *m_group = nullptr;
    QCheckBox *m_shareBalance = nullptr;
    QCheckBox *m_crypt = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_confirmation = nullptr;
    // "Alertas"
    QCheckBox *m_alertOverdraft = nullptr;
    QCheckBox *m_alertMaximum = nullptr;
    QCheckBox *m_alertSchedule = nullptr;
    QCheckBox *m_alertBudget = nullptr;
    QRadioButton *m_budgetByCategory = nullptr;
    QRadioButton *m_budgetByTotal = nullptr;

    QPushButton *m_defaults = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace balanzo
