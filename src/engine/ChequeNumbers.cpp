/*
 * Reads, proposes and writes the cheque number that is kept inside an entry's TYPE text. Texts
 * become numbers through digitsValue, which refuses what it cannot hold, and numbers become texts
 * again through ChequeNumberText, which pads them. SplitChequeType takes a TYPE apart and
 * TypeWithCheque puts one together; no state is kept between calls.
 */
#include "engine/ChequeNumbers.h"

#include <limits>

namespace balanzo {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

AnsiString digitsOf(std::string_view text)
{
    AnsiString digits;
    for (char c : text) {
        if (isDigit(c))
            digits += c;
    }
    return digits;
}

// Digits alone, read without overflowing: a number past what the counter can
// hold is no number rather than a wrapped one.
std::optional<std::int64_t> digitsValue(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    // Leaves room for the next digit and for the callers' plus one: the largest result is
    // 9223372036854775799.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 10 - 1;
    std::int64_t value = 0;
    for (char c : digits) {
        if (!isDigit(c) || value > limit)
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string_view trimmedRight(std::string_view text)
{
    // Without the cast, accented letters, negative where char is signed, would count as blanks and
    // be cut off.
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

bool IsChequeType(std::string_view typeText)
{
    const AnsiString upper = ansiUpperCase(typeText);
    const std::string_view text(upper);
    return text.starts_with("CHQ") || text.starts_with("CHECK") || text.starts_with("CHEQUE");
}

AnsiString ChequeNumberText(std::int64_t number, int digits)
{
    AnsiString text = std::to_string(number);
    // 12 with 7 digits gets five zeros, "0000012". The width test also keeps the unsigned
    // subtraction from wrapping round.
    if (number >= 0 && int(text.size()) < digits)
        text.insert(0, size_t(digits) - text.size(), '0');
    return text;
}

std::optional<std::int64_t> ChequeNumberValue(std::string_view fieldText)
{
    return digitsValue(trimmed(fieldText));
}

AnsiString ProposeChequeNumber(const TApuntesList &entries, int digits)
{
    for (int i = entries.count() - 1; i >= 0; --i) {
        const TApunte &entry = entries[i];
        if (!IsChequeType(entry.TYPE))
            continue;
        const std::optional<std::int64_t> last = digitsValue(digitsOf(entry.TYPE));
        // The first cheque met from the end settles it: if its digits give no number, earlier
        // cheques are not searched.
        return last ? ChequeNumberText(*last + 1, digits) : AnsiString();
    }
    return {};
}

AnsiString NextChequeNumber(std::string_view fieldText, int digits)
{
    const std::optional<std::int64_t> number = ChequeNumberValue(fieldText);
    return number ? ChequeNumberText(*number + 1, digits) : AnsiString();
}

AnsiString TypeNameWithoutDigits(std::string_view typeText)
{
    AnsiString name;
    for (char c : typeText) {
        if (!isDigit(c))
            name += c;
    }
    return AnsiString(trimmedRight(name));
}

ChequeTypeParts SplitChequeType(std::string_view typeText)
{
    // Other types keep their digits, which are then part of the name.
    if (!IsChequeType(typeText))
        return {AnsiString(typeText), {}};
    return {TypeNameWithoutDigits(typeText), digitsOf(typeText)};
}

AnsiString TypeWithCheque(std::string_view typeText,
                          std::string_view chequeField,
                          int digits,
                          bool keepUnreadable)
{
    AnsiString text(typeText);
    if (trimmed(chequeField).empty())
        return text;
    // The number is written afresh, so "12" and "0012" both give "0000012" with 7 digits.
    if (const std::optional<std::int64_t> number = ChequeNumberValue(chequeField))
        return text + ' ' + ChequeNumberText(*number, digits);
    if (keepUnreadable)
        text += ' ' + AnsiString(chequeField);
    return text;
}

} // namespace balanzo
