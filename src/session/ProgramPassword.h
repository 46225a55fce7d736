// The program password asked at start: the setting "Password" (machine
// scope) holds a salted hash of it, or the earlier scrambled form, which is
// rewritten as a hash after the first successful check.
#pragma once

#include "ports/SessionPorts.h"

namespace balanzo {

class TConfig;

struct ProgramPasswordResult
{
    bool accepted = false;
    AnsiString password; // as typed; empty when none is set
};

ProgramPasswordResult CheckProgramPassword(TConfig &config, PasswordDialog &dialog);

// The value stored under "Password" for a new program password (empty
// removes it).
QString ProgramPasswordSetting(const AnsiString &password);

// Stores a new program password at once, hashed (empty: none any more).
void StoreProgramPassword(TConfig &config, const AnsiString &password);

// Whether a program password is set, without telling anything of it.
bool ProgramPasswordSet(const TConfig &config);

} // namespace balanzo
