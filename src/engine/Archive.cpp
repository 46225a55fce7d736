/*
 * Moves a period's entries out of the open account and reads an account file's entries back in.
 * ArchiveEntries parses the form's dates again, collects pointers to the matching entries with
 * their totals, writes the archive from those pointers when one is wanted, then rebuilds the list
 * without them and adds the balance entry if asked. InsertArchiveEntries reads a file into its own
 * document, settles the password and appends copies. Both leave sorting and balances to the caller
 * through the returned change.
 */
#include "engine/Archive.h"

#include "model/FixedTexts.h"
#include "model/Formats.h"
#include "ports/AccountView.h"
#include "ports/Progress.h"
#include "ports/UserMessages.h"
#include "storage/AccountFileWriter.h"
#include "storage/ClosedAccountFile.h"
#include "storage/PasswordHash.h"
#include "storage/SafeFile.h"
#include "storage/XmlScanner.h"

#include <QFileInfo>

namespace balanzo {
namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A date field's text: empty, a short date, or neither.
enum class DateText { Empty, Valid, Invalid };

DateText readDate(std::string_view value, TDateTime &date)
{
    const std::string_view shown = trimmed(value);
    // A blank text returns before `date` is touched, so the caller's starting value survives;
    // ArchiveEntries relies on this for its archive date.
    if (shown.empty())
        return DateText::Empty;
    return tryParseShortDate(shown, formatSettings(), date) ? DateText::Valid : DateText::Invalid;
}

std::unique_ptr<TApunte> copyWithoutAttachment(const TApunte &entry)
{
    auto copy = std::make_unique<TApunte>(entry);
    copy->ATTACHMENT.clear();
    return copy;
}

// Entries that belong to the period, latest first, and what they add up to.
struct Period
{
    std::vector<const TApunte *> entries;
    Currency debits = 0;
    Currency credits = 0;
    // Every entry of the period carries a mark: it all counted in the
    // pointed balance.
    bool allMarked = true;
};

Period
collectPeriod(const TDataObject &document, TDateTime start, TDateTime end, Progress &progress)
{
    Period period;
    const TApuntesList &list = document.Apuntes;
    // Walking back from the end gives the archive its entries in the reverse of the list's order.
    // The pointers refer to entries the document still owns, so the list must stay unchanged until
    // the archive's bytes are built.
    for (int i = list.count() - 1; i >= 0; --i) {
        const TApunte &entry = list[i];
        // removeEntries repeats this test, both ends included; the two must agree, or entries
        // would leave the account without being archived or counted.
        if (entry.DATE >= start && entry.DATE <= end) {
            period.entries.push_back(&entry);
            period.debits += doubleToCurrency(AmountValue(entry.DEBIT));
            period.credits += doubleToCurrency(AmountValue(entry.CREDIT));
            // The flag starts true and stays so for a period without entries, which is why
            // ArchiveEntries also tests for an empty period before marking the balance entry.
            period.allMarked = period.allMarked && !entry.P.empty();
        }
        progress.setPosition(0, list.count() - i);
        progress.processEvents();
    }
    return period;
}

// Taking the entries from the end keeps this one pass over the list however
// many go; removing them one by one in place would move the rest each time.
void removeEntries(TApuntesList &list, TDateTime start, TDateTime end)
{
    std::vector<std::unique_ptr<TApunte>> kept;
    kept.reserve(size_t(list.count()));
    while (!list.empty()) {
        std::unique_ptr<TApunte> entry = list.take(list.count() - 1);
        if (!(entry->DATE >= start && entry->DATE <= end))
            kept.push_back(std::move(entry));
    }
    // `kept` was filled from last to first, so reading it in reverse restores the order: from A,
    // B, C, D with C in the period it holds D, B, A, and the list gets A, B, D.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        list.add(std::move(*it));
}

// Writes the archive; false, after saying why, when it is not on disk.
bool writeArchive(const QString &path, const std::string &bytes, UserMessages &messages)
{
    const QString heading = text("Los registros no se han archivado:");
    if (RefuseReadOnlyFile(path, heading, messages))
        return false;
    try {
        writeFileSafely(path, bytes);
    } catch (const FileError &error) {
        messages.ShowError(heading + QStringLiteral(" ") + QString::fromUtf8(error.what()),
                           text("La cuenta no ha cambiado."));
        return false;
    }
    return true;
}

} // namespace

