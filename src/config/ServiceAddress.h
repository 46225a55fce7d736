// The address of the maker's web service, a machine setting. Whatever is
// sent there (error reports, opinions) leaves the machine, so only an
// encrypted address is taken; plain http only to this machine itself,
// where nothing leaves it (a local test service).
#pragma once

#include <QString>

namespace balanzo {

// Whether the host is this machine: "localhost", 127.x.x.x or ::1.
bool IsLoopbackHost(const QString &host);

// Why the address cannot be used, in Spanish; empty when it can (an empty
// address can: it means no service, and nothing is ever sent).
QString ServiceAddressProblem(const QString &address);

} // namespace balanzo
