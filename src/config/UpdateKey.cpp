/*
 * Checks and decodes the update key's text, both functions sharing one pattern test.
 */
#include "config/UpdateKey.h"

#include <QRegularExpression>

namespace balanzo {

std::optional<QByteArray> UpdatePublicKeyBytes(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    const QString trimmed = text.trimmed();
    // The pattern must come first because fromHex skips characters that are not hexadecimal
    // instead of failing.
    if (!hex.match(trimmed).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(trimmed.toLatin1());
}

QString UpdatePublicKeyProblem(const QString &text)
{
    if (text.trimmed().isEmpty() || UpdatePublicKeyBytes(text))
        return {};
    return QString::fromUtf8("una clave Ed25519 de 64 dígitos hexadecimales");
}

} // namespace balanzo
