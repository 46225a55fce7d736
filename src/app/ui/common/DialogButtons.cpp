/*
 * Builds the two closing buttons that dialogs share, and moves the focus to a button so that the
 * field being edited runs its leave rules.
 */
#include "app/ui/common/DialogButtons.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace balanzo {

DialogButtons MakeDialogButtons(QDialog *dialog, const QString &cancelCaption)
{
    auto *ok = new QPushButton(QStringLiteral("&Aceptar"), dialog);
    ok->setDefault(true);
    auto *cancel = new QPushButton(cancelCaption, dialog);
    // accept() is virtual: each dialog's own checks run.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return {ok, cancel, row};
}

void LeaveFieldForButton(QDialog &dialog, QPushButton &button)
{
    // Read before setFocus(), which changes the answer.
    QWidget *editing = dialog.focusWidget();
    button.setFocus();
    // In an inactive window setFocus() sends no focus event, so the field is sent one by hand; in
    // an active window it has already been told.
    if (editing && editing != &button && !dialog.isActiveWindow()) {
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(editing, &out);
    }
}

} // namespace balanzo
