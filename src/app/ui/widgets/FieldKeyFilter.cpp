#include "app/ui/widgets/FieldKeyFilter.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace balanzo {

FieldKeyFilter::FieldKeyFilter(QLineEdit *field, KeyFilter rule)
    : QObject(field)
    , m_field(field)
    , m_rule(rule)
{
}

void FieldKeyFilter::install(QLineEdit *field, KeyFilter rule)
{
    field->installEventFilter(new FieldKeyFilter(field, rule));
}

void FieldKeyFilter::install(QComboBox *field, KeyFilter rule)
{
    QLineEdit *text = field->lineEdit();
    Q_ASSERT(text);
    auto *filter = new FieldKeyFilter(text, rule);
    text->installEventFilter(filter);
    field->installEventFilter(filter);
}

bool FieldKeyFilter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    // Shortcuts (Ctrl+V, Alt+letter) and keys that type nothing keep their
    // ordinary meaning.
    if (text.size() != 1 || !text.at(0).isPrint()
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // The document holds Windows-1252 text: a character it cannot hold
    // would come back as "?", which a file name cannot even carry.
    const int byte = unicodeToAnsiChar(text.at(0).unicode());
    if (byte < 0)
        return true;
    const AnsiString current = qstringToAnsi(m_field->text());
    const int caret
        = m_field->hasSelectedText() ? m_field->selectionStart() : m_field->cursorPosition();
    const std::optional<char> result = m_rule({current, caret, char(byte)});
    if (!result)
        return true;
    if (*result == char(byte))
        return false;
    m_field->insert(ansiToQString(std::string_view(&*result, 1)));
    return true;
}

} // namespace balanzo
