/*
 * Sorts the raw arguments into the fields of an Options and gives the commands their common text
 * output. parseOptions walks the list once, setting flags directly, storing values through valueOf
 * and collecting the rest as positionals; for many valued options it asks importValue which field
 * to fill. It checks only the form of the command line, leaving the meaning of values and the
 * number of files to each command. Texts for printing stay in ANSI until printLine converts them
 * to UTF-8.
 */
#include "cli/CliOptions.h"

#include "cli/CliMessages.h"

#include <cstdio>

namespace balanzo {

namespace {

// The options of the imports, the report, the chart, print, calc and loan
// that take a value.
std::optional<QString> *importValue(const QString &argument, Options &options)
{
    // Pairs each option with a pointer to its member of Options, so an option that takes a value
    // needs only a row here and a field there. Commands share fields: --kind fills the same one
    // for report, chart and loan, and each command reads it in its own way.
    const std::pair<const char *, std::optional<QString> Options::*> names[] = {
        {"--settings", &Options::settings},
        {"--compare", &Options::compare},
        {"--new", &Options::newRows},
        {"--present", &Options::presentRows},
        {"--rows", &Options::rows},
        {"--mark", &Options::mark},
        {"--shared", &Options::shared},
        {"--shared-out", &Options::sharedOut},
        {"--out", &Options::out},
        {"--concepts", &Options::concepts},
        {"--file-account", &Options::fileAccount},
        {"--payee-position", &Options::payeePosition},
        {"--kind", &Options::kind},
        {"--category", &Options::category},
        {"--csv", &Options::csv},
        {"--txt", &Options::txt},
        {"--html", &Options::html},
        {"--style", &Options::style},
        {"--png", &Options::png},
        {"--svg", &Options::svg},
        {"--size", &Options::size},
        {"--listing", &Options::listing},
        {"--layout", &Options::layout},
        {"--paper", &Options::paper},
        {"--pdf", &Options::pdf},
        {"--entry", &Options::entry},
        {"--initial", &Options::initial},
        {"--capital", &Options::capital},
        {"--rate", &Options::rate},
        {"--years", &Options::years},
        {"--params", &Options::params},
        {"--insurance", &Options::insurance},
        {"--insurance-kind", &Options::insuranceKind},
        {"--first", &Options::first},
        {"--save-params", &Options::saveParams},
        {"--service", &Options::service},
        {"--email", &Options::email},
        {"--message", &Options::message},
        {"--download", &Options::download},
    };
    // Whole names are compared, so "--shared-out" is not taken for "--shared" and the order of the
    // rows does not matter.
    for (const auto &[name, member] : names) {
        // Points into the caller's own Options: writing through the result sets the field, and the
        // pointer is good only while that object lives.
        if (argument == QLatin1String(name))
            return &(options.*member);
    }
    // Null says only that the name is not in this table; parseOptions then goes on with its
    // remaining tests.
    return nullptr;
}

} // namespace

// When this returns false the options are already partly filled and are not to be used. A repeated
// option keeps its last value, except --set, which gathers them all. An option the command does
// not read is still accepted: "info a.lgr --send" parses.
bool parseOptions(const QStringList &arguments, Options &options)
{
    // Takes the argument after the option as its value. The index is passed by reference so that
    // the loop skips the value: with "balances a.lgr --today 2024-01-31", i goes from 2 to 3, the
    // date is stored and the loop continues at 4. The value is taken whatever it looks like, so a
    // negative --statement needs no special form.
    const auto valueOf = [&](int &i, std::optional<QString> &target) {
        // Advances before testing: for an option that comes last, i reaches size() and the option
        // counts as lacking its value.
        if (++i >= arguments.size())
            return false;
        target = arguments[i];
        return true;
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Has its own branch, rather than falling to the unknown options below, so that the reason
        // is printed before the caller shows the usage text.
        if (argument == QStringLiteral("--password")) {
            printError(QString::fromUtf8("--password no se admite: cualquier usuario del equipo "
                                         "vería la contraseña en la lista de procesos. Escríbala "
                                         "cuando se pida, o désela por la entrada estándar con "
                                         "--password-stdin"));
            return false;
        } else if (argument == QStringLiteral("--password-stdin")) {
            options.passwordStdin = true;
        } else if (argument == QStringLiteral("--today")) {
            if (!valueOf(i, options.today))
                return false;
        } else if (argument == QStringLiteral("--statement")) {
            if (!valueOf(i, options.statement))
                return false;
        } else if (argument == QStringLiteral("--period")) {
            if (!valueOf(i, options.period))
                return false;
        } else if (std::optional<QString> *value = importValue(argument, options)) {
            // Here value is the field importValue found, so the argument is stored directly in its
            // place in Options.
            if (!valueOf(i, *value))
                return false;
        } else if (argument == QStringLiteral("--format")) {
            if (!valueOf(i, options.format))
                return false;
        } else if (argument == QStringLiteral("--separator")) {
            if (!valueOf(i, options.separator))
                return false;
        } else if (argument == QStringLiteral("--no-heading")) {
            options.noHeading = true;
        } else if (argument == QStringLiteral("--value-date")) {
            options.valueDate = true;
        } else if (argument == QStringLiteral("--hide-null")) {
            options.hideNull = true;
        } else if (argument == QStringLiteral("--dump")) {
            options.dump = true;
        } else if (argument == QStringLiteral("--send")) {
            options.send = true;
        } else if (argument == QStringLiteral("--set")) {
            // valueOf writes to an optional, while sets is a list, so the text passes through this
            // local. "--set A=1 --set B=2" leaves "A=1" and "B=2" in that order; the split at the
            // equals sign is not made here.
            std::optional<QString> assignment;
            if (!valueOf(i, assignment))
                return false;
            options.sets << *assignment;
        } else if (argument == QStringLiteral("--open")) {
            if (!valueOf(i, options.open))
                return false;
        } else if (argument == QStringLiteral("--accept-old")) {
            options.acceptOld = true;
        } else if (argument.startsWith(QStringLiteral("--"))) {
            // Reached only after the known names have been tried, so the branch must stay behind
            // them. A single dash does not count as an option: "-x" becomes a positional.
            return false;
        } else {
            // Positionals keep their order even with options between them: "resave a.lgr
            // --accept-old b.lgr" gives "resave", "a.lgr", "b.lgr", which the commands read by
            // index.
            options.positional << argument;
        }
    }
    return true;
}

// Only the words are known, not the characters themselves: ";" gives nothing, as does an empty
// name, and the caller decides what that means.
std::optional<char> SeparatorNamed(const QString &name)
{
    if (name == QStringLiteral("tab"))
        return '\t';
    if (name == QStringLiteral("semicolon"))
        return ';';
    if (name == QStringLiteral("comma"))
        return ',';
    if (name == QStringLiteral("point"))
        return '.';
    return std::nullopt;
}

// Returns the exit code so that a command can end with "return usage();".
int usage()
{
    // The adjacent literals join into one string, so a command's text may span several pieces and
    // only its last one ends the line. It goes to stderr, leaving stdout for results.
    std::fputs(
        "Uso:\n"
        "  balanzo-cli info ARCHIVO [--password-stdin]\n"
        "  balanzo-cli resave ARCHIVO SALIDA [--password-stdin] [--accept-old]\n"
        "  balanzo-cli shared ARCHIVO\n"
        "  balanzo-cli balances ARCHIVO [--today AAAA-MM-DD] [--statement SALDO]"
        " [--period P] [--shared COMUN.xmf] [--password-stdin] [--accept-old]\n"
        "  balanzo-cli sample CARPETA [--today AAAA-MM-DD]\n"
        "  balanzo-cli generate ARCHIVO [--today AAAA-MM-DD] [--shared COMUN.xmf]"
        " [--password-stdin]\n"
        "  balanzo-cli budget ARCHIVO [--period AAAA | AAAA-MM | AAAA-T1..T4 | AAAA-S1..S2"
        " | AAAA-MM-DD:AAAA-MM-DD] [--today AAAA-MM-DD] [--password-stdin]\n"
        "  balanzo-cli import-csv CUENTA.lgr DATOS.csv --settings AJUSTES.imp"
        " [--compare LISTA | --compare none] [--new FILAS] [--present FILAS]"
        " [--rows FILAS] [--mark none|P|R] [--shared COMUN.xmf]"
        " [--shared-out SALIDA.xmf] [--out SALIDA.lgr] [--today AAAA-MM-DD]"
        " [--password-stdin] [--accept-old]\n"
        "  balanzo-cli import-aeb43 CUENTA.lgr EXTRACTO [--concepts CONCEPTOS.ini]"
        " [--file-account N] [--payee-position N] [--shared COMUN.xmf]"
        " [--shared-out SALIDA.xmf] [--out SALIDA.lgr] [--today AAAA-MM-DD]"
        " [--password-stdin] [--accept-old]\n"
        "  balanzo-cli export CUENTA.lgr SALIDA --format csv|txt|html"
        " [--separator tab|semicolon|comma|point] [--no-heading] [--period P]"
        " [--today AAAA-MM-DD] [--password-stdin] [--accept-old]\n"
        "  balanzo-cli options [--set CLAVE=VALOR]...\n"
        "  balanzo-cli params CUENTA SALIDA [--password-stdin] --set CAMPO=VALOR...\n"
        "  balanzo-cli accounts CARPETA [--open NOMBRE] [--password-stdin]\n"
        "  balanzo-cli report CUENTA.lgr [OTRA.lgr ...] [--kind categorias|subcategorias"
        "|terceros|terceros-ingresos|terceros-gastos|tipos] [--category CAT] [--period P]"
        " [--value-date] [--hide-null] [--shared COMUN.xmf] [--today AAAA-MM-DD]"
        " [--password-stdin] [--csv SALIDA | --txt SALIDA"
        " --separator tab|semicolon|comma|point | --html SALIDA]\n"
        "  balanzo-cli chart CUENTA.lgr [OTRA.lgr ...] --kind N [--category CAT] [--period P]"
        " [--value-date] [--hide-null] [--style 0-5] [--shared COMUN.xmf]"
        " [--today AAAA-MM-DD] [--password-stdin] [--png SALIDA.png | --svg SALIDA.svg]"
        " [--size 800x600]\n"
        "  balanzo-cli print CUENTA.lgr --listing apuntes|terceros|categorias|tipos|vencimientos"
        "|presupuesto|informe|saldos|detalle [--layout categorias|notas|libro] [--period P]"
        " [--entry N]"
        " [--paper A4|Letter] [--shared COMUN.xmf] [--today AAAA-MM-DD] [--password-stdin]"
        " (--pdf SALIDA.pdf | --dump)\n"
        "  balanzo-cli calc N CASILLA1 CASILLA2 CASILLA3 CASILLA4 [--initial CASILLA0]\n"
        "  balanzo-cli loan (--capital IMPORTE --rate TASA --years AÑOS | --params ARCHIVO.emp)"
        " [--kind P|E] [--period Anual|Semestral|Trimestral|Mensual] [--insurance SEGURO]"
        " [--insurance-kind V|P] [--first AAAA-MM-DD] [--csv SALIDA"
        " [--separator tab|semicolon|comma|point] [--no-heading]] [--html SALIDA]"
        " [--save-params ARCHIVO.emp] [--today AAAA-MM-DD]\n"
        "  balanzo-cli service [--service URL] page NOMBRE | rate CÓDIGO | currencies"
        " | version | comment [--email E] TEXTO\n"
        "  balanzo-cli error-report [--message TEXTO] [--send] [--service URL]\n"
        "  balanzo-cli update [--service URL] [--download CARPETA]\n"
        "  balanzo-cli backup CARPETA\n"
        "  balanzo-cli restore CARPETA\n",
        stderr);
    return 2;
}

// The value is passed as an argument and not as the format, so a percent sign in it prints
// unchanged. The converted text is a temporary that lives until printf returns, which keeps
// c_str() valid.
void printLine(const char *key, std::string_view ansiValue)
{
    std::printf("%s: %s\n", key, ansiToUtf8(ansiValue).c_str());
}

// Empty fields keep their place, so the position of a field tells which one it is: "A", "" and "C"
// give "A |  | C". The result is still ANSI, ready for printLine.
AnsiString joinedFields(std::initializer_list<std::string_view> fields)
{
    AnsiString line;
    // Testing whether line is empty would not do: with a first field that is empty, "" and "B"
    // must give " | B", separator included.
    bool first = true;
    for (std::string_view field : fields) {
        if (!first)
            line += " | ";
        line += field;
        first = false;
    }
    return line;
}

} // namespace balanzo
