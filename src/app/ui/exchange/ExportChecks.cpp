/*
 * Gathers what is wrong with an export's period and file name into a collection the caller owns,
 * each problem tied to the control where it can be mended. Neither check shows a message or stops
 * the dialog: the caller runs them, then looks at whether the collection is empty.
 */
#include "app/ui/exchange/ExportChecks.h"

#include "app/ui/exchange/ExportPeriodBox.h"
#include "app/ui/widgets/DateEdit.h"
#include "ports/AppErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

namespace balanzo {

ExportPeriod CheckExportPeriod(const ExportPeriodBox &box, TAppErrors &errors)
{
    // A box switched off gives a default period and adds no problem, whatever its lists and dates
    // still hold.
    if (!box.periodAvailable())
        return {};
    const ExportPeriodChoice choice = box.choice();
    ExportPeriod period = ResolveExportPeriod(choice, today());
    // The problems all come from the two dates; the first one is where the
    // user goes to mend them.
    QObject *control = choice.otherPeriod ? static_cast<QObject *>(box.startEdit()->lineEdit())
                                          : static_cast<QObject *>(box.monthBox());
    for (const QString &problem : period.errors)
        errors.AddError(problem, control);
    // The period comes back even when it has problems, so the caller must look at `errors` before
    // using it.
    return period;
}

void CheckExportFileName(const QString &fileName,
                         const QString &accountPath,
                         TAppErrors &errors,
                         QObject *control)
{
    if (fileName.trimmed().isEmpty()) {
        errors.AddError(QStringLiteral("No ha indicado el nombre del archivo"), control);
        return;
    }
    // Both names are made absolute and compared without regard to case, so "Casa.x" and "casa.X"
    // in one folder count as the same file.
    if (!accountPath.isEmpty()
        && QFileInfo(fileName).absoluteFilePath().compare(QFileInfo(accountPath).absoluteFilePath(),
                                                          Qt::CaseInsensitive)
               == 0)
        errors.AddError(QString::fromUtf8("¡Imposible guardar con el nombre de la cuenta abierta!"),
                        control);
}

QString ExportRefusedHeading()
{
    return QString::fromUtf8("La exportación no puede comenzar");
}

} // namespace balanzo
