// The question asked before the program closes.
#pragma once

namespace balanzo {

struct ProgramOptions;
class UserMessages;

// True when the program may close: the option "ConfirmExit" is off, or the
// user answered Yes.
bool ConfirmExit(const ProgramOptions &options, UserMessages &messages);

} // namespace balanzo
