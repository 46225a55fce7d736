/*
 * Builds the settings a web-service client starts from and words the refusals when that cannot be
 * done. An address given on the command line is checked before it replaces the stored one, so a
 * caller gets usable text or nothing. Whether the settings are complete is a separate question,
 * asked afterwards.
 */
#include "cli/CliService.h"

#include "cli/CliMessages.h"
#include "config/Config.h"
#include "config/ProgramOptions.h"
#include "config/ServiceAddress.h"

#include <cstdio>

namespace balanzo {

std::optional<ServiceSettings> serviceSettingsOf(const Options &options)
{
    ServiceSettings settings = ServiceSettings::of(ReadProgramOptions(TConfig()));
    if (options.service) {
        const QString problem = ServiceAddressProblem(*options.service);
        if (!problem.isEmpty()) {
            printError(QString::fromUtf8("Dirección no válida para --service: «%1» (%2)")
                           .arg(*options.service, problem));
            return std::nullopt;
        }
        // Only the address changes, so --service cannot make up for a missing ServiceSharedText.
        settings.address = *options.service;
    }
    return settings;
}

bool sayIfServiceNotSetUp(const ServiceSettings &settings)
{
    if (!settings.usableAddress().isEmpty())
        return false;
    printError(QString::fromUtf8("El servicio web no está configurado: faltan ServiceAddress o "
                                 "ServiceSharedText en la configuración del equipo"));
    return true;
}

void printText(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
}

} // namespace balanzo
