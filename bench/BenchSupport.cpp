/*
 * Opens an account file through the regular loading code with ports that need no window, and turns
 * amounts into plain text.
 */
#include "bench/BenchSupport.h"

#include "ports/Progress.h"
#include "ports/RateProvider.h"
#include "storage/AccountLoad.h"

#include <cstdio>
#include <stdexcept>

namespace balanzo::bench {

Balances OpenAccountFile(const QString &path, TDataObject &document)
{
    SilentMessages messages;
    NoProgress progress;
    NoRates rates;
    // The password callback answers with an empty optional, so no password is supplied.
    const LoadPorts ports{messages, progress, rates, [](const AccountInfos &) {
                              return std::optional<AnsiString>();
                          }};
    const LoadResult result = LoadAccount(path, document, ports);
    if (result.outcome != LoadOutcome::Loaded)
        throw std::runtime_error("the account file could not be opened");
    document.SortEntries();
    return ComputeBalances(document, "");
}

std::string PlainAmount(double value)
{
    char buffer[64];
    // The check follows the rounding because -0.001 also prints as "-0.00".
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    // No "-0.00".
    return std::string(buffer) == "-0.00" ? "0.00" : buffer;
}

} // namespace balanzo::bench
