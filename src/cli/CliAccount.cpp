#include "cli/CliAccount.h"

#include "cli/CliMessages.h"
#include "cli/CliPassword.h"
#include "ports/Progress.h"
#include "ports/RateProvider.h"
#include "storage/AccountLoad.h"
#include "storage/PasswordHash.h"

#include <QFileInfo>

namespace balanzo {

bool applyToday(const Options &options)
{
    if (!options.today)
        return true;
    TDateTime day = NoDate;
    if (!tryParseIsoDate(qstringToAnsi(*options.today), day)) {
        printError(QString::fromUtf8("Fecha no válida para --today: ") + *options.today);
        return false;
    }
    setFixedToday(day);
    return true;
}

bool readAccount(const QString &path,
                 const Options &options,
                 TDataObject &document,
                 UserMessages &messages,
                 LoadResult *loaded)
{
    if (!QFileInfo(path).isFile()) {
        printError(QStringLiteral("El archivo no existe: ") + path);
        return false;
    }
    NoProgress progress;
    NoRates rates;
    CliPassword password(options.passwordStdin);
    const LoadPorts ports{messages, progress, rates, [&](const AccountInfos &infos) {
                              std::optional<AnsiString> typed = password.read();
                              if (typed && !PasswordMatches(*typed, infos.idc, infos.crypt))
                                  typed.reset();
                              return typed;
                          }};
    LoadResult result;
    try {
        result = LoadAccount(path, document, ports);
    } catch (const std::exception &error) {
        printError(QStringLiteral("No se ha podido abrir el archivo: ")
                   + QString::fromUtf8(error.what()));
        return false;
    }
    if (loaded)
        *loaded = result;
    switch (result.outcome) {
    case LoadOutcome::Loaded:
        formatSettings().CurrencyString = document.Cuenta.CURRENCYSTRING;
        TellReadProblems(messages, result.problems, ReadProblems::kMaxDetails + 1, QString());
        return true;
    case LoadOutcome::VersionRefused:
        printError(QString::fromUtf8("Archivo no compatible con esta versión de Balanzo"));
        return false;
    case LoadOutcome::PasswordRefused:
        password.printRefusal();
        return false;
    case LoadOutcome::UnreadablePart:
        printError(QStringLiteral("No se ha podido abrir el archivo"));
        return false;
    }
    return false;
}

std::string alertLines(const AnsiString &alertText)
{
    std::string lines = ansiToUtf8(alertText);
    for (char &c : lines) {
        if (c == '\r')
            c = '\n';
    }
    if (!lines.empty() && lines.back() != '\n')
        lines += '\n';
    return lines;
}

} // namespace balanzo
