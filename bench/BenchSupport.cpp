#include "bench/BenchSupport.h"

#include "ports/Progress.h"
#include "ports/RateProvider.h"
#include "storage/AccountFileReader.h"

#include <cstdio>
#include <stdexcept>

namespace balanzo::bench {

Balances OpenAccountFile(const QString &path, TDataObject &document)
{
    SilentMessages messages;
    NoProgress progress;
    NoRates rates;
    AccountFileReader reader(path);
    const AccountInfos infos = reader.ReadInfos(document, messages, true);
    if (!infos.versionAccepted)
        throw std::runtime_error("account file version " + std::to_string(infos.version)
                                 + " refused");
    if (!reader.ReadPrivate(document, rates) || !reader.ReadSchedule(document, progress)
        || !reader.ReadBudget(document, progress) || !reader.ReadEntries(document, progress))
        throw std::runtime_error("a part of the account file could not be read");
    document.Cuenta.CRYPT = infos.crypt;
    document.Cuenta.GROUP = infos.group;
    document.SortEntries();
    return ComputeBalances(document, "");
}

std::string PlainAmount(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    // No "-0.00".
    return std::string(buffer) == "-0.00" ? "0.00" : buffer;
}

} // namespace balanzo::bench
