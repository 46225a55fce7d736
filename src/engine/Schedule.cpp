/*
 * Turns scheduled entries into dated occurrences and those into account entries. OccurrenceDates
 * expands a schedule into dates; DueOccurrences keeps the dates inside the account's window, drops
 * those already entered, and either inserts the rest or returns them as a pending list, from which
 * EnterPendingOccurrence enters one at a time. Both ways of entering write the linked account's
 * counterpart first, so the new entry carries a link only if that worked. The remaining functions
 * check, load and store the scheduled entry form; adding, saving and deleting re-sort the schedule
 * and mark the account modified.
 */
#include "engine/Schedule.h"

#include "engine/Transfers.h"
#include "engine/ValueDate.h"
#include "model/FixedTexts.h"
#include "model/LinkId.h"
#include "model/ReservedChars.h"
#include "ports/UserMessages.h"

#include <QFileInfo>

#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace balanzo {
namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Last year a monthly step may reach; AddMonthsKeepingDay throws beyond it.
constexpr int kMaxYear = 9999;

int periodicityIndex(std::string_view periodicity)
{
    // The last text is left out of the loop because its index is also the fallback: an empty or
    // unknown periodicity is treated like it, as a single occurrence.
    for (size_t i = 0; i + 1 < kPeriodicityTexts.size(); ++i) {
        if (periodicity == kPeriodicityTexts[i])
            return int(i);
    }
    return int(kPeriodicityTexts.size()) - 1;
}

// Half a month: the 1st and the 16th of a long month come back as such, and
// February's two halves stay inside February.
int fortnightDays(const DateParts &date)
{
    const int day = date.day;
    // In a 31-day month the 1st goes to the 16th (+15) and the 16th to the next 1st (+16). In a
    // 28-day February the 16th needs only +13 to reach 1 March, and the 14th takes +14 to land on
    // the 28th, where +15 would already be in March.
    switch (daysInMonth(date.year, date.month)) {
    case 31:
        return day <= 15 ? 15 : 16;
    case 28:
        return day == 14 ? 14 : day >= 15 ? 13 : 15;
    case 29:
        return day >= 15 ? 14 : 15;
    default:
        return 15;
    }
}

TDateTime nextOccurrence(std::string_view periodicity, TDateTime current, int startDay)
{
    if (periodicity == "Semanal")
        return current + 7;
    if (periodicity == "Quincenal")
        return current + fortnightDays(decodeDate(current));
    // The day comes from the schedule's start, not from `current`, which a short month may have
    // pulled back.
    return AddMonthsKeepingDay(current, PeriodicityMonths(periodicity), startDay);
}

// The text an occurrence and an entry are matched by. Upper case, so that
// the match ignores case as the lists' lookups do.
AnsiString occurrenceKey(TDateTime date,
                         std::string_view type,
                         std::string_view payee,
                         std::string_view category,
                         std::string_view subcategory)
{
    // Amount and note are not part of the key, so an entry whose amount or note was edited after
    // it was generated still counts as entered.
    AnsiString key = ShortDateText(date);
    key += type;
    key += payee;
    key += category;
    key += subcategory;
    return ansiUpperCase(key);
}

QString existingAccountFile(const ScheduleContext &context, std::string_view account)
{
    // An empty path stands for every reason not to write a counterpart: no account named, no
    // transfer in the context, or no file at the linked path.
    if (account.empty() || !context.transfer)
        return {};
    const QString path = LinkedAccountPath(context.workFolder, account);
    return QFileInfo::exists(path) ? path : QString();
}

// Both fields are empty when there is no link.
struct Link
{
    AnsiString account;
    AnsiString id;
};

