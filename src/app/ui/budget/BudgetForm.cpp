/*
 * Edits one budget line: setValues() loads it into the widgets, values() reads it back, and
 * accept() closes the form only when the line passes its checks. Focus changes on the two category
 * fields are caught by an event filter and passed to a shared helper, which works on the category
 * tree. When the helper reports a change on leaving a field, the form emits listsChanged, which
 * can thus happen even if the user later cancels.
 */
#include "app/ui/budget/BudgetForm.h"

#include "app/ui/common/DialogButtons.h"
#include "app/ui/common/DialogFont.h"
#include "app/ui/common/UiText.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/DateEdit.h"
#include "app/ui/widgets/FieldKeyFilter.h"
#include "app/ui/widgets/ListFields.h"
#include "engine/FieldRules.h"
#include "engine/Schedule.h"
#include "model/AnsiText.h"
#include "model/FormatSettings.h"
#include "ports/UserMessages.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace balanzo {
namespace {

using ui::qs;

} // namespace

// `tree` and `messages` are kept as references and must outlive the form. The widget pointers are
// set in the body, so the order there matters: the category helper takes both combo boxes by
// reference and can only be made after them.
TFormBudget::TFormBudget(const QString &caption,
                         TCategoryTree &tree,
                         UserMessages &messages,
                         bool completeLists,
                         QWidget *parent)
    : QDialog(parent)
    , m_tree(tree)
    , m_messages(messages)
    , m_completeLists(completeLists)
{
    setWindowTitle(caption);
    ApplyDialogFont(this, false);

    auto *data = new QGroupBox(QStringLiteral("Datos"), this);
    m_start = new DateEdit(data);
    m_end = new DateEdit(data);
    m_periodicity = new QComboBox(data);
    for (const char *periodicity : kPeriodicityTexts)
        m_periodicity->addItem(QString::fromLatin1(periodicity));
    m_category = MakeListField(data);
    m_subcategory = MakeListField(data);
    m_categoryFields
        = std::make_unique<CategoryFieldPair>(*m_category, *m_subcategory, m_tree, m_completeLists);
    m_amount = new AmountEdit(data);
    auto *currency = new QLabel(qs(formatSettings().CurrencyString), data);
    auto *amount = new QHBoxLayout;
    amount->addWidget(m_amount, 1);
    amount->addWidget(currency);

    auto *grid = new QGridLayout(data);
    grid->setColumnStretch(1, 1);
    grid->addWidget(MakeFieldLabel(QString::fromUtf8("Fecha de &inicio"), m_start, data), 0, 0);
    grid->addWidget(m_start, 0, 1);
    grid->addWidget(MakeFieldLabel(QString::fromUtf8("Fecha de &fin"), m_end, data), 1, 0);
    grid->addWidget(m_end, 1, 1);
    grid->addWidget(MakeFieldLabel(QStringLiteral("&Periodicidad"), m_periodicity, data), 2, 0);
    grid->addWidget(m_periodicity, 2, 1);
    grid->addWidget(MakeFieldLabel(QString::fromUtf8("&Categoría"), m_category, data), 3, 0);
    grid->addWidget(m_category, 3, 1);
    grid->addWidget(MakeFieldLabel(QString::fromUtf8("&Subcategoría"), m_subcategory, data), 4, 0);
    grid->addWidget(m_subcategory, 4, 1);
    grid->addWidget(MakeFieldLabel(QStringLiteral("I&mporte"), m_amount, data), 5, 0);
    grid->addLayout(amount, 5, 1);

    const DialogButtons buttons = MakeDialogButtons(this);
    m_ok = buttons.ok;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(data);
    layout->addStretch(1);
    layout->addLayout(buttons.row);

    // Only the once-only choice touches the end date. Going back to another periodicity doesn't
    // restore the date that was emptied.
    connect(m_periodicity, &QComboBox::currentTextChanged, this, [this](const QString &chosen) {
        if (chosen == QString::fromLatin1(kOnceOnlyPeriodicity))
            m_end->setDate(NoDate);
    });
    // `activated` comes from the user's choice in the list, not from setEditText(), so setValues()
    // can fill both fields without losing the subcategory. Choosing the same category again also
    // empties it.
    connect(m_category, &QComboBox::activated, this, [this] { m_subcategory->setEditText({}); });
    // Focus events may arrive at the combo box or at its inner line edit, so both are watched and
    // eventFilter() treats them as one field.
    for (QComboBox *combo : {m_category, m_subcategory}) {
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }
    m_periodicity->setCurrentText(QString::fromLatin1(kMonthlyPeriodicity));
    setMinimumWidth(380);
}

