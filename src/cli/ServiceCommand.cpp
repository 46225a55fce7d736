// "service" and "error-report": the web-service client from the command
// line. The service is the machine's settings (ServiceAddress and
// ServiceSharedText), the address replaceable with --service; the shared
// text only ever comes from the settings. error-report prints exactly what
// the program's error report would send, so anyone can see what leaves the
// machine, and sends it only when asked.
#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "cli/CliService.h"
#include "online/ErrorReport.h"
#include "online/ZAVFeedback.h"

#include <QRegularExpression>

#include <optional>

namespace balanzo {
namespace {

// The rate is a whole number of ten-thousandths: 10850 gives the quotient 1 and the remainder 850,
// padded with zeros to four digits, so it prints as 1.0850. The point is fixed, whatever the
// user's decimal separator.
QString rateText(Currency rate)
{
    return QStringLiteral("%1.%2")
        .arg(rate / 10000)
        .arg(int(rate % 10000), 4, 10, QLatin1Char('0'));
}

// An operation is chosen by its name together with the exact number of positionals, the command
// word included, so "rate" needs 3 and "currencies" 2. A known name with the wrong count matches
// no branch and falls through to the usage text. The result is the exit code.
int serviceOperation(TZAVFeedback &client, const Options &options)
{
    const QString operation = options.positional[1];
    const qsizetype count = options.positional.size();
    if (operation == QStringLiteral("page") && count == 3) {
        const QString address = client.GetPageAddress(options.positional[2]);
        if (address.isEmpty()) {
            printError(QStringLiteral("No disponible"));
            return 1;
        }
        printText(address);
        return 0;
    }
    if (operation == QStringLiteral("rate") && count == 3) {
        // Tested before the client is asked, so "usd" or "EURO" ends with 2 and no rate is
        // requested. Being static, the pattern is built once.
        static const QRegularExpression code(QStringLiteral("^[A-Z]{3}$"));
        if (!code.match(options.positional[2]).hasMatch()) {
            printError(QString::fromUtf8("El código de la divisa son tres letras mayúsculas: «%1»")
                           .arg(options.positional[2]));
            return 2;
        }
        const Currency rate = client.GetExchangeRate(options.positional[2]);
        // The client returns a bare number with no error flag, so zero is taken as the failure.
        if (rate == 0) {
            printError(QStringLiteral("No se ha podido obtener el cambio de ")
                       + options.positional[2]);
            return 1;
        }
        printText(rateText(rate));
        return 0;
    }
    if (operation == QStringLiteral("currencies") && count == 2) {
        QStringList codes;
        client.GetCurrencyList(codes);
        if (codes.isEmpty()) {
            printError(QStringLiteral("No se ha podido obtener la lista de divisas"));
            return 1;
        }
        for (const QString &currency : codes)
            printText(currency);
        return 0;
    }
    if (operation == QStringLiteral("version") && count == 2) {
        const TNewVersion version = client.GetNewVersion();
        // The flag has to be looked at before the text: an empty Version without an error is an
        // ordinary answer, nothing newer, and ends with 0 instead of 1.
        if (version.Error) {
            printError(QString::fromUtf8("No se ha podido consultar la versión"));
            return 1;
        }
        if (version.Version.isEmpty()) {
            printText(QString::fromUtf8("Sin versión nueva"));
            return 0;
        }
        printText(QStringLiteral("Version: ") + version.Version);
        printText(QStringLiteral("FileName: ") + version.FileName);
        printText(QStringLiteral("DownloadURL: ") + version.DownloadURL);
        return 0;
    }
    if (operation == QStringLiteral("comment") && count == 3) {
        // The sender's address is optional; without --email an empty one goes with the comment.
        if (!client.SendComment(options.email.value_or(QString()), options.positional[2])) {
            printError(QStringLiteral("No se ha podido enviar el comentario"));
            return 1;
        }
        printText(QStringLiteral("OK"));
        return 0;
    }
    return usage();
}

} // namespace

int serviceCommand(const Options &options)
{
    // The size test comes first because positional[1] is read below and again in serviceOperation.
    // Options that belong to error-report are refused here instead of being silently ignored.
    if (options.positional.size() < 2 || options.send || options.message)
        return usage();
    if (options.email && options.positional[1] != QStringLiteral("comment"))
        return usage();
    const std::optional<ServiceSettings> settings = serviceSettingsOf(options);
    if (!settings)
        return 2;
    if (sayIfServiceNotSetUp(*settings))
        return 1;
    TZAVFeedback client(kCliProgramId, QString(), QStringLiteral("Balanzo"), *settings);
    return serviceOperation(client, options);
}

// The lines are built once, printed, and with --send joined into the report, so both come from the
// same list. The service settings are read only after the printing, so a machine with no service
// set up can still show the report and end with 0.
int errorReportCommand(const Options &options)
{
    if (options.positional.size() != 1 || options.email)
        return usage();
    const QStringList lines
        = ErrorReportLines(QStringLiteral("std::runtime_error"),
                           options.message.value_or(QStringLiteral("Informe de prueba")),
                           {},
                           ReadSystemDescription(QSize(0, 0)));
    for (const QString &line : lines)
        printText(line);
    if (!options.send)
        return 0;
    const std::optional<ServiceSettings> settings = serviceSettingsOf(options);
    if (!settings)
        return 2;
    if (sayIfServiceNotSetUp(*settings))
        return 1;
    TZAVFeedback client(kCliProgramId, QString(), QStringLiteral("Balanzo"), *settings);
    // This looks at the address in effect, so one given with --service is held to it too, and a
    // plain http address ends with 1 before SendErrorReport is called.
    if (!settings->usableAddress().scheme().startsWith(QLatin1String("https"))) {
        printError(QString::fromUtf8("El informe de errores solo se envía por https"));
        return 1;
    }
    if (!client.SendErrorReport({}, {}, ReportText(lines), {})) {
        printError(QStringLiteral("No se ha podido enviar el informe"));
        return 1;
    }
    printError(QStringLiteral("Informe enviado"));
    return 0;
}

} // namespace balanzo