// The counterpart of a generated transfer, TYPE by its own direction. The
// entry keeps a link only when the counterpart was written: a link to a
// record that was never made would only mislead later updates.
Link writeCounterpart(const ScheduleContext &context,
                      std::string_view account,
                      std::string_view category,
                      std::string_view subcategory,
                      std::string_view note,
                      std::string_view amount,
                      TransferSide side,
                      TDateTime valueDate,
                      TDateTime date)
{
    const QString path = existingAccountFile(context, account);
    if (path.isEmpty())
        return {};
    Link link{AnsiString(account), NewLinkId()};
    // A failure here, returned or thrown, only costs the link: the exception stops at this
    // function and the caller still adds its own entry.
    try {
        if (CreateLinkedEntry(path,
                              link.id,
                              category,
                              subcategory,
                              note,
                              amount,
                              side,
                              valueDate,
                              date,
                              false,
                              *context.transfer)
            == LinkResult::Written)
            return link;
    } catch (const std::exception &) {
    }
    return {};
}

TDateTime valueDateOf(const TDataObject &document, std::string_view type, TDateTime date)
{
    const TDateTime valueDate = ValueDateForType(document.Tipos, type, date);
    // A type that yields no value date falls back to the occurrence's own date, so the entry is
    // not left without one.
    return hasDate(valueDate) ? valueDate : date;
}

AnsiString column(std::string_view value)
{
    // Pads or cuts to 15 characters and adds a blank, so each column takes exactly 16.
    return Format("%-15.15s ", {value});
}

void showDateError(UserMessages &messages)
{
    messages.ShowMessageBox(text("Ha ocurrido un error, verifique las fechas de vencimientos."),
                            MessageKind::Error,
                            MessageButtons::Ok);
}

// One pass over scheduled entries: the due occurrences that no entry matches
// are inserted or listed.
class DueOccurrences
{
public:
    // Occurrences are inserted into `target` when given, listed otherwise.
    DueOccurrences(const TDataObject &document, TDataObject *target, const ScheduleContext *context)
        : m_document(document)
        , m_target(target)
        , m_context(context)
        , m_today(today())
    {
        const DateParts now = decodeDate(m_today);
        m_monthEnd = encodeDate(now.year, now.month, daysInMonth(now.year, now.month));
        // With today on 10 March and ECHEANCEDAYMIN at 5, the window opens on 5 March. The scan
        // below and the skip in process must use this same bound, or an entry already made could
        // be missed and generated again.
        m_windowStart = m_today - m_document.Cuenta.ECHEANCEDAYMIN;
        // Occurrences before the window are never looked up, and the older
        // entries are most of an account.
        for (const TApunte &entry : m_document.Apuntes) {
            if (entry.DATE >= m_windowStart)
                m_entered.insert(
                    occurrenceKey(entry.DATE, entry.TYPE, entry.TIERS, entry.CAT, entry.SCAT));
        }
    }

    void process(const TVencimiento &scheduled)
    {
        std::vector<TDateTime> dates;
        // A schedule without an end date is expanded only to the end of the current month, which
        // keeps the list of dates finite.
        const TDateTime end = hasDate(scheduled.DATEFIN) ? scheduled.DATEFIN : m_monthEnd;
        // False means that the end lies before the start, for instance an open-ended schedule that
        // begins next month; nothing is due then.
        if (!OccurrenceDates(scheduled.PERIODE, end, scheduled.DATEDEB, dates) || dates.empty())
            return;
        // On 10 March an occurrence of 20 March is due only when ECHEANCED is set, since the limit
        // is then 31 March instead of today.
        TDateTime limit = m_document.Cuenta.ECHEANCED ? m_monthEnd : m_today;
        // PREVECH with an end date lifts the limit to the last occurrence, so future ones up to
        // that end are produced at once.
        if (scheduled.PREVECH && hasDate(scheduled.DATEFIN))
            limit = dates.back();
        for (TDateTime date : dates) {
            if (date < m_windowStart)
                continue;
            // Stopping here relies on the dates being in ascending order, as OccurrenceDates
            // builds them.
            if (date > limit)
                break;
            AnsiString key = occurrenceKey(
                date, scheduled.TYPEECH, scheduled.TIERSECH, scheduled.CATECH, scheduled.SCATECH);
            if (m_entered.count(key))
                continue;
            if (m_target) {
                insert(scheduled, date);
                // The new entry joins the known ones, so a second schedule with the same key does
                // not insert it again in this pass. Listing records nothing, because no entry was
                // made.
                m_entered.insert(std::move(key));
            } else {
                list(scheduled, date);
            }
        }
    }

