#include "model/EntryText.h"

namespace balanzo {

AnsiString EntryDateText(const TApunte &entry)
{
    return ShortDateText(entry.DATE);
}

AnsiString MoneyText(std::string_view amount)
{
    // Through the currency type, as the money format always rounds to four
    // decimals first.
    return Format("%m", {currencyToDouble(doubleToCurrency(AmountValue(amount)))});
}

AnsiString EntryDebitText(const TApunte &entry)
{
    return MoneyText(entry.DEBIT);
}
AnsiString EntryCreditText(const TApunte &entry)
{
    return MoneyText(entry.CREDIT);
}
AnsiString EntryBalanceText(const TApunte &entry)
{
    return MoneyText(AmountText(entry.RunningBalance));
}
AnsiString SplitAmountText(const TDesglose &split)
{
    return MoneyText(split.Amount);
}

AnsiString EntryMarkLetter(const TApunte &entry)
{
    return entry.P == "R" ? "C" : entry.P;
}

} // namespace balanzo
