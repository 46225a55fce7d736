// The commands of balanzo-cli: the program's core without windows.
#pragma once

#include <QStringList>

namespace balanzo {

// Runs the command line (without the program name); returns the exit code:
// 0 done, 1 failed, 2 wrong usage.
int runCli(const QStringList &arguments);

} // namespace balanzo