    GenerationResult result()
    {
        m_result.alertText = m_lines.empty() ? AnsiString() : ScheduleAlertText(m_lines);
        // Moves the result out, so this is called once, after the last process.
        return std::move(m_result);
    }

private:
    void list(const TVencimiento &scheduled, TDateTime date)
    {
        const bool income = scheduled.OPERATIONECH == 1;
        // The amount goes into one of the two texts and the other stays empty;
        // EnterPendingOccurrence later tells the direction from the expense text.
        m_result.pending.push_back({date,
                                    scheduled.TYPEECH,
                                    scheduled.TIERSECH,
                                    income ? AnsiString() : scheduled.MONTECH,
                                    income ? scheduled.MONTECH : AnsiString(),
                                    scheduled.CATECH,
                                    scheduled.SCATECH,
                                    scheduled.NOTEECH,
                                    scheduled.LIAISONECH});
    }

    void insert(const TVencimiento &scheduled, TDateTime date)
    {
        const bool income = scheduled.OPERATIONECH == 1;
        const TDateTime valueDate = valueDateOf(m_document, scheduled.TYPEECH, date);
        // The counterpart comes before the entry because its outcome decides whether LIAISON and
        // ID_LIEN are filled or left empty.
        const Link link = writeCounterpart(*m_context,
                                           scheduled.LIAISONECH,
                                           scheduled.CATECH,
                                           scheduled.SCATECH,
                                           scheduled.NOTEECH,
                                           scheduled.MONTECH,
                                           income ? TransferSide::Income : TransferSide::Expense,
                                           valueDate,
                                           date);
        TApunte &entry = m_target->AppendEntry(std::make_unique<TApunte>());
        entry.DATE = date;
        entry.DATEVALUE = valueDate;
        entry.TYPE = scheduled.TYPEECH;
        entry.TIERS = scheduled.TIERSECH;
        entry.CAT = scheduled.CATECH;
        entry.SCAT = scheduled.SCATECH;
        entry.NOTES = scheduled.NOTEECH;
        (income ? entry.CREDIT : entry.DEBIT) = scheduled.MONTECH;
        entry.LIAISON = link.account;
        entry.ID_LIEN = link.id;
        m_target->AccountModified = true;
        m_lines += ScheduleAlertLine(entry);
        ++m_result.inserted;
    }

    const TDataObject &m_document;
    // Null means listing. When set, it is the same document as m_document, whose entries were
    // already scanned by the constructor before anything is appended.
    TDataObject *m_target;
    // May be null when listing; insert dereferences it, so a target requires a context.
    const ScheduleContext *m_context;
    TDateTime m_today;
    TDateTime m_monthEnd = NoDate;
    TDateTime m_windowStart = NoDate;
    std::unordered_set<AnsiString> m_entered;
    AnsiString m_lines;
    GenerationResult m_result;
};

} // namespace

int PeriodicityMonths(std::string_view periodicity)
{
    // Runs parallel to kPeriodicityTexts: one number for each text, in the same order. The zeros
    // belong to the periodicities that are not counted in months: the first two, which
    // nextOccurrence steps by days, and the last, which does not repeat.
    static constexpr int kMonths[] = {0, 0, 1, 2, 3, 6, 12, 0};
    return kMonths[periodicityIndex(periodicity)];
}

bool IsSingleOccurrence(std::string_view periodicity)
{
    return periodicityIndex(periodicity) == int(kPeriodicityTexts.size()) - 1;
}

