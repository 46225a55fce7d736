/*
 * Carries out the entry commands and moves values between a stored entry and the form's plain
 * struct. FormValuesOf reads an entry into form values; AddEntry and SaveEntry go the other way,
 * first through storedTexts, then through the counterpart in the other account's file, and last
 * through storeValues, so the link kept on the entry reflects how that file's update went. The
 * other file is touched only when it exists and a transfer context was given. Commands that change
 * the document set AccountModified and return a filled EntryChange, while a default one tells the
 * caller to do nothing.
 */
#include "engine/EntryRules.h"

#include "engine/AccountStatus.h"
#include "engine/ChequeNumbers.h"
#include "engine/ValueDate.h"
#include "model/FixedTexts.h"
#include "model/Formats.h"
#include "model/LinkId.h"
#include "model/ReservedChars.h"
#include "ports/UserMessages.h"

#include <QFileInfo>

#include <cstdint>
#include <limits>

namespace balanzo {

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The defaults suit commands with nothing to focus and no sound to play, such as a deletion.
EntryChange changed(BalanceRefresh refresh, TApunte *entry = nullptr, bool sound = false)
{
    return {refresh, entry, sound};
}

// Cuts trailing bytes up to and including the space, so tabs and line ends go too. The cast keeps
// accented bytes above 127 from counting as negative, and so being cut, where char is signed. The
// result points into the caller's text and must not outlive it.
std::string_view trimmedRight(std::string_view value)
{
    while (!value.empty() && static_cast<unsigned char>(value.back()) <= ' ')
        value.remove_suffix(1);
    return value;
}

// The other account's file when the account is named and its file is there.
QString existingAccountFile(const EntryCommandContext &context, std::string_view account)
{
    // An empty path stands for "no counterpart to reach"; callers test only for that, whether the
    // name was empty or the file is missing.
    if (account.empty())
        return {};
    const QString path = LinkedAccountPath(context.workFolder, account);
    return QFileInfo::exists(path) ? path : QString();
}

// The texts both ways of storing the form share.
struct StoredTexts
{
    TDateTime valueDate = NoDate;
    AnsiString type;
    AnsiString amount;
};

StoredTexts storedTexts(const EntryFormValues &values, int chequeDigits, bool adding)
{
    StoredTexts stored;
    // Without a value date of its own the entry takes its date, so the counterpart and the entry
    // both receive a filled value date whenever the date is set.
    stored.valueDate = values.valueDate != NoDate ? values.valueDate : values.date;
    // With the type field disabled, any text still held in it is ignored in favour of the transfer
    // type.
    const AnsiString type
        = values.typeEnabled ? AnsiString(trimmedRight(values.type)) : AnsiString(kTransferType);
    stored.type = values.chequeEnabled
                      ? TypeWithCheque(type, values.chequeNumber, chequeDigits, adding)
                      : type;
    // Formatted once here, so that the entry and its counterpart store the same amount text.
    stored.amount = AmountText(values.amount);
    return stored;
}

TransferSide sideOf(const EntryFormValues &values)
{
    return values.income ? TransferSide::Income : TransferSide::Expense;
}

// A new entry keeps its link unless its counterpart could not be written
// (then there is none); the refusals the transfer reported itself (a
// read-only or unusable file) keep it.
bool keepsLink(LinkResult result)
{
    // Every result but Failed counts as a kept link, so a value added to LinkResult would keep it
    // too unless it is handled here.
    return result != LinkResult::Failed;
}

// Overwrites the fields the form holds but leaves LIAISON and ID_LIEN alone: both callers set
// these right afterwards from the outcome of the transfer.
void storeValues(TApunte &entry,
                 const EntryFormValues &values,
                 const StoredTexts &stored,
                 TDateTime reconciliationDate)
{
    entry.DATE = values.date;
    entry.DATEVALUE = stored.valueDate;
    entry.TYPE = ReplaceReservedChars(stored.type);
    entry.TIERS = ReplaceReservedChars(values.payee);
    // Both sides are emptied before one is filled. An entry with DEBIT "12,50" saved as income
    // must end with CREDIT "12,50" and no DEBIT, since exactly one side may carry the amount.
    entry.DEBIT.clear();
    entry.CREDIT.clear();
    (values.income ? entry.CREDIT : entry.DEBIT) = stored.amount;
    entry.CAT = ReplaceReservedChars(values.category);
    entry.SCAT = ReplaceReservedChars(values.subcategory);
    // Split lines are dropped under any other category, so old ones do not survive a change of
    // category. The test uses the form's raw text, not the cleaned CAT.
    if (values.category == kSplitCategory)
        entry.Splits = values.splits;
    else
        entry.Splits.clear();
    entry.NOTES = ReplaceReservedChars(values.note);
    entry.P = values.mark;
    // The date is filled only when there is none, so saving a marked entry again keeps the day it
    // was first marked.
    if (entry.DATEP == NoDate && !values.mark.empty())
        entry.DATEP = reconciliationDate;
}

} // namespace

