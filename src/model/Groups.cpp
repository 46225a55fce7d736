/*
 * Filters the keys of the group field, adds a finished name to the list, and converts the list
 * from and to text. CommitGroupText checks for blanks and duplicates itself, because text can
 * reach it without passing GroupFieldKey.
 */
#include "model/Groups.h"

namespace balanzo {

std::optional<char> GroupFieldKey(char typed, int caretPosition)
{
    switch (typed) {
    case '&':
    case ';':
    case '<':
    case '>':
    case '|':
        return std::nullopt;
    default:
        break;
    }
    // Only a to z are raised; an accented first letter stays as typed.
    if (caretPosition == 0) {
        if (typed == ' ')
            return std::nullopt;
        if (typed >= 'a' && typed <= 'z')
            return char(typed - 'a' + 'A');
    }
    return typed;
}

bool CommitGroupText(GroupList &groups, std::string_view fieldText)
{
    const std::string_view text = trimmed(fieldText);
    if (text.empty())
        return false;
    for (const AnsiString &group : groups) {
        if (ansiSameText(group, text))
            return false;
    }
    groups.emplace_back(text);
    return true;
}

// Lines are neither trimmed nor compared, so duplicates in the text are kept.
GroupList ParseGroupsText(std::string_view text)
{
    GroupList groups;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line counts even without a line break: "Casa\r\n\r\nOcio" gives two groups.
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            groups.emplace_back(line);
        start = end + 1;
    }
    return groups;
}

std::string GroupsText(const GroupList &groups)
{
    std::string text;
    for (const AnsiString &group : groups) {
        text += group;
        text += "\r\n";
    }
    return text;
}

} // namespace balanzo
