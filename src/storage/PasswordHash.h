// Passwords are never stored: only a salted Argon2id hash in libsodium's
// self-describing text form ("$argon2id$v=19$m=...,t=...,p=1$salt$hash").
#pragma once

#include "model/AnsiText.h"

namespace balanzo {

// The longest password an account keeps (its header's field). A longer one
// is refused where it is given, never cut: a cut password would open the
// account with a text the user never chose.
inline constexpr int kMaxPasswordLength = 10;

// A new salt at each call, so two hashes of one password differ.
AnsiString HashPassword(std::string_view password);
bool IsHashedPassword(std::string_view stored);
bool VerifyPasswordHash(std::string_view typed, std::string_view hash);

// The account password check against the file's IDC: the hashed form, or the
// earlier form holding the password itself (scrambled when CRYPT is on).
// Letter case counts.
bool PasswordMatches(std::string_view typed, std::string_view idc, bool crypt);

} // namespace balanzo