TDateTime AddMonthsKeepingDay(TDateTime date, int months, int day)
{
    const DateParts parts = decodeDate(date);
    // Months are counted from year 0 so that year ends need no special case: December 2023 plus 1
    // is 2023*12 + 11 + 1 = 24288, which divides into year 2024 and month index 0, January.
    const long long index = (long long)parts.year * 12 + (parts.month - 1) + months;
    const long long year = index / 12;
    const int month = int(index % 12) + 1;
    if (year < 1 || year > kMaxYear)
        throw std::out_of_range("date out of range");
    const int y = int(year);
    // The wanted day is cut to the month's length: from 31 January, day 31 gives 28 February in a
    // common year, and the next step, still asking for 31, gives 31 March.
    return encodeDate(y, month, std::clamp(day, 1, daysInMonth(y, month)));
}

bool OccurrenceDates(std::string_view periodicity,
                     TDateTime end,
                     TDateTime start,
                     std::vector<TDateTime> &dates)
{
    dates.clear();
    // A missing start, like a missing end for a repeating schedule, counts as success with no
    // dates; false is kept for an end before the start.
    if (!hasDate(start))
        return true;
    // Handled before the end is looked at, so a single occurrence ignores the end date altogether.
    if (IsSingleOccurrence(periodicity)) {
        dates.push_back(start);
        return true;
    }
    if (!hasDate(end))
        return true;
    const long long days = std::llround(end - start);
    if (days < 0)
        return false;
    const int startDay = decodeDate(start).day;
    TDateTime current = start;
    // The count is a ceiling: each step moves on by at least one day, so a range of `days` days
    // holds at most days + 1 occurrences. The break normally ends the loop first: weekly from the
    // 1st to the 15th gives the 1st, 8th and 15th, and stops because the 22nd is past the end.
    for (long long i = 0; i <= days; ++i) {
        dates.push_back(current);
        const TDateTime next = nextOccurrence(periodicity, current, startDay);
        if (next > end)
            break;
        current = next;
    }
    return true;
}

GenerationResult GenerateDueEntries(TDataObject &document, const ScheduleContext &context)
{
    // The account's ECHEANCEINSERT setting chooses between inserting the due entries and only
    // returning them as pending.
    DueOccurrences due(document, document.Cuenta.ECHEANCEINSERT ? &document : nullptr, &context);
    try {
        // Inserting appends entries, never scheduled entries: the list holds.
        for (const TVencimiento &scheduled : document.Vencimientos)
            due.process(scheduled);
    } catch (const std::exception &) {
        // One bad date ends the whole pass: later schedules are not processed, but what was
        // inserted or listed before it stays and is returned below.
        showDateError(context.messages);
    }
    return due.result();
}

std::vector<PendingOccurrence> ListPendingForSelected(const TDataObject &document,
                                                      const TVencimiento &scheduled,
                                                      UserMessages &messages)
{
    // No target, so this only lists and the document is not changed; the context can be null for
    // the same reason.
    DueOccurrences due(document, nullptr, nullptr);
    try {
        due.process(scheduled);
    } catch (const std::exception &) {
        showDateError(messages);
    }
    return due.result().pending;
}

EntryChange EnterPendingOccurrence(TDataObject &document,
                                   std::vector<PendingOccurrence> &pending,
                                   int index,
                                   const ScheduleContext &context)
{
    if (index < 0 || index >= int(pending.size()))
        return {};
    const PendingOccurrence row = pending[size_t(index)];
    const TDateTime valueDate = valueDateOf(document, row.type, row.date);
    // The row has no direction of its own; list left the expense text empty for an income.
    const bool expense = !row.expense.empty();
    const Link link = writeCounterpart(context,
                                       row.account,
                                       row.category,
                                       row.subcategory,
                                       row.note,
                                       expense ? row.expense : row.income,
                                       expense ? TransferSide::Expense : TransferSide::Income,
                                       valueDate,
                                       row.date);
    TApunte &entry = document.AppendEntry(std::make_unique<TApunte>());
    entry.DATE = row.date;
    entry.DATEVALUE = valueDate;
    entry.TYPE = row.type;
    entry.TIERS = row.payee;
    entry.CAT = row.category;
    entry.SCAT = row.subcategory;
    entry.NOTES = row.note;
    entry.DEBIT = row.expense;
    entry.CREDIT = row.income;
    entry.LIAISON = link.account;
    entry.ID_LIEN = link.id;
    // Removes the entered row, so the indexes of the rows after it drop by one.
    pending.erase(pending.begin() + index);
    document.AccountModified = true;
    return {BalanceRefresh::Sorted, &entry, false};
}

