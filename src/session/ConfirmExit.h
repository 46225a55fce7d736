// The question asked before the program closes.
#pragma once

namespace balanzo {

class TConfig;
class UserMessages;

// True when the program may close: the option "ConfirmExit" (on unless the
// user switched it off) is off, or the user answered Yes.
bool ConfirmExit(const TConfig &config, UserMessages &messages);

} // namespace balanzo
