// The loan simulator ("Simulación de un préstamo"): the amortisation table
// of a fixed-instalment loan, its totals, its due dates, its parameters file
// (".emp") and its delimited and HTML texts.
#pragma once

#include "model/AnsiText.h"
#include "model/Dates.h"

#include <QString>

#include <array>
#include <vector>

namespace balanzo {

// "Tipo de tasa": "Proporcional" (R / p a period) or "Equivalente"
// ((1 + R)^(1/p) − 1 a period).
enum class LoanRateKind { Proportional, Equivalent };
// "Expresado como": an amount a period, or a percentage of the instalment.
enum class LoanInsuranceKind { Value, Percentage };
// "Periodicidad", in the list's order (the ".emp" file keeps the index).
enum class LoanPeriod { Annual = 0, HalfYearly = 1, Quarterly = 2, Monthly = 3 };

int periodsPerYear(LoanPeriod period);
int monthsPerPeriod(LoanPeriod period);
// "Anual", "Semestral", "Trimestral", "Mensual".
const char *loanPeriodName(LoanPeriod period);

inline constexpr int kMinLoanYears = 1;
inline constexpr int kMaxLoanYears = 100;

struct LoanParameters
{
    TDateTime firstDue = NoDate; // "Fecha primer vencimiento"; none: no due dates
    double capital = 0;          // "Importe del préstamo"
    double rate = 0;             // "Tasa (Interés)", the annual rate in percent
    LoanRateKind rateKind = LoanRateKind::Proportional;
    int years = 1; // "Duración (años)", 1 to 100
    double insurance = 0;
    LoanInsuranceKind insuranceKind = LoanInsuranceKind::Value;
    LoanPeriod period = LoanPeriod::Monthly;
};

// The table's columns, in order.
enum LoanColumn { Number, Due, Payment, Interest, Insurance, Repaid, Owed, LoanColumns };
using LoanRow = std::array<AnsiString, LoanColumns>;

// The headings of the table as the window and the printed table show them,
// Windows-1252.
const LoanRow &LoanHeadings();
// The heading line of the delimited export, as the files have always had it
// (the second is "date").
const LoanRow &LoanExportHeadings();

struct LoanTable
{
    // Every row as its cells read: amounts "%.2f" with the user's decimal
    // separator, the due date in the short date format. Before a
    // calculation, and after a failed one, one empty row.
    std::vector<LoanRow> rows{LoanRow{}};
    // The totals strip's cells: " Vencimientos : ...", " Intereses : ...",
    // " Seguros : ", then " Amortización : ...", " Coste total : ...";
    // empty before a calculation.
    std::array<AnsiString, 5> totals;
};

// "La tasa de interes debe ser diferente a \"0,00\"" (UTF-8).
QString LoanRateMessage();

// The table of the loan. False, with the table left empty, when the
// instalment cannot be computed (a rate of 0, or one that gives no finite
// instalment): the caller shows LoanRateMessage.
//
// Each row's interest is the owed capital times the period rate rounded to
// the cent (exactly, halves away from zero, for "Proporcional"), its
// capital repaid the unrounded instalment less that interest, rounded. The
// last row repays what is still owed, with its own interest: the rounding
// differences of the earlier rows end there, and its interest is never
// negative for a positive rate.
bool ComputeLoanTable(const LoanParameters &parameters, LoanTable &table);

// The due date after `due` (months per period later), its day taken from
// the first due date's day `firstDay`: 29 and 30 become February's last
// day, 31 the last day of every short month.
TDateTime NextDueDate(TDateTime due, int months, int firstDay);

// The ".emp" file: section "Param", keys "date", "Importe", "Tasa",
// "TipoTasa", "Duración", "Seguro", "TipoSeguro", "Periodo" in that order
// (an existing file keeps its other contents), written through a temporary
// file; throws IniFileError.
void SaveLoanParameters(const LoanParameters &parameters, const QString &path);
// Reads the file with its defaults (500000 at 6 % "Proporcional" over 15
// years, 200 of insurance as a value, monthly, no first due date). "Tasa
// Pro" and "valor", when present, decide the kinds before "TipoTasa" and
// "TipoSeguro". A value out of range is brought into it as the window's
// controls do (years 1 to 100, periodicity 0 to 3, amounts and rate within
// what an amount can hold); one that is not a number, or not a whole number
// for the years, takes the key's default. False when the file is missing
// or cannot be read.
bool LoadLoanParameters(const QString &path, LoanParameters &parameters);

// "Exportar a texto o CSV": the heading line when asked for, then every row,
// fields joined by `separator`, CR LF line ends; the totals are left out.
AnsiString LoanDelimitedText(const LoanTable &table, char separator, bool heading);
// "Exportar a formato HTML": the page "Amortización" made on `day`.
AnsiString LoanHtmlText(const LoanTable &table, TDateTime day);

} // namespace balanzo