// Defined here because deleting the helper needs its complete type, which the header only
// declares. Members go before the base class deletes the child widgets, so the helper never
// outlives the combo boxes it refers to.
TFormBudget::~TFormBudget() = default;

void TFormBudget::setValues(const BudgetFormValues &values)
{
    m_start->setDate(values.start);
    // A periodicity written elsewhere is kept rather than lost.
    const QString periodicity = qs(values.periodicity);
    // The whole text must match, case included; a text differing only in case is added as an item
    // of its own. If the list had five items, the new one would be the sixth, at index 5. An empty
    // periodicity that isn't found leaves the index at -1, with nothing selected.
    int index = m_periodicity->findText(periodicity, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0 && !periodicity.isEmpty()) {
        m_periodicity->addItem(periodicity);
        index = m_periodicity->count() - 1;
    }
    m_periodicity->setCurrentIndex(index);
    // After the periodicity: "Una vez" empties the end date.
    m_end->setDate(values.end);
    m_category->setEditText(qs(values.category));
    m_subcategory->setEditText(qs(values.subcategory));
    m_amount->setValue(values.amount);
}

// Reads the widgets afresh at each call and checks nothing. accept() commits the amount before
// calling it.
BudgetFormValues TFormBudget::values() const
{
    BudgetFormValues values;
    values.start = m_start->date();
    values.end = m_end->date();
    values.periodicity = qstringToAnsi(m_periodicity->currentText());
    values.category = qstringToAnsi(m_category->currentText());
    values.subcategory = qstringToAnsi(m_subcategory->currentText());
    values.amount = m_amount->value();
    return values;
}

void TFormBudget::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The lists are filled at showing, not in the constructor. The focus is set last, so that
    // editing begins at the start date.
    fillCategories();
    m_start->lineEdit()->setFocus();
}

// Tabbing from the category to the subcategory runs categoryLeft(), then subcategoryEntered();
// moving on runs subcategoryLeft(). Entering the category needs no action. The events are only
// observed: the base class's result is returned, so the fields still handle their focus
// themselves.
bool TFormBudget::eventFilter(QObject *watched, QEvent *event)
{
    const bool in = event->type() == QEvent::FocusIn;
    const bool out = event->type() == QEvent::FocusOut;
    if (in || out) {
        // A list opening or another window coming forward is not leaving the
        // field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool left
            = out && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
        const bool isCategory = watched == m_category || watched == m_category->lineEdit();
        const bool isSubcategory = watched == m_subcategory || watched == m_subcategory->lineEdit();
        // Only leaving looks at the reason. Coming back to the subcategory from its list or
        // another window counts as entering it again.
        if (isCategory && left)
            categoryLeft();
        else if (isSubcategory && in)
            subcategoryEntered();
        else if (isSubcategory && left)
            subcategoryLeft();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormBudget::categoryLeft()
{
    // The signal goes out only when the helper returns true, so listeners aren't told of a field
    // that was merely passed through.
    if (m_categoryFields->categoryLeft())
        emit listsChanged();
}

void TFormBudget::subcategoryEntered()
{
    m_categoryFields->subcategoryEntered();
}

void TFormBudget::subcategoryLeft()
{
    if (m_categoryFields->subcategoryLeft())
        emit listsChanged();
}

void TFormBudget::fillCategories()
{
    m_categoryFields->fill();
}

void TFormBudget::accept()
{
    // This and the commit must come before values(), so that the checks see the field still being
    // edited in its final state.
    LeaveFieldForButton(*this, *m_ok);
    // The amount typed counts as well.
    m_amount->commit();
    const TAppErrors errors = ValidateBudgetForm(values(), {m_start, m_end, m_category});
    if (!errors.empty()) {
        // The errors are shown together and the form stays open, keeping what was typed.
        m_messages.ShowErrors(BudgetFormErrorHeading(), errors);
        return;
    }
    QDialog::accept();
}

} // namespace balanzo
