#include "engine/Balances.h"

namespace balanzo {
namespace {

template<class Shown>
Balances computeOver(TDataObject &document, std::string_view statementText, Shown shown)
{
    const TDateTime now = today();
    double debits = 0, credits = 0, pointedDebits = 0, pointedCredits = 0;
    Balances result;
    for (TApunte &entry : document.Apuntes) {
        if (!shown(entry))
            continue;
        const double d = AmountValue(entry.DEBIT);
        const double c = AmountValue(entry.CREDIT);
        debits += d;
        credits += c;
        if (!entry.P.empty()) {
            pointedDebits += d;
            pointedCredits += c;
        }
        entry.RunningBalance = credits - debits;
        if (entry.DATE <= now)
            result.today += c - d;
        if (entry.DATEVALUE <= now)
            result.valueDate += c - d;
    }
    result.total = credits - debits;
    result.pointed = pointedCredits - pointedDebits;
    result.statementDifference = result.pointed - StatementValue(statementText);
    return result;
}

} // namespace

double StatementValue(std::string_view statementText)
{
    if (statementText.empty() || statementText == "-")
        return 0;
    double value = 0;
    return TryStrToFloat(statementText, value) ? value : 0;
}

Balances ComputeBalances(TDataObject &document, std::string_view statementText)
{
    const Balances result
        = computeOver(document, statementText, [](const TApunte &) { return true; });
    document.Cuenta.StoredBalance = doubleToCurrency(result.total);
    return result;
}

Balances ComputeFilteredBalances(TDataObject &document,
                                 std::string_view statementText,
                                 const std::function<bool(const TApunte &)> &IsEntryShown)
{
    return computeOver(document, statementText, IsEntryShown);
}

} // namespace balanzo
