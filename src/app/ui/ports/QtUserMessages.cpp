/*
 * Shows the program's messages as modal boxes over the active window and turns the pressed button
 * into the program's own answer. Ask, Inform, Warn and ShowError go through runBox, which sets a
 * bold headline above an optional detail; ShowMessageBox builds a simpler box with the text alone.
 * Texts pass through displayText first, so that their line breaks suit Qt. ShowErrors also leads
 * the user to a faulty control by means of focusControl.
 */
#include "app/ui/ports/QtUserMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTabWidget>

namespace balanzo {
namespace {

// Plain leaves the switch and gets no icon, as would a value outside the enumeration.
QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Question:
        return QMessageBox::Question;
    case MessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

// Returns the standard button pressed, as the int that exec gives; the box blocks until it is
// closed.
int runBox(QMessageBox::Icon icon,
           const QString &title,
           const QString &text,
           const QString &detail,
           QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, QString(), buttons, QApplication::activeWindow());
    // The main instruction stands out above the secondary text, as in a
    // task dialog.
    box.setTextFormat(Qt::RichText);
    // The order matters: the text is escaped before the <br> tags go in, or the tags themselves
    // would show as text. "A<B\rC" becomes "A&lt;B<br>C".
    box.setText(
        QStringLiteral("<big><b>")
        + displayText(text).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
        + QStringLiteral("</b></big>"));
    if (!detail.isEmpty())
        box.setInformativeText(
            displayText(detail).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    box.setDefaultButton(defaultButton);
    return box.exec();
}

} // namespace

QString displayText(const QString &programText)
{
    QString text = programText;
    // The CR LF pairs go first; if single CRs were replaced before them, each pair would end as
    // two line breaks. "A\r\nB\rC" becomes "A\nB\nC".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool QtUserMessages::Ask(const QString &title, const QString &text, const QString &detail)
{
    // Yes is the default, so Enter confirms. Closing the box with Escape counts as No and gives
    // false.
    return runBox(QMessageBox::Question,
                  title,
                  text,
                  detail,
                  QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::Yes)
           == QMessageBox::Yes;
}

void QtUserMessages::Inform(const QString &title, const QString &text, const QString &detail)
{
    runBox(QMessageBox::Information, title, text, detail, QMessageBox::Ok, QMessageBox::Ok);
}

void QtUserMessages::Warn(const QString &text, const QString &detail)
{
    runBox(QMessageBox::Warning,
           QStringLiteral("Advertencia"),
           text,
           detail,
           QMessageBox::Ok,
           QMessageBox::Ok);
}

void QtUserMessages::ShowError(const QString &text, const QString &detail)
{
    runBox(QMessageBox::Critical,
           QStringLiteral("Error"),
           text,
           detail,
           QMessageBox::Ok,
           QMessageBox::Ok);
}

void QtUserMessages::ShowErrors(const QString &heading, const TAppErrors &errors)
{
    if (errors.empty())
        return;
    // One box lists all the errors, and the focus moves after it is closed. The loop stops at the
    // first error whose control accepts the focus: if the first has no control and the second a
    // disabled one, the third gets its turn.
    ShowError(heading, errors.DetailText());
    for (const TAppError &error : errors.items()) {
        if (error.Control && focusControl(error.Control))
            return;
    }
}

MessageResult
QtUserMessages::ShowMessageBox(const QString &text, MessageKind kind, MessageButtons buttons)
{
    QMessageBox box(iconOf(kind),
                    messageBoxTitle(kind),
                    displayText(text),
                    QMessageBox::NoButton,
                    QApplication::activeWindow());
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    // Both show the same two buttons; they differ in how No is reported below.
    case MessageButtons::YesNo:
    case MessageButtons::YesNoAsCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageResult::Ok;
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        // For YesNoAsCancel the caller sees Cancel where the user pressed No.
        return buttons == MessageButtons::YesNoAsCancel ? MessageResult::Cancel : MessageResult::No;
    // The Cancel button arrives here, and so does any result not listed above.
    default:
        return MessageResult::Cancel;
    }
}

bool focusControl(QObject *control)
{
    auto *widget = qobject_cast<QWidget *>(control);
    // Checked before any page is turned, so a refused control leaves the tabs as they were.
    if (!widget || !widget->isEnabled() || widget->focusPolicy() == Qt::NoFocus)
        return false;
    // Bring forward every page that hides it, innermost last.
    for (QWidget *child = widget, *parent = widget->parentWidget(); parent;
         child = parent, parent = parent->parentWidget()) {
        // A QTabWidget keeps its pages in an inner QStackedWidget, so the walk meets the stack
        // first. At that point child is the stack's direct child, that is, the page that holds the
        // control.
        if (auto *stack = qobject_cast<QStackedWidget *>(parent)) {
            stack->setCurrentWidget(child);
            // Going through the tab widget moves its tab bar as well; the stack alone would change
            // the page and leave the old tab marked.
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(child);
        }
    }
    // Comes after the pages are brought forward, since a widget on a hidden page cannot take the
    // focus yet.
    widget->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace balanzo
