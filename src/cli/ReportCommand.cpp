// "report": the report page of an account, or of several pooled as the
// page's account ticks pool them, printed as "Copiar" puts it on the
// clipboard and written as the page's exports write it.
#include "analysis/Report.h"
#include "cli/CliAccount.h"
#include "cli/CliAnalysis.h"
#include "cli/CliOptions.h"
#include "exchange/AccountExport.h"
#include "storage/AccountFolder.h"
#include "storage/SafeFile.h"

#include <QFileInfo>

#include <cstdio>

namespace balanzo {
namespace {

// Payees have three names, one for each way of listing them. An unknown name gives no value and
// ends in the usage text.
std::optional<ReportKind> kindNamed(const QString &name)
{
    static const std::pair<const char *, ReportKind> kinds[] = {
        {"categorias", ReportKind::Categories},
        {"subcategorias", ReportKind::Subcategories},
        {"terceros", ReportKind::Payees},
        {"terceros-ingresos", ReportKind::PayeesByIncome},
        {"terceros-gastos", ReportKind::PayeesByExpense},
        {"tipos", ReportKind::Types},
    };
    for (const auto &[text, kind] : kinds) {
        if (name == QLatin1String(text))
            return kind;
    }
    return std::nullopt;
}

// The file the report is written to, and how.
struct ReportOutput
{
    // None stands for a report that is printed and not written to a file.
    enum class Format { None, Csv, Text, Html } format = Format::None;
    QString path;
    char separator = ';';
};

// False for a wrong combination: one output at most, the separator only
// with --txt.
bool outputOf(const Options &options, ReportOutput &output)
{
    // Each option counts 1 when present, so --csv with --html gives 2 and is refused.
    const int outputs = int(bool(options.csv)) + int(bool(options.txt)) + int(bool(options.html));
    if (outputs > 1 || (options.separator && !options.txt))
        return false;
    if (options.csv) {
        output = {ReportOutput::Format::Csv, *options.csv, ';'};
    } else if (options.txt) {
        // --txt starts with a tab, which a separator named by the user then replaces. CSV keeps
        // its semicolon, since --separator is refused without --txt.
        output = {ReportOutput::Format::Text, *options.txt, '\t'};
        if (options.separator) {
            const std::optional<char> named = SeparatorNamed(*options.separator);
            if (!named)
                return false;
            output.separator = *named;
        }
    } else if (options.html) {
        output = {ReportOutput::Format::Html, *options.html, ';'};
    }
    return true;
}

// Why the output cannot be written, before anything is computed; empty
// when it can.
QString outputRefusal(const ReportOutput &output, const QString &accountPath)
{
    if (output.format == ReportOutput::Format::None)
        return {};
    // Compared as absolute paths, so a relative name and the full path of the same file are
    // recognised as one. Without this the report would be written over the account it was made
    // from.
    if (QFileInfo(output.path).absoluteFilePath() == QFileInfo(accountPath).absoluteFilePath())
        return QString::fromUtf8("El archivo de salida es el de la propia cuenta");
    // HTML has no separator; the semicolon it carries is a filler and is not tested.
    if (output.format == ReportOutput::Format::Html)
        return {};
    return SeparatorRefusal(output.separator);
}

int writeReport(const ReportOutput &output,
                const Report &report,
                const QString &accountPath,
                UserMessages &messages)
{
    if (output.format == ReportOutput::Format::None)
        return 0;
    // The separator is a single char with no terminating zero, so its length of 1 has to be given
    // to the string_view.
    const AnsiString bytes
        = output.format == ReportOutput::Format::Html
              ? ReportHtmlText(report, qstringToAnsi(AccountName(accountPath)), today())
              : ReportDelimitedText(report, std::string_view(&output.separator, 1));
    return WriteFileOrSay(output.path, bytes, messages) ? 0 : 1;
}

} // namespace

// Goes from cheap checks to costly work: the options, the period and the output path are settled
// before any account is opened. The exit code is 2 for a bad period and 1 for a refused output, an
// account that cannot be opened, a report not computed or a file not written.
int reportCommand(const Options &options)
{
    if (options.positional.size() < 2)
        return usage();
    ReportOptions reportOptions;
    if (options.kind) {
        const std::optional<ReportKind> kind = kindNamed(*options.kind);
        if (!kind)
            return usage();
        reportOptions.kind = *kind;
    }
    // Without --category this is an empty text.
    reportOptions.category = qstringToAnsi(options.category.value_or(QString()));
    reportOptions.hideNull = options.hideNull;
    ReportOutput output;
    if (!outputOf(options, output))
        return usage();
    PeriodSelection selection;
    if (!commandPeriod(options, selection))
        return 2;
    // Set after commandPeriod has filled the selection, as a separate choice from the period
    // itself.
    selection.setUseValueDate(options.valueDate);

    const QString path = options.positional[1];
    const QString refusal = outputRefusal(output, path);
    if (!refusal.isEmpty()) {
        printError(refusal);
        return 1;
    }
    AnalysisAccounts accounts(options);
    if (!openAnalysisAccounts(options, accounts))
        return 1;
    const Report report = ComputeReport(
        accounts.source(), accounts.lists(), selection, reportOptions, accounts.messages);
    if (!report.computed)
        return 1;
    // The report is printed before the file is written, so it can still be read on the screen when
    // the writing fails.
    std::fputs(printedLines(ReportClipboardText(report)).c_str(), stdout);
    return writeReport(output, report, path, accounts.messages);
}

} // namespace balanzo
