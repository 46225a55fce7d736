// The financial calculator ("Calculadora financiera"): thirteen compound
// interest problems over the numbers typed in its boxes. No account is
// touched; the window only shows what these functions give.
#pragma once

#include "model/AnsiText.h"
#include "model/KeyFilters.h"

#include <QString>

#include <array>
#include <vector>

namespace balanzo {

// How a box is read: a decimal number with the user's decimal separator, or
// a whole number from 0 to kMaxIntegerBox.
enum class CalcBoxKind { Decimal, Integer };

inline constexpr long long kMaxIntegerBox = 2147483647;

struct CalcBox
{
    const char *label;     // UTF-8
    const char *startText; // "" or "12"
    CalcBoxKind kind;
};

struct FinancialCalculation
{
    int number;              // 1 to 13, in the window's order
    const char *linkText;    // the link of the first page (UTF-8)
    const char *title;       // the second page's title
    const char *resultLabel; // the result box's label
    std::array<CalcBox, 4> boxes;
    bool hasInitialBox; // box 0, "Importe inicial": calculation 8 only
};

// Box 0 of calculation 8: optional, decimal.
inline constexpr CalcBox kInitialBox{"Importe inicial", "", CalcBoxKind::Decimal};
inline constexpr const char *kInitialBoxHint = "Esta zona es opcional";

// The thirteen calculations, number 1 first.
const std::array<FinancialCalculation, 13> &FinancialCalculations();
// Calculation `number` (1 to 13); throws std::out_of_range otherwise.
const FinancialCalculation &FinancialCalculationNumber(int number);

// What the boxes hold, as typed (Windows-1252). `initial` is box 0.
struct CalcBoxes
{
    AnsiString initial;
    std::array<AnsiString, 4> boxes;
};

struct CalcOutcome
{
    enum class Status {
        NotRun,     // a box among 1 to 4 is empty: "&Calcular" does nothing
        Done,       // `result` holds the result text
        BadBox,     // a box could not be read: `message`, focus on `focusBox`
        Arithmetic, // the calculation failed: `message`, result emptied
    };
    Status status = Status::NotRun;
    AnsiString result; // the result box's text (empty after a failure)
    QString message;   // the error box's text
    int focusBox = -1; // the box that takes the focus after a failure, 0 to 4
};

// The key rule of box `box` (0 to 4): box 4 takes digits, backspace and
// Enter only; the others are RateKey's ("." and "," become the decimal
// separator, held once).
KeyFilter CalcBoxKeyFilter(int box);
std::optional<char> CalcIntegerKey(const TypedKey &key);

// "&Calcular": the boxes read in order (box 0 first for calculation 8), then
// the calculation. The results are never "NAN" or "INF": a division by zero,
// an invalid operation or an overflow gives the error texts instead.
CalcOutcome RunCalculation(int number, const CalcBoxes &boxes);

// "Co&piar": the lines joined by CR LF, the result text last.
AnsiString CalculationCopyText(int number, const CalcBoxes &boxes, std::string_view result);
// "&Imprimir": the printed lines, one per item (title, boxes, result).
std::vector<AnsiString>
CalculationPrintLines(int number, const CalcBoxes &boxes, std::string_view result);
// The print job's title.
inline constexpr const char *kCalculationPrintTitle = "Impresión del cálculo financiero";

} // namespace balanzo
