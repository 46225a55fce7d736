/*
 * Keeps one date, m_date, behind a line edit, a drop-down calendar and a today button. A calendar
 * pick and the button call setDate() directly, which stores the date, rewrites the text and
 * signals a change. Typed text takes the longer way: when editing finishes, commit() has date()
 * read it and hands the result to setDate(). Until then date() may already differ from m_date, and
 * dateChanged has not been emitted for it.
 */
#include "app/ui/widgets/DateEdit.h"

#include "model/Formats.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QWidgetAction>

namespace balanzo {

DateEdit::DateEdit(QWidget *parent)
    : QWidget(parent)
    , m_text(new QLineEdit(this))
    , m_calendarButton(new QToolButton(this))
    , m_calendar(new QCalendarWidget)
    , m_today(new QToolButton(this))
{
    // Digits and the date separator; whether it is a date is decided when
    // the field is left.
    const QString separator
        = QRegularExpression::escape(QString(QLatin1Char(formatSettings().DateSeparator)));
    // The pattern also accepts empty and partial text such as "12": a line edit withholds
    // editingFinished while its validator does not accept the text, and commit() would then not
    // run.
    m_text->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9") + separator + QStringLiteral("]{0,10}")),
        m_text));
    // The pattern as a Spanish reader writes it: "dd/mm/aaaa".
    m_text->setPlaceholderText(ansiToQString(formatSettings().ShortDateFormat)
                                   .toLower()
                                   .replace(QLatin1Char('y'), QLatin1Char('a')));
    connect(m_text, &QLineEdit::editingFinished, this, &DateEdit::commit);

    m_calendar->setGridVisible(true);
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    auto *menu = new QMenu(m_calendarButton);
    auto *calendarAction = new QWidgetAction(menu);
    // The action takes ownership of the calendar, which was created without a parent.
    calendarAction->setDefaultWidget(m_calendar);
    menu->addAction(calendarAction);
    connect(menu, &QMenu::aboutToShow, this, [this] {
        const TDateTime current = date();
        m_calendar->setSelectedDate(toQDate(hasDate(current) ? current : today()));
    });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this, menu](const QDate &picked) {
        menu->close();
        setDate(fromQDate(picked));
    });
    m_calendarButton->setMenu(menu);
    m_calendarButton->setPopupMode(QToolButton::InstantPopup);
    m_calendarButton->setArrowType(Qt::DownArrow);
    m_calendarButton->setToolTip(QStringLiteral("Elegir en el calendario"));
    m_calendarButton->setFocusPolicy(Qt::NoFocus);

    m_today->setText(QStringLiteral("Hoy"));
    m_today->setToolTip(QStringLiteral("Fecha de hoy"));
    m_today->setFocusPolicy(Qt::NoFocus);
    connect(m_today, &QToolButton::clicked, this, [this] { setDate(today()); });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_calendarButton);
    layout->addWidget(m_today);
    setFocusProxy(m_text);
    setFocusPolicy(m_text->focusPolicy());
}

// Empty text counts as a successful read giving NoDate; false is left for text that does not
// parse.
bool DateEdit::readText(TDateTime &date) const
{
    const AnsiString text = qstringToAnsi(m_text->text().trimmed());
    if (text.empty()) {
        date = NoDate;
        return true;
    }
    return tryParseShortDate(text, formatSettings(), date);
}

TDateTime DateEdit::date() const
{
    TDateTime read = NoDate;
    return readText(read) ? read : m_date;
}

void DateEdit::setDate(TDateTime date)
{
    const bool changed = date != m_date;
    m_date = date;
    // Rewritten even when the date is the same: after unreadable text, date() returns m_date, so
    // nothing is signalled but the old date reappears.
    m_text->setText(ansiToQString(ShortDateText(date)));
    if (changed)
        emit dateChanged(date);
}

void DateEdit::commit()
{
    setDate(date());
}

} // namespace balanzo
