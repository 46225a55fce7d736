// A password typed twice, as the program options and the account
// parameters take it: the rules of both boxes, one place for both dialogs
// and the command line.
#pragma once

#include "ports/AppErrors.h"

#include <QString>

namespace balanzo {

struct PasswordBoxes
{
    QString password;     // as typed, never trimmed: spaces are characters
    QString confirmation; // as typed
    QObject *passwordControl = nullptr;
    QObject *confirmationControl = nullptr;
};

// Adds the errors of the pair to `errors`. An empty first box is no
// password (it removes the one there was). Otherwise the confirmation must
// have been typed (`missingConfirmation` is the dialog's own text for it)
// and be the same, and the password must fit the 10 characters a file
// keeps: a longer one is refused, never cut.
void ValidatePasswordBoxes(const PasswordBoxes &boxes,
                           const QString &missingConfirmation,
                           TAppErrors &errors);

} // namespace balanzo
