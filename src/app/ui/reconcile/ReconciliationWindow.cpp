/*
 * Runs the reconciliation dialog: it keeps the statement's date and balance in step with its two
 * fields, shows the difference and carries out what the engine decides. Edits go through
 * storeStatement() into the shared m_statement, which reconcile() and next() hand to the engine;
 * both results end in carryOut(), which emits the signals and opens the lower half, closes the
 * window or returns to the balance field. The dialog computes no balance itself: balancesChanged
 * asks for a refresh, and showDifference() receives its result.
 */
#include "app/ui/reconcile/ReconciliationWindow.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/common/HelpViewer.h"
#include "app/ui/common/UiText.h"
#include "app/ui/widgets/AmountEdit.h"
#include "app/ui/widgets/DateEdit.h"
#include "model/Formats.h"
#include "ports/HelpTopics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace balanzo {
namespace {

using ui::text;

} // namespace

// Building the window also resets the statement it was given, because resetStatement() runs at the
// end. The fields must exist and be connected by then.
TFormRapp::TFormRapp(TDataObject &document,
                     StatementInputs &statement,
                     UserMessages &messages,
                     QWidget *parent,
                     TLXHelp *help)
    : QDialog(parent)
    , m_document(document)
    , m_statement(statement)
    , m_messages(messages)
    , m_date(new DateEdit(this))
    , m_balance(new AmountEdit(this))
    , m_difference(new QLabel(this))
    , m_reconcile(new QPushButton(QStringLiteral("&Conciliar"), this))
    , m_close(new QPushButton(QStringLiteral("&Cerrar"), this))
    , m_lower(new QWidget(this))
    , m_choice(new QGroupBox(text("El saldo punteado no coincide con el del extracto"), m_lower))
    , m_keepPointing(new QRadioButton(text("Seguir punteando la cuenta"), m_choice))
    , m_adjust(new QRadioButton(text("Ajustar el saldo automáticamente"), m_choice))
    , m_next(new QPushButton(QStringLiteral("&Siguiente"), m_lower))
{
    setWindowTitle(QStringLiteral("Conciliar la cuenta"));
    setModal(false);
    ApplyDialogFont(this, false);

    auto *dateLabel = new QLabel(QStringLiteral("Fecha del extracto"), this);
    dateLabel->setBuddy(m_date);
    auto *balanceLabel = new QLabel(QStringLiteral("Saldo del extracto"), this);
    balanceLabel->setBuddy(m_balance);
    m_balance->setMinimumWidth(120);
    // Read after ApplyDialogFont, so the bold version starts from whatever font that left on the
    // label.
    QFont bold = m_difference->font();
    bold.setBold(true);
    m_difference->setFont(bold);
    m_difference->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *fields = new QGridLayout;
    fields->addWidget(dateLabel, 0, 0);
    fields->addWidget(m_date, 0, 1);
    fields->addWidget(balanceLabel, 1, 0);
    fields->addWidget(m_balance, 1, 1);
    fields->addWidget(
        new QLabel(QStringLiteral("Diferencia con el extracto: (debe ser 0)"), this), 2, 0, 1, 2);
    fields->addWidget(m_difference, 3, 1);

    m_reconcile->setDefault(true);
    auto *upperButtons = new QVBoxLayout;
    upperButtons->addWidget(m_reconcile);
    upperButtons->addWidget(m_close);
    upperButtons->addStretch(1);
    auto *upper = new QHBoxLayout;
    upper->addLayout(fields, 1);
    upper->addSpacing(12);
    upper->addLayout(upperButtons);

    auto *choices = new QVBoxLayout(m_choice);
    choices->addWidget(m_keepPointing);
    choices->addWidget(m_adjust);
    auto *helpButton = MakeHelpButton(this, help, HelpTopic::Reconciliation, m_lower);
    auto *lowerButtons = new QVBoxLayout;
    lowerButtons->addWidget(m_next);
    lowerButtons->addWidget(helpButton);
    lowerButtons->addStretch(1);
    auto *lower = new QHBoxLayout(m_lower);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(m_choice, 1);
    lower->addSpacing(12);
    lower->addLayout(lowerButtons);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addWidget(m_lower);
    // A fixed dialog whose height follows what it shows: compact without
    // the choice, full with it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_reconcile, &QPushButton::clicked, this, &TFormRapp::reconcile);
    // Closing only hides the dialog, so the statement stays stored and can still be read through
    // statement().
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_next, &QPushButton::clicked, this, &TFormRapp::next);
    // Each key typed in the balance shows the new difference at once.
    connect(m_balance, &QLineEdit::textChanged, this, &TFormRapp::storeStatement);
    // A new date only goes into the statement; here it asks for no refresh, as an edit of the
    // balance does.
    connect(m_date, &DateEdit::dateChanged, this, &TFormRapp::storeStatement);
    // A key typed is told before the text's change: the statement first.
    connect(m_balance, &QLineEdit::textEdited, this, [this] {
        // Stored before the signal, since a refresh started by it reads m_statement and would
        // otherwise work with the balance before this key.
        storeStatement();
        emit balancesChanged(false);
    });

    resetStatement();
    m_keepPointing->setChecked(true);
    setExpanded(false);
}

