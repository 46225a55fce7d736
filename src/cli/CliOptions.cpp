#include "cli/CliOptions.h"

#include <cstdio>

namespace balanzo {

bool parseOptions(const QStringList &arguments, Options &options)
{
    const auto valueOf = [&](int &i, std::optional<QString> &target) {
        if (++i >= arguments.size())
            return false;
        target = arguments[i];
        return true;
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QStringLiteral("--password")) {
            if (!valueOf(i, options.password))
                return false;
        } else if (argument == QStringLiteral("--today")) {
            if (!valueOf(i, options.today))
                return false;
        } else if (argument == QStringLiteral("--statement")) {
            if (!valueOf(i, options.statement))
                return false;
        } else if (argument == QStringLiteral("--period")) {
            if (!valueOf(i, options.period))
                return false;
        } else if (argument == QStringLiteral("--accept-old")) {
            options.acceptOld = true;
        } else if (argument.startsWith(QStringLiteral("--"))) {
            return false;
        } else {
            options.positional << argument;
        }
    }
    return true;
}

int usage()
{
    std::fputs("Uso:\n"
               "  balanzo-cli info ARCHIVO [--password CLAVE]\n"
               "  balanzo-cli resave ARCHIVO SALIDA [--password CLAVE] [--accept-old]\n"
               "  balanzo-cli shared ARCHIVO\n"
               "  balanzo-cli balances ARCHIVO [--today AAAA-MM-DD] [--statement SALDO]"
               " [--password CLAVE] [--accept-old]\n"
               "  balanzo-cli sample CARPETA [--today AAAA-MM-DD]\n"
               "  balanzo-cli generate ARCHIVO [--today AAAA-MM-DD] [--password CLAVE]\n"
               "  balanzo-cli budget ARCHIVO [--period AAAA | AAAA-MM | AAAA-T1..T4 | AAAA-S1..S2"
               " | AAAA-MM-DD:AAAA-MM-DD] [--today AAAA-MM-DD] [--password CLAVE]\n",
               stderr);
    return 2;
}

void printLine(const char *key, std::string_view ansiValue)
{
    std::printf("%s: %s\n", key, ansiToUtf8(ansiValue).c_str());
}

} // namespace balanzo