AnsiString ArchiveDateAfterEnd(std::string_view endText, std::string_view archiveDateText)
{
    return AnsiString(trimmed(archiveDateText).empty() ? endText : archiveDateText);
}

bool AcceptArchiveForm(const ArchiveFormValues &values,
                       UserMessages &messages,
                       const ArchiveFormControls &controls)
{
    TAppErrors errors;
    TDateTime start = NoDate;
    TDateTime end = NoDate;
    const DateText startRead = readDate(values.startText, start);
    if (startRead == DateText::Empty)
        errors.AddError(text("El periodo de inicio no ha sido introducido"), controls.start);
    else if (startRead == DateText::Invalid)
        errors.AddError(text("El periodo de inicio no es válido"), controls.start);
    switch (readDate(values.endText, end)) {
    case DateText::Empty:
        errors.AddError(text("La fecha de fin no ha sido indicada"), controls.end);
        break;
    case DateText::Invalid:
        errors.AddError(text("La fecha de fin no es válida"), controls.end);
        break;
    case DateText::Valid:
        // The order is checked only when both dates could be read; otherwise `start` holds no
        // usable date and a second, misleading error could appear. Equal dates pass.
        if (startRead == DateText::Valid && end < start)
            errors.AddError(text("La fecha de fin no es superior o igual a la de inicio"),
                            controls.end);
        break;
    }
    if (values.action == ArchiveAction::SaveToFile && values.fileName.trimmed().isEmpty())
        errors.AddError(
            text("El nombre del archivo de la copia de seguridad no ha sido introducido"),
            controls.fileName);
    if (errors.empty())
        return true;
    messages.ShowErrors(text("La operación no puede iniciarse"), errors);
    return false;
}

QString ArchiveSaveTitle()
{
    return text("Guardar los registros como...");
}

QString AccountFileFilter()
{
    return text("Archivos Balanzo (*.lgr)");
}

QString ProposedArchiveName(const QString &accountPath)
{
    return QStringLiteral("Archivo_") + QFileInfo(accountPath).fileName();
}

bool AcceptArchiveFileName(const QString &chosen,
                           const QString &accountPath,
                           UserMessages &messages)
{
    // Both paths are made absolute and compared without regard to case, so a relative or
    // differently cased spelling of the open account's path is still recognised.
    if (QFileInfo(chosen).absoluteFilePath().compare(QFileInfo(accountPath).absoluteFilePath(),
                                                     Qt::CaseInsensitive)
        == 0) {
        messages.ShowMessageBox(text("¡Imposible guardar con el nombre de la cuenta abierta!"),
                                MessageKind::Warning,
                                MessageButtons::Ok);
        return false;
    }
    return ConfirmOverwrite(messages, chosen);
}

std::string ArchiveFileBytes(const TCuenta &header, const std::vector<const TApunte *> &entries)
{
    TDataObject archive;
    archive.Cuenta = header;
    archive.Apuntes.reserve(int(entries.size()));
    for (const TApunte *entry : entries)
        archive.Apuntes.add(copyWithoutAttachment(*entry));
    AccountInfos infos;
    // The password goes in as its hash. Without one the field stays empty, which
    // InsertArchiveEntries reads as a file that opens without asking.
    infos.idc = header.Password.empty() ? AnsiString() : HashPassword(header.Password);
    infos.okSolde = false;
    infos.crypt = header.CRYPT;
    infos.group = header.GROUP;
    return AccountFileBytes(archive, infos);
}

