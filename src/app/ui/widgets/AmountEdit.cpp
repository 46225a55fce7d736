/*
 * A line edit that shows an amount with two decimals and an optional suffix. Typing is checked
 * character by character only; Enter or leaving the field runs commit, which reads the text and
 * writes it back formatted. Text that is not a number gives way to the last value set.
 */
#include "app/ui/widgets/AmountEdit.h"

#include "model/Formats.h"

#include <QKeyEvent>
#include <QValidator>

namespace balanzo {
namespace {

// Lets in what an amount can be made of; whether it is a number is decided
// when the field is left.
class AmountCharacters final : public QValidator
{
public:
    explicit AmountCharacters(AmountEdit *edit)
        : QValidator(edit)
        , m_edit(edit)
    {
    }

    // The suffix is taken off first, as its characters would be refused. "1-2" passes here, and
    // parse turns it down later.
    State validate(QString &input, int &) const override
    {
        const TFormatSettings &settings = formatSettings();
        for (const QChar c : m_edit->numberText(input)) {
            if (!c.isDigit() && c != QLatin1Char('-') && c != QLatin1Char('+')
                && c != QLatin1Char(' ') && c != QLatin1Char(settings.DecimalSeparator)
                && c != QLatin1Char(settings.ThousandSeparator))
                return Invalid;
        }
        return Acceptable;
    }

private:
    const AmountEdit *m_edit;
};

} // namespace

AmountEdit::AmountEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new AmountCharacters(this));
    setValue(0);
    connect(this, &QLineEdit::editingFinished, this, &AmountEdit::commit);
}

QString AmountEdit::displayText(double value)
{
    return ansiToQString(FormatFloat(",0.00", value));
}

// Rounds by formatting and reading back: with Spanish separators "1.234,567" is read as 1234.567,
// shown as "1.234,57" and returned as 1234.57.
bool AmountEdit::parse(const QString &text, double &value)
{
    QString digits = text;
    digits.remove(QLatin1Char(formatSettings().ThousandSeparator));
    digits.remove(QLatin1Char(' '));
    if (digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    double read = 0;
    if (!TryStrToFloat(qstringToAnsi(digits), read))
        return false;
    // What is shown is what counts.
    return TryStrToFloat(
        qstringToAnsi(displayText(read).remove(QLatin1Char(formatSettings().ThousandSeparator))),
        value);
}

QString AmountEdit::numberText(const QString &text) const
{
    const QString mark = m_suffix.trimmed();
    if (!mark.isEmpty() && text.trimmed().endsWith(mark))
        return text.trimmed().chopped(mark.size());
    return text;
}

void AmountEdit::setSuffix(const QString &suffix)
{
    // Read before m_suffix changes, because numberText needs the old suffix to strip it from the
    // text.
    const double shown = value();
    m_suffix = suffix;
    setValue(shown);
}

double AmountEdit::value() const
{
    double read = 0;
    return parse(numberText(text()), read) ? read : m_value;
}

void AmountEdit::setValue(double value)
{
    m_value = value;
    setText(displayText(value) + m_suffix);
}

void AmountEdit::commit()
{
    setValue(value());
}

void AmountEdit::keyPressEvent(QKeyEvent *event)
{
    // The keypad's decimal key types a full stop on many layouts, which the
    // Spanish conventions read as a thousands separator.
    if ((event->modifiers() & Qt::KeypadModifier)
        && (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma)) {
        // insert replaces the selection and passes the validator, as typing does.
        insert(QString(QLatin1Char(formatSettings().DecimalSeparator)));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void AmountEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // May follow a commit from editingFinished; repeating it is harmless, since formatted text
    // reads back to the same amount.
    commit();
}

} // namespace balanzo
