#include "engine/Balances.h"

#include "model/Cents.h"

#include <limits>

namespace balanzo {
namespace {

// Sums in whole cents: every amount is read to the cent, so a balance is
// exact whatever the number of entries. An addition that would leave the
// 64-bit range saturates and says so instead of wrapping round.
class CentSum
{
public:
    void add(std::int64_t cents)
    {
        if (__builtin_add_overflow(m_cents, cents, &m_cents)) {
            m_cents = cents > 0 ? std::numeric_limits<std::int64_t>::max()
                                : std::numeric_limits<std::int64_t>::min();
            m_outOfRange = true;
        }
    }
    std::int64_t cents() const { return m_cents; }
    bool outOfRange() const { return m_outOfRange; }

private:
    std::int64_t m_cents = 0;
    bool m_outOfRange = false;
};

template<class Shown>
Balances computeOver(TDataObject &document, std::string_view statementText, Shown shown)
{
    const TDateTime now = today();
    CentSum total, pointed, todaySum, valueDate;
    for (TApunte &entry : document.Apuntes) {
        if (!shown(entry))
            continue;
        // Credits and debits are each within kMaxAmount, so their
        // difference cannot overflow.
        const std::int64_t amount = AmountCents(entry.CREDIT) - AmountCents(entry.DEBIT);
        total.add(amount);
        if (!entry.P.empty())
            pointed.add(amount);
        entry.RunningBalance = CentsValue(total.cents());
        if (entry.DATE <= now)
            todaySum.add(amount);
        if (entry.DATEVALUE <= now)
            valueDate.add(amount);
    }
    Balances result;
    result.total = CentsValue(total.cents());
    result.pointed = CentsValue(pointed.cents());
    result.today = CentsValue(todaySum.cents());
    result.valueDate = CentsValue(valueDate.cents());
    result.outOfRange = total.outOfRange() || pointed.outOfRange() || todaySum.outOfRange()
                        || valueDate.outOfRange();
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
