// The account groups the user keeps in "Grupos.txt", and the rules of the
// group field of the new-account wizard and the account parameters.
#pragma once

#include "model/AnsiText.h"

#include <optional>
#include <vector>

namespace balanzo {

using GroupList = std::vector<AnsiString>;

// What a key typed into the group field becomes: the character itself, an
// upper-case letter at the first position, or nothing (refused) for the
// reserved characters and for a space at the first position.
std::optional<char> GroupFieldKey(char typed, int caretPosition);

// When leaving the field: its trimmed text joins the list when it is not
// empty and not there yet (ignoring case). True when it was added.
bool CommitGroupText(GroupList &groups, std::string_view fieldText);

// The file's lines (CR LF or LF, Windows-1252), empty lines left out.
GroupList ParseGroupsText(std::string_view text);
// One group per line, each ended by CR LF.
std::string GroupsText(const GroupList &groups);

} // namespace balanzo
