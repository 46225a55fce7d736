/*
 * Gives the message ports two helpers: the Spanish title for a kind of message, and the question
 * asked before a file is replaced.
 */
#include "ports/UserMessages.h"

#include <QFileInfo>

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
        // Plain has no title of its own and leaves the switch for the "?" below.
        break;
    }
    return QStringLiteral("?");
}

bool ConfirmOverwrite(UserMessages &messages, const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return true;
    // The question names the file without its folder.
    return messages.Ask(QStringLiteral("Reemplazar archivo"),
                        QStringLiteral("El archivo %1 ya existe").arg(file.fileName()),
                        QString::fromUtf8("¿Reemplazar el archivo existente?"));
}

} // namespace balanzo
