// The operation-type form: adds a type or modifies one. Its rules are those
// of engine/TypeRules.
#pragma once

#include "engine/TypeRules.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace balanzo {

class UserMessages;

class TFormType final : public QDialog
{
    Q_OBJECT

public:
    // `type` is the type modified; nullptr to add one.
    TFormType(TDataObject &document,
              TTipo *type,
              UserMessages &messages,
              QWidget *parent = nullptr);

    // "&Nuevo" of the types page, and the entry form's "Añadir un tipo
    // nuevo" (which passes the kind of its entry, 0 expense or 1 income):
    // the type appended, or nullptr when the form was cancelled.
    static TTipo *
    AddType(TDataObject &document, UserMessages &messages, QWidget *parent, int kind = 0);
    // "&Modificar": true when the type was saved.
    static bool
    ModifyType(TDataObject &document, TTipo &type, UserMessages &messages, QWidget *parent);

    void setValues(const TypeFormValues &values);
    TypeFormValues values() const;
    // The type written on "&Aceptar" (the new one in add mode), else nullptr.
    TTipo *savedType() const { return m_saved; }

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *commentEdit() const { return m_comment; }
    QRadioButton *expenseRadio() const { return m_expense; }
    QRadioButton *incomeRadio() const { return m_income; }
    QComboBox *valueModeCombo() const { return m_valueMode; }
    QSpinBox *dayEdit() const { return m_day; }
    QSpinBox *closingDayEdit() const { return m_closingDay; }
    QPushButton *acceptButton() const { return m_ok; }

    void accept() override;

private:
    void updateDayFields();
    void updateAcceptButton();

    TDataObject &m_document;
    TTipo *m_type;
    UserMessages &m_messages;
    TTipo *m_saved = nullptr;
    bool m_nameRefused = false;

    QLineEdit *m_name;
    QLineEdit *m_comment;
    QRadioButton *m_expense;
    QRadioButton *m_income;
    QComboBox *m_valueMode;
    QSpinBox *m_day;
    QSpinBox *m_closingDay;
    QPushButton *m_ok;
};

} // namespace balanzo