bool ConfirmReconciledChange(const TApunte &entry, const EntryCommandContext &context)
{
    // Only "R" leads to the question; a pointed entry ("P") goes through as if unmarked.
    if (!context.warnReconciled || entry.P != "R")
        return true;
    return context.messages.Ask(text("Operación conciliada"),
                                text("Esta operación ha sido conciliada"),
                                text("¿Esta seguro de querer continuar?"));
}

EntryChange DeleteEntry(TDataObject &document, TApunte &entry, const EntryCommandContext &context)
{
    // Membership is tested first, so an entry outside the list raises no question at all.
    if (document.Apuntes.indexOf(&entry) < 0 || !ConfirmReconciledChange(entry, context))
        return {};
    const QString detail
        = ansiToQString(Format("%s del %s", {entry.TIERS, ShortDateText(entry.DATE)}));
    if (!context.messages.Ask(
            text("Eliminar apunte"), text("¿Está seguro(a) de querer eliminar el apunte?"), detail))
        return {};

    // The path is worked out while the entry is still alive, as LIAISON goes with it.
    const QString otherFile = existingAccountFile(context, entry.LIAISON);
    // This call and the EndBusy below hang on the same test and must stay paired: a return added
    // between them would leave the busy state on. The catch below lets a failing update of the
    // other file still reach EndBusy.
    if (context.transfer)
        context.transfer->busy.BeginBusy();
    if (context.transfer && !otherFile.isEmpty() && !entry.ID_LIEN.empty()) {
        const bool deleteOther = context.messages.Ask(
            text("Suprimir relación"),
            text("El registro está relacionado con un registro de la cuenta ") + u' '
                + ansiToQString(entry.LIAISON),
            text("¿Desea eliminar el registro relacionado en dicha cuenta también?"));
        // The entry goes whatever happens to its counterpart: the user asked
        // for it, and the other file's failure has been reported already.
        try {
            UnlinkOrDeleteLinkedEntry(otherFile,
                                      entry.ID_LIEN,
                                      deleteOther ? LinkEnd::Delete : LinkEnd::Unlink,
                                      *context.transfer);
        } catch (const std::exception &) {
        }
    }
    // The index is looked up again because questions and the other file's update ran since the
    // first check. `entry` dangles after this line, which is why the result names no entry to
    // focus.
    document.Apuntes.remove(document.Apuntes.indexOf(&entry));
    document.AccountModified = true;
    if (context.transfer)
        context.transfer->busy.EndBusy();
    return changed(BalanceRefresh::Sorted);
}

