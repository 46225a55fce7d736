// Reads an account file into the document. The whole file is read and
// checked first; the Read* steps then fill the document, so a file that turns
// out not to be well-formed XML, even at its last byte, changes nothing.
//
// Values are looked up by element name, not by position: a header value is
// the element of that name anywhere in the file, a record value the element
// of that name inside the record; a name found twice reads as empty.
#pragma once

#include "model/DataObject.h"
#include "storage/ReadProblems.h"

#include <QString>

#include <memory>
#include <stdexcept>

namespace balanzo {

class Progress;
class RateProvider;
class UserMessages;
struct ParsedAccountFile;

// The file is well formed but cannot be an account (no valid Version, CRYPT
// or OKSOLDE). The message is for the user (UTF-8).
class AccountFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct AccountInfos
{
    bool versionAccepted = false;
    std::int32_t version = 0;
    AnsiString idc;   // the password check value as stored
    AnsiString solde; // unscrambled
    AnsiString group;
    bool okSolde = false;
    bool crypt = false;
};

// The opening window's bars the readers drive.
enum OpenProgressBar { ScheduleBar = 0, BudgetBar = 1, EntriesBar = 2 };

class AccountFileReader final
{
public:
    // Reads and checks the whole file. Throws FileError or XmlError.
    explicit AccountFileReader(const QString &path);
    // The same from bytes in memory.
    static AccountFileReader fromBytes(std::string_view bytes);
    ~AccountFileReader();
    AccountFileReader(AccountFileReader &&) noexcept;

    // Versions 0 and 1 are accepted when silent, or when the user agrees to
    // convert the file; 2 is accepted; 3 and above are refused. Sets the
    // document's file version. Throws AccountFileError when Version, CRYPT
    // or OKSOLDE is missing or invalid.
    AccountInfos ReadInfos(TDataObject &document, UserMessages &messages, bool silent);

    // Each returns false when its part could not be read. ReadPrivate also
    // refreshes the countervalue rate when AUTOEXCHANGE is on.
    bool ReadPrivate(TDataObject &document, RateProvider &rates);
    bool ReadSchedule(TDataObject &document, Progress &progress);
    bool ReadBudget(TDataObject &document, Progress &progress);
    bool ReadEntries(TDataObject &document, Progress &progress);

    // What the steps so far read as empty or as zero, dropped or skipped.
    const ReadProblems &problems() const;
    // How many COMPTEDATA sections the file has (one in every file the
    // program writes).
    int entrySections() const;

private:
    AccountFileReader();
    std::unique_ptr<ParsedAccountFile> m_file;
    bool m_crypt = false;
};

// The countervalue rate from the web service, when both currency codes are
// there (three letters each) and both rates are known.
void UpdateExchangeRate(TCuenta &header, RateProvider &rates);

struct AccountSummary
{
    bool hasBalance = false; // OKSOLDE on, version readable and SOLDE not empty
    AnsiString group;
    AnsiString solde;
};

// GROUP and balance of an account file that is not open. Throws like the
// reader when the file cannot be read.
AccountSummary ReadAccountSummary(const QString &path);

} // namespace balanzo
