/*
 * Collects the fields of a note and writes them to the document only when confirm finds the
 * description free. Typing in the description clears m_refused and runs updateOk, which alone
 * switches the button. Leaving the payee field runs completePayee, which can add to the document's
 * payees at once: such a payee stays even if the form is then cancelled, and payeeAdded lets the
 * caller know.
 */
#include "app/ui/notes/NoteForm.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/widgets/DateEdit.h"
#include "app/ui/widgets/FieldKeyFilter.h"
#include "engine/NoteRules.h"
#include "ports/UserMessages.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace balanzo {

TFormNote::TFormNote(TDataObject &document,
                     UserMessages &messages,
                     const ProgramOptions &options,
                     TNota *note,
                     QWidget *parent)
    : QDialog(parent)
    , m_document(document)
    , m_messages(messages)
    , m_options(options)
    , m_note(note)
    , m_description(new QLineEdit(this))
    , m_reminder(new DateEdit(this))
    , m_payee(new QComboBox(this))
    , m_ok(new QPushButton(QStringLiteral("&Aceptar"), this))
{
    setWindowTitle(note ? QStringLiteral("Modificar nota") : QStringLiteral("Añadir una nota"));
    ApplyDialogFont(this, false);

    m_description->setMaxLength(255);
    m_description->setMinimumWidth(320);
    FieldKeyFilter::install(m_description, CapitaliseFirstKey);
    m_payee->setEditable(true);
    // Enter must not put the typed text into the list by itself; completePayee decides that.
    m_payee->setInsertPolicy(QComboBox::NoInsert);
    for (const TTercero &payee : m_document.Terceros)
        m_payee->addItem(ansiToQString(payee.NAMETIERS));
    m_payee->model()->sort(0);
    // Filling the list makes its first payee current. Without this a new note would start with
    // that payee.
    m_payee->setCurrentIndex(-1);
    FieldKeyFilter::install(m_payee, CapitaliseFirstKey);
    // The focus can be reported by the combo or by its inner line edit, so both are watched.
    m_payee->installEventFilter(this);
    m_payee->lineEdit()->installEventFilter(this);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    auto *descriptionLabel = new QLabel(QStringLiteral("&Descripción de la nota :"), this);
    descriptionLabel->setBuddy(m_description);
    form->addRow(descriptionLabel, m_description);
    auto *reminderLabel = new QLabel(QStringLiteral("&Fecha de aviso"), this);
    reminderLabel->setBuddy(m_reminder->lineEdit());
    auto *reminderRow = new QHBoxLayout;
    reminderRow->addWidget(m_reminder);
    reminderRow->addStretch();
    form->addRow(reminderLabel, reminderRow);
    auto *payeeLabel = new QLabel(QStringLiteral("&Tercero asociado"), this);
    payeeLabel->setBuddy(m_payee);
    form->addRow(payeeLabel, m_payee);

    auto *cancel = new QPushButton(QStringLiteral("C&ancelar"), this);
    m_ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Filled before textChanged is connected, so updateOk is called once by hand at the end.
    if (note) {
        m_description->setText(ansiToQString(note->NAME));
        m_reminder->setDate(note->DATE);
        m_payee->setEditText(ansiToQString(note->TERCERO));
    }
    connect(m_description, &QLineEdit::textChanged, this, [this] {
        m_refused = false;
        updateOk();
    });
    connect(m_ok, &QPushButton::clicked, this, &TFormNote::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    updateOk();
}

void TFormNote::updateOk()
{
    m_ok->setEnabled(!m_refused && !m_description->text().trimmed().isEmpty());
}

bool TFormNote::eventFilter(QObject *watched, QEvent *event)
{
    // Focus passing between the combo and its line edit is not leaving the field, hence the check
    // that neither has it now.
    if (event->type() == QEvent::FocusOut && (watched == m_payee || watched == m_payee->lineEdit())
        && !m_payee->hasFocus() && !m_payee->lineEdit()->hasFocus())
        completePayee();
    return QDialog::eventFilter(watched, event);
}

void TFormNote::completePayee()
{
    const QString text = m_payee->currentText().trimmed();
    // MatchFixedString ignores case: with "Luz" in the list, typing "luz" adds nothing.
    if (!m_options.completeLists || text.isEmpty()
        || m_payee->findText(text, Qt::MatchFixedString) >= 0)
        return;
    m_payee->addItem(text);
    // The count before and after tells whether the document really took a new payee; only then is
    // the signal sent.
    const int before = m_document.Terceros.count();
    m_document.AddPayeeIfMissing(qstringToAnsi(text));
    if (m_document.Terceros.count() != before)
        emit payeeAdded();
}

void TFormNote::confirm()
{
    if (!m_ok->isEnabled())
        return;
    // Enter takes "Aceptar" without leaving the payee field first.
    completePayee();
    const AnsiString description = qstringToAnsi(m_description->text());
    // m_note goes along so that a note being changed can be told from the others. It is null for a
    // new one.
    if (NoteDescriptionTaken(m_document.Notas, description, m_note)) {
        m_messages.Warn(QStringLiteral("Ya existe una nota con la misma descripción:"),
                        m_description->text().trimmed());
        // Set after the warning, it keeps the button off until textChanged clears it.
        m_refused = true;
        updateOk();
        return;
    }
    // Keeps the address of the note that SaveNote returns, which the caller reads through
    // savedNote() after the dialog closes.
    m_saved = &SaveNote(m_document,
                        m_note,
                        {description, m_reminder->date(), qstringToAnsi(m_payee->currentText())});
    accept();
}

} // namespace balanzo
