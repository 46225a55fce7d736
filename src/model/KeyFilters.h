// What the filtered text fields let through as the user types: each rule
// looks at one key and says what the field inserts for it. The windows call
// these from their key handling; pasted text does not come through here, so
// what a field's text must never hold is checked again when it is used.
#pragma once

#include "model/AnsiText.h"

#include <optional>

namespace balanzo {

// A key typed into a field: the field's text before the key, the caret (the
// start of the selection the key replaces) and the character, as a
// Windows-1252 byte.
struct TypedKey
{
    std::string_view text;
    int caret = 0;
    char character = 0;
};

// The character the field inserts for the key, or nothing when it refuses it.
using KeyFilter = std::optional<char> (*)(const TypedKey &key);

// Names and descriptions: at the first position a space is refused and a
// letter a to z becomes upper case.
std::optional<char> CapitaliseFirstKey(const TypedKey &key);

// Account names, which become file names: the characters a file name cannot
// hold and the full stop (no extension of the user's) are refused, then as
// CapitaliseFirstKey. Characters from 128 up are allowed.
std::optional<char> AccountNameKey(const TypedKey &key);

// Account groups: "&", ";", "<", ">" and "|" are refused, then as
// CapitaliseFirstKey.
std::optional<char> GroupKey(const TypedKey &key);

// Currency symbols: space, comma, hyphen, full stop and digits are refused.
std::optional<char> CurrencyKey(const TypedKey &key);

// Rates and other decimal numbers: "." and "," become the user's decimal
// separator, which the field holds once only; otherwise digits, backspace
// and Enter.
std::optional<char> RateKey(const TypedKey &key);

// Texts that must not start with a space (the replacement of the replace
// window): a space at the first position is refused.
std::optional<char> NoLeadingSpaceKey(const TypedKey &key);

// True for a character AccountNameKey refuses anywhere in a name (control
// characters included, which no key types but a paste can bring).
bool isForbiddenInAccountName(char character);

} // namespace balanzo
