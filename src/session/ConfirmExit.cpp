#include "session/ConfirmExit.h"

#include "config/Config.h"
#include "ports/UserMessages.h"

namespace balanzo {

bool ConfirmExit(const TConfig &config, UserMessages &messages)
{
    if (!config.readBoolean(ConfigScope::User, QStringLiteral("ConfirmExit"), true))
        return true;
    return messages.Ask(
        QStringLiteral("Confirmar"),
        QString::fromUtf8("¿Está seguro de que desea salir de %1?").arg(QStringLiteral("Balanzo")),
        QString());
}

} // namespace balanzo
