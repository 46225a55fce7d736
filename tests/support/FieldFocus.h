// The focus a field takes and gives up as the user tabs through a form,
// sent straight to the field: a form that is not the active window gets no
// focus events of its own, and its fields' rules run on these.
#pragma once

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace balanzo::test {

inline void enter(QWidget *field)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(field, &in);
}

inline void leave(QWidget *field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// In and out again: the field's "left" rule runs.
inline void passThrough(QWidget *field)
{
    enter(field);
    leave(field);
}

} // namespace balanzo::test
