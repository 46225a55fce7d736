// "calc": one calculation of the financial calculator over the boxes as
// typed, printed as "Co&piar" copies it (its last line is the result).
#include "calc/FinancialCalc.h"
#include "cli/CliAccount.h"
#include "cli/CliMessages.h"
#include "cli/CliOptions.h"

#include <cstdio>

namespace balanzo {

int calcCommand(const Options &options)
{
    // The calculation's number is at index 1 and its four boxes at 2 to 5, so all four must be
    // given, even if empty.
    if (options.positional.size() != 6)
        return usage();
    bool isNumber = false;
    const int number = options.positional[1].toInt(&isNumber);
    // The range is checked before the number is used to look up the calculation.
    if (!isNumber || number < 1 || number > 13)
        return usage();
    const FinancialCalculation &calculation = FinancialCalculationNumber(number);
    // An initial value is refused, not ignored, where the calculation has no box for it.
    if (options.initial && !calculation.hasInitialBox)
        return usage();
    CalcBoxes boxes;
    boxes.initial = qstringToAnsi(options.initial.value_or(QString()));
    // The boxes go on as typed; nothing is parsed here.
    for (size_t b = 0; b < 4; ++b)
        boxes.boxes[b] = qstringToAnsi(options.positional[int(b) + 2]);
    const CalcOutcome outcome = RunCalculation(number, boxes);
    switch (outcome.status) {
    case CalcOutcome::Status::Done:
        break;
    case CalcOutcome::Status::NotRun:
        printError(QString::fromUtf8("Las casillas 1 a 4 deben tener un valor"));
        return 1;
    // Any other status is a failure that brings its own message.
    default:
        printError(outcome.message);
        return 1;
    }
    std::fputs(printedLines(CalculationCopyText(number, boxes, outcome.result)).c_str(), stdout);
    return 0;
}

} // namespace balanzo
