/*
 * Edits one split line: a category, a subcategory and an amount. The caller may fill the form with
 * setValues; the event filter then applies the category rules as the focus enters or leaves a
 * combo box, and accept applies them once more before checking the line. After acceptance the
 * caller reads the result through category, subcategory and amount. The two item vectors hold the
 * lists last read from the category tree and go to the commit functions with it; the tree is
 * shared with the caller by reference.
 */
#include "app/ui/entry/SplitLineForm.h"
#include "app/ui/widgets/DialogButtons.h"

#include "app/ui/DialogFont.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/FieldKeyFilter.h"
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
namespace {

QComboBox *listField(QWidget *parent)
{
    auto *field = new QComboBox(parent);
    field->setEditable(true);
    // What is typed joins the list only when the category rules say so.
    field->setInsertPolicy(QComboBox::NoInsert);
    field->setMaxVisibleItems(16);
    FieldKeyFilter::install(field, CapitaliseFirstKey);
    return field;
}

} // namespace

// The mode picks the window title and nothing else; existing values come in through setValues. The
// remaining amount serves both the frame caption and the check made in accept.
TFormVentileAdd::TFormVentileAdd(Mode mode,
                                 TCategoryTree &tree,
                                 Currency remaining,
                                 UserMessages &messages,
                                 bool completeLists,
                                 QWidget *parent)
    : QDialog(parent)
    , m_tree(tree)
    , m_remaining(remaining)
    , m_messages(messages)
    , m_completeLists(completeLists)
{
    setWindowTitle(mode == Mode::Add ? QString::fromUtf8("Añadir un desglose")
                                     : QStringLiteral("Modificar un desglose"));
    ApplyDialogFont(this, false);

    m_frame = new QGroupBox(ansiToQString(SplitLineCaption(remaining)), this);
    m_category = listField(m_frame);
    m_subcategory = listField(m_frame);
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
        // Either the combo box or its line edit may receive the focus event, so both are watched
        // and eventFilter treats the pair as one field.
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }

    // The subcategory list is left empty here because it depends on the category; setValues or
    // entering the field fills it.
    fillCategoryCombo();
    setMinimumWidth(380);
}

void TFormVentileAdd::setValues(std::string_view category,
                                std::string_view subcategory,
                                Currency amount)
{
    // With no item selected, the text set next stands on its own even when the list does not
    // contain it.
    m_category->setCurrentIndex(-1);
    m_category->setEditText(ansiToQString(AnsiString(category)));
    m_subcategoryList = ListSubcategories(m_tree, category);
    fillCombo(*m_subcategory, m_subcategoryList);
    // Has to follow fillCombo, which empties the edit text along with the list.
    m_subcategory->setEditText(ansiToQString(AnsiString(subcategory)));
    m_amount->setValue(currencyToDouble(amount));
}

AnsiString TFormVentileAdd::category() const
{
    return qstringToAnsi(m_category->currentText());
}

AnsiString TFormVentileAdd::subcategory() const
{
    return qstringToAnsi(m_subcategory->currentText());
}

// The field works with a double and the rules with Currency; this is the counterpart of the
// conversion in setValues.
Currency TFormVentileAdd::amount() const
{
    return doubleToCurrency(m_amount->value());
}

// The order matters: the category is settled first because the subcategory is looked up under it,
// and the amount is committed before amount() reads it. A refused line leaves the dialog open.
void TFormVentileAdd::accept()
{
    // "Aceptar" by key or by a click that did not move the focus still
    // stores what the fields hold, as leaving them would.
    categoryLeft();
    subcategoryLeft();
    m_amount->commit();
    if (!AcceptSplitLine(category(), amount(), m_remaining, m_messages, m_category, m_amount))
        return;
    QDialog::accept();
}

// Entering the category runs no rule, and the amount field is not watched. The event goes on to
// the base class, so the widgets still handle their focus as usual. Focus is also lost to popups
// and other windows, so the rules may run several times on the same text.
bool TFormVentileAdd::eventFilter(QObject *watched, QEvent *event)
{
    const bool in = event->type() == QEvent::FocusIn;
    const bool out = event->type() == QEvent::FocusOut;
    if (in || out) {
        const bool isCategory = watched == m_category || watched == m_category->lineEdit();
        const bool isSubcategory = watched == m_subcategory || watched == m_subcategory->lineEdit();
        if (isCategory && out)
            categoryLeft();
        else if (isSubcategory && in)
            subcategoryEntered();
        else if (isSubcategory && out)
            subcategoryLeft();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormVentileAdd::categoryLeft()
{
    AnsiString category = this->category();
    AnsiString subcategory = this->subcategory();
    // On true the list is read again. fillCategoryCombo puts back the text as typed, so the
    // settled texts have to be written after it, with signals blocked so that listeners do not
    // take them for new edits.
    if (CommitCategoryText(category, subcategory, m_categoryList, m_tree, m_completeLists))
        fillCategoryCombo();
    const QSignalBlocker categoryBlocker(m_category);
    const QSignalBlocker subcategoryBlocker(m_subcategory);
    m_category->setEditText(ansiToQString(category));
    m_subcategory->setEditText(ansiToQString(subcategory));
}

// Offers the subcategories of the category now named and keeps the text already typed, even if it
// belongs to another category's list.
void TFormVentileAdd::subcategoryEntered()
{
    const QString typed = m_subcategory->currentText();
    m_subcategoryList = ListSubcategories(m_tree, category());
    fillCombo(*m_subcategory, m_subcategoryList);
    m_subcategory->setEditText(typed);
}

void TFormVentileAdd::subcategoryLeft()
{
    AnsiString subcategory = this->subcategory();
    // The list is read again: the category may have changed since the field
    // was entered, and the text must join the category it now names.
    m_subcategoryList = ListSubcategories(m_tree, category());
    // Only the vector was refreshed above; the drop-down list itself is filled again when the
    // field is next entered.
    CommitSubcategoryText(
        category(), subcategory, m_categoryList, m_subcategoryList, m_tree, m_completeLists);
    const QSignalBlocker blocker(m_subcategory);
    m_subcategory->setEditText(ansiToQString(subcategory));
}

void TFormVentileAdd::fillCategoryCombo()
{
    // Read before the refill, since fillCombo clears the edit text.
    const QString typed = m_category->currentText();
    m_categoryList = CategoryList(m_tree);
    fillCombo(*m_category, m_categoryList);
    m_category->setEditText(typed);
}

void TFormVentileAdd::fillCombo(QComboBox &combo, const std::vector<AnsiString> &items)
{
    const QSignalBlocker blocker(combo);
    combo.clear();
    for (const AnsiString &item : items)
        combo.addItem(ansiToQString(item));
    // A combo box selects the first item added to an empty list; this undoes that. The edit text
    // is empty afterwards, so callers set it again.
    combo.setCurrentIndex(-1);
}

} // namespace balanzo
