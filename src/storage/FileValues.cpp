/*
 * Converts between plain values and their text in the program's files. The parsers returning bool
 * leave the fallback to their caller, while the byte and date parsers choose one themselves: 0 and
 * NoDate.
 */
#include "storage/FileValues.h"

#include "model/Formats.h"

#include <charconv>

namespace balanzo {

const char *BooleanText(bool value)
{
    return value ? "True" : "False";
}

bool ParseFileInteger(std::string_view text, std::int64_t &value)
{
    text = trimmed(text);
    // from_chars takes a minus sign but no plus, so "+12" is passed on as "12".
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All the text must be used up: "12a" fails although value already holds 12, so callers must
    // check the result first.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool ParseFileBoolean(std::string_view text, bool &value)
{
    const std::string_view t = trimmed(text);
    if (ansiSameText(t, "true")) {
        value = true;
        return true;
    }
    if (ansiSameText(t, "false")) {
        value = false;
        return true;
    }
    double number = 0;
    if (!TryStrToFloat(t, number))
        return false;
    value = number != 0;
    return true;
}

std::uint8_t FileByteValue(std::string_view text)
{
    std::int64_t value = 0;
    return ParseFileInteger(text, value) ? std::uint8_t(value) : 0;
}

TDateTime ParseFileDate(std::string_view text, std::int32_t version)
{
    TDateTime date = NoDate;
    // Tested before parsing, so this text means no date in every version.
    if (text == "0000-00-00")
        return NoDate;
    const bool parsed = version >= 2 ? tryParseIsoDate(text, date)
                                     : tryParseShortDate(text, formatSettings(), date);
    return parsed ? date : NoDate;
}

} // namespace balanzo
