// The public key a downloaded update is checked against: the machine
// setting "UpdatePublicKey", an Ed25519 key written as 64 hexadecimal
// digits. Empty on a new installation, and then no update is ever
// downloaded: a file nobody can check is not worth fetching.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace balanzo {

// The key's 32 bytes; nothing for an empty text or one that is not 64
// hexadecimal digits (spaces around allowed).
std::optional<QByteArray> UpdatePublicKeyBytes(const QString &text);

// Why the text cannot be the key, in Spanish; empty when it can (an empty
// text can: it means no key).
QString UpdatePublicKeyProblem(const QString &text);

} // namespace balanzo
