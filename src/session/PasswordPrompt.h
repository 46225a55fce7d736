#pragma once

#include "ports/SessionPorts.h"

#include <functional>

namespace balanzo {

// Up to three attempts at a password the check accepts: the first under
// "Primer intento", the next under "¡Contraseña incorrecta! (2º intento)"
// and "(3º intento)" with the error picture. The accepted text, or nothing
// when cancelled or wrong three times.
std::optional<AnsiString> PasswordPrompt(PasswordDialog &dialog,
                                         const QString &heading,
                                         const std::function<bool(const AnsiString &)> &check);

} // namespace balanzo
