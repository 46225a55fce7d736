/*
 * Repeats the password dialog until the caller's check accepts the text, the user cancels or the
 * attempts run out.
 */
#include "session/PasswordPrompt.h"

namespace balanzo {

std::optional<AnsiString> PasswordPrompt(PasswordDialog &dialog,
                                         const QString &heading,
                                         const std::function<bool(const AnsiString &)> &check)
{
    QString attemptLine = QStringLiteral("Primer intento");
    bool failedBefore = false;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const std::optional<AnsiString> typed
            = dialog.askPassword(heading, attemptLine, failedBefore);
        // Cancelling ends at once; an empty text is still an answer and goes to the check.
        if (!typed)
            return std::nullopt;
        if (check(*typed))
            return typed;
        failedBefore = true;
        // Names the attempt to come: the first failure prepares "2º". The "4º" made after the
        // third is never shown.
        attemptLine = QString::fromUtf8("¡Contraseña incorrecta! (%1º intento)").arg(attempt + 1);
    }
    return std::nullopt;
}

} // namespace balanzo
