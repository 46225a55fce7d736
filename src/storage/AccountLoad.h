// Reading an account file into the document in the order the program opens
// an account: infos and version, password, header, scheduled entries, budget,
// entries. Windows (the opening window, the password dialog) come in through
// the ports, so the command line and the tests use the same road.
#pragma once

#include "storage/AccountFileReader.h"

#include <functional>
#include <optional>

namespace balanzo {

enum class LoadOutcome {
    Loaded,
    VersionRefused,  // newer version, or conversion declined
    PasswordRefused, // cancelled or wrong
    UnreadablePart,  // a reader step failed
};

struct LoadResult
{
    LoadOutcome outcome = LoadOutcome::Loaded;
    AccountInfos infos;
    // The account's password once it was accepted (empty for an account
    // without one).
    AnsiString password;
    // What the reading could not take as it stood.
    ReadProblems problems;
};

// Asked only for a protected account: a password that PasswordMatches
// accepts for the file, or nothing when the user did not give one.
using PasswordRequest = std::function<std::optional<AnsiString>(const AccountInfos &)>;

struct LoadPorts
{
    UserMessages &messages;
    Progress &progress;
    RateProvider &rates;
    PasswordRequest password;
};

// Fills the document's account part (header, schedule, budget, entries),
// which the caller has emptied. On success the header carries the password
// typed, the file's CRYPT and GROUP. Throws FileError, XmlError or
// AccountFileError for a file that is not an account. acceptOlder takes a
// file of an earlier version without the conversion question (a file only
// read, never written back).
LoadResult LoadAccount(const QString &path,
                       TDataObject &document,
                       const LoadPorts &ports,
                       bool acceptOlder = false);

} // namespace balanzo
