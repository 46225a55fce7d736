/*
 * Makes and checks account passwords. PasswordMatches is the entry for checking: it looks at the
 * form of the stored value and either lets libsodium verify the hash or compares the text
 * directly.
 */
#include "storage/PasswordHash.h"

#include "storage/Scramble.h"

#include <sodium.h>

#include <stdexcept>

namespace balanzo {
namespace {

void initialiseSodium()
{
    // The static runs sodium_init once per process; it returns 1 when the library was already
    // initialised, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("No se ha podido iniciar la biblioteca criptográfica");
}

} // namespace

AnsiString HashPassword(std::string_view password)
{
    initialiseSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash,
                          password.data(),
                          password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("No hay memoria suficiente para proteger la contraseña");
    return hash;
}

bool IsHashedPassword(std::string_view stored)
{
    return stored.size() > 10 && stored.substr(0, 9) == "$argon2id";
}

bool VerifyPasswordHash(std::string_view typed, std::string_view hash)
{
    initialiseSodium();
    // libsodium expects a zero-terminated string, which a string_view does not guarantee.
    const std::string terminated(hash);
    return crypto_pwhash_str_verify(terminated.c_str(), typed.data(), typed.size()) == 0;
}

bool PasswordMatches(std::string_view typed, std::string_view idc, bool crypt)
{
    if (IsHashedPassword(idc))
        return VerifyPasswordHash(typed, idc);
    // crypt matters only for this earlier form; a hash is recognised by its prefix whatever the
    // flag says.
    return typed == (crypt ? UnscrambleText(idc) : AnsiString(idc));
}

} // namespace balanzo
