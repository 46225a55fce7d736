// What the commands that ask the maker's web service share: the service
// of the machine's settings, its address replaceable with --service.
#pragma once

#include "cli/CliOptions.h"
#include "online/ZAVFeedback.h"

#include <optional>

namespace balanzo {

// The program's number at the service.
inline constexpr int kCliProgramId = 2;

// The machine's settings with --service over the address; nothing (said)
// for an address that cannot be used.
std::optional<ServiceSettings> serviceSettingsOf(const Options &options);

// True, after saying so, when nothing would be sent.
bool sayIfServiceNotSetUp(const ServiceSettings &settings);

// One line of standard output in UTF-8.
void printText(const QString &line);

} // namespace balanzo
