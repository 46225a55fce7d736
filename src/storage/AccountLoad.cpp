/*
 * Opens an account in a fixed order: parse the file, check its version, ask for the password, and
 * only then read the parts into the document. Each early return sets the outcome that says why.
 */
#include "storage/AccountLoad.h"

namespace balanzo {

LoadResult
LoadAccount(const QString &path, TDataObject &document, const LoadPorts &ports, bool acceptOlder)
{
    AccountFileReader reader(path);
    LoadResult result;
    result.infos = reader.ReadInfos(document, ports.messages, acceptOlder);
    if (!result.infos.versionAccepted) {
        result.outcome = LoadOutcome::VersionRefused;
        return result;
    }

    AnsiString password;
    // A blank check value means no password, so the port is not asked.
    if (!trimmed(result.infos.idc).empty()) {
        const std::optional<AnsiString> typed = ports.password(result.infos);
        if (!typed) {
            result.outcome = LoadOutcome::PasswordRefused;
            return result;
        }
        password = *typed;
    }

    result.password = password;
    // Stops at the first part that fails; parts read before it stay in the document.
    const bool read = reader.ReadPrivate(document, ports.rates)
                      && reader.ReadSchedule(document, ports.progress)
                      && reader.ReadBudget(document, ports.progress)
                      && reader.ReadEntries(document, ports.progress);
    // Copied before the check, so a failed load reports its problems too.
    result.problems = reader.problems();
    if (!read) {
        result.outcome = LoadOutcome::UnreadablePart;
        return result;
    }
    document.Cuenta.Password = password;
    document.Cuenta.CRYPT = result.infos.crypt;
    document.Cuenta.GROUP = result.infos.group;
    return result;
}

} // namespace balanzo
