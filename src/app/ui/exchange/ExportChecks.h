// The checks both account-export dialogs make on "&Aceptar", gathered into
// one collection so that every problem is told at once under "La exportación
// no puede comenzar".
#pragma once

#include "exchange/ExportPeriod.h"

#include <QString>

class QObject;

namespace balanzo {

class ExportPeriodBox;
class TAppErrors;

// The period chosen in the box (none when the box is switched off), its
// problems added to `errors`.
ExportPeriod CheckExportPeriod(const ExportPeriodBox &box, TAppErrors &errors);

// An empty name, and the open account's own file (which an export would
// destroy), added to `errors` against `control`.
void CheckExportFileName(const QString &fileName,
                         const QString &accountPath,
                         TAppErrors &errors,
                         QObject *control);

// The heading of the collection.
QString ExportRefusedHeading();

} // namespace balanzo
