// "balances": the account opened as the program opens it (without
// generating scheduled entries), with the shared lists beside it and the
// budget alert of the period, and what the window would show of it.
#include "cli/CliAccount.h"
#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "cli/CliPassword.h"
#include "ports/Headless.h"
#include "session/AccountSession.h"
#include "session/OpeningHooks.h"

#include <cstdio>

namespace balanzo {
namespace {

struct PrintedErrors final : ErrorReporter
{
    void ReportException(const QString &, const QString &message) override
    {
        printError(QStringLiteral("No se ha podido abrir el archivo: ") + message);
    }
};

} // namespace

int balancesCommand(const Options &options)
{
    if (options.positional.size() != 2)
        return usage();
    PeriodSelection period;
    if (!commandPeriod(options, period))
        return 2;
    TDataObject document;
    TCategoryTree categories;
    if (!loadSharedLists(options, options.positional[1], document, categories))
        return 1;
    CliMessages messages(options.acceptOld);
    HeadlessAccountView view;
    NoOpeningWindow opening;
    CliPassword password(options.passwordStdin);
    NoFileDialogs files;
    PrintedErrors errors;
    NoRates rates;
    AccountSession session(document,
                           {messages, view, view, opening, password, files, errors, rates});
    session.lookOnly = true;
    // The alert the window builds on opening, with the period its selector
    // starts on.
    session.budgetAlert = BudgetAlertOnOpen([&period] { return period; });
    session.statement.balanceText = qstringToAnsi(options.statement.value_or(QString()));

    const AnsiString alerts = session.OpenAccount(options.positional[1]);
    if (!session.accountOpen()) {
        if (password.asked())
            password.printRefusal();
        return 1;
    }
    const QStringList lines{view.captions.balance,
                            view.captions.valueDate,
                            view.captions.today,
                            view.captions.pointed,
                            QStringLiteral("Diferencia con el extracto: ")
                                + view.captions.statementDifference,
                            view.reconciled,
                            view.modified};
    for (const QString &line : lines)
        std::printf("%s\n", line.toUtf8().constData());
    QString alertLines = ansiToQString(alerts);
    alertLines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::printf("Alertas:\n%s%s",
                alertLines.toUtf8().constData(),
                alertLines.isEmpty() || alertLines.endsWith(QLatin1Char('\n')) ? "" : "\n");
    return 0;
}

} // namespace balanzo
