/*
 * Carries the steps the account commands share: fixing the day and the period, reading an account,
 * writing it back, loading the shared lists, and turning program texts into terminal lines.
 * Failures are printed where they are found, so a caller only has to pass on the result. The day
 * set from --today and the currency taken from a loaded account are process-wide state, which
 * later steps read. Writing needs the LoadResult of the earlier reading, since it decides whether
 * the original must be kept first.
 */
#include "cli/CliAccount.h"

#include "cli/CliMessages.h"
#include "cli/CliPassword.h"
#include "cli/PeriodArgument.h"
#include "model/ReferenceDefaults.h"
#include "ports/Progress.h"
#include "ports/RateProvider.h"
#include "storage/AccountFileWriter.h"
#include "storage/AccountLoad.h"
#include "storage/OriginalCopy.h"
#include "storage/SharedFile.h"

#include <QDir>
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

bool commandPeriod(const Options &options, PeriodSelection &selection)
{
    // The day comes first because the default period starts at today(), which --today may have
    // changed.
    if (!applyToday(options))
        return false;
    selection = PeriodSelection::startingAt(today());
    // On a bad period the selection has already been overwritten with the default, so the caller
    // must not go on using it.
    if (options.period && !ApplyPeriodArgument(*options.period, selection)) {
        printError(QString::fromUtf8("Periodo no válido para --period: ") + *options.period);
        return false;
    }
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
    const LoadPorts ports{messages, progress, rates, password.request()};
    LoadResult result;
    try {
        result = LoadAccount(path, document, ports);
    } catch (const std::exception &error) {
        printError(QStringLiteral("No se ha podido abrir el archivo: ")
                   + QString::fromUtf8(error.what()));
        return false;
    }
    // Filled for refused accounts too, but left untouched when the file is missing or the loading
    // throws.
    if (loaded)
        *loaded = result;
    switch (result.outcome) {
    case LoadOutcome::Loaded:
        // Amounts formatted from here on carry this account's currency; reading another account
        // replaces it.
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
    // Reached only by an outcome outside the cases above, which counts as a failure.
    return false;
}

// Returns an exit code, not a success flag: 0 when written, 1 otherwise.
int writeAccount(const QString &path,
                 const QString &out,
                 TDataObject &document,
                 UserMessages &messages,
                 const LoadResult &result)
{
    const QFileInfo source(path), target(out);
    // Saving over a file that was not read whole would lose the unread part for good, so a copy is
    // kept in that case alone. Canonical paths see through links and "..", but are empty for a
    // file that does not exist, hence the exists() test.
    if (result.problems.lossy() && target.exists()
        && source.canonicalFilePath() == target.canonicalFilePath()) {
        const QString kept = KeepOriginalCopy(path);
        // Without a copy nothing is written, so the original stays as it was.
        if (kept.isEmpty()) {
            printError(QString::fromUtf8("No se ha podido conservar el archivo original: no se "
                                         "ha escrito nada"));
            return 1;
        }
        printError(QString::fromUtf8("El archivo original se ha conservado como «%1»")
                       .arg(QFileInfo(kept).fileName()));
    }
    try {
        if (!SaveAccountFile(document, out, messages))
            return 1;
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}

bool loadSharedLists(const Options &options,
                     const QString &accountPath,
                     TDataObject &document,
                     TCategoryTree &categories)
{
    // Without --shared the file is looked for beside the account: "/a/b.lgr" gives
    // "/a/Balanzo.xmf".
    const QString path = options.shared.value_or(
        QFileInfo(accountPath).absoluteDir().filePath(QStringLiteral("Balanzo.xmf")));
    // Only the file looked for by default may be missing, and the built-in lists then stand in. A
    // path given with --shared goes on to the loading even if no such file exists.
    if (!options.shared && !QFileInfo(path).isFile()) {
        InstallDefaultTypes(document.Tipos);
        InstallDefaultCategories(categories);
        return true;
    }
    try {
        LoadSharedFile(path, document, categories);
        return true;
    } catch (const std::exception &error) {
        printError(QStringLiteral("No se ha podido leer el archivo común: ")
                   + QString::fromUtf8(error.what()));
        return false;
    }
}

// CR LF becomes LF and a lone CR becomes LF too: "a\rb\r\n" gives "a\nb\n". An empty text stays
// empty.
std::string printedLines(const AnsiString &clipboardText)
{
    std::string lines = ansiToUtf8(clipboardText);
    std::string printed;
    printed.reserve(lines.size() + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != '\r')
            printed += lines[i];
        else if (i + 1 == lines.size() || lines[i + 1] != '\n')
            printed += '\n'; // a caption's own line break
    }
    if (!printed.empty() && printed.back() != '\n')
        printed += '\n';
    return printed;
}

// Unlike printedLines, turns every CR into a line break, whatever follows it: "a\rb" gives
// "a\nb\n".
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
