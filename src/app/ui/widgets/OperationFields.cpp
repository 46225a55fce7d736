/*
 * Follows the focus through an operation's fields and runs each field's rule once the user is done
 * with it. FocusIn records the field in m_editing; FocusOut, or a direct call to
 * commitEditedField(), clears it and runs the rule, so one visit does not run it twice. Rules that
 * add payees or categories end in listsChanged. The transfer list works apart from this, on index
 * changes, with m_transferIndex holding the choice to return to.
 */
#include "app/ui/widgets/OperationFields.h"

#include "app/ui/common/UiText.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/ListFields.h"
#include "engine/Transfers.h"
#include "model/AnsiText.h"
#include "model/DataObject.h"
#include "model/Formats.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace balanzo {

using ui::ansiOf;

OperationFields::OperationFields(const OperationFieldWidgets &widgets,
                                 TDataObject &document,
                                 TCategoryTree &categories,
                                 bool completeLists,
                                 QWidget *form)
    : QObject(form)
    , m_widgets(widgets)
    , m_document(document)
    , m_completeLists(completeLists)
    , m_categoryFields(std::make_unique<CategoryFieldPair>(
          *widgets.category, *widgets.subcategory, categories, completeLists))
{
    for (QComboBox *field : {widgets.type, widgets.payee, widgets.category, widgets.subcategory}) {
        field->installEventFilter(this);
        if (field->lineEdit())
            field->lineEdit()->installEventFilter(this);
    }
    connect(
        widgets.transfer, &QComboBox::currentIndexChanged, this, &OperationFields::transferChosen);
}

// Defined here because the unique_ptr needs the complete CategoryFieldPair, which the header only
// declares.
OperationFields::~OperationFields() = default;

void OperationFields::readValues(OperationValues &values) const
{
    values.amount = m_widgets.amount->value();
    values.type = ansiOf(m_widgets.type->currentText());
    values.payee = ansiOf(m_widgets.payee->currentText());
    values.category = ansiOf(m_widgets.category->currentText());
    values.subcategory = ansiOf(m_widgets.subcategory->currentText());
    values.note = ansiOf(m_widgets.note->text());
    values.linkedAccount.clear();
    // Both 0 (no transfer) and -1 (nothing selected) leave linkedAccount empty.
    if (m_widgets.transfer->currentIndex() > 0)
        values.linkedAccount = ansiOf(m_widgets.transfer->currentText());
}

void OperationFields::fill()
{
    m_categoryFields->fill();
    fillPayees();
}

void OperationFields::fillPayees()
{
    SetListItems(*m_widgets.payee, SortedPayeeNames(m_document));
}

QComboBox *OperationFields::fieldOf(QObject *watched) const
{
    for (QComboBox *field :
         {m_widgets.type, m_widgets.payee, m_widgets.category, m_widgets.subcategory}) {
        // Without a typeLeft handler the type field yields nullptr, so it never becomes m_editing.
        // This is tested at each event, as the form can set the handler only after construction.
        if (watched == field || (field->lineEdit() && watched == field->lineEdit()))
            return field == m_widgets.type && !typeLeft ? nullptr : field;
    }
    return nullptr;
}

bool OperationFields::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (QComboBox *field = fieldOf(watched)) {
            m_editing = field;
            if (field == m_widgets.subcategory)
                m_categoryFields->subcategoryEntered();
        }
    } else if (event->type() == QEvent::FocusOut) {
        // For these two reasons m_editing stays set, so the rule still runs when the field is
        // really left.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (m_editing && fieldOf(watched) == m_editing && reason != Qt::PopupFocusReason
            && reason != Qt::ActiveWindowFocusReason)
            commitEditedField();
    }
    return QObject::eventFilter(watched, event);
}

void OperationFields::commitEditedField()
{
    // Cleared before the rule runs, so a focus change or a second call during the rule finds
    // nothing to commit.
    QComboBox *field = std::exchange(m_editing, nullptr);
    if (!field)
        return;
    if (field == m_widgets.type) {
        typeLeft();
    } else if (field == m_widgets.payee) {
        payeeLeft();
    } else if (field == m_widgets.category) {
        if (m_categoryFields->categoryLeft())
            emit listsChanged();
    } else if (field == m_widgets.subcategory) {
        if (m_categoryFields->subcategoryLeft())
            emit listsChanged();
    }
}

void OperationFields::payeeLeft()
{
    // The rule works on this copy of the fields. Its result only tells whether the lists need
    // refreshing; showPayeeFill gets the copy either way, and putting it into the widgets is left
    // to the form.
    PayeeFillFields fields{ansiOf(m_widgets.payee->currentText()),
                           ansiOf(m_widgets.type->currentText()),
                           ansiOf(m_widgets.category->currentText()),
                           ansiOf(m_widgets.subcategory->currentText()),
                           doubleToCurrency(m_widgets.amount->value()),
                           ansiOf(m_widgets.note->text())};
    if (FillFromPayee(fields, m_document, m_completeLists)) {
        fillPayees();
        emit listsChanged();
    }
    if (showPayeeFill)
        showPayeeFill(fields);
}

void OperationFields::transferChosen(int index)
{
    if (index > 0) {
        const QString path
            = LinkedAccountPath(workFolder, ansiOf(m_widgets.transfer->itemText(index)));
        if (!QFileInfo::exists(path) || !canLink || !canLink(path)) {
            // Without the blocker, going back would call transferChosen() again. With 2 accepted
            // and 5 refused, the box returns to 2, m_transferIndex stays 2 and transferAccepted is
            // not called.
            const QSignalBlocker blocker(m_widgets.transfer);
            m_widgets.transfer->setCurrentIndex(m_transferIndex);
            return;
        }
    }
    // An index of 0 or below arrives here unchecked, since it names no account file.
    m_transferIndex = index;
    if (transferAccepted)
        transferAccepted(index);
}

} // namespace balanzo
