#include "engine/Reconciliation.h"

#include "engine/Balances.h"
#include "model/FixedTexts.h"
#include "model/Formats.h"
#include "ports/UserMessages.h"

#include <cmath>

namespace balanzo {

StatementInputs StatementInputs::initial()
{
    return {today(), "0"};
}

TDateTime StatementInputs::effectiveDate() const
{
    return hasDate(date) ? date : today();
}

bool IsStatementBalanceMissing(std::string_view balanceText)
{
    const std::string_view text = trimmed(balanceText);
    return text.empty() || text == "-";
}

AnsiString StatementDifferenceText(TDataObject &document, std::string_view balanceText)
{
    const double difference = ComputeBalances(document, balanceText).statementDifference;
    // Rounded to the cent first: sums of doubles leave crumbs such as -1e-13,
    // which "%.2f" would show as "-0,00" and the window would call a
    // difference.
    double cents = std::round(difference * 100) / 100;
    if (cents == 0)
        cents = 0; // no negative zero
    return AmountText(cents);
}

ReconcileResult
Reconcile(TDataObject &document, const StatementInputs &statement, UserMessages &messages)
{
    ReconcileResult result;
    if (IsStatementBalanceMissing(statement.balanceText)) {
        messages.Warn(
            QString::fromUtf8("La introducción del saldo final del extracto es obligatorio"), {});
        return result;
    }
    if (StatementDifferenceText(document, statement.balanceText) != AmountText(0)) {
        result.step = ReconcileStep::Unbalanced;
        return result;
    }

    const TDateTime date = statement.effectiveDate();
    for (TApunte &entry : document.Apuntes) {
        if (entry.P == "P") {
            entry.P = "R";
            entry.DATEP = date;
        }
    }
    document.Cuenta.RAPP = date;
    document.AccountModified = true;
    messages.Inform(QStringLiteral("Conciliar"),
                    QString::fromUtf8("La conciliación se ha realizado con éxito"),
                    {});
    result.step = ReconcileStep::Reconciled;
    result.change.refresh = BalanceRefresh::Sorted;
    result.reconciledCaption = ansiToQString(Format("Conciliada el %s", {ShortDateText(date)}));
    return result;
}

ReconcileResult
AdjustAndReconcile(TDataObject &document, const StatementInputs &statement, UserMessages &messages)
{
    // Without a statement balance the difference is against 0: an entry of
    // the whole pointed balance that the reconciliation would then refuse.
    if (IsStatementBalanceMissing(statement.balanceText))
        return Reconcile(document, statement, messages);

    // An empty statement date reconciles on today; the adjustment is dated
    // with it, not left without a date.
    const TDateTime date = statement.effectiveDate();
    const AnsiString difference = StatementDifferenceText(document, statement.balanceText);
    auto adjustment = std::make_unique<TApunte>();
    adjustment->DATE = date;
    adjustment->DATEVALUE = date;
    if (difference.find('-') == AnsiString::npos) {
        adjustment->TYPE = kExpenseText;
        adjustment->DEBIT = difference;
    } else {
        adjustment->TYPE = kIncomeText;
        adjustment->CREDIT = difference.substr(difference.find('-') + 1);
    }
    adjustment->TIERS = kProgramName;
    adjustment->NOTES = Format(ansi("Ajuste para la conciliación el %s"), {ShortDateText(date)});
    adjustment->P = "P";
    adjustment->DATEP = date;
    TApunte &added = document.AppendEntry(std::move(adjustment));
    document.AccountModified = true;

    ReconcileResult result = Reconcile(document, statement, messages);
    result.change.refresh = BalanceRefresh::Sorted;
    result.change.entry = &added;
    return result;
}

} // namespace balanzo