AnsiString ScheduleAlertLine(const TApunte &entry)
{
    // Shows the value date, which may differ from the date the occurrence was matched by. The
    // widths add up to 82: 2 + 12 + three columns of 16 + two amounts of 10.
    return "  " + Format("%-12s", {ShortDateText(entry.DATEVALUE)}) + column(entry.TIERS)
           + column(entry.CAT) + column(entry.SCAT)
           + Format("%10s%10s\r", {entry.DEBIT, entry.CREDIT});
}

AnsiString ScheduleAlertText(const AnsiString &lines)
{
    // The heading is spaced by hand to fit the widths of ScheduleAlertLine, and the rule is 2 + 80
    // characters for the same 82; a change to one needs the other.
    return ansi("- Alertas sobre los vencimientos generados de forma automática:\r"
                "  Fecha       Tercero         Categoría       Subcategoría         Gasto   "
                "Ingreso\r  ")
           + AnsiString(80, '-') + "\r" + lines;
}

bool DeleteScheduledEntry(TDataObject &document, int index, UserMessages &messages)
{
    if (index < 0 || index >= document.Vencimientos.count())
        return false;
    const TVencimiento &scheduled = document.Vencimientos[index];
    // The question reads the scheduled entry through a reference, so the removal has to come after
    // it. Account entries already generated from the schedule are not touched.
    if (!messages.Ask(text("Eliminar"),
                      text("¿Eliminar el vencimiento?"),
                      ansiToQString(Format("%s de %s", {scheduled.PERIODE, scheduled.TIERSECH}))))
        return false;
    document.Vencimientos.remove(index);
    document.SortSchedule();
    document.AccountModified = true;
    return true;
}

QString ScheduledFormErrorHeading()
{
    return text("Este vencimiento no puede ser validado");
}

TAppErrors ValidateScheduledForm(const ScheduledFormValues &values,
                                 const ScheduledFormControls &controls)
{
    // Errors are collected rather than stopping at the first, each tied to its control. Amount,
    // subcategory and periodicity are not checked.
    TAppErrors errors;
    if (!hasDate(values.start))
        errors.AddError(text("La fecha no ha sido introducida"), controls.start);
    if (trimmed(values.type).empty())
        errors.AddError(text("El tipo no ha sido introducido"), controls.type);
    if (trimmed(values.payee).empty())
        errors.AddError(text("El tercero no ha sido introducido"), controls.payee);
    if (trimmed(values.category).empty())
        errors.AddError(text("La categoría no ha sido introducida"), controls.category);
    // An end date is optional unless upToEnd is ticked, since that option generates up to it.
    if (!hasDate(values.end) && values.upToEnd)
        errors.AddError(text("La fecha de fin no ha sido indicada"), controls.end);
    // Compared only when both dates exist; an end equal to the start passes.
    if (hasDate(values.start) && hasDate(values.end) && values.end < values.start)
        errors.AddError(text("La fecha de fin no es superior o igual a la fecha de inicio"),
                        controls.end);
    return errors;
}

ScheduledFormValues ScheduledFormValuesOf(const TVencimiento &scheduled, const QString &workFolder)
{
    ScheduledFormValues values;
    values.start = scheduled.DATEDEB;
    values.end = scheduled.DATEFIN;
    values.periodicity = scheduled.PERIODE;
    values.amount = AmountValue(scheduled.MONTECH);
    values.income = scheduled.OPERATIONECH == 1;
    values.type = scheduled.TYPEECH;
    values.payee = scheduled.TIERSECH;
    values.category = scheduled.CATECH;
    values.subcategory = scheduled.SCATECH;
    values.note = scheduled.NOTEECH;
    // A link whose account file no longer exists is left blank, so storing these values back
    // clears LIAISONECH.
    if (!scheduled.LIAISONECH.empty()
        && QFileInfo::exists(LinkedAccountPath(workFolder, scheduled.LIAISONECH)))
        values.linkedAccount = scheduled.LIAISONECH;
    values.upToEnd = scheduled.PREVECH;
    return values;
}

