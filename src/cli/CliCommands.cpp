/*
 * Maps the first positional argument to a command and turns that command's result into the exit
 * code. runCli parses the arguments once into an Options and passes the same Options to the
 * matching function. The commands defined here first check how many positionals there are, then
 * keep what they read in locals, so no document outlives its call. Those that read an account pass
 * by readAccount, which prints its own reasons for failing; shared and sample also catch
 * exceptions and print them as one message. Results go to stdout through printLine.
 */
#include "cli/CliCommands.h"

#include "cli/CliAccount.h"
#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "cli/SampleData.h"
#include "engine/Balances.h"
#include "ports/Progress.h"
#include "ports/RateProvider.h"
#include "storage/AccountFileWriter.h"
#include "storage/AccountLoad.h"
#include "storage/PasswordHash.h"
#include "storage/SafeFile.h"
#include "storage/SharedFile.h"
#include "storage/XmlScanner.h"

#include <QFileInfo>

#include <cstdio>
#include <map>

namespace balanzo {
namespace {

// The result is a string literal, so the pointer stays valid after the call and can go straight
// into printLine's string_view.
const char *yesNo(bool value)
{
    return value ? "True" : "False";
}

// Prints what the reading found, without recomputing or writing anything. Most values come from
// the document's Cuenta; Version, OKSOLDE and StoredBalance come from the LoadResult, which is why
// readAccount gets its optional last argument here.
int info(const Options &options)
{
    // The command's own name counts as a positional: "info a.lgr" has 2, while "info" alone has 1
    // and ends in the usage text with exit code 2.
    if (options.positional.size() != 2)
        return usage();
    const QString path = options.positional[1];
    TDataObject document;
    // Questions asked during the reading are answered yes whether or not --accept-old is given;
    // nothing is written back, unlike in resave, which needs the option.
    CliMessages messages(true);
    LoadResult result;
    if (!readAccount(path, options, document, messages, &result))
        return 1;
    const TCuenta &c = document.Cuenta;
    printLine("Version", std::to_string(result.infos.version));
    printLine("CRYPT", yesNo(c.CRYPT));
    // Tells only whether a password is set; its content is not printed.
    printLine("Protected", yesNo(!c.Password.empty()));
    printLine("GROUP", c.GROUP);
    printLine("OKSOLDE", yesNo(result.infos.okSolde));
    printLine("NAME", c.NAME);
    printLine("SURNAME", c.SURNAME);
    printLine("ADRESS1", c.ADRESS1);
    printLine("ADRESS2", c.ADRESS2);
    printLine("CODEP", c.CODEP);
    printLine("CITY", c.CITY);
    printLine("BANK", c.BANK);
    printLine("ADRESSBANK1", c.ADRESSBANK1);
    printLine("ADRESSBANK2", c.ADRESSBANK2);
    printLine("CODEBANK", c.CODEBANK);
    printLine("CITYBANK", c.CITYBANK);
    printLine("TELBANK", c.TELBANK);
    printLine("FAXBANK", c.FAXBANK);
    printLine("SITEBANK", c.SITEBANK);
    printLine("IDRIB", c.IDRIB);
    printLine("IDGUICHET", c.IDGUICHET);
    printLine("IDCLERIB", c.IDCLERIB);
    printLine("IDCOMPTE", c.IDCOMPTE);
    printLine("IDIBAN", c.IDIBAN);
    printLine("IDBIC", c.IDBIC);
    printLine("SOLDEINITIAL", c.SOLDEINITIAL);
    printLine("DATECREATION", isoDateText(c.DATECREATION));
    printLine("DECOUVERTAUTORISE", c.DECOUVERTAUTORISE);
    printLine("MONTANTMAX", c.MONTANTMAX);
    printLine("CURRENCYSTRING", c.CURRENCYSTRING);
    printLine("PRECEDENT", isoDateText(c.PRECEDENT));
    printLine("RAPP", isoDateText(c.RAPP));
    printLine("ECHEANCED", yesNo(c.ECHEANCED));
    printLine("ECHEANCEINSERT", yesNo(c.ECHEANCEINSERT));
    printLine("ECHEANCEDAYMIN", std::to_string(c.ECHEANCEDAYMIN));
    printLine("SOLDEAUTORISE", yesNo(c.SOLDEAUTORISE));
    printLine("CONTREVALEUR", yesNo(c.CONTREVALEUR));
    printLine("CONTREOPP", std::to_string(c.CONTREOPP));
    // Held as a number, so it needs turning into text first; SOLDEINITIAL and the other amounts
    // are already text and are printed as stored.
    printLine("CONTRETAUX", FloatToStr(c.CONTRETAUX));
    printLine("CONTREMONEY", c.CONTREMONEY);
    printLine("AUTOEXCHANGE", yesNo(c.AUTOEXCHANGE));
    printLine("EXCHANGEFROM", c.EXCHANGEFROM);
    printLine("EXCHANGETO", c.EXCHANGETO);
    printLine("ALERTEDECAUTORISE", yesNo(c.ALERTEDECAUTORISE));
    printLine("ALERTEMONTANTMAX", yesNo(c.ALERTEMONTANTMAX));
    printLine("ALERTEECHEANCES", yesNo(c.ALERTEECHEANCES));
    printLine("ALERTEBUDGET", yesNo(c.ALERTEBUDGET));
    printLine("ALERTEBUDGETDETAIL", yesNo(c.ALERTEBUDGETDETAIL));
    printLine("Entries", std::to_string(document.Apuntes.count()));
    printLine("ScheduledEntries", std::to_string(document.Vencimientos.count()));
    printLine("BudgetLines", std::to_string(document.Presupuestos.count()));
    // The balance as the file gave it. ComputeBalances is not called in this command, so this is
    // not a check against the entries counted above.
    printLine("StoredBalance", result.infos.solde);
    return 0;
}

// Reads an account, puts its entries and balances in order and writes it to the second file. Both
// paths may name the same file: writeAccount compares them and uses the LoadResult to decide
// whether the original has to be kept.
int resave(const Options &options)
{
    // Three positionals: the command, the file read and the file written.
    if (options.positional.size() != 3)
        return usage();
    const QString path = options.positional[1];
    const QString out = options.positional[2];
    TDataObject document;
    CliMessages messages(options.acceptOld);
    LoadResult result;
    if (!readAccount(path, options, document, messages, &result))
        return 1;
    // Sorted before the balances are computed, so that ComputeBalances works on the entries in
    // their final order.
    document.SortEntries();
    ComputeBalances(document, "");
    // Lowered after the sorting and computing and before the writing, so the document reaches
    // writeAccount marked as unmodified.
    document.AccountModified = false;
    return writeAccount(path, out, document, messages, result);
}

// The payees, categories, types and notes of a shared file.
int shared(const Options &options)
{
    if (options.positional.size() != 2)
        return usage();
    const QString path = options.positional[1];
    // False for a folder as well as for a missing path, so both stop here before the loader opens
    // anything.
    if (!QFileInfo(path).isFile()) {
        printError(QStringLiteral("El archivo no existe: ") + path);
        return 1;
    }
    TDataObject document;
    TCategoryTree categories;
    // The loader reports failure by throwing. Payees, types and notes land in the document and
    // categories in the tree; printing starts after the whole file has loaded, so a failed read
    // leaves stdout empty.
    try {
        LoadSharedFile(path, document, categories);
    } catch (const std::exception &error) {
        printError(QStringLiteral("No se ha podido leer el archivo común: ")
                   + QString::fromUtf8(error.what()));
        return 1;
    }
    for (const TTercero &p : document.Terceros)
        printLine("payee",
                  joinedFields({p.NAMETIERS, p.CATTIERS, p.SCATTIERS, p.MONTTIERS, p.TELTIERS}));
    for (const TCategoryTree::Category &category : categories.categories()) {
        printLine("category", category.name);
        // The category's name is repeated on each of its subcategories, so a line can be read
        // alone: "subcategory: Casa | Luz" follows "category: Casa".
        for (const AnsiString &subcategory : category.subcategories)
            printLine("subcategory", joinedFields({category.name, subcategory}));
    }
    for (const TTipo &t : document.Tipos)
        printLine("type",
                  joinedFields({t.NAME,
                                TypeKindText(t.OPERATIONTYPE),
                                t.COMMENT,
                                t.MODEVALUE,
                                t.JOURVALUE,
                                t.ARRETEVALUE}));
    for (const TNota &n : document.Notas)
        printLine("note", joinedFields({n.NAME, isoDateText(n.DATE), n.TERCERO}));
    return 0;
}

// A work folder to try the program with.
int sample(const Options &options)
{
    if (options.positional.size() != 2)
        return usage();
    TDateTime day = today();
    // The option is parsed only when given; without it the day stays at today(). A text that is
    // not a date stops the command with 1 before anything is written.
    if (options.today && !tryParseIsoDate(qstringToAnsi(*options.today), day)) {
        printError(QString::fromUtf8("Fecha no válida para --today: ") + *options.today);
        return 1;
    }
    // Questions are answered no here, and --accept-old does not change that.
    CliMessages messages(false);
    QString error;
    // The writing can fail in two ways, by returning false with the reason in error or by
    // throwing; both end as one printed message and exit code 1.
    try {
        if (!WriteSampleFolder(options.positional[1], day, messages, error)) {
            printError(error);
            return 1;
        }
    } catch (const std::exception &failure) {
        printError(QString::fromUtf8(failure.what()));
        return 1;
    }
    return 0;
}

} // namespace

// Compares the command with each name in turn and returns from the first match. A new command
// needs its test here, its declaration in CliOptions.h and its lines in usage().
int runCli(const QStringList &arguments)
{
    Options options;
    // The empty test has to come before first(), which needs at least one element. Options may
    // precede the command: "--today 2024-01-31 balances a.lgr" leaves "balances" as the first
    // positional.
    if (!parseOptions(arguments, options) || options.positional.isEmpty())
        return usage();
    const QString command = options.positional.first();
    // The comparison is exact and case-sensitive, so "INFO" matches nothing and falls through to
    // the usage text.
    if (command == QStringLiteral("info"))
        return info(options);
    if (command == QStringLiteral("resave"))
        return resave(options);
    if (command == QStringLiteral("shared"))
        return shared(options);
    if (command == QStringLiteral("balances"))
        return balancesCommand(options);
    if (command == QStringLiteral("sample"))
        return sample(options);
    if (command == QStringLiteral("generate"))
        return generateCommand(options);
    if (command == QStringLiteral("budget"))
        return budgetCommand(options);
    if (command == QStringLiteral("export"))
        return exportCommand(options);
    if (command == QStringLiteral("import-csv"))
        return importCsvCommand(options);
    if (command == QStringLiteral("import-aeb43"))
        return importAeb43Command(options);
    if (command == QStringLiteral("params"))
        return paramsCommand(options);
    if (command == QStringLiteral("options"))
        return optionsCommand(options);
    if (command == QStringLiteral("accounts"))
        return accountsCommand(options);
    if (command == QStringLiteral("report"))
        return reportCommand(options);
    if (command == QStringLiteral("chart"))
        return chartCommand(options);
    if (command == QStringLiteral("print"))
        return printCommand(options);
    if (command == QStringLiteral("calc"))
        return calcCommand(options);
    if (command == QStringLiteral("loan"))
        return loanCommand(options);
    if (command == QStringLiteral("service"))
        return serviceCommand(options);
    if (command == QStringLiteral("error-report"))
        return errorReportCommand(options);
    if (command == QStringLiteral("update"))
        return updateCommand(options);
    if (command == QStringLiteral("backup"))
        return backupCommand(options);
    if (command == QStringLiteral("restore"))
        return restoreCommand(options);
    return usage();
}

} // namespace balanzo
