/*
 * Decides, one key at a time, what a text field inserts. The rules keep no state: each works from
 * the key, the caret and the text it is given, and RateKey also reads the decimal separator from
 * the shared settings at each call.
 */
#include "model/KeyFilters.h"

#include "model/FormatSettings.h"
#include "model/Groups.h"

#include <cstring>

namespace balanzo {

std::optional<char> CapitaliseFirstKey(const TypedKey &key)
{
    if (key.caret == 0) {
        if (key.character == ' ')
            return std::nullopt;
        if (key.character >= 'a' && key.character <= 'z')
            return char(key.character - 'a' + 'A');
    }
    return key.character;
}

bool isForbiddenInAccountName(char character)
{
    // As a signed char, a byte from 128 up would be negative and pass for a control character.
    const auto byte = static_cast<unsigned char>(character);
    if (byte < 0x20 || byte == 0x7F)
        return true;
    // strchr would also find the terminating zero, but a zero byte has already returned above.
    return std::strchr("\"*./:<>?\\|", character) != nullptr;
}

std::optional<char> AccountNameKey(const TypedKey &key)
{
    if (isForbiddenInAccountName(key.character))
        return std::nullopt;
    return CapitaliseFirstKey(key);
}

std::optional<char> GroupKey(const TypedKey &key)
{
    return GroupFieldKey(key.character, key.caret);
}

std::optional<char> CurrencyKey(const TypedKey &key)
{
    const char c = key.character;
    if (c == ' ' || c == ',' || c == '-' || c == '.' || (c >= '0' && c <= '9'))
        return std::nullopt;
    return c;
}

std::optional<char> RateKey(const TypedKey &key)
{
    const char c = key.character;
    if (c == '.' || c == ',') {
        const char separator = formatSettings().DecimalSeparator;
        // With "," as separator, a "." typed into "3" inserts ",", and another typed into "3,5" is
        // refused.
        if (key.text.find(separator) != std::string_view::npos)
            return std::nullopt;
        return separator;
    }
    if ((c >= '0' && c <= '9') || c == '\b' || c == '\r')
        return c;
    return std::nullopt;
}

std::optional<char> NoLeadingSpaceKey(const TypedKey &key)
{
    if (key.caret == 0 && key.character == ' ')
        return std::nullopt;
    return key.character;
}

} // namespace balanzo