void TFormRapp::showWindow()
{
    m_keepPointing->setChecked(true);
    setExpanded(false);
    // The difference comes back with the refresh. Computed here alone, it
    // would leave the entries' running balances unfiltered under a grid
    // that shows filtered ones.
    emit balancesChanged(false);
    show();
    raise();
    activateWindow();
    m_balance->setFocus();
    // The whole balance is selected, so the first key typed replaces it.
    m_balance->selectAll();
}

void TFormRapp::storeStatement()
{
    const QString typed = m_balance->text().trimmed();
    double value = 0;
    const bool number
        = !typed.isEmpty() && typed != QLatin1String("-") && AmountEdit::parse(typed, value);
    // Text that is no number yet, such as an empty field or a lone "-", is kept as typed; a number
    // is rewritten by AmountText, so 12 is stored with two decimals.
    m_statement = {m_date->date(), number ? AmountText(value) : qstringToAnsi(typed)};
}

QString TFormRapp::statementText() const
{
    return ansiToQString(m_statement.balanceText);
}

void TFormRapp::resetStatement()
{
    const StatementInputs initial = StatementInputs::initial();
    m_date->setDate(initial.date);
    m_balance->setValue(AmountValue(initial.balanceText));
    // Called even though the setters may already have stored through their signals: those come
    // only when a value really changes, and the first one stores the new date with the old
    // balance.
    storeStatement();
    m_difference->clear();
}

// With isZero false, a text such as "-0.00" still has the value 0, so it is replaced by the plain
// zero text and loses the red. An empty text is left empty instead of being turned into a zero.
void TFormRapp::showDifference(const QString &difference, bool isZero)
{
    // Sums of amounts leave crumbs far below the cent: a difference that
    // reads as zero is none, as reconciling itself judges it.
    if (!isZero && !difference.isEmpty() && AmountValue(qstringToAnsi(difference)) == 0) {
        m_difference->setText(ansiToQString(AmountText(0)));
        isZero = true;
    } else {
        m_difference->setText(difference);
    }
    QPalette palette = m_difference->palette();
    // The normal colour comes from the dialog's palette, because the label's own may still be red
    // from an earlier call.
    palette.setColor(QPalette::WindowText,
                     isZero ? this->palette().color(QPalette::WindowText) : QColor(Qt::red));
    m_difference->setPalette(palette);
}

bool TFormRapp::isExpanded() const
{
    // Asks whether the lower part itself was hidden; isVisible() would also be false whenever the
    // whole window is closed.
    return !m_lower->isHidden();
}

void TFormRapp::setExpanded(bool expanded)
{
    // The fixed-size layout follows this change of visibility. The default button moves with it,
    // so Enter presses "Siguiente" while the choice is shown and "Conciliar" otherwise.
    m_lower->setVisible(expanded);
    m_next->setDefault(expanded);
    m_reconcile->setDefault(!expanded);
}

void TFormRapp::reconcile()
{
    carryOut(Reconcile(m_document, statement(), m_messages));
}

void TFormRapp::next()
{
    // Pointing on changes no entry and asks for no refresh; it only folds the choice away.
    if (m_keepPointing->isChecked()) {
        setExpanded(false);
        return;
    }
    const ReconcileResult result = AdjustAndReconcile(m_document, statement(), m_messages);
    // Folded before carryOut(), which opens the choice again if the result is still Unbalanced;
    // the other way round would hide it.
    setExpanded(false);
    carryOut(result);
}

void TFormRapp::carryOut(const ReconcileResult &result)
{
    // The refresh, sorted if asked, goes out before entryAdded, so the balances and order are
    // renewed before a listener looks for the new entry. An unchanged result emits neither here.
    if (result.change.changed())
        emit balancesChanged(result.change.refresh == BalanceRefresh::Sorted);
    if (result.change.entry)
        emit entryAdded(result.change.entry);
    switch (result.step) {
    case ReconcileStep::BalanceMissing:
        m_balance->setFocus();
        break;
    case ReconcileStep::Unbalanced:
        // The check went over every entry: the grid's running balances and
        // the difference shown are made right again.
        if (!result.change.changed())
            emit balancesChanged(false);
        setExpanded(true);
        break;
    case ReconcileStep::Reconciled:
        // The caption is sent before the window closes, and after the signals for the changed
        // entries.
        emit reconciledCaptionChanged(result.reconciledCaption);
        close();
        break;
    }
}

} // namespace balanzo
