// The note form: a note's description, reminder date and payee, to add a
// note or change one.
#pragma once

#include "config/ProgramOptions.h"
#include "model/DataObject.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace balanzo {

class DateEdit;
class UserMessages;

class TFormNote final : public QDialog
{
    Q_OBJECT

public:
    // Adds a note when `note` is null, else changes that note.
    TFormNote(TDataObject &document,
              UserMessages &messages,
              const ProgramOptions &options,
              TNota *note,
              QWidget *parent = nullptr);

    // The note stored by "Aceptar"; null until then.
    TNota *savedNote() const { return m_saved; }

    QLineEdit *descriptionField() const { return m_description; }
    DateEdit *reminderField() const { return m_reminder; }
    QComboBox *payeeField() const { return m_payee; }
    QPushButton *okButton() const { return m_ok; }

signals:
    // A payee typed here joined the payee list.
    void payeeAdded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateOk();
    // The completion of the payee list when the payee field is left.
    void completePayee();
    void confirm();

    TDataObject &m_document;
    UserMessages &m_messages;
    const ProgramOptions &m_options;
    TNota *m_note;
    TNota *m_saved = nullptr;
    QLineEdit *m_description;
    DateEdit *m_reminder;
    QComboBox *m_payee;
    QPushButton *m_ok;
    // A warned duplicate keeps "Aceptar" off until the description changes.
    bool m_refused = false;
};

} // namespace balanzo