// Fields are copied one by one, so a field added to TApunte is not duplicated until it is listed
// here. The link must stay out: two entries sharing one ID_LIEN would let the deletion of one
// reach the counterpart of the other.
EntryChange DuplicateEntry(TDataObject &document, const TApunte &entry)
{
    auto copy = std::make_unique<TApunte>();
    copy->DATE = entry.DATE;
    copy->DATEVALUE = entry.DATEVALUE;
    copy->TYPE = entry.TYPE;
    copy->TIERS = entry.TIERS;
    copy->DEBIT = entry.DEBIT;
    copy->CREDIT = entry.CREDIT;
    copy->CAT = entry.CAT;
    copy->SCAT = entry.SCAT;
    copy->Splits = entry.Splits;
    copy->NOTES = entry.NOTES;
    TApunte &added = document.AppendEntry(std::move(copy));
    document.AccountModified = true;
    return changed(BalanceRefresh::Sorted, &added, true);
}

EntryChange PointEntry(TDataObject &document, TApunte &entry, const EntryCommandContext &context)
{
    entry.P = "P";
    // Overwrites an earlier date, unlike storeValues, which keeps it.
    entry.DATEP = context.reconciliationDate;
    document.AccountModified = true;
    // Only the mark and its date changed, so the entries need no new sort.
    return changed(BalanceRefresh::Unsorted, &entry);
}

EntryChange UnpointEntry(TDataObject &document, TApunte &entry, const EntryCommandContext &context)
{
    if (!ConfirmReconciledChange(entry, context))
        return {};
    entry.P.clear();
    // The date has to go with the mark: storeValues fills DATEP only when it is NoDate, so a
    // leftover would be reused at the next marking.
    entry.DATEP = NoDate;
    document.AccountModified = true;
    return changed(BalanceRefresh::Unsorted, &entry);
}

EntryChange ConvertNumbersToCheques(TDataObject &document, int digits, UserMessages &messages)
{
    const QString explanation
        = text("Esta función permite buscar los n° de cheque en la columna \"Tipo\"\r"
               "e insertar la palabra \"Cheque\" delante de este número.\r\r"
               "Sólo se permite la introducción de datos númericos\r"
               "como respetando los criterios de formato.\r\r"
               "Haga clic sobre el botón \"Ok\" para aplicar la conversión.");
    if (messages.ShowMessageBox(explanation, MessageKind::Question, MessageButtons::OkCancel)
        != MessageResult::Ok)
        return {};

    int count = 0;
    for (TApunte &entry : document.Apuntes) {
        // A type of blanks alone would pass the digits-and-spaces test below with an empty number.
        if (trimmed(entry.TYPE).empty())
            continue;
        AnsiString number;
        bool onlyNumber = true;
        // Digits are gathered across spaces, so "12 34" gives "1234", while "A12" clears
        // onlyNumber and is skipped. A converted type contains letters, so running the command
        // again leaves it as it is.
        for (char c : entry.TYPE) {
            if (c >= '0' && c <= '9')
                number += c;
            else if (c != ' ')
                onlyNumber = false;
        }
        if (!onlyNumber)
            continue;
        // A number that cannot be read or that exceeds 2147483647 leaves TYPE as typed;
        // "2147483648" is already too large.
        const std::optional<std::int64_t> value = ChequeNumberValue(number);
        if (!value || *value > std::numeric_limits<std::int32_t>::max())
            continue;
        entry.TYPE = "Cheque " + ChequeNumberText(*value, digits);
        ++count;
    }
    // Nothing was replaced, so the document is not marked as modified and the empty result spares
    // the caller a refresh.
    if (count == 0) {
        messages.ShowMessageBox(text("La función no ha efectuado ningún reemplazo"),
                                MessageKind::Information,
                                MessageButtons::Ok);
        return {};
    }
    document.AccountModified = true;
    // This text passes through Format as an AnsiString, so its accented letter is a single ANSI
    // byte, unlike the UTF-8 literals given to text().
    messages.ShowMessageBox(
        ansiToQString(Format("La funci\xF3n ha efectuado %d reemplazo(s)", {count})),
        MessageKind::Information,
        MessageButtons::Ok);
    return changed(BalanceRefresh::Sorted);
}

