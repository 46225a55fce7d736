/*
 * Keeps the counterpart of a transfer up to date in an account that is not open. The three calls
 * that change it follow one path: readOther loads the whole file or reports why it may not be
 * touched, the entries are edited in memory, shiftStoredBalance moves the stored total by the same
 * amount, and writeOther saves the result. Until writeOther runs nothing reaches the disk, so an
 * early return leaves the file as it was. CanLinkAccount reads only the account's header values
 * and decides whether a link may be made at all. Nothing is kept between calls; the open account's
 * name, the message boxes and the busy indicator come in through TransferContext.
 */
#include "engine/Transfers.h"

#include "model/FixedTexts.h"
#include "model/Formats.h"
#include "ports/AccountView.h"
#include "ports/UserMessages.h"
#include "storage/ClosedAccountFile.h"
#include "storage/PasswordHash.h"
#include "storage/SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace balanzo {
namespace {

const char *const kIncompatible = "Archivo no compatible con esta versión de Balanzo";

QString accountNameOf(const QString &path)
{
    // Only the last extension is dropped, so "Casa.2.lgr" is shown as "Casa.2".
    return QFileInfo(path).completeBaseName();
}

// Only the current version is written back: an older one would be
// converted without the question opening it asks (and version 0 decodes its
// scrambled values in a way the file would not keep).
bool usableVersion(std::int32_t version)
{
    return version == 2;
}

const char *const kOlderVersion
    = "La cuenta es de una versión anterior de Balanzo: ábrala una vez para convertirla "
      "antes de hacer traspasos con ella";

const char *versionRefusal(std::int32_t version)
{
    // Versions 0 and 1 can be converted by opening the account, so the text says so. A negative
    // version, or 3 and above, gets the incompatible text instead.
    return version >= 0 && version < 2 ? kOlderVersion : kIncompatible;
}

// Why a file read whole may not be written back, or nothing: what its
// reader skipped would be lost, and a file without exactly one section of
// entries is not one the program wrote.
std::optional<QString> writeBackRefusal(const ClosedAccountFile &account)
{
    // Loss is tested before the section count, so a file with both problems is reported with the
    // first detail of what could not be read.
    if (account.problems.lossy())
        return QString::fromUtf8("Parte del archivo no se ha podido leer (%1) y se perdería al "
                                 "guardarlo: ábrala con Balanzo para revisarla antes de hacer "
                                 "traspasos con ella")
            .arg(account.problems.details().first());
    // Zero sections is refused as well as two or more: an account without entries must still hold
    // its one section.
    if (account.entrySections != 1)
        return QString::fromUtf8("El archivo tiene %1 secciones de apuntes (COMPTEDATA) en lugar "
                                 "de una")
            .arg(account.entrySections);
    return std::nullopt;
}

void reportUnreadable(const TransferContext &context, const QString &path, const QString &reason)
{
    context.messages.ShowError(
        QString::fromUtf8("No se puede leer la cuenta %1").arg(accountNameOf(path)), reason);
}

// Takes the UTF-8 literals of this file and the what() text of exceptions, so that both end in the
// same error box.
void reportUnreadable(const TransferContext &context, const QString &path, const char *reason)
{
    reportUnreadable(context, path, QString::fromUtf8(reason));
}

// The steps every change starts with. Nothing when the file may not be
// changed; the user has been told why and `refusal` says so.
std::unique_ptr<ClosedAccountFile>
readOther(const QString &path, const TransferContext &context, LinkResult &refusal)
{
    // Tested before the file is read. The messages go along with the call, so no second box is
    // shown here, and the caller gets ReadOnly instead of Unusable.
    if (RefuseReadOnlyFile(path, QString(), context.messages)) {
        refusal = LinkResult::ReadOnly;
        return {};
    }
    try {
        std::unique_ptr<ClosedAccountFile> account = ReadClosedAccountFile(path);
        // Thrown inside the try so that the handler below reports a wrong version in the same way
        // as a failed read.
        if (!usableVersion(account->infos.version))
            throw AccountFileError(versionRefusal(account->infos.version));
        // Reached only once the version is accepted. The caller must be able to write back all it
        // read, because the whole file is replaced and not just one entry.
        if (const std::optional<QString> reason = writeBackRefusal(*account)) {
            reportUnreadable(context, path, *reason);
            refusal = LinkResult::Unusable;
            return {};
        }
        return account;
    } catch (const std::exception &error) {
        reportUnreadable(context, path, error.what());
        refusal = LinkResult::Unusable;
        return {};
    }
}

// The reason the write failed, or nothing once the file holds the change.
std::optional<QString> writeOther(const ClosedAccountFile &account, const QString &path)
{
    // Turns the exception into a value whose sense is reversed from a success flag: a returned
    // text means failure. Callers therefore treat a true test of the result as the error case.
    try {
        WriteClosedAccountFile(account, path);
        return std::nullopt;
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}

std::optional<double> amountIn(std::string_view text)
{
    // Characters that do not belong to an amount are filtered out before the conversion. A text
    // that still fails gives nothing instead of 0, which lets callers tell "no amount" from a real
    // zero and leave the balance alone.
    double value = 0;
    if (!TryStrToFloat(KeepAmountChars(text), value))
        return std::nullopt;
    return value;
}

// The other account's total moved by `change`. A balance the account does
// not share, or one that does not read as a number, stays as it is.
void shiftStoredBalance(AccountInfos &infos, std::optional<double> change)
{
    if (!infos.okSolde || infos.solde.empty() || !change)
        return;
    // The balance is kept as text, so it is read, moved and formatted again: a stored 100 with a
    // change of -25 becomes 75. It is adjusted by the difference and not summed again from the
    // entries.
    const std::optional<double> old = amountIn(infos.solde);
    if (!old)
        return;
    infos.solde = Format("%.2m", {*old + *change});
}

// An empty identifier would match every entry that is not a transfer.
bool isLinkId(std::string_view linkId)
{
    return !trimmed(linkId).empty();
}

bool counterpartIsCredit(TransferSide side)
{
    // Money that leaves the open account arrives in the other one, so an expense here is a credit
    // there, and income here is a debit there.
    return side == TransferSide::Expense;
}

void informFailure(const TransferContext &context, const char *text)
{
    // Shows only the fixed text. Unlike reportUnreadable it names neither the account nor the
    // reason.
    context.messages.ShowMessageBox(
        QString::fromUtf8(text), MessageKind::Information, MessageButtons::Ok);
}

const char *const kUpdateFailed = "Impossible de modifier l'enregistrement dans le compte lié";
const char *const kRemoveFailed = "Impossible de supprimer l'enregistrement dans le compte lié";

} // namespace

QString LinkedAccountPath(const QString &workFolder, std::string_view accountName)
{
    QString path = workFolder;
    // Either separator at the end of the folder is accepted, so a folder given with or without one
    // leads to the same path.
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QDir::separator()))
        path += QLatin1Char('/');
    return path + ansiToQString(accountName) + QStringLiteral(".lgr");
}

