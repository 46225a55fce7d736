// The "&Aceptar" and cancel buttons along the bottom right of a dialog.
#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace balanzo {

struct DialogButtons
{
    QPushButton *ok;
    QPushButton *cancel;
    QHBoxLayout *row; // for the dialog's layout
};

// "&Aceptar" is the default button and runs the dialog's accept(); the
// cancel button (its caption varies between dialogs) runs reject().
DialogButtons MakeDialogButtons(QDialog *dialog,
                                const QString &cancelCaption = QStringLiteral("&Cancelar"));

// "&Aceptar" pressed by its key leaves the field being typed in, as a click
// would: the focus moves to the button and the field's leave rules run, even
// in a window that is not the active one (whose field is not told).
void LeaveFieldForButton(QDialog &dialog, QPushButton &button);

} // namespace balanzo