bool ScheduledFormValuesFromEntry(const TApunte &entry,
                                  UserMessages &messages,
                                  ScheduledFormValues &values)
{
    // Either sign of a split is enough to refuse, and `values` is then left as the caller passed
    // it.
    if (entry.CAT == kSplitCategory || !entry.Splits.empty()) {
        messages.Warn(text("Una operación desglosada no puede añadirse como vencimiento"), {});
        return false;
    }
    // Starts from defaults, so nothing from an earlier use remains; end date, periodicity and
    // linked account are not taken from the entry.
    values = ScheduledFormValues();
    values.start = entry.DATE;
    values.type = entry.TYPE;
    values.payee = entry.TIERS;
    values.category = entry.CAT;
    values.subcategory = entry.SCAT;
    values.note = entry.NOTES;
    // Any credit text makes it an income, and the amount is then read from that same side.
    values.income = !entry.CREDIT.empty();
    values.amount = AmountValue(values.income ? entry.CREDIT : entry.DEBIT);
    return true;
}

void StoreScheduledForm(TVencimiento &scheduled, const ScheduledFormValues &values)
{
    scheduled.DATEDEB = values.start;
    scheduled.DATEFIN = values.end;
    scheduled.TYPEECH = values.type;
    scheduled.TIERSECH = ReplaceReservedChars(values.payee);
    scheduled.MONTECH = AmountText(values.amount);
    scheduled.CATECH = ReplaceReservedChars(values.category);
    scheduled.SCATECH = ReplaceReservedChars(values.subcategory);
    scheduled.NOTEECH = ReplaceReservedChars(values.note);
    scheduled.PERIODE = values.periodicity;
    // 1 marks an income, the value that list, insert and ScheduledFormValuesOf test for.
    scheduled.OPERATIONECH = values.income ? 1 : 0;
    scheduled.LIAISONECH = values.linkedAccount;
    scheduled.PREVECH = values.upToEnd;
}

TVencimiento &AddScheduledEntry(TDataObject &document, const ScheduledFormValues &values)
{
    TVencimiento &scheduled = document.Vencimientos.add();
    StoreScheduledForm(scheduled, values);
    // The reference was taken before this sort and is returned after it, so sorting must leave it
    // referring to the new entry.
    document.SortSchedule();
    document.AccountModified = true;
    return scheduled;
}

void SaveScheduledEntry(TDataObject &document,
                        TVencimiento &scheduled,
                        const ScheduledFormValues &values)
{
    // The dates may have changed, so the schedule is sorted again after storing, just as when
    // adding.
    StoreScheduledForm(scheduled, values);
    document.SortSchedule();
    document.AccountModified = true;
}

double GridAmountValue(std::string_view amountText)
{
    const TFormatSettings &settings = formatSettings();
    AnsiString cleaned;
    // With '.' for thousands, ',' for decimals and '€' as currency, "1.234,56 €" becomes "1234,56
    // €" here, loses " €" below and is read as 1234.56.
    for (char c : amountText) {
        if (c != settings.ThousandSeparator)
            cleaned += c;
    }
    const AnsiString symbol = " " + AnsiString(settings.CurrencyString);
    // The size test comes first because the subtraction is unsigned and would wrap on a text
    // shorter than the symbol.
    if (cleaned.size() >= symbol.size()
        && cleaned.compare(cleaned.size() - symbol.size(), symbol.size(), symbol) == 0)
        cleaned.resize(cleaned.size() - symbol.size());
    double value = 0;
    // Text that does not parse as a number gives 0 instead of an error.
    return TryStrToFloat(cleaned, value) ? value : 0;
}

} // namespace balanzo
