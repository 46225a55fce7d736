// "options": the program's options as the settings keep them, and --set to
// change them under the options window's rules. The program password is
// only said to be set or not: its hash is of no use to anybody reading the
// terminal, and a password typed on the command line is seen by every user
// of the machine, so it is never taken from there.
#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "config/Config.h"
#include "config/ProgramOptions.h"
#include "session/ProgramPassword.h"

#include <cstdio>
#include <exception>

namespace balanzo {
namespace {

void printText(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
}

QString scopeName(ConfigScope scope)
{
    return scope == ConfigScope::Machine ? QStringLiteral("machine") : QStringLiteral("user");
}

} // namespace

int optionsCommand(const Options &options)
{
    if (options.positional.size() != 1)
        return usage();
    TConfig config;
    ProgramOptions values = ReadProgramOptions(config);
    // Every assignment is checked before anything is written: one wrong
    // value leaves the settings as they were.
    for (const QString &assignment : options.sets) {
        const qsizetype equals = assignment.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            printError(QString::fromUtf8("--set espera CLAVE=VALOR: «%1»").arg(assignment));
            return 2;
        }
        const QString key = assignment.left(equals);
        if (key == QStringLiteral("Password")) {
            printError(QString::fromUtf8("La contraseña del programa no se admite en la línea de "
                                         "órdenes, donde cualquier usuario del equipo la vería: "
                                         "cámbiela en «Opciones del programa» (F10)"));
            return 2;
        }
        QString error;
        if (!SetOptionText(values, key, assignment.mid(equals + 1), error)) {
            printError(error);
            return 2;
        }
    }
    if (!options.sets.isEmpty()) {
        try {
            // All of them, as the program writes them when it ends.
            WriteProgramOptions(config, values);
        } catch (const std::exception &failure) {
            printError(QString::fromUtf8(failure.what()));
            return 1;
        }
    }
    for (const OptionText &option : OptionTexts(values))
        printText(
            QStringLiteral("%1 (%2): %3").arg(option.key, scopeName(option.scope), option.value));
    printText(QStringLiteral("Password (machine): ")
              + (ProgramPasswordSet(config) ? QStringLiteral("establecida")
                                            : QStringLiteral("no establecida")));
    for (qsizetype i = 0; i < values.n43Concepts.size(); ++i)
        printText(QStringLiteral("N43c[%1]: %2").arg(i).arg(values.n43Concepts[i]));
    return 0;
}

} // namespace balanzo