TDateTime FormValueDate(const TTiposList &types,
                        std::string_view typeText,
                        TDateTime date,
                        TDateTime shownValueDate)
{
    const TDateTime valueDate = ValueDateForType(types, typeText, date);
    return valueDate != NoDate ? valueDate : shownValueDate;
}

// The positions are the contract with MarkForChoice and ChoiceForMark: 0 is no mark, 1 is "P" and
// 2 is "R". Reordering the list means changing both. The last label shows [C] although the stored
// mark is "R".
QStringList MarkChoices()
{
    return {text("Ninguno"), text("Punteado [P] "), text("Conciliado [C]")};
}

// Any other index, a negative one included, gives the empty mark.
AnsiString MarkForChoice(int choice)
{
    return choice == 1 ? "P" : choice == 2 ? "R" : "";
}

int ChoiceForMark(std::string_view mark)
{
    return mark == "P" ? 1 : mark == "R" ? 2 : 0;
}

bool ConfirmReconciledMark(UserMessages &messages)
{
    return messages.Ask(text("Conciliación"),
                        text("La conciliación se realiza normalmente de forma automática"),
                        text("¿Seguro que desea continuar?"));
}

bool ConfirmZeroAmount(double amount, UserMessages &messages)
{
    if (amount != 0)
        return true;
    return messages.Ask(text("Advertencia"),
                        text("Importe vacío"),
                        text("El importe está a cero o es erróneo ¿desea continuar?"));
}

EntryFormValues FormValuesOf(const TApunte &entry, const EntryCommandContext &context)
{
    EntryFormValues values;
    values.date = entry.DATE;
    values.valueDate = entry.DATEVALUE;
    // CREDIT is looked at first and wins if both sides hold text. With neither, the user is warned
    // and the form still gets values: an expense of 0.
    if (!entry.CREDIT.empty()) {
        values.income = true;
        values.amount = AmountValue(entry.CREDIT);
    } else if (!entry.DEBIT.empty()) {
        values.amount = AmountValue(entry.DEBIT);
    } else {
        context.messages.Warn(text("Seleccione ingreso o gasto"), {});
    }
    const ChequeTypeParts type = SplitChequeType(entry.TYPE);
    values.type = type.typeName;
    values.chequeNumber = type.number;
    // Judged by the type's name, not by whether a number was found beside it.
    values.chequeEnabled = IsChequeType(type.typeName);
    values.payee = entry.TIERS;
    values.category = entry.CAT;
    values.subcategory = entry.SCAT;
    values.note = entry.NOTES;
    values.splits = entry.Splits;
    // The trip through the choice list turns a mark the form cannot show, say "X", into an empty
    // one, and saving the form then stores it empty.
    values.mark = MarkForChoice(ChoiceForMark(entry.P));
    // Both a link id and an existing file are needed. Otherwise linkedAccount stays empty and the
    // type can be edited, and SaveEntry takes that emptiness as a wish to drop the link.
    if (!entry.ID_LIEN.empty() && !existingAccountFile(context, entry.LIAISON).isEmpty())
        values.linkedAccount = entry.LIAISON;
    values.typeEnabled = values.linkedAccount.empty();
    return values;
}

EntryChange AddEntry(TDataObject &document,
                     const EntryFormValues &values,
                     int chequeDigits,
                     const EntryCommandContext &context)
{
    const StoredTexts stored = storedTexts(values, chequeDigits, true);

    AnsiString account;
    AnsiString linkId;
    // The counterpart is written before this document gains its entry, so a failure there only
    // means that the new entry is added without a link.
    const QString otherFile = existingAccountFile(context, values.linkedAccount);
    if (!otherFile.isEmpty() && context.transfer) {
        account = values.linkedAccount;
        // One id is given to both ends; later updates and deletions find the counterpart by it.
        linkId = NewLinkId();
        try {
            const LinkResult result = CreateLinkedEntry(otherFile,
                                                        linkId,
                                                        ReplaceReservedChars(values.category),
                                                        ReplaceReservedChars(values.subcategory),
                                                        ReplaceReservedChars(values.note),
                                                        stored.amount,
                                                        sideOf(values),
                                                        stored.valueDate,
                                                        values.date,
                                                        true,
                                                        *context.transfer);
            if (!keepsLink(result))
                account.clear();
        } catch (const std::exception &) {
            account.clear();
        }
        // Account and id stand or fall together, so no entry is left with half a link.
        if (account.empty())
            linkId.clear();
    }

    TApunte &entry = document.AppendEntry(std::make_unique<TApunte>());
    storeValues(entry, values, stored, context.reconciliationDate);
    entry.LIAISON = account;
    entry.ID_LIEN = linkId;
    document.AccountModified = true;
    return changed(BalanceRefresh::Sorted, &entry, true);
}