QStringList TransferAccountChoices(const QStringList &accounts,
                                   const QString &workFolder,
                                   const QString &openAccount)
{
    QStringList others;
    for (const QString &name : accounts) {
        // Case is ignored so that the open account is left out even when its name is written
        // differently in the list. A listed account whose file is gone is dropped too, as there
        // would be nothing to write to.
        if (name.compare(openAccount, Qt::CaseInsensitive) != 0
            && QFileInfo::exists(LinkedAccountPath(workFolder, qstringToAnsi(name))))
            others << name;
    }
    std::sort(others.begin(), others.end(), [](const QString &a, const QString &b) {
        return ansiCompareText(qstringToAnsi(a), qstringToAnsi(b)) < 0;
    });
    // Added after the sort, so index 0 stays the "no transfer" item whatever the names are.
    others.prepend(QString());
    return others;
}

bool CanLinkAccount(const QString &path,
                    std::string_view openPassword,
                    const LinkPasswordPrompt &askPassword,
                    const TransferContext &context)
{
    if (RefuseReadOnlyFile(path, QString(), context.messages))
        return false;
    AccountInfos infos;
    {
        // The inner block ends the busy state before the password prompt can open, and the reader
        // goes with it. Only infos is needed afterwards.
        BusyScope busy(context.busy);
        try {
            AccountFileReader reader(path);
            TDataObject scratch;
            infos = reader.ReadInfos(scratch, context.messages, true);
        } catch (const std::exception &error) {
            reportUnreadable(context, path, error.what());
            return false;
        }
    }
    // Both tests are needed: the reader's own acceptance, and the narrower rule that only the
    // current version may be written back.
    if (!infos.versionAccepted || !usableVersion(infos.version)) {
        reportUnreadable(context, path, versionRefusal(infos.version));
        return false;
    }
    // A blank idc means the account has no password. Otherwise the open account's password is
    // tried first, so two accounts that share one never cause a prompt.
    if (trimmed(infos.idc).empty() || PasswordMatches(openPassword, infos.idc, infos.crypt))
        return true;
    // Calling an empty std::function would throw, so without a prompt a protected account is
    // simply refused.
    if (!askPassword)
        return false;
    // The check refers to infos by reference, so the prompt must not keep it after returning. The
    // typed text is dropped: only the fact that one was accepted counts.
    return askPassword(QStringLiteral("Esta cuenta requiere una contraseña"),
                       [&](const AnsiString &typed) {
                           return PasswordMatches(typed, infos.idc, infos.crypt);
                       })
        .has_value();
}

