// Converting the open account to another currency ("Convertir la cuenta en
// otra divisa"): every amount divided or multiplied by one rate, the new
// currency symbol, and an entry that absorbs the rounding so that the new
// balance is the old one converted.
//
// The caller asks AskBackupBeforeConversion and closes the modeless windows
// first; the dialog filters its keys with RateKey and CurrencyKey
// (model/KeyFilters) and checks its values with AcceptConversionForm.
#pragma once

#include "engine/EntryRules.h"
#include "model/DataObject.h"

#include <QString>
#include <QStringList>

class QObject;

namespace balanzo {

class Progress;
class UserMessages;

enum class ConversionOperation {
    Divide = 0,   // "Dividir (/)": new = old ÷ rate
    Multiply = 1, // "Multiplicar (x)": new = old × rate
};

QStringList ConversionOperationNames(); // "Dividir (/)", "Multiplicar (x)"
QStringList ConversionSymbolChoices();  // "€", "F", "$", "£"

// The rate field's initial text, and the rate a text that is not a number
// becomes when the field is left.
inline constexpr const char *kInitialRateText = "0";
inline constexpr double kDefaultRate = 6.55957;

// Leaving the rate field: a blank text stays; otherwise the number's
// shortest form, or, after the warning, that of kDefaultRate.
AnsiString RateTextOnLeave(std::string_view rateText, UserMessages &messages);

// "Símbolo monetario de Windows": the currency symbol of the system's
// regional settings, cut to the symbol's four characters.
AnsiString RegionalCurrencySymbol();

struct ConversionValues
{
    ConversionOperation operation = ConversionOperation::Divide;
    AnsiString rateText; // "Tasa de conversión :"
    AnsiString symbol;   // "Símbolo monetario :"
};

struct ConversionControls
{
    QObject *rate = nullptr;
    QObject *symbol = nullptr;
};

// "&Convertir": false, after the error box, for a rate that is empty, not a
// number or not above 0, or an empty symbol.
bool AcceptConversionForm(const ConversionValues &values,
                          UserMessages &messages,
                          const ConversionControls &controls = {});

// One amount text converted and written "%.2f"; nothing when it does not
// convert.
std::optional<AnsiString>
ConvertedAmountText(std::string_view amount, ConversionOperation operation, double rate);

// Converts an accepted dialog's values: entries' DEBIT and CREDIT (texts
// that do not convert stay as they are), scheduled entries' MONTECH and
// budget lines' MONTBUD (those become "0"), split lines (still adding up to
// their entry's amount when they did), the header's opening balance,
// overdraft and maximum. CURRENCYSTRING and the process-wide currency symbol
// become the new symbol; a rounding entry ("Gestión de errores de redondeo",
// dated today) makes up any cent lost; the closing information box follows.
// Marks the account modified.
EntryChange ConvertAccount(TDataObject &document,
                           const ConversionValues &values,
                           Progress &progress,
                           UserMessages &messages);

} // namespace balanzo
