#include "engine/PasswordRules.h"

#include "storage/PasswordHash.h"

namespace balanzo {

void ValidatePasswordBoxes(const PasswordBoxes &boxes,
                           const QString &missingConfirmation,
                           TAppErrors &errors)
{
    // Only a box with no characters at all means "no password": a password
    // of spaces is a password and is confirmed like any other.
    if (boxes.password.isEmpty())
        return;
    if (boxes.password.size() > kMaxPasswordLength)
        errors.AddError(QString::fromUtf8("La contraseña no puede tener más de %1 caracteres")
                            .arg(kMaxPasswordLength),
                        boxes.passwordControl);
    if (boxes.confirmation.isEmpty())
        errors.AddError(missingConfirmation, boxes.confirmationControl);
    else if (boxes.confirmation != boxes.password)
        errors.AddError(QString::fromUtf8("La contraseña de confirmación no es válida"),
                        boxes.confirmationControl);
}

} // namespace balanzo
