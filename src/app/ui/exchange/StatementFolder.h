// Where the open dialogs of the bank imports start.
#pragma once

#include <QString>

namespace balanzo {

// The folder of "Carpeta por defecto de los extractos bancarios" (or the
// folder of the last statement opened); with none, where a browser puts what
// the bank's site hands out, else the user's home.
QString StatementStartFolder(const QString &chosen);

} // namespace balanzo
