// What both bank-import targets check last: the entries imported are written
// into an account file that any parser takes and that reads back with every
// one of them and nothing reported.
#pragma once

#include "FuzzSupport.h"
#include "model/Dates.h"
#include "ports/Headless.h"
#include "ports/Progress.h"
#include "ports/RateProvider.h"
#include "storage/AccountFileReader.h"
#include "storage/AccountFileWriter.h"

#include <string>

namespace balanzo::fuzz {

// The problem found, or nothing.
inline std::string importReadBackProblem(const TDataObject &document, int imported)
{
    const std::string written = AccountFileBytes(document, today());
    if (const std::string problem = xmlProblem(written, "ZAV_LX_V5"); !problem.empty())
        return "the account written: " + problem;
    AccountFileReader reader = AccountFileReader::fromBytes(written);
    TDataObject reread;
    SilentMessages messages;
    NoProgress progress;
    NoRates rates;
    reader.ReadInfos(reread, messages, true);
    if (!reader.ReadPrivate(reread, rates) || !reader.ReadSchedule(reread, progress)
        || !reader.ReadBudget(reread, progress) || !reader.ReadEntries(reread, progress))
        return "the account written does not read back";
    if (reread.Apuntes.count() != imported || reader.problems().any())
        return "the entries imported do not all read back: "
               + reader.problems().lines().join(QLatin1Char('\n')).toStdString();
    return {};
}

} // namespace balanzo::fuzz
