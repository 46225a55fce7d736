// The desktop's own calculator for "Calculadora" (Alt+F11): one that speaks
// the desktop's language. X's "xcalc" is left out on purpose: it is English
// only, with hexadecimal and logic keys nobody keeping accounts needs.
#pragma once

#include <QString>
#include <QStringList>

namespace balanzo {

// The calculators looked for, in order of preference.
const QStringList &DesktopCalculatorNames();

// The first of them installed in the search folders (the PATH when none
// are given); empty when there is none.
QString FindDesktopCalculator(const QStringList &searchFolders = {});

// Starts it, detached; false when there is none or it would not start.
bool StartDesktopCalculator();

} // namespace balanzo
