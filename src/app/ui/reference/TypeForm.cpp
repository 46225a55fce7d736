/*
 * Runs the dialog that adds an operation type or edits an existing one, with a null m_type meaning
 * add. Values travel as one TypeFormValues: setValues fills the fields, values() reads them back,
 * and accept() checks the name before it writes to the document. Until then the form leaves the
 * document's types unchanged, so cancelling needs no undo. Two small updaters keep the day fields
 * in step with the value-date mode and the accept button in step with the name.
 */
#include "app/ui/reference/TypeForm.h"
#include "app/ui/common/DialogButtons.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/widgets/FieldKeyFilter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace balanzo {
namespace {

QSpinBox *dayField(QWidget *parent)
{
    auto *field = new QSpinBox(parent);
    // The spin box forces any value into this range, so a day of 0 passed to setValues shows and
    // reads back as 1.
    field->setRange(1, 31);
    field->setAlignment(Qt::AlignRight);
    return field;
}

} // namespace

TFormType::TFormType(TDataObject &document, TTipo *type, UserMessages &messages, QWidget *parent)
    : QDialog(parent)
    , m_document(document)
    , m_type(type)
    , m_messages(messages)
{
    setWindowTitle(type ? QStringLiteral("Modificar tipo de operación")
                        : QString::fromUtf8("Añadir un tipo de operación"));
    ApplyDialogFont(this, false);

    auto *general = new QGroupBox(QStringLiteral("General"), this);
    m_name = new QLineEdit(general);
    FieldKeyFilter::install(m_name, CapitaliseFirstKey);
    m_comment = new QLineEdit(general);
    FieldKeyFilter::install(m_comment, CapitaliseFirstKey);
    auto *generalForm = new QFormLayout(general);
    generalForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    generalForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    generalForm->addRow(QStringLiteral("&Nombre del tipo"), m_name);
    generalForm->addRow(QStringLiteral("C&omentario"), m_comment);

    auto *kind = new QGroupBox(QString::fromUtf8("Tipo de operación"), this);
    m_expense = new QRadioButton(QStringLiteral("&Gasto"), kind);
    m_income = new QRadioButton(QStringLiteral("&Ingreso"), kind);
    auto *kinds = new QButtonGroup(kind);
    kinds->addButton(m_expense, 0);
    kinds->addButton(m_income, 1);
    auto *kindLayout = new QHBoxLayout(kind);
    kindLayout->addWidget(m_expense);
    kindLayout->addSpacing(24);
    kindLayout->addWidget(m_income);
    kindLayout->addStretch(1);

    auto *credit = new QGroupBox(QString::fromUtf8("Cuenta a crédito"), this);
    m_valueMode = new QComboBox(credit);
    m_valueMode->addItems(ValueDateModes());
    m_day = dayField(credit);
    m_closingDay = dayField(credit);
    auto *valueLabel = new QLabel(QString::fromUtf8("&Día valor"), credit);
    // QFormLayout makes the field the label's buddy by itself, but a grid does not; without this
    // the label's Alt key would lead nowhere.
    valueLabel->setBuddy(m_valueMode);
    auto *closingLabel = new QLabel(QString::fromUtf8("Día de ci&erre de la facturación"), credit);
    closingLabel->setBuddy(m_closingDay);
    auto *creditGrid = new QGridLayout(credit);
    creditGrid->addWidget(valueLabel, 0, 0, Qt::AlignRight);
    creditGrid->addWidget(m_valueMode, 0, 1);
    creditGrid->addWidget(m_day, 0, 2);
    creditGrid->addWidget(closingLabel, 1, 0, Qt::AlignRight);
    creditGrid->addWidget(m_closingDay, 1, 2);
    creditGrid->setColumnStretch(3, 1);

    const DialogButtons buttons = MakeDialogButtons(this);
    // The button must be known before setValues below, because a change of name runs
    // updateAcceptButton.
    m_ok = buttons.ok;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(kind);
    layout->addWidget(credit);
    layout->addStretch(1);
    layout->addLayout(buttons.row);

    connect(m_name, &QLineEdit::textChanged, this, [this] {
        // A refusal applies to the text that was checked; any edit gives the new text another
        // chance.
        m_nameRefused = false;
        updateAcceptButton();
    });
    connect(m_valueMode, &QComboBox::currentIndexChanged, this, &TFormType::updateDayFields);

    TypeFormValues initial;
    initial.valueMode = "Ninguno";
    setValues(type ? TypeValues(*type) : initial);
    setMinimumWidth(440);
}

void TFormType::setValues(const TypeFormValues &values)
{
    m_name->setText(ansiToQString(values.name));
    m_comment->setText(ansiToQString(values.comment));
    (values.kind == 1 ? m_income : m_expense)->setChecked(true);
    // findText returns -1 for a mode that is not in the list, which leaves the combo box without a
    // selection.
    m_valueMode->setCurrentIndex(m_valueMode->findText(ansiToQString(values.valueMode)));
    m_day->setValue(values.day);
    m_closingDay->setValue(values.closingDay);
    // Called directly because the combo box and the name field emit no signal when their content
    // stays the same.
    updateDayFields();
    updateAcceptButton();
}

TypeFormValues TFormType::values() const
{
    TypeFormValues values;
    values.name = qstringToAnsi(m_name->text());
    values.comment = qstringToAnsi(m_comment->text());
    values.kind = m_income->isChecked() ? 1 : 0;
    values.valueMode = qstringToAnsi(m_valueMode->currentText());
    values.day = m_day->value();
    values.closingDay = m_closingDay->value();
    return values;
}

// A disabled day field keeps its number, and values() still reads it.
void TFormType::updateDayFields()
{
    const TypeDayFields fields = DayFieldsFor(qstringToAnsi(m_valueMode->currentText()));
    m_day->setEnabled(fields.day);
    m_closingDay->setEnabled(fields.closingDay);
}

void TFormType::updateAcceptButton()
{
    m_ok->setEnabled(!m_nameRefused && !trimmed(qstringToAnsi(m_name->text())).empty());
}

void TFormType::accept()
{
    // Covers calls that do not come from the button, so a blank or refused name is not saved that
    // way either.
    if (!m_ok->isEnabled())
        return;
    const TypeFormValues current = values();
    if (!CheckTypeName(m_document.Tipos, current.name, m_type, m_messages)) {
        m_nameRefused = true;
        updateAcceptButton();
        m_name->setFocus();
        return;
    }
    // The new type is appended only now, after the name has passed, so a refused form adds no
    // entry.
    TTipo &type = m_type ? *m_type : m_document.Tipos.add();
    SaveType(type, current);
    m_saved = &type;
    QDialog::accept();
}

TTipo *TFormType::AddType(TDataObject &document, UserMessages &messages, QWidget *parent, int kind)
{
    TFormType form(document, nullptr, messages, parent);
    // Reads the form's own starting values back and changes only the kind, which keeps the other
    // defaults.
    TypeFormValues initial = form.values();
    initial.kind = kind;
    form.setValues(initial);
    // The result points into the document's list and not into the form, so the form's destruction
    // does not affect it.
    return form.exec() == QDialog::Accepted ? form.savedType() : nullptr;
}

bool TFormType::ModifyType(TDataObject &document,
                           TTipo &type,
                           UserMessages &messages,
                           QWidget *parent)
{
    TFormType form(document, &type, messages, parent);
    return form.exec() == QDialog::Accepted;
}

} // namespace balanzo
