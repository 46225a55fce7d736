// The command line of balanzo-cli: commands, files and options.
#pragma once

#include "model/AnsiText.h"

#include <QStringList>

#include <initializer_list>
#include <optional>
#include <string_view>

namespace balanzo {

struct Options
{
    QStringList positional;     // the command, then its files
    bool passwordStdin = false; // the password comes on standard input
    bool acceptOld = false;
    std::optional<QString> today;     // yyyy-mm-dd
    std::optional<QString> statement; // the statement balance
    std::optional<QString> period;    // the budget's period
    std::optional<QString> format;    // export: csv, txt or html
    std::optional<QString> separator; // export: tab, semicolon, comma or point
    bool noHeading = false;           // export: no heading line
    // import-csv
    std::optional<QString> settings;    // the ".imp" file
    std::optional<QString> compare;     // the comparison options, or "none"
    std::optional<QString> newRows;     // rows marked new
    std::optional<QString> presentRows; // rows marked present
    std::optional<QString> rows;        // "Las operaciones seleccionadas"
    std::optional<QString> mark;        // none, P or R
    // import-aeb43
    std::optional<QString> concepts;      // an INI file holding the "N43c" list
    std::optional<QString> fileAccount;   // the record 11 chosen, 1-based
    std::optional<QString> payeePosition; // the text that holds the payee, 1 to 9
    // both imports
    std::optional<QString> shared;    // the shared lists read
    std::optional<QString> sharedOut; // and written
    std::optional<QString> out;       // the account written
    QStringList sets;                 // every --set KEY=VALUE, in order
    std::optional<QString> open;      // accounts: the account taken as open
    // report
    std::optional<QString> kind;     // the report's kind
    std::optional<QString> category; // the category of "subcategorias"
    bool valueDate = false;          // entries by their value date
    bool hideNull = false;           // lines without amounts left out
    std::optional<QString> csv;      // the report written as CSV
    std::optional<QString> txt;      // as delimited text
    std::optional<QString> html;     // as an HTML page
    // chart
    std::optional<QString> style; // the chart's style, 0 to 5
    std::optional<QString> png;   // the chart drawn as a PNG image
    std::optional<QString> svg;   // as an SVG drawing
    std::optional<QString> size;  // their size, "800x600"
    // print
    std::optional<QString> listing; // the listing printed
    std::optional<QString> layout;  // the entries listing's layout
    std::optional<QString> paper;   // A4 or Letter
    std::optional<QString> pdf;     // the pages written as a PDF file
    bool dump = false;              // the pages' items printed as text
    std::optional<QString> entry;   // the entry of "detalle", 1 the first
    // calc
    std::optional<QString> initial; // box 0 of calculation 8
    // loan
    std::optional<QString> capital;       // the loan's amount
    std::optional<QString> rate;          // the annual rate in percent
    std::optional<QString> years;         // the duration in years
    std::optional<QString> params;        // a ".emp" file read
    std::optional<QString> insurance;     // the insurance figure
    std::optional<QString> insuranceKind; // V or P
    std::optional<QString> first;         // the first due date
    std::optional<QString> saveParams;    // a ".emp" file written
    // service and error-report
    std::optional<QString> service; // the service's address, over the settings'
    std::optional<QString> email;   // comment: the sender's e-mail
    std::optional<QString> message; // error-report: the error's message
    bool send = false;              // error-report: sent, not only printed
    // update
    std::optional<QString> download; // the folder the installer goes to
};

// False for an unknown option or one without its value (said on stderr for
// --password, which is refused: the password would be seen by every user).
bool parseOptions(const QStringList &arguments, Options &options);

// Prints how to call the program; returns the exit code of a wrong call.
int usage();

// The separators of the delimited text outputs by name ("tab", "semicolon",
// "comma", "point"); nothing for another name.
std::optional<char> SeparatorNamed(const QString &name);

// "key: value" in UTF-8.
void printLine(const char *key, std::string_view ansiValue);
// The fields of one printed line, joined by " | ".
AnsiString joinedFields(std::initializer_list<std::string_view> fields);

// The "import-csv" command.
int importCsvCommand(const Options &options);
// The "import-aeb43" command.
int importAeb43Command(const Options &options);
// The "export" command.
int exportCommand(const Options &options);
// The "balances" command.
int balancesCommand(const Options &options);
// The "generate" and "budget" commands.
int generateCommand(const Options &options);
int budgetCommand(const Options &options);
// The "options" command.
int optionsCommand(const Options &options);
// The "params" command.
int paramsCommand(const Options &options);
// The "report" command.
int reportCommand(const Options &options);
// The "chart" command.
int chartCommand(const Options &options);
// The "print" command.
int printCommand(const Options &options);
// The "accounts" command.
int accountsCommand(const Options &options);
// The "calc" command.
int calcCommand(const Options &options);
// The "loan" command.
int loanCommand(const Options &options);
// The "service" and "error-report" commands.
int serviceCommand(const Options &options);
int errorReportCommand(const Options &options);
// The "update" command.
int updateCommand(const Options &options);
// The "backup" and "restore" commands.
int backupCommand(const Options &options);
int restoreCommand(const Options &options);

} // namespace balanzo
