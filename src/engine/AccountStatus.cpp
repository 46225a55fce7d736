/*
 * Turns an account's balances, limits and dates into the texts shown to the user, and pushes the
 * balances to the view. On a refresh the figures are computed from the document, once for all
 * entries and once more for the visible ones when a filter is on, then made into captions, and
 * only then are the lists redrawn. The alert text is built separately and can pass through a
 * second step that merges it with the schedule alert for opening. Nothing here keeps state of its
 * own, but the alerts read the currency symbol from the shared format settings.
 */
#include "engine/AccountStatus.h"

#include "model/FixedTexts.h"

#include <cmath>

namespace balanzo {
namespace {

QString text(const AnsiString &ansiText)
{
    return ansiToQString(ansiText);
}

double countervalueOf(const TCuenta &header, double amount)
{
    // With a rate of 2, an amount of 100 gives 200 when multiplying and 50 when dividing. Callers
    // test CONTREVALEUR first, which StoreAccountParameters leaves on only for a rate above 0.
    return header.CONTREOPP != 0 ? amount * header.CONTRETAUX : amount / header.CONTRETAUX;
}

// The countervalue pattern is cut to a fixed width, as the caption it fills.
AnsiString countervaluePattern(std::string_view start, const TCuenta &header, size_t limit)
{
    AnsiString pattern(start);
    pattern += header.CONTREMONEY.str();
    // The limit counts the number's pattern too. " / %.2n " takes 8 of 12 characters and "%.2n "
    // takes 5 of 9, so both callers leave 4 for the symbol: "EUROS" shows as "EURO".
    return pattern.substr(0, limit);
}

} // namespace

bool IsCreationEntry(const TApunte &entry)
{
    // The payee text alone decides, so the constant must stay equal to what the entries hold.
    return entry.TIERS == kCreationPayee;
}

AnsiString MarkText(std::string_view mark)
{
    if (mark == "P")
        return "Punteado";
    if (mark == "R")
        return "Conciliado";
    // Any other mark, a lower-case one included, gives an empty text.
    return {};
}

BalanceCaptions MakeBalanceCaptions(const TCuenta &header,
                                    const Balances &all,
                                    const Balances *filtered,
                                    int entryCount,
                                    int shownCount)
{
    BalanceCaptions c;
    c.valueDate = text(Format("Saldo valor: %.2m", {all.valueDate}));
    c.today = text(Format("Saldo hoy: %.2m", {all.today}));
    AnsiString pointed = Format("Saldo punteado: %.2m", {all.pointed});
    // A null pointer means that no filter is active. A filter that hides everything still passes
    // its balances, and they are shown.
    if (filtered)
        pointed += Format(" (%.2m filtrado)", {filtered->pointed});
    c.pointed = text(pointed);
    // The total of all entries stays in the status bar while the grid is
    // filtered; the countervalue follows what the grid shows.
    AnsiString balance = Format("Saldo: %.2m", {all.total});
    if (all.outOfRange)
        balance += " (fuera de rango)";
    if (header.CONTREVALEUR) {
        // With a total of 100, a filtered total of 40 and a division by 2, the caption shows 100
        // beside a countervalue of 20.
        const double base = filtered ? filtered->total : all.total;
        balance
            += Format(countervaluePattern(" / %.2n ", header, 12), {countervalueOf(header, base)});
    }
    c.balance = text(balance);
    // With 3 of 20 entries visible this reads "3 (20) apuntes".
    c.entryCount = filtered ? text(Format("%d (%d) apuntes", {shownCount, entryCount}))
                            : text(Format("%d apuntes", {entryCount}));
    c.statementDifference = text(Format("%.2f", {all.statementDifference}));
    c.differenceIsZero = all.statementDifference == 0;
    return c;
}

void RefreshBalances(TDataObject &document,
                     std::string_view statementBalance,
                     AccountView &view,
                     BusyIndicator &busy,
                     bool sortFirst)
{
    const bool filtered = view.entriesFiltered();
    // Sorting has to come before the view is refreshed, so that the grid is drawn in the new
    // order.
    if (sortFirst)
        document.SortEntries();
    const AnsiString statement(statementBalance);
    const Balances all = ComputeBalances(document, statement);
    Balances visible;
    int shown = document.Apuntes.count();
    if (filtered) {
        shown = 0;
        // The predicate also counts the visible entries, so the count is right only as long as it
        // is called once for each entry.
        visible = ComputeFilteredBalances(document, statement, [&](const TApunte &entry) {
            const bool isShown = view.isEntryShown(entry);
            shown += isShown ? 1 : 0;
            return isShown;
        });
    }
    view.showBalances(MakeBalanceCaptions(
        document.Cuenta, all, filtered ? &visible : nullptr, document.Apuntes.count(), shown));
    // The scope lasts to the end of the function and so covers both refreshes; the captions are
    // already updated by then.
    BusyScope busyWhileRefreshing(busy);
    view.refreshEntries();
    view.refreshPool();
}

AnsiString EntryCountervalueText(const TCuenta &header, const TApunte *focused)
{
    if (!header.CONTREVALEUR || !focused)
        return {};
    // The debit wins when it is filled, and the credit is read only when the debit is empty. With
    // neither, the result is a plain zero without the symbol.
    const std::string_view amount = !focused->DEBIT.empty()    ? std::string_view(focused->DEBIT)
                                    : !focused->CREDIT.empty() ? std::string_view(focused->CREDIT)
                                                               : std::string_view();
    if (amount.empty())
        return Format("%.2n", {0.0});
    // The sign is dropped, so debits and credits both show as positive amounts.
    return Format(countervaluePattern("%.2n ", header, 9),
                  {std::fabs(countervalueOf(header, AmountValue(amount)))});
}

std::pair<AnsiString, AnsiString> StatusCaptions(const TCuenta &header)
{
    AnsiString reconciled = header.RAPP > NoDate
                                ? Format("Conciliada el %s", {ShortDateText(header.RAPP)})
                                : AnsiString("No conciliada");
    return {reconciled, Format("Modificada el %s", {ShortDateText(header.PRECEDENT)})};
}

AnsiString BuildAlertText(TDataObject &document,
                          std::string_view statementText,
                          std::string_view budgetAlertText)
{
    const TCuenta &c = document.Cuenta;
    const double total = ComputeBalances(document, statementText).total;
    double overdraft = 0;
    double maximum = 0;
    // Both limits must read as numbers whichever alerts are on; otherwise the whole text is empty,
    // the budget part included.
    if (!TryStrToFloat(c.DECOUVERTAUTORISE, overdraft) || !TryStrToFloat(c.MONTANTMAX, maximum))
        return {};
    const AnsiString &symbol = formatSettings().CurrencyString;
    bool enabled = false;
    AnsiString alerts;
    if (c.ALERTEDECAUTORISE) {
        enabled = true;
        // With 500 authorised, a total of -620 is reported as exceeded by 120, while exactly -500
        // raises nothing.
        if (total + overdraft < 0)
            alerts += Format("- El importe de descubierto autorizado (fijado a %.2f %s) ha sido "
                             "superado por %.2f %s.",
                             {overdraft, symbol, std::fabs(total + overdraft), symbol})
                      + "\r\r";
    }
    if (c.ALERTEMONTANTMAX) {
        enabled = true;
        if (total > maximum)
            alerts
                += Format(ansi("- El saldo máximo fijado a %.2f %s ha sido superado por %.2f %s."),
                          {maximum, symbol, total - maximum, symbol})
                   + "\r  Puede ahorrar o invertir.\r\r";
    }
    if (c.ALERTEBUDGET) {
        enabled = true;
        alerts += budgetAlertText;
    }
    // Three outcomes stay distinct: empty when no alert is switched on, kNoAlert when some are on
    // but none has anything to say, and otherwise the collected messages.
    if (!enabled)
        return {};
    return alerts.empty() ? AnsiString(kNoAlert) : alerts;
}

AnsiString OpeningAlertText(const TCuenta &header,
                            const AnsiString &alertText,
                            const AnsiString &scheduleAlertText)
{
    // The "no alert" text is dropped here so that it is neither shown on opening nor joined to a
    // schedule alert.
    AnsiString result = alertText == kNoAlert ? AnsiString() : alertText;
    if (header.ALERTEECHEANCES && !scheduleAlertText.empty())
        result = result.empty() ? scheduleAlertText : result + "\r\r" + scheduleAlertText;
    return result;
}

void ClearAccountView(TDataObject &document, AccountView &view)
{
    // The document is emptied before the view is cleared, so anything the view reads from it
    // meanwhile no longer belongs to the old account.
    document.ClearEntries();
    document.ClearSchedule();
    document.ClearBudget();
    document.ResetHeader();
    view.clearAccountDisplay();
}

} // namespace balanzo
