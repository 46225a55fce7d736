// "import-aeb43": a bank statement in the AEB 43 layout shown as the import
// window shows it and, with --out, imported as its "&Importar" does, through
// the same core.
#include "cli/CliAccount.h"
#include "cli/CliImport.h"
#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "config/Config.h"
#include "config/ProgramOptions.h"
#include "exchange/Aeb43File.h"
#include "exchange/Aeb43Import.h"
#include "exchange/DelimitedFile.h"
#include "model/Dates.h"

#include <QFileInfo>

#include <climits>
#include <cstdio>

namespace balanzo {
namespace {

// The settings keep the concepts as a string list.
const QString kConceptList = QStringLiteral("N43c");

// A whole number from `lowest` to `highest`; nothing for any other text.
std::optional<int> numberIn(const QString &text, int lowest, int highest)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

// The concept list of --concepts, read as the program reads its own
// settings, so that the settings file itself can be given; else the
// program's list.
std::optional<QStringList> conceptLines(const Options &options)
{
    if (!options.concepts)
        return ReadProgramOptions(TConfig()).n43Concepts;
    const QFileInfo file(*options.concepts);
    // The settings layer reads a file it cannot open as an empty one, which
    // would name every concept "Concepto no encontrado" without a word.
    if (!file.isFile() || !file.isReadable()) {
        printError(QString::fromUtf8("No se puede leer el archivo \"%1\"").arg(*options.concepts));
        return std::nullopt;
    }
    // Any file can be the user's settings file (a portable install names
    // one beside the program), so the list is read from its user scope.
    TConfig config;
    config.LocalIniFile = file.absoluteFilePath();
    QStringList lines;
    config.ReadStringList(kConceptList, lines, true);
    return lines;
}

void printReading(const N43Reading &reading)
{
    const N43Details &details = reading.details;
    printLine("Banco", details.bank);
    printLine("Oficina", details.office);
    printLine("Cuenta", details.account);
    printLine("Inicio datos", details.startDate);
    printLine("Fin datos", details.endDate);
    printLine("Cliente", details.client);
    printLine("Saldo", details.balance);
    printLine("Apuntes", std::to_string(reading.movements.size()));
    for (const N43Movement &movement : reading.movements)
        printLine("apunte",
                  joinedFields({movement.operationDate,
                                movement.valueDate,
                                movement.conceptText,
                                movement.debit ? "Debe" : "Haber",
                                movement.amount,
                                movement.payee,
                                movement.reference}));
}

} // namespace

int importAeb43Command(const Options &options)
{
    if (options.positional.size() != 3 || (options.sharedOut && !options.out))
        return usage();
    const std::optional<int> fileAccount
        = options.fileAccount ? numberIn(*options.fileAccount, 1, INT_MAX) : 1;
    const std::optional<int> payeePosition
        = options.payeePosition ? numberIn(*options.payeePosition, 1, 9) : 1;
    if (!fileAccount || !payeePosition)
        return usage();
    if (!applyToday(options))
        return 2;

    ImportTarget target(options);
    if (!openImportTarget(options, target))
        return 1;
    TDataObject &document = target.document;
    const std::optional<QStringList> concepts = conceptLines(options);
    if (!concepts)
        return 1;

    N43File file;
    QString error;
    if (!file.load(options.positional[2], error)) {
        printError(error);
        return 1;
    }
    const std::vector<N43Account> &accounts = file.accounts();
    if (size_t(*fileAccount) > accounts.size()) {
        printError(QString::fromUtf8("La cuenta %1 no está en el archivo").arg(*fileAccount));
        return 1;
    }
    const N43Reading reading
        = file.fill(size_t(*fileAccount - 1), *payeePosition, N43Concepts(*concepts));
    // In the order the window lists them under the movements.
    if (file.replacedCharacters() > 0)
        printWarnings({ReplacedCharactersWarning(file.replacedCharacters())});
    if (!reading.warning.isEmpty())
        printWarnings({reading.warning});
    if (!reading.error.isEmpty()) {
        printError(reading.error);
        return 1;
    }
    for (size_t i = 0; i < accounts.size(); ++i)
        printLine("cuenta", joinedFields({std::to_string(i + 1), accounts[i].holder}));
    printReading(reading);
    if (!options.out)
        return 0;

    if (reading.movements.empty()) {
        printError(QStringLiteral("No hay apuntes que importar"));
        return 1;
    }
    ImportOutcome outcome;
    if (!ImportN43Entries(document, reading.movements, decodeDate(today()).year, outcome, error)) {
        printError(error);
        return 1;
    }
    return writeImported(options, target, outcome);
}

} // namespace balanzo