EntryChange SaveEntry(TDataObject &document,
                      TApunte &entry,
                      const EntryFormValues &values,
                      int chequeDigits,
                      const EntryCommandContext &context)
{
    const StoredTexts stored = storedTexts(values, chequeDigits, false);

    if (IsCreationEntry(entry)) {
        // The opening entry is the account's initial balance: an expense
        // opens it below zero. Negating the number rather than the text
        // keeps a negative amount readable as one.
        const AnsiString initial = AmountText(values.income ? values.amount : -values.amount);
        // `initial` carries the sign: an expense of 50 gives the text of -50, and an expense of
        // -50 the text of 50.
        TCuenta &header = document.Cuenta;
        // Saving the opening entry with the same balance and date asks nothing. The refusal
        // returns before the header, the entry or the other file is touched.
        if ((initial != header.SOLDEINITIAL || values.date != header.DATECREATION)
            && !context.messages.Ask(text("Modificar"),
                                     text("Modificar el apunte de creación de la cuenta va a "
                                          "modificar el saldo inicial"),
                                     text("¿Desea continuar?")))
            return {};
        header.SOLDEINITIAL = initial;
        header.DATECREATION = values.date;
    }

    // The link is worked out on copies and stored only after the other file has been dealt with.
    AnsiString account = entry.LIAISON;
    AnsiString linkId = entry.ID_LIEN;
    // Only an entry that already has a link gets in here; counterparts are created by AddEntry
    // alone. If the other file exists but there is no transfer context, no branch below applies
    // and the link stays as it was.
    if (!account.empty() && !linkId.empty()) {
        const QString otherFile = existingAccountFile(context, values.linkedAccount);
        // Tells the catch below which step threw: a failed update keeps the link, a failed
        // unlinking still drops it on this side.
        bool linkKept = false;
        try {
            if (values.linkedAccount.empty()) {
                // "Suprimir esta relación": the counterpart stays, unlinked.
                const QString linkedFile = existingAccountFile(context, account);
                if (!linkedFile.isEmpty() && context.transfer)
                    UnlinkOrDeleteLinkedEntry(
                        linkedFile, linkId, LinkEnd::Unlink, *context.transfer);
                // Dropped even when the other file could not be reached, since the form no longer
                // names an account.
                account.clear();
            } else if (otherFile.isEmpty()) {
                account.clear();
            } else if (context.transfer) {
                // The link stays whatever the update did: the counterpart
                // is still there (a failed write leaves its file as it
                // was), and only the link lets a later change or delete
                // reach it.
                linkKept = true;
                UpdateLinkedEntry(otherFile,
                                  linkId,
                                  stored.amount,
                                  sideOf(values),
                                  stored.valueDate,
                                  values.date,
                                  *context.transfer);
            }
        } catch (const std::exception &) {
            if (!linkKept)
                account.clear();
        }
        if (account.empty())
            linkId.clear();
    }

    storeValues(entry, values, stored, context.reconciliationDate);
    entry.LIAISON = account;
    entry.ID_LIEN = linkId;
    document.AccountModified = true;
    return changed(BalanceRefresh::Sorted, &entry, true);
}

} // namespace balanzo
