// An account read for a command that works on it without the program's
// windows: the password asked as CliPassword says, the account's currency as the
// money symbol, and the day given with --today.
#pragma once

#include "cli/CliOptions.h"
#include "model/AccountPeriod.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "storage/AccountLoad.h"

namespace balanzo {

class UserMessages;

// Sets the day --today names (false, after the message, when it is not a
// date); nothing without the option.
bool applyToday(const Options &options);

// The period of an analysis command: --today applied, then --period (the
// month of that day by default). False, after printing why, when either is
// not valid.
bool commandPeriod(const Options &options, PeriodSelection &selection);

// False, after printing why, when the account cannot be read. `result`,
// when given, receives what the reading found (the header's values).
bool readAccount(const QString &path,
                 const Options &options,
                 TDataObject &document,
                 UserMessages &messages,
                 LoadResult *result = nullptr);

// Writes the account read from `path` to `out` as the program saves it.
// When `out` is the file read and the reading lost something, the original
// is first kept beside it (and a line says so). 0 when written, else 1
// after printing why.
int writeAccount(const QString &path,
                 const QString &out,
                 TDataObject &document,
                 UserMessages &messages,
                 const LoadResult &result);

// The shared lists a command reads beside an account: the file given with
// --shared, else "Balanzo.xmf" beside the account, else the program's
// defaults. False, after printing why, when the file cannot be read.
bool loadSharedLists(const Options &options,
                     const QString &accountPath,
                     TDataObject &document,
                     TCategoryTree &categories);

// A text the program puts on the clipboard (lines joined by CR LF, a
// caption's breaks a lone CR), as printed: UTF-8, lines ended by LF, the
// last one too.
std::string printedLines(const AnsiString &clipboardText);

// The alert's carriage returns as line ends, ending with one.
std::string alertLines(const AnsiString &alertText);

} // namespace balanzo
