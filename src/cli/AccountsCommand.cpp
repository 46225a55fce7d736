// "accounts": every account of a folder with its balance, by group, with the
// subtotals and totals per currency, as "Saldo multi cuentas" lists them.
#include "analysis/AccountBalances.h"
#include "cli/CliAccount.h"
#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "engine/Balances.h"
#include "storage/AccountFolder.h"

#include <QFileInfo>

#include <cstdio>

namespace balanzo {

int accountsCommand(const Options &options)
{
    if (options.positional.size() != 2)
        return usage();
    const QString folder = options.positional[1];
    if (!QFileInfo(folder).isDir()) {
        printError(QStringLiteral("La carpeta no existe: ") + folder);
        return 1;
    }

    // The open account is read whole: its balance is the one its entries
    // give now, not the one its file stored when it was last saved.
    std::optional<OpenAccountBalance> open;
    TDataObject document;
    if (options.open) {
        const QString path = AccountPath(folder, *options.open);
        CliMessages messages(true);
        if (!readAccount(path, options, document, messages))
            return 1;
        const Balances balances = ComputeBalances(document, "");
        open = OpenAccountBalance{
            path, document.Cuenta.GROUP, document.Cuenta.CURRENCYSTRING, balances.total};
    }

    BalanceReading reading;
    reading.damaged = [](const QString &name, const QString &reason) {
        printError(QStringLiteral("No se ha podido abrir el archivo: ") + name
                   + QStringLiteral(".lgr (") + reason + QLatin1Char(')'));
    };
    for (const BalanceRow &row : BalanceRows(ReadBalanceLines(folder, open, reading)))
        std::printf("%s\t%s\n", ansiToUtf8(row.text).c_str(), ansiToUtf8(row.balance).c_str());
    return 0;
}

} // namespace balanzo
