#include "engine/CurrencyConversion.h"

#include "engine/SplitRules.h"
#include "model/FixedTexts.h"
#include "model/Formats.h"
#include "ports/Progress.h"
#include "ports/UserMessages.h"

#include <QLocale>

#include <cmath>

namespace balanzo {
namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

double convert(double value, ConversionOperation operation, double rate)
{
    return operation == ConversionOperation::Divide ? value / rate : value * rate;
}

// The account's total as the balances count it, in fixed point.
Currency entriesTotal(const TApuntesList &entries)
{
    Currency total = 0;
    for (const TApunte &entry : entries)
        total += doubleToCurrency(AmountValue(entry.CREDIT))
                 - doubleToCurrency(AmountValue(entry.DEBIT));
    return total;
}

void convertInPlace(AnsiString &amount, ConversionOperation operation, double rate)
{
    if (amount.empty())
        return;
    if (std::optional<AnsiString> converted = ConvertedAmountText(amount, operation, rate))
        amount = *converted;
}

// Amounts outside the entries, which only hold a number or nothing.
void convertOrZero(AnsiString &amount, ConversionOperation operation, double rate)
{
    if (amount.empty())
        return;
    amount = ConvertedAmountText(amount, operation, rate).value_or("0");
}

// A split entry's lines are converted with it. Each line is rounded on its
// own, so lines that made up the whole amount could now miss it by a cent
// and the entry's next save would drop them: the last line takes the cent.
void convertEntry(TApunte &entry, ConversionOperation operation, double rate)
{
    const AnsiString &amountBefore = entry.DEBIT.empty() ? entry.CREDIT : entry.DEBIT;
    const bool linesWhole
        = !entry.Splits.empty()
          && SplitTotal(entry.Splits) == doubleToCurrency(AmountValue(amountBefore));
    convertInPlace(entry.DEBIT, operation, rate);
    convertInPlace(entry.CREDIT, operation, rate);
    for (TDesglose &line : entry.Splits) {
        AnsiString amount = line.Amount.str();
        convertInPlace(amount, operation, rate);
        line.Amount = amount;
    }
    if (linesWhole) {
        const AnsiString &amountAfter = entry.DEBIT.empty() ? entry.CREDIT : entry.DEBIT;
        const Currency missing
            = doubleToCurrency(AmountValue(amountAfter)) - SplitTotal(entry.Splits);
        TDesglose &last = entry.Splits.back();
        last.Amount = AmountText(currencyToDouble(SplitLineAmount(last) + missing));
    }
}

} // namespace

QStringList ConversionOperationNames()
{
    return {text("Dividir (/)"), text("Multiplicar (x)")};
}

QStringList ConversionSymbolChoices()
{
    return {text("€"), text("F"), text("$"), text("£")};
}

AnsiString RateTextOnLeave(std::string_view rateText, UserMessages &messages)
{
    if (trimmed(rateText).empty())
        return AnsiString(rateText);
    double rate = 0;
    if (!TryStrToFloat(rateText, rate)) {
        messages.ShowMessageBox(text("Introducción numérica incorrecta para un importe en Euros"),
                                MessageKind::Warning,
                                MessageButtons::Ok);
        rate = kDefaultRate;
    }
    return FloatToStr(rate);
}

AnsiString RegionalCurrencySymbol()
{
    return qstringToAnsi(QLocale::system().currencySymbol(QLocale::CurrencySymbol)).substr(0, 4);
}

bool AcceptConversionForm(const ConversionValues &values,
                          UserMessages &messages,
                          const ConversionControls &controls)
{
    TAppErrors errors;
    double rate = 0;
    // A negative rate, which only a paste can bring, would turn every
    // expense into an income.
    if (!TryStrToFloat(values.rateText, rate) || !(rate > 0) || !std::isfinite(rate))
        errors.AddError(text("La tasa de conversión no es válida"), controls.rate);
    if (trimmed(values.symbol).empty())
        errors.AddError(text("Símbolo monetario no introducido"), controls.symbol);
    if (errors.empty())
        return true;
    messages.ShowErrors(text("La conversión de la cuenta no puede iniciarse"), errors);
    return false;
}

std::optional<AnsiString>
ConvertedAmountText(std::string_view amount, ConversionOperation operation, double rate)
{
    double value = 0;
    if (!TryStrToFloat(amount, value))
        return std::nullopt;
    return AmountText(convert(value, operation, rate));
}

EntryChange ConvertAccount(TDataObject &document,
                           const ConversionValues &values,
                           Progress &progress,
                           UserMessages &messages)
{
    double rate = 0;
    if (!TryStrToFloat(values.rateText, rate) || !(rate > 0) || trimmed(values.symbol).empty())
        return {};
    const ConversionOperation operation = values.operation;
    const Currency oldTotal = entriesTotal(document.Apuntes);

    progress.setMaximum(0, document.Apuntes.count());
    int done = 0;
    for (TApunte &entry : document.Apuntes) {
        convertEntry(entry, operation, rate);
        progress.setPosition(0, ++done);
        progress.processEvents();
    }
    for (TVencimiento &scheduled : document.Vencimientos)
        convertOrZero(scheduled.MONTECH, operation, rate);
    for (TPresupuesto &line : document.Presupuestos)
        convertOrZero(line.MONTBUD, operation, rate);
    // The header's amounts follow, or the overdraft and maximum alerts would
    // compare the new balance with limits in the old currency.
    TCuenta &header = document.Cuenta;
    convertInPlace(header.SOLDEINITIAL, operation, rate);
    convertInPlace(header.DECOUVERTAUTORISE, operation, rate);
    convertInPlace(header.MONTANTMAX, operation, rate);
    header.CURRENCYSTRING = values.symbol;
    formatSettings().CurrencyString = header.CURRENCYSTRING.str();

    // What the new balance lacks to be the old one converted. Only a whole
    // cent is worth an entry: the rest is below what an amount can hold.
    const double missing = convert(currencyToDouble(oldTotal), operation, rate)
                           - currencyToDouble(entriesTotal(document.Apuntes));
    const AnsiString correction = AmountText(std::fabs(missing));
    TApunte *added = nullptr;
    if (AmountValue(correction) != 0) {
        auto rounding = std::make_unique<TApunte>();
        rounding->DATE = today();
        rounding->DATEVALUE = rounding->DATE;
        rounding->TYPE = kExpenseText;
        rounding->TIERS = kProgramName;
        (missing > 0 ? rounding->CREDIT : rounding->DEBIT) = correction;
        rounding->NOTES = ansi("Gestión de errores de redondeo");
        added = &document.AppendEntry(std::move(rounding));
    }
    document.AccountModified = true;

    QString finished
        = text("La conversión ha terminado. El programa puede haber insertado una línea "
               "en la cuenta\rcon el fin de corregir los errores de redondeo.\r\r");
    if (header.CONTREVALEUR)
        finished += text("Por favor corrija los parámetros incorrectos relativos al contra-valor.");
    messages.ShowMessageBox(finished, MessageKind::Information, MessageButtons::Ok);
    return {BalanceRefresh::Sorted, added, false};
}

} // namespace balanzo
