// "update": the update check from the command line, as the program's
// "&Comprobar si &existe una actualización" does it. With --download the
// newer version's installer is fetched into the folder, checked against the
// machine's "UpdatePublicKey", and kept only when its signature is good.
// Nothing is ever run or opened.
#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "cli/CliService.h"
#include "config/Config.h"
#include "config/ProgramOptions.h"
#include "online/CheckVersion.h"
#include "online/NetworkHttp.h"

#include <QDir>
#include <QFileInfo>

namespace balanzo {

int updateCommand(const Options &options)
{
    if (options.positional.size() != 1 || options.send || options.message || options.email)
        return usage();
    const std::optional<ServiceSettings> settings = serviceSettingsOf(options);
    if (!settings)
        return 2;
    if (options.download && !QFileInfo(*options.download).isDir()) {
        printError(QStringLiteral("La carpeta no existe: ") + *options.download);
        return 1;
    }
    if (sayIfServiceNotSetUp(*settings))
        return 1;

    UpdateCheckSetup setup;
    setup.service = *settings;
    setup.publicKey = ReadProgramOptions(TConfig()).updatePublicKey;
    TCheckVersion check(kCliProgramId, setup, {});
    check.Check();
    if (check.ConnectionError) {
        printError(QString::fromUtf8("No se ha podido consultar la versión"));
        return 1;
    }
    printText(QString::fromUtf8("Versión del programa: ") + check.runningVersion());
    if (!check.offer()) {
        printText(QString::fromUtf8("Su versión está actualizada"));
        return 0;
    }
    const UpdateOffer &offer = *check.offer();
    printText(QString::fromUtf8("Última versión disponible: ") + offer.version);
    printText(QStringLiteral("Instalador: ") + offer.fileName);
    if (!options.download)
        return 0;
    if (!offer.downloadProblem.isEmpty()) {
        printError(offer.downloadProblem);
        return 1;
    }
    // A file of the user's is never replaced from here.
    const QString target = QDir(*options.download).filePath(offer.fileName);
    if (QFileInfo::exists(target)) {
        printError(QStringLiteral("El archivo ya existe: ") + QDir::toNativeSeparators(target));
        return 1;
    }
    NetworkHttp http;
    const DownloadOutcome outcome
        = DownloadUpdate(http,
                         ServiceUserAgent(setup.programName, check.runningVersion()).toUtf8(),
                         offer,
                         setup.publicKey,
                         target);
    if (!outcome.ok) {
        printError(outcome.problem);
        return 1;
    }
    printText(QStringLiteral("Descargado y comprobado: ") + QDir::toNativeSeparators(target));
    return 0;
}

} // namespace balanzo
