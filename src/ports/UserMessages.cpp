#include "ports/UserMessages.h"

namespace balanzo {

QString messageBoxTitle(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QStringLiteral("Advertencia");
    case MessageKind::Error:
        return QStringLiteral("Error");
    case MessageKind::Information:
        return QString::fromUtf8("Información");
    case MessageKind::Question:
        return QStringLiteral("Pregunta");
    case MessageKind::Plain:
        break;
    }
    return QStringLiteral("?");
}

} // namespace balanzo