LinkResult CreateLinkedEntry(const QString &path,
                             std::string_view linkId,
                             std::string_view category,
                             std::string_view subcategory,
                             std::string_view note,
                             std::string_view amount,
                             TransferSide side,
                             TDateTime valueDate,
                             TDateTime date,
                             bool madeAsTransfer,
                             const TransferContext &context)
{
    BusyScope busy(context.busy);
    // readOther sets this before each of its empty returns; the starting value only keeps the
    // variable defined.
    LinkResult refusal = LinkResult::Unusable;
    std::unique_ptr<ClosedAccountFile> other = readOther(path, context, refusal);
    if (!other)
        return refusal;

    const bool credit = counterpartIsCredit(side);
    auto entry = std::make_unique<TApunte>();
    entry->DATE = date;
    entry->DATEVALUE = valueDate;
    entry->TYPE
        = madeAsTransfer ? AnsiString(kTransferType) : AnsiString(credit ? "Ingreso" : "Gasto");
    // The counterpart names the open account twice: here as the third party the user sees, and in
    // LIAISON as the account the link leads back to.
    entry->TIERS = context.accountName;
    entry->CAT = category;
    entry->SCAT = subcategory;
    entry->NOTES = note;
    (credit ? entry->CREDIT : entry->DEBIT) = amount;
    entry->LIAISON = context.accountName;
    entry->ID_LIEN = linkId;
    other->document.AppendEntry(std::move(entry));

    // The entry keeps the amount text as given, while the balance needs a number. An expense of 50
    // here adds 50 to the other balance, and income of 50 takes 50 away. A text that does not
    // convert still makes the entry but does not move the balance.
    const std::optional<double> value = amountIn(amount);
    shiftStoredBalance(other->infos,
                       value ? std::optional(credit ? *value : -*value) : std::nullopt);

    if (const std::optional<QString> reason = writeOther(*other, path)) {
        context.messages.ShowError(QString::fromUtf8("No se ha podido guardar el traspaso en la "
                                                     "cuenta %1")
                                       .arg(accountNameOf(path)),
                                   *reason);
        return LinkResult::Failed;
    }
    return LinkResult::Written;
}

