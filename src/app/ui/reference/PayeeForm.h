// The payee form: adds a payee, modifies one, or memorises an entry's
// operation for its payee (the entry form's "Guardar"). Its rules are those of
// engine/PayeeRules; the form shows the values and passes the answers on.
#pragma once

#include "engine/PayeeRules.h"
#include "model/CategoryTree.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace balanzo {

class AmountEdit;
class CategoryFieldPair;
class UserMessages;

class TTerceroForm final : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Add, Modify, Memorise };
    enum Page { PersonalPage = 0, OperationPage = 1 };

    // `payee` is the payee modified or memorised for; nullptr to add one.
    // The fields start with the payee's values.
    TTerceroForm(Mode mode,
                 TDataObject &document,
                 TTercero *payee,
                 TCategoryTree &categories,
                 UserMessages &messages,
                 QWidget *parent = nullptr,
                 bool completeLists = true);

    // "Nuevo" of the payees page: the payee appended, or nullptr when the
    // form was cancelled.
    static TTercero *AddPayee(TDataObject &document,
                              TCategoryTree &categories,
                              UserMessages &messages,
                              QWidget *parent,
                              bool completeLists = true);
    // "Modificar": true when the payee was saved.
    static bool ModifyPayee(TDataObject &document,
                            TTercero &payee,
                            TCategoryTree &categories,
                            UserMessages &messages,
                            QWidget *parent,
                            bool completeLists = true);
    // The entry form's "Guardar": the form for the payee named in the
    // operation (ignoring case) with the operation in place of the memorised
    // one. Nothing is shown when no payee has that name. True when saved.
    static bool MemoriseOperation(TDataObject &document,
                                  const PayeeOperation &operation,
                                  TCategoryTree &categories,
                                  UserMessages &messages,
                                  QWidget *parent,
                                  bool completeLists = true);
    static bool MemoriseOperation(TDataObject &document,
                                  const TApunte &entry,
                                  TCategoryTree &categories,
                                  UserMessages &messages,
                                  QWidget *parent,
                                  bool completeLists = true);

    Mode mode() const { return m_mode; }
    void setValues(const PayeeFormValues &values);
    PayeeFormValues values() const;
    // The payee written on "&Aceptar" (the new one in add mode), else nullptr.
    TTercero *savedPayee() const { return m_saved; }

    QTabWidget *pages() const { return m_pages; }
    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *addressEdit() const { return m_address; }
    QLineEdit *townEdit() const { return m_town; }
    QLineEdit *phoneEdit() const { return m_phone; }
    QLineEdit *commentEdit() const { return m_comment; }
    QLineEdit *bankEdit() const { return m_bank; }
    QLineEdit *bankCodeEdit() const { return m_bankCode; }
    QLineEdit *branchEdit() const { return m_branch; }
    QLineEdit *checkDigitsEdit() const { return m_checkDigits; }
    QLineEdit *accountNumberEdit() const { return m_accountNumber; }
    QCheckBox *memoriseCheck() const { return m_memorise; }
    QComboBox *categoryCombo() const { return m_category; }
    QComboBox *subcategoryCombo() const { return m_subcategory; }
    QLineEdit *noteEdit() const { return m_note; }
    AmountEdit *amountEdit() const { return m_amount; }
    QPushButton *acceptButton() const { return m_ok; }

    ~TTerceroForm() override;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    // The category fields' rules as they are entered and left.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPersonalPage();
    QWidget *buildOperationPage();
    void memoriseToggled(bool checked);
    void pageChanged(int page);
    void updateAcceptButton();

    Mode m_mode;
    TDataObject &m_document;
    TTercero *m_payee;
    TCategoryTree &m_categories;
    std::unique_ptr<CategoryFieldPair> m_categoryFields;
    UserMessages &m_messages;
    TTercero *m_saved = nullptr;
    // Set when "&Aceptar" found the name taken; cleared when the name changes.
    bool m_nameRefused = false;
    int m_shownPage = PersonalPage;

    QTabWidget *m_pages;
    QLineEdit *m_name;
    QLineEdit *m_address;
    QLineEdit *m_town;
    QLineEdit *m_phone;
    QLineEdit *m_comment;
    QLineEdit *m_bank;
    QLineEdit *m_bankCode;
    QLineEdit *m_branch;
    QLineEdit *m_checkDigits;
    QLineEdit *m_accountNumber;
    QCheckBox *m_memorise;
    QComboBox *m_category;
    QComboBox *m_subcategory;
    QLineEdit *m_note;
    AmountEdit *m_amount;
    QPushButton *m_ok;
};

} // namespace balanzo
