/*
 * Closes without a question when the option is off; otherwise the user's answer to Ask is passed
 * back unchanged as the decision.
 */
#include "session/ConfirmExit.h"

#include "config/ProgramOptions.h"
#include "ports/UserMessages.h"

namespace balanzo {

bool ConfirmExit(const ProgramOptions &options, UserMessages &messages)
{
    if (!options.confirmExit)
        return true;
    return messages.Ask(
        QStringLiteral("Confirmar"),
        QString::fromUtf8("¿Está seguro de que desea salir de %1?").arg(QStringLiteral("Balanzo")),
        QString());
}

} // namespace balanzo