ArchiveResult
ArchiveEntries(TDataObject &document, const ArchiveFormValues &values, const ArchivePorts &ports)
{
    ArchiveResult result;
    TDateTime start = NoDate;
    TDateTime end = NoDate;
    // The dates arrive as text and are parsed again here; if either fails, the default result goes
    // back with nothing removed or written.
    if (readDate(values.startText, start) != DateText::Valid
        || readDate(values.endText, end) != DateText::Valid)
        return result;
    const bool saving = values.action == ArchiveAction::SaveToFile;
    // `saving` is tested first, so the question comes up only for a deletion. Any answer but OK
    // returns before the document is touched.
    if (!saving
        && ports.messages.ShowMessageBox(text("No ha creado el archivo de copia de seguridad\r"
                                              "los registros se perderán definitivamente,\r"
                                              "¿continuar?"),
                                         MessageKind::Warning,
                                         MessageButtons::OkCancel)
               != MessageResult::Ok)
        return result;

    BusyScope busy(ports.busy);
    ports.progress.setMaximum(0, document.Apuntes.count() + 6);
    const Period period = collectPeriod(document, start, end, ports.progress);

    if (saving) {
        if (!writeArchive(
                values.fileName, ArchiveFileBytes(document.Cuenta, period.entries), ports.messages))
            return result;
        result.archiveWritten = true;
    }

    // Counted before the removal, which destroys the entries these pointers refer to. From here on
    // `period` is good only for its totals, its flag and whether it is empty.
    result.removed = int(period.entries.size());
    removeEntries(document.Apuntes, start, end);
    if (values.adjustBalance) {
        // The end date stands in for an archive date left empty, as leaving
        // the end date would have filled it: a balance entry without a date
        // would sort before every other entry.
        TDateTime archiveDate = end;
        readDate(values.archiveDateText, archiveDate);
        auto balance = std::make_unique<TApunte>();
        balance->DATE = archiveDate;
        balance->DATEVALUE = archiveDate;
        balance->TYPE = saving ? kIncomeText : "Saldo Intermedio";
        balance->TIERS = kProgramName;
        // The net amount goes into CREDIT even when negative: credits of 500 and debits of 620
        // give -120, so the account's total stays the same.
        balance->CREDIT = AmountText(currencyToDouble(period.credits - period.debits));
        balance->NOTES
            = Format("Archivado (%s - %s)", {trimmed(values.startText), trimmed(values.endText)});
        // Entries already agreed with the bank leave their sum in the
        // pointed balance: marked reconciled, the balance entry keeps the
        // next statement reconcilable. A period with an entry not yet
        // pointed keeps an unmarked balance entry.
        if (!period.entries.empty() && period.allMarked) {
            balance->P = "R";
            balance->DATEP = archiveDate;
        }
        // The document takes ownership; the result carries only a pointer, which must not be used
        // once the entry has left the document.
        result.change.entry = &document.AppendEntry(std::move(balance));
    }
    ports.progress.setPosition(0, document.Apuntes.count() + 6);
    document.AccountModified = true;
    result.change.refresh = BalanceRefresh::Sorted;
    return result;
}

QString InsertArchiveTitle()
{
    return text("Abrir una Cuenta \"Balanzo\"");
}

EntryChange
InsertArchiveEntries(TDataObject &document, const QString &path, const InsertPorts &ports)
{
    if (!QFileInfo::exists(path)) {
        ports.messages.ShowMessageBox(
            text("El archivo no existe"), MessageKind::Information, MessageButtons::Ok);
        return {};
    }
    std::unique_ptr<ClosedAccountFile> archive;
    try {
        // This scope ends with the try block, before any message box or password request below; a
        // second one covers the appending.
        BusyScope busy(ports.busy);
        archive = ReadClosedAccountFile(path);
    } catch (const FileError &) {
    } catch (const XmlError &) {
    } catch (const AccountFileError &) {
    }
    // The three exceptions caught above all leave `archive` null and so share one message; any
    // other exception passes on to the caller.
    if (!archive) {
        ports.messages.ShowMessageBox(text("Archivo no compatible con esta versión de Balanzo"),
                                      MessageKind::Warning,
                                      MessageButtons::Ok);
        return {};
    }

    const AccountInfos &infos = archive->infos;
    const auto opens = [&](const AnsiString &typed) {
        return PasswordMatches(typed, infos.idc, infos.crypt);
    };
    // The open account's password is tried first, so an archive saved by this account opens
    // without a question as long as the password has not changed since.
    if (!trimmed(infos.idc).empty() && !opens(document.Cuenta.Password)) {
        if (!ports.password)
            return {};
        const std::optional<AnsiString> typed
            = ports.password(text("Esta cuenta está protegida por una contraseña"), opens);
        // What comes back is tested again, so the insertion does not depend on the request having
        // used `opens`.
        if (!typed || !opens(*typed))
            return {};
    }

    BusyScope busy(ports.busy);
    for (const TApunte &entry : archive->document.Apuntes)
        document.AppendEntry(copyWithoutAttachment(entry));
    document.AccountModified = true;
    return {BalanceRefresh::Sorted, nullptr, false};
}

} // namespace balanzo
