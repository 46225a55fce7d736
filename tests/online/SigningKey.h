// An Ed25519 key pair made for one test, as the maker signs its installers:
// the public key in the settings' text form, detached signatures of bytes.
#pragma once

#include <QByteArray>
#include <QString>

#include <sodium.h>

namespace balanzo::test {

class SigningKey
{
public:
    SigningKey()
        : m_public(crypto_sign_PUBLICKEYBYTES, '\0')
        , m_secret(crypto_sign_SECRETKEYBYTES, '\0')
    {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium");
        crypto_sign_keypair(bytes(m_public), bytes(m_secret));
    }

    // "UpdatePublicKey" as the settings keep it.
    QString publicText() const { return QString::fromLatin1(m_public.toHex()); }

    QByteArray sign(const QByteArray &message) const
    {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(bytes(signature),
                             nullptr,
                             reinterpret_cast<const unsigned char *>(message.data()),
                             size_t(message.size()),
                             reinterpret_cast<const unsigned char *>(m_secret.data()));
        return signature;
    }

private:
    static unsigned char *bytes(QByteArray &array)
    {
        return reinterpret_cast<unsigned char *>(array.data());
    }

    QByteArray m_public;
    QByteArray m_secret;
};

} // namespace balanzo::test
