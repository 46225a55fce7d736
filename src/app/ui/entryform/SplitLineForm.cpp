/*
 * Edits one split line: two linked category fields and an amount. Focus events caught by
 * eventFilter run the category rules while the user moves about, and accept runs the leaving rules
 * again before checking the line. The form stores nothing in the split itself; its opener fills it
 * with setValues before exec() and reads the values back once it is accepted.
 */
#include "app/ui/entryform/SplitLineForm.h"
#include "app/ui/common/DialogButtons.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/FieldKeyFilter.h"
#include "app/ui/widgets/ListFields.h"
#include "engine/FieldRules.h"
#include "engine/SplitRules.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace balanzo {
TFormVentileAdd::TFormVentileAdd(Mode mode,
                                 TCategoryTree &tree,
                                 Currency remaining,
                                 UserMessages &messages,
                                 bool completeLists,
                                 QWidget *parent)
    : QDialog(parent)
    , m_remaining(remaining)
    , m_messages(messages)
{
    // The mode affects only the title; adding and changing otherwise work alike.
    setWindowTitle(mode == Mode::Add ? QString::fromUtf8("Añadir un desglose")
                                     : QStringLiteral("Modificar un desglose"));
    ApplyDialogFont(this, false);

    // The caption is made once from the opening remainder and does not follow the amount being
    // typed.
    m_frame = new QGroupBox(ansiToQString(SplitLineCaption(remaining)), this);
    m_category = MakeListField(m_frame);
    m_subcategory = MakeListField(m_frame);
    FieldKeyFilter::install(m_category, CapitaliseFirstKey);
    FieldKeyFilter::install(m_subcategory, CapitaliseFirstKey);
    // Takes both combo boxes by reference, so it can only be built once they exist.
    m_categoryFields
        = std::make_unique<CategoryFieldPair>(*m_category, *m_subcategory, tree, completeLists);
    m_amount = new AmountEdit(m_frame);
    auto *form = new QFormLayout(m_frame);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QString::fromUtf8("&Categoría"), m_category);
    form->addRow(QString::fromUtf8("&Subcategoría"), m_subcategory);
    form->addRow(QStringLiteral("&Importe"), m_amount);

    const DialogButtons buttons = MakeDialogButtons(this);
    m_ok = buttons.ok;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_frame);
    layout->addStretch(1);
    layout->addLayout(buttons.row);

    // The field rules run when a field is entered or left, as the user moves
    // through the form; the combo boxes hand focus to their line edits.
    for (QComboBox *combo : {m_category, m_subcategory}) {
        combo->installEventFilter(this);
        // lineEdit() is null for a combo box that is not editable, so this relies on MakeListField
        // returning editable ones.
        combo->lineEdit()->installEventFilter(this);
    }

    m_categoryFields->fill();
    setMinimumWidth(380);
}

// Defined here because the header only forward-declares CategoryFieldPair, and unique_ptr needs
// the complete type to delete it.
TFormVentileAdd::~TFormVentileAdd() = default;

void TFormVentileAdd::setValues(std::string_view category,
                                std::string_view subcategory,
                                Currency amount)
{
    // Clears the edit text along with the index, so it must precede setEditText or it would wipe
    // the category.
    m_category->setCurrentIndex(-1);
    m_category->setEditText(ansiToQString(AnsiString(category)));
    m_subcategory->setEditText(ansiToQString(AnsiString(subcategory)));
    // Setting text moves no focus, so the rule for entering the subcategory is run by hand, once
    // the category text is in place.
    m_categoryFields->subcategoryEntered();
    m_amount->setValue(currencyToDouble(amount));
}

AnsiString TFormVentileAdd::category() const
{
    // For an editable combo box this is the text in the field, whether or not the list contains
    // it.
    return qstringToAnsi(m_category->currentText());
}

AnsiString TFormVentileAdd::subcategory() const
{
    return qstringToAnsi(m_subcategory->currentText());
}

Currency TFormVentileAdd::amount() const
{
    return doubleToCurrency(m_amount->value());
}

void TFormVentileAdd::accept()
{
    // "Aceptar" by key or by a click that did not move the focus still
    // stores what the fields hold, as leaving them would.
    m_categoryFields->categoryLeft();
    m_categoryFields->subcategoryLeft();
    // Makes the amount field take up what was typed, so it must run before amount() is read for
    // the check below.
    m_amount->commit();
    if (!AcceptSplitLine(category(), amount(), m_remaining, m_messages, m_category, m_amount))
        return;
    QDialog::accept();
}

// Maps focus changes to the category rules; entering the category field needs none. The focus
// reason is not looked at, so switching to another window also counts as leaving a field.
bool TFormVentileAdd::eventFilter(QObject *watched, QEvent *event)
{
    const bool in = event->type() == QEvent::FocusIn;
    const bool out = event->type() == QEvent::FocusOut;
    if (in || out) {
        const bool isCategory = watched == m_category || watched == m_category->lineEdit();
        const bool isSubcategory = watched == m_subcategory || watched == m_subcategory->lineEdit();
        if (isCategory && out)
            m_categoryFields->categoryLeft();
        else if (isSubcategory && in)
            m_categoryFields->subcategoryEntered();
        else if (isSubcategory && out)
            m_categoryFields->subcategoryLeft();
    }
    // The event is passed on, not consumed, so the fields still handle their own focus changes.
    return QDialog::eventFilter(watched, event);
}

} // namespace balanzo
