// A date field that can be empty: the date in the user's short date form,
// a calendar to pick it from and a button for today. A text that is not a
// date when the field is left goes back to the last date.
#pragma once

#include "model/Dates.h"

#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace balanzo {

class DateEdit final : public QWidget
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr);

    // NoDate when the field is empty; the last date when the text is not one.
    TDateTime date() const;
    void setDate(TDateTime date);

    QLineEdit *lineEdit() const { return m_text; }
    QToolButton *calendarButton() const { return m_calendarButton; }
    QToolButton *todayButton() const { return m_today; }

signals:
    void dateChanged(TDateTime date);

private:
    // The text read as a date, or the last date for one that is not.
    void commit();
    bool readText(TDateTime &date) const;

    QLineEdit *m_text;
    QToolButton *m_calendarButton;
    QCalendarWidget *m_calendar;
    QToolButton *m_today;
    TDateTime m_date = NoDate;
};

} // namespace balanzo
