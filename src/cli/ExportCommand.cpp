// "export": the account's entries as the export dialogs write them, the
// command line being the confirmation of an existing file.
#include "cli/CliAccount.h"
#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "cli/PeriodArgument.h"
#include "exchange/AccountExport.h"
#include "model/Formats.h"
#include "storage/SafeFile.h"

#include <QFileInfo>

#include <cstdio>

namespace balanzo {
// Arguments are checked before the account is opened, and everything that could refuse the export
// is gathered before the output is written. Returns 0 once the file is written, 2 for a bad period
// or a failed applyToday(), 1 when the account, the checks or the writing fail, and the result of
// usage() for wrong arguments.
int exportCommand(const Options &options)
{
    // The command's own name takes position 0, so the account is positional[1] and the output
    // positional[2].
    if (options.positional.size() != 3 || !options.format)
        return usage();
    const QString format = *options.format;
    const bool html = format == QStringLiteral("html");
    const bool text = format == QStringLiteral("txt");
    if (!html && !text && format != QStringLiteral("csv"))
        return usage();
    // The separator is a choice of the text output only; the HTML page has
    // no heading switch.
    if ((options.separator && !text) || (options.noHeading && html))
        return usage();
    // Tab for txt and semicolon for csv. The html format gets a value too, but neither the check
    // nor the output uses it.
    char separator = text ? '\t' : ';';
    if (options.separator) {
        const std::optional<char> named = SeparatorNamed(*options.separator);
        if (!named)
            return usage();
        separator = *named;
    }
    // Left as constructed without --period, so ResolveExportPeriod() works from the defaults of
    // the choice.
    ExportPeriodChoice choice;
    if (options.period) {
        PeriodArgument period;
        if (!ParsePeriodArgument(*options.period, period)) {
            printError(QString::fromUtf8("Periodo no válido para --period: ") + *options.period);
            return 2;
        }
        choice.otherPeriod = period.otherPeriod;
        choice.month = period.entry;
        choice.year = period.year;
        choice.startText = ansiToQString(ShortDateText(period.start));
        choice.endText = ansiToQString(ShortDateText(period.end));
    }
    if (!applyToday(options))
        return 2;

    const QString path = options.positional[1];
    const QString out = options.positional[2];
    TDataObject document;
    CliMessages messages(options.acceptOld);
    if (!readAccount(path, options, document, messages))
        return 1;
    // Sorts the copy in memory only; this command never saves the account.
    document.SortEntries();

    const ExportPeriod period = ResolveExportPeriod(choice, today());
    // Period errors, a refused separator and an output equal to the account join one list, so a
    // single message names them all.
    QStringList problems = period.errors;
    if (!html) {
        const QString refusal = SeparatorRefusal(separator);
        if (!refusal.isEmpty())
            problems << refusal;
    }
    // Absolute forms are compared so that a relative name matches the full one: from /home/u,
    // "casa.dat" equals "/home/u/casa.dat". Writing there would replace the account with its
    // export.
    if (QFileInfo(out).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        problems << QString::fromUtf8("El archivo de salida es el de la propia cuenta");
    if (!problems.isEmpty()) {
        printError(QString::fromUtf8("La exportación no puede comenzar: ")
                   + problems.join(QStringLiteral("; ")));
        return 1;
    }
    const std::vector<ExportedEntry> entries = EntriesToExport(document, period);
    // completeBaseName() drops only the last suffix: "casa.2024.dat" gives "casa.2024".
    const AnsiString bytes
        = html ? HtmlExportText(entries, qstringToAnsi(QFileInfo(path).completeBaseName()), today())
               : DelimitedExportText(entries, {separator, !options.noHeading});
    if (!WriteFileOrSay(out, bytes, messages))
        return 1;
    std::printf("exportados: %d\n", int(entries.size()));
    return 0;
}

} // namespace balanzo
