/*
 * Turns the values of a new account into its first file. ValidateNewAccount gathers the problems
 * for the form, while WriteNewAccount repeats the name, folder and existing-file checks and throws
 * at the first that fails, then has FillNewAccount build a local document and writes its bytes.
 * Both word their refusals with the same helpers and take the path from NewAccountPath, so the
 * file checked is the file written. An empty creation date is noticed only by ValidateNewAccount,
 * so it has to run first.
 */
#include "session/NewAccount.h"

#include "model/FixedTexts.h"
#include "model/KeyFilters.h"
#include "model/ReservedChars.h"
#include "session/AccountFiles.h"
#include "storage/AccountFileWriter.h"
#include "storage/SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace balanzo {
namespace {

QString fromAnsi(std::string_view text)
{
    return ansiToQString(text);
}

// Names Windows keeps for devices: "CON.lgr" cannot be created there, and
// accounts travel between systems.
bool isDeviceName(std::string_view name)
{
    // Compared in capitals, so "con" and "Con" are refused like "CON".
    const AnsiString upper = ansiUpperCase(name);
    for (const char *device : {"CON", "PRN", "AUX", "NUL"}) {
        if (upper == device)
            return true;
    }
    // The length is tested first, so upper[3] exists. "COM1" to "COM9" are refused, while "COM0"
    // and "COM10" pass.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT"))
           && upper[3] >= '1' && upper[3] <= '9';
}

// Why the trimmed name cannot be a file name of the work folder, or empty.
QString nameProblem(std::string_view name)
{
    // An empty name would pass here as having no problem, so both callers test for it before.
    if (std::any_of(name.begin(), name.end(), isForbiddenInAccountName))
        return QStringLiteral(
            "El nombre de la cuenta no puede contener los caracteres \" * . / : < > ? \\ |");
    if (isDeviceName(name))
        return QString::fromUtf8("El nombre de la cuenta no puede ser %1: el sistema reserva ese "
                                 "nombre de archivo")
            .arg(fromAnsi(name));
    return {};
}

bool folderWritable(const QString &folder)
{
    // A missing folder, or a path that is a plain file, counts as not writable too.
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

QString unwritableFolderMessage(const QString &folder)
{
    return QStringLiteral("No se puede escribir en la carpeta de trabajo %1")
        .arg(QDir::toNativeSeparators(folder));
}

QString existingFileMessage(const QString &path)
{
    return QStringLiteral("El archivo %1 ya  existe\r\nElija otro nombre u otra carpeta para "
                          "esta cuenta.")
        .arg(path);
}

AnsiString cleaned(std::string_view text)
{
    return ReplaceReservedChars(text);
}

[[noreturn]] void refuse(const QString &message)
{
    // The text travels as UTF-8 in the exception, which keeps its accents; whoever shows it has to
    // decode it as UTF-8.
    throw FileError(message.toUtf8().toStdString());
}

} // namespace

QString NewAccountPath(const QString &workFolder, const NewAccount &account)
{
    return AccountPath(workFolder, fromAnsi(trimmed(account.name)));
}

bool ValidateNewAccount(const NewAccount &account,
                        const QString &workFolder,
                        TAppErrors &errors,
                        const NewAccountControls &controls)
{
    // The list may arrive with errors of other checks. Only growth counts: two before and three
    // after gives false, two and two gives true.
    const int before = errors.count();
    const std::string_view name = trimmed(account.name);
    if (name.empty()) {
        // The name gets one error at most, the first that applies. The disk is asked only about a
        // name already found fit to be part of a path.
        errors.AddError(QStringLiteral("Debe introducir el nombre de la cuenta"), controls.name);
    } else if (const QString problem = nameProblem(name); !problem.isEmpty()) {
        errors.AddError(problem, controls.name);
    } else {
        const QString path = NewAccountPath(workFolder, account);
        if (QFileInfo::exists(path))
            errors.AddError(existingFileMessage(path), controls.name);
    }
    // Checked whatever the name gave, so the user sees the problems together. This error points to
    // no field.
    if (!folderWritable(workFolder))
        errors.AddError(unwritableFolderMessage(workFolder));
    if (!hasDate(account.creationDate))
        errors.AddError(QString::fromUtf8("La fecha de creación está vacía"),
                        controls.creationDate);
    return errors.count() == before;
}

void FillNewAccount(TDataObject &document, const NewAccount &account)
{
    document.ClearEntries();
    document.ClearSchedule();
    document.ClearBudget();
    // Starts from a default header, so a field not set below keeps its default and not a value of
    // an earlier account.
    document.Cuenta = TCuenta();
    document.AccountModified = false;

    TCuenta &c = document.Cuenta;
    // NAME takes the family name and SURNAME the given name; swapping them by their field names
    // would mix up the owner.
    c.NAME = cleaned(account.ownerFamilyName);
    c.SURNAME = cleaned(account.ownerGivenName);
    c.ADRESS1 = cleaned(account.address1);
    c.ADRESS2 = cleaned(account.address2);
    c.CODEP = cleaned(account.postcode);
    c.CITY = cleaned(account.city);
    c.BANK = cleaned(account.bankName);
    c.IDRIB = cleaned(account.bankCode);
    c.IDGUICHET = cleaned(account.branchCode);
    c.IDCLERIB = cleaned(account.checkDigits);
    c.IDCOMPTE = cleaned(account.accountNumber);
    // A currency made only of blanks counts as empty. The trimming serves the test alone: any
    // other text is passed on with its spaces.
    c.CURRENCYSTRING = cleaned(trimmed(account.currency).empty() ? formatSettings().CurrencyString
                                                                 : account.currency);
    c.GROUP = cleaned(trimmed(account.group));
    // This one text also gives the stored balance and the opening entry's credit below, so the
    // three cannot differ by rounding.
    c.SOLDEINITIAL = AmountText(account.openingBalance);
    c.DATECREATION = account.creationDate;
    // Kept as amount texts, which the overdraft and maximum alerts read back;
    // the thousands separators the fields show would not read.
    c.DECOUVERTAUTORISE = AmountText(account.overdraft);
    c.MONTANTMAX = AmountText(account.maximum);
    c.PRECEDENT = today();
    c.RAPP = NoDate;
    c.ECHEANCED = true;
    c.ECHEANCEINSERT = true;
    c.ECHEANCEDAYMIN = 61;
    c.SOLDEAUTORISE = true;
    c.CRYPT = false;
    c.CONTREVALEUR = false;
    c.CONTREOPP = 0;
    c.CONTRETAUX = 0;
    c.CONTREMONEY = "";
    // The file shows other accounts this balance until the account is
    // first opened and saved.
    c.StoredBalance = doubleToCurrency(AmountValue(c.SOLDEINITIAL));

    auto entry = std::make_unique<TApunte>();
    entry->DATE = account.creationDate;
    entry->DATEVALUE = account.creationDate;
    entry->TYPE = kIncomeText;
    entry->TIERS = kCreationPayee;
    entry->CREDIT = c.SOLDEINITIAL;
    entry->NOTES = AnsiString(kCreationPayee) + " el " + ShortDateText(account.creationDate);
    // The document takes ownership here; entry is null afterwards and must not be used.
    document.AppendEntry(std::move(entry));
}

QString WriteNewAccount(const NewAccount &account, const QString &workFolder)
{
    // These checks come before anything is built or written, so a refusal leaves the work folder
    // as it was.
    const std::string_view name = trimmed(account.name);
    if (name.empty())
        refuse(QStringLiteral("Debe introducir el nombre de la cuenta"));
    if (const QString problem = nameProblem(name); !problem.isEmpty())
        refuse(problem);
    if (!folderWritable(workFolder))
        refuse(unwritableFolderMessage(workFolder));
    const QString path = NewAccountPath(workFolder, account);
    // Checked again: another copy of the program may have made it since.
    if (QFileInfo::exists(path))
        refuse(existingFileMessage(path));

    TDataObject document;
    // Has to run before the format settings change below, because an account without a currency
    // takes the program's symbol from them.
    FillNewAccount(document, account);
    // The stored balance is shown with the account's own symbol, as it is
    // once the account is open.
    TFormatSettings settings = formatSettings();
    // Read from the document and not from account.currency, which may be empty: the header already
    // holds the fallback and the cleaned text.
    settings.CurrencyString = document.Cuenta.CURRENCYSTRING;
    // Must stay alive until the bytes are built; the earlier settings return when the function
    // ends, also when writing throws.
    const ScopedFormatSettings accountCurrency(settings);
    writeFileSafely(path, AccountFileBytes(document, today()));
    return path;
}

} // namespace balanzo
