// The account file as the program opens it: the bytes checked and staged,
// then every read step. An account the reader takes must come back the same
// after a save, and the saved file must be XML any other program can read:
// a file that opens today and is damaged by the next save loses the
// user's accounts.
#include "AccountCompare.h"
#include "FuzzSupport.h"
#include "model/Dates.h"
#include "ports/Headless.h"
#include "ports/Progress.h"
#include "ports/RateProvider.h"
#include "storage/AccountFileReader.h"
#include "storage/AccountFileWriter.h"
#include "storage/XmlScanner.h"

#include <cstddef>
#include <cstdint>
#include <optional>

using namespace balanzo;

namespace {

// The document every read step made of the bytes, or nothing when the file
// is refused. Anything thrown but the reader's own refusals is a fault.
std::optional<AccountInfos> readAccount(std::string_view bytes, TDataObject &document)
{
    try {
        AccountFileReader reader = AccountFileReader::fromBytes(bytes);
        SilentMessages messages;
        NoProgress progress;
        NoRates rates;
        const AccountInfos infos = reader.ReadInfos(document, messages, true);
        // Reading silently is how the command line converts an older file.
        if (messages.messages != 0)
            fuzz::fail("the reader spoke while reading silently");
        if (!infos.versionAccepted || !reader.ReadPrivate(document, rates)
            || !reader.ReadSchedule(document, progress) || !reader.ReadBudget(document, progress)
            || !reader.ReadEntries(document, progress))
            return std::nullopt;
        // As the account session does once the steps are through.
        document.Cuenta.CRYPT = infos.crypt;
        document.Cuenta.GROUP = infos.group;
        return infos;
    } catch (const XmlError &) {
        return std::nullopt;
    } catch (const AccountFileError &) {
        return std::nullopt;
    }
}

// The written bytes must be XML and read back to the document they came from.
AccountInfos checkWritten(const std::string &written,
                          const TDataObject &original,
                          const char *how,
                          std::string_view input)
{
    const auto failWith = [&](const std::string &problem) {
        fuzz::fail(std::string(how) + ": " + problem + "\ninput:   " + fuzz::printable(input)
                   + "\nwritten: " + fuzz::printable(written));
    };
    // The password check value is kept as read (an earlier form holds the
    // password scrambled); with CRYPT on, the personal values and the
    // balance are scrambled bytes. The format shifts every byte of them, so
    // ordinary letters ("º", "Á") become control characters, which stay as
    // references there and nowhere else.
    const std::string problem
        = original.Cuenta.CRYPT ? fuzz::xmlProblem(
              written,
              "ZAV_LX_V5",
              {"IDC",         "SOLDE",    "NAME",         "SURNAME",      "ADRESS1",
               "ADRESS2",     "CODEP",    "CITY",         "BANK",         "ADRESSBANK1",
               "ADRESSBANK2", "CODEBANK", "CITYBANK",     "TELBANK",      "FAXBANK",
               "SITEBANK",    "IDRIB",    "IDGUICHET",    "IDCLERIB",     "IDCOMPTE",
               "IDIBAN",      "IDBIC",    "SOLDEINITIAL", "DATECREATION", "DECOUVERTAUTORISE",
               "MONTANTMAX"})
                                : fuzz::xmlProblem(written, "ZAV_LX_V5", {"IDC"});
    if (!problem.empty())
        failWith(problem);
    TDataObject reread;
    const std::optional<AccountInfos> infos = readAccount(written, reread);
    if (!infos)
        failWith("the written file does not read back");
    if (infos->version != 2)
        failWith("written as version " + std::to_string(infos->version));
    if (const std::string difference = fuzz::accountDifference(original, reread);
        !difference.empty())
        failWith("read back differently, " + difference);
    return *infos;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Versions 0 and 1 read two-digit years as within fifty years of today:
    // a fixed today keeps a crash reproducible next year.
    setFixedToday(encodeDate(2026, 6, 15));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    TDataObject document;
    const std::optional<AccountInfos> infos = readAccount(input, document);
    if (!infos)
        return 0;

    // Saving the open account. Without a password typed in this session
    // nothing is hashed, which would cost a fuzz run a second per input.
    const AccountInfos saved = checkWritten(
        AccountFileBytes(document, encodeDate(2026, 12, 16)), document, "saved", input);
    if (saved.crypt != infos->crypt || saved.group != document.Cuenta.GROUP.str()
        || saved.okSolde != document.Cuenta.SOLDEAUTORISE || !saved.idc.empty())
        fuzz::fail("saved: INFOSDATA does not hold the account's CRYPT, GROUP and OKSOLDE\ninput: "
                   + fuzz::printable(input));

    // Writing back an account that is not open (a transfer into it): its
    // INFOSDATA goes back as it was read.
    const AccountInfos kept
        = checkWritten(AccountFileBytes(document, *infos), document, "written back", input);
    if (kept.idc != infos->idc || kept.group != infos->group || kept.crypt != infos->crypt
        || kept.okSolde != infos->okSolde || kept.solde != (infos->okSolde ? infos->solde : ""))
        fuzz::fail("written back: INFOSDATA changed\ninput: " + fuzz::printable(input));
    return 0;
}