LinkResult UpdateLinkedEntry(const QString &path,
                             std::string_view linkId,
                             std::string_view amount,
                             TransferSide side,
                             TDateTime valueDate,
                             TDateTime date,
                             const TransferContext &context)
{
    BusyScope busy(context.busy);
    LinkResult refusal = LinkResult::Unusable;
    std::unique_ptr<ClosedAccountFile> other = readOther(path, context, refusal);
    if (!other)
        return refusal;
    // Tested after the read, so an unusable file is reported even when the identifier is blank.
    // The write is never reached in that case.
    if (!isLinkId(linkId))
        return LinkResult::NothingToDo;

    const bool credit = counterpartIsCredit(side);
    bool found = false;
    AnsiString replaced;
    for (TApunte &entry : other->document.Apuntes) {
        if (entry.ID_LIEN != linkId)
            continue;
        found = true;
        entry.DATE = date;
        entry.DATEVALUE = valueDate;
        entry.TYPE = kTransferType;
        entry.TIERS = context.accountName;
        // The side is chosen from the current direction of the transfer, not from where the entry
        // had its amount. The opposite side is emptied below, so the entry cannot end with both.
        AnsiString &kept = credit ? entry.CREDIT : entry.DEBIT;
        // The old text must be taken before it is overwritten, because the balance is moved by the
        // difference between the two.
        replaced = kept;
        kept = amount;
        (credit ? entry.DEBIT : entry.CREDIT).clear();
    }
    if (!found)
        return LinkResult::NothingToDo;

    // A counterpart that changes sides leaves the stored balance alone: the
    // amount it replaces is on the other side.
    if (!replaced.empty()) {
        // A credit going from 40 to 55 raises the balance by 15, and a debit with the same change
        // lowers it by 15. If either text is not a number no difference can be made, and the
        // balance stays.
        const std::optional<double> now = amountIn(amount);
        const std::optional<double> before = amountIn(replaced);
        if (now && before)
            shiftStoredBalance(other->infos, credit ? *now - *before : *before - *now);
    }

    if (writeOther(*other, path)) {
        informFailure(context, kUpdateFailed);
        return LinkResult::Failed;
    }
    return LinkResult::Written;
}

LinkResult UnlinkOrDeleteLinkedEntry(const QString &path,
                                     std::string_view linkId,
                                     LinkEnd end,
                                     const TransferContext &context)
{
    BusyScope busy(context.busy);
    LinkResult refusal = LinkResult::Unusable;
    std::unique_ptr<ClosedAccountFile> other = readOther(path, context, refusal);
    if (!other)
        return refusal;
    if (!isLinkId(linkId))
        return LinkResult::NothingToDo;

    TApuntesList &entries = other->document.Apuntes;
    int index = 0;
    // The bound is tested first, so at() is never called with the count itself. The search stops
    // at the first match, and later entries with the same identifier are left alone.
    while (index < entries.count() && entries.at(index).ID_LIEN != linkId)
        ++index;
    if (index == entries.count())
        return LinkResult::NothingToDo;

    TApunte &entry = entries.at(index);
    if (end == LinkEnd::Unlink) {
        // Only the link is cut. The entry keeps its amount, so the stored balance must not move.
        entry.LIAISON.clear();
        entry.ID_LIEN.clear();
    } else {
        // The caller does not pass a side here; it is read from the entry, where a filled CREDIT
        // decides.
        const bool credit = !entry.CREDIT.empty();
        // A copy and not a reference, because the entry is gone after the removal below while its
        // amount is still needed for the balance.
        const AnsiString amount = credit ? entry.CREDIT : entry.DEBIT;
        if (amount.empty())
            return LinkResult::NothingToDo;
        entries.remove(index);
        const std::optional<double> value = amountIn(amount);
        // Removal undoes what the entry did: taking out a credit of 30 lowers the balance by 30,
        // and taking out a debit of 30 raises it by 30.
        shiftStoredBalance(other->infos,
                           value ? std::optional(credit ? -*value : *value) : std::nullopt);
    }

    if (writeOther(*other, path)) {
        informFailure(context, kRemoveFailed);
        return LinkResult::Failed;
    }
    return LinkResult::Written;
}

} // namespace balanzo
