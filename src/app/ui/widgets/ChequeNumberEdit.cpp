/*
 * Edits a cheque number as text made of digits, which the arrows step up or down. The text is the
 * only copy of the number, so reading it, stepping it and enabling the arrows all start from what
 * the line edit shows. Leaving the field and stepping both pass the number through
 * ChequeNumberText, so it is written the same way after either.
 */
#include "app/ui/widgets/ChequeNumberEdit.h"

#include "engine/ChequeNumbers.h"
#include "model/AnsiText.h"

#include <QLineEdit>

namespace balanzo {

ChequeNumberEdit::ChequeNumberEdit(int digits, QWidget *parent)
    : QAbstractSpinBox(parent)
    , m_digits(digits)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // Leaving the field writes the number with its leading zeros.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        QString shown = lineEdit()->text();
        fixup(shown);
        if (shown != lineEdit()->text())
            lineEdit()->setText(shown);
    });
}

QString ChequeNumberEdit::text() const
{
    return lineEdit()->text();
}

void ChequeNumberEdit::setText(const QString &text)
{
    lineEdit()->setText(text);
}

void ChequeNumberEdit::stepBy(int steps)
{
    const std::optional<std::int64_t> number = ChequeNumberValue(qstringToAnsi(text()));
    // A text that gives no number counts as 0, so one step up moves to 1. Stepping down stops at
    // 0: from 3, ten steps down give max(0, -7) = 0.
    const std::int64_t next = std::max<std::int64_t>(0, number.value_or(0) + steps);
    setText(ansiToQString(ChequeNumberText(next, m_digits)));
}

// Empty input passes the loop and is acceptable, which lets the field stay without a number.
QValidator::State ChequeNumberEdit::validate(QString &input, int &) const
{
    for (const QChar c : input)
        if (!c.isDigit())
            return QValidator::Invalid;
    // 16 digits at most, whatever "IdPrec" says: more would not count.
    return input.size() <= 16 ? QValidator::Acceptable : QValidator::Invalid;
}

void ChequeNumberEdit::fixup(QString &input) const
{
    if (const auto number = ChequeNumberValue(qstringToAnsi(input)))
        input = ansiToQString(ChequeNumberText(*number, m_digits));
}

QAbstractSpinBox::StepEnabled ChequeNumberEdit::stepEnabled() const
{
    if (!isEnabled() || isReadOnly())
        return StepNone;
    const auto number = ChequeNumberValue(qstringToAnsi(text()));
    return number.value_or(0) > 0 ? (StepUpEnabled | StepDownEnabled) : StepUpEnabled;
}

} // namespace balanzo
