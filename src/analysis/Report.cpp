/*
 * Computes a report from a list of entries and writes it as clipboard text, delimited text or
 * HTML. ComputeReport() makes one line per item from the lists, lets Summing add the period's
 * entries to them, ranks the payees when the kind asks for it, and then turns the lines into rows.
 * Summing addresses the lines by position, so all counting has to be finished before rank()
 * reorders them. The three writers do no sums of their own: they take the texts from the finished
 * Report.
 */
#include "analysis/Report.h"

#include "analysis/ItemIndex.h"
#include "model/Cents.h"

#include "engine/ChequeNumbers.h"
#include "model/ExportText.h"
#include "model/FixedTexts.h"
#include "model/Formats.h"
#include "ports/UserMessages.h"

#include <algorithm>

namespace balanzo {
namespace {

const char *const kSubtotal = "Subtotal";
const char *const kOther = "Otro";
const char *const kTotal = "TOTAL";
const char *const kTransfers = "Traspasos";
const char *const kRankedRest = "Otros";

// Used for the rows and the two totals. The closing balance goes through AmountText() instead, so
// a change of format here does not reach it.
AnsiString moneyText(std::int64_t cents)
{
    return Format("%.2m", {CentsValue(cents)});
}

// The running sums of one item, in cents. Only rank() sets rankKey; the unranked kinds leave it at
// 0.
struct Line
{
    AnsiString name;
    std::int64_t income = 0;
    std::int64_t expense = 0;
    std::int64_t rankKey = 0;
};

// The tail of the detail heading. Each text starts with a space because it is appended directly to
// "Detalle". Without a chosen category, the subcategory kind gives a prompt to pick one.
AnsiString headingSuffix(const ReportOptions &options)
{
    switch (options.kind) {
    case ReportKind::Categories:
        return ansi(" de categorías");
    case ReportKind::Subcategories:
        return trimmed(options.category).empty()
                   ? AnsiString(" -SELECCIONE CATEGORIA-")
                   : ansi(" de las subcategorías de ") + options.category;
    case ReportKind::Payees:
    case ReportKind::PayeesByIncome:
    case ReportKind::PayeesByExpense:
        return " de terceros";
    case ReportKind::Types:
        return " de tipos";
    }
    return {};
}

// Creates the lines at zero in the order of the lists, which is the order shown unless rank()
// changes it. A subcategory report whose category is not found, or has no subcategories, gets no
// lines, so its whole totals end up in "Otro".
std::vector<Line> itemLines(const ReportLists &lists, const ReportOptions &options)
{
    std::vector<Line> lines;
    const auto add = [&](const AnsiString &name) {
        lines.push_back({name, 0, 0, 0});
    };
    switch (options.kind) {
    case ReportKind::Categories:
        for (const TCategoryTree::Category &category : lists.categories.categories())
            add(category.name);
        break;
    case ReportKind::Subcategories:
        if (const TCategoryTree::Category *category
            = CategoryWithSubcategories(lists.categories, options.category)) {
            for (const AnsiString &name : category->subcategories)
                add(name);
        }
        break;
    case ReportKind::Payees:
    case ReportKind::PayeesByIncome:
    case ReportKind::PayeesByExpense:
        for (const TTercero &payee : lists.payees)
            add(payee.NAMETIERS);
        break;
    case ReportKind::Types:
        for (const TTipo &type : lists.types)
            add(type.NAME);
        break;
    }
    return lines;
}

// Counts every entry of the period into the item lines and the totals.
class Summing
{
public:
    // Maps each name to its position in the lines. When two items share a name ignoring case, the
    // first one collects the amounts and the later line stays at zero. Lines and options are held
    // by reference and must outlive this object.
    Summing(std::vector<Line> &lines, const ReportOptions &options)
        : m_lines(lines)
        , m_options(options)
    {
        for (size_t i = 0; i < lines.size(); ++i)
            m_index.add(lines[i].name, int(i));
        m_byCategory
            = options.kind == ReportKind::Categories || options.kind == ReportKind::Subcategories;
    }

    // Adds one entry to the item it belongs to. An entry whose name is not listed changes no line;
    // the caller's totals still hold it, unless it is a transfer, and so it surfaces in "Otro".
    void count(const TApunte &entry, std::int64_t income, std::int64_t expense)
    {
        if (m_byCategory) {
            countByCategory(entry, income, expense);
            return;
        }
        switch (m_options.kind) {
        case ReportKind::Payees:
            add(entry.TIERS, income, expense);
            break;
        // Passing 0 for the other side keeps it out of both the ranking and the row: a payee with
        // 50.00 in and 80.00 out counts here as 50.00 in and 0 out.
        case ReportKind::PayeesByIncome:
            add(entry.TIERS, income, 0);
            break;
        case ReportKind::PayeesByExpense:
            add(entry.TIERS, 0, expense);
            break;
        case ReportKind::Types:
            // A cheque counts under its type: "Cheque 0000123" is a "Cheque".
            add(IsChequeType(entry.TYPE) ? TypeNameWithoutDigits(entry.TYPE) : entry.TYPE,
                income,
                expense);
            break;
        // The two category kinds never get here; they returned through countByCategory().
        default:
            break;
        }
    }

private:
    void add(std::string_view name, std::int64_t income, std::int64_t expense)
    {
        const int item = m_index.find(name);
        if (item < 0)
            return;
        m_lines[size_t(item)].income += income;
        m_lines[size_t(item)].expense += expense;
    }

    // The item a category and subcategory pair counts under, or none.
    std::string_view itemOf(std::string_view category, std::string_view subcategory) const
    {
        // A report of all categories ignores the subcategory. Otherwise the entry's category must
        // be the chosen one, and an empty result tells countByCategory() to leave the amount out.
        if (m_options.kind == ReportKind::Categories)
            return category;
        if (!ansiSameText(category, m_options.category))
            return {};
        return subcategory;
    }

    void countByCategory(const TApunte &entry, std::int64_t income, std::int64_t expense)
    {
        // An ordinary entry counts once, with its full amounts. With kSplitCategory in CAT, the
        // categories and amounts are read from Splits instead.
        if (entry.CAT != kSplitCategory) {
            const std::string_view item = itemOf(entry.CAT, entry.SCAT);
            if (!item.empty())
                add(item, income, expense);
            return;
        }
        // A split entry is shared among its lines, each on the entry's side.
        for (const TDesglose &split : entry.Splits) {
            if (split.Amount.empty())
                continue;
            const std::string_view item = itemOf(split.Category.str(), split.Subcategory.str());
            if (item.empty())
                continue;
            const std::int64_t amount = AmountCents(split.Amount.str());
            // A split line has an amount but no side of its own: it is income when the entry has a
            // credit and expense when it has a debit. A credit of 100.00 split into 60.00 and
            // 40.00 adds 60.00 to the income of one item and 40.00 to that of the other.
            add(item, entry.CREDIT.empty() ? 0 : amount, entry.DEBIT.empty() ? 0 : amount);
        }
    }

    std::vector<Line> &m_lines;
    const ReportOptions &m_options;
    ItemIndex m_index;
    bool m_byCategory = false;
};

// The two payee rankings: the largest first, ties in the payee list's order,
// the eleventh line on summed into "Otros".
void rank(std::vector<Line> &lines, ReportKind kind)
{
    for (Line &line : lines) {
        // The key is the negated net amount, so that the ascending sort below puts the largest
        // first. In the income ranking 300.00 gives -30000 and comes before 120.00, which gives
        // -12000.
        line.rankKey = kind == ReportKind::PayeesByIncome ? line.expense - line.income
                                                          : line.income - line.expense;
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        return a.rankKey < b.rankKey;
    });
    // With 12 payees, indexes 0 to 9 stay and the last two are summed into a new line at index 10,
    // before resize() drops them. Ten payees or fewer get no such line. ComputeReport() recognises
    // the line by that index, so it has to stay right behind the ranked ones.
    if (lines.size() > size_t(kRankedLines)) {
        Line rest{kRankedRest, 0, 0, 0};
        for (size_t i = kRankedLines; i < lines.size(); ++i) {
            rest.income += lines[i].income;
            rest.expense += lines[i].expense;
            rest.rankKey += lines[i].rankKey;
        }
        lines.resize(kRankedLines);
        lines.push_back(std::move(rest));
    }
}

// Fills the cents and the shown texts from the same values, so the two agree in every row made
// here.
ReportRow
sumRow(ReportRow::Kind kind, std::string_view name, std::int64_t income, std::int64_t expense)
{
    ReportRow row;
    row.kind = kind;
    row.name = AnsiString(name);
    row.incomeCents = income;
    row.expenseCents = expense;
    row.income = moneyText(income);
    row.expense = moneyText(expense);
    return row;
}

// The month's name is looked up with month() as the index, which therefore has to be valid
// whenever otherPeriod() is false.
AnsiString periodLine(const PeriodSelection &selection, const DateRange &range)
{
    if (selection.otherPeriod())
        return Format("Periodo del %s al %s", {ShortDateText(range.from), ShortDateText(range.to)});
    return "Mes: " + ansi(PeriodEntryTexts()[size_t(selection.month())]) + " "
           + std::to_string(selection.year());
}

bool ranked(ReportKind kind)
{
    return kind == ReportKind::PayeesByIncome || kind == ReportKind::PayeesByExpense;
}

} // namespace

// The captions stand in the order of ReportKind, so the value of a kind is its index. A new kind
// needs its caption at the same position and a higher kReportKindCount; too few strings would
// leave null pointers at the end.
const std::array<const char *, kReportKindCount> &ReportKindCaptions()
{
    static const std::array<const char *, kReportKindCount> captions = {
        "Ingresos y gastos por categoría",
        "Ingresos y gastos por subcategoría",
        "Ingresos y gastos por tercero",
        "Listado de terceros por ingresos",
        "Listado de terceros por gastos",
        "Ingresos y gastos por tipo",
    };
    return captions;
}

// Keeps pointers to the document's entries, not copies: the document must outlive the source, and
// its entries must stay in place while the source is in use.
ReportSource AccountReportSource(const TDataObject &document, std::string_view accountName)
{
    ReportSource source;
    source.entries.reserve(size_t(document.Apuntes.count()));
    for (const TApunte &entry : document.Apuntes)
        source.entries.push_back(&entry);
    source.accountLine = "Cuenta: " + AnsiString(accountName);
    return source;
}

// Takes over the vector but not the entries it points to, which must live as long as the source is
// used. The pooled flag makes ComputeReport() leave out the closing balance.
ReportSource PooledReportSource(std::vector<const TApunte *> entries, std::string_view accountNames)
{
    ReportSource source;
    source.entries = std::move(entries);
    source.accountLine = "Cuentas: " + AnsiString(accountNames);
    source.pooled = true;
    return source;
}

// A single pass over the entries collects the totals, the transfers, the item sums and the closing
// balance; the rows are built afterwards. The order of source.entries matters, because the closing
// balance is the one after the last entry of the period in list order, not by date.
Report ComputeReport(const ReportSource &source,
                     const ReportLists &lists,
                     const PeriodSelection &selection,
                     const ReportOptions &options,
                     UserMessages &messages)
{
    const DateRange range = selection.AccountPeriod();
    if (selection.otherPeriod() && range.from > range.to) {
        messages.ShowMessageBox(QString::fromUtf8("El periodo seleccionado es erróneo:\nla fecha "
                                                  "de inicio es superior a la fecha de fin."),
                                MessageKind::Error,
                                MessageButtons::Ok);
        return {};
    }

    std::vector<Line> lines = itemLines(lists, options);
    Summing summing(lines, options);
    std::int64_t totalIncome = 0, totalExpense = 0;
    std::int64_t transferIncome = 0, transferExpense = 0;
    // The balance after each entry, whatever the entries page shows.
    std::int64_t balance = 0;
    const TApunte *closing = nullptr;
    std::int64_t closingBalance = 0;
    for (const TApunte *entry : source.entries) {
        const TDateTime day = selection.useValueDate() ? entry->DATEVALUE : entry->DATE;
        // An entry without the date in use belongs to no period, yet in a single account its
        // amounts still move the balance.
        const bool inPeriod = hasDate(day) && range.contains(day);
        // Pooled entries have no balance between them: only the period's
        // amounts are read.
        if (!inPeriod && source.pooled)
            continue;
        const std::int64_t income = AmountCents(entry->CREDIT);
        const std::int64_t expense = AmountCents(entry->DEBIT);
        // Entries outside the period count here too. After 100.00 received before the period and
        // 30.00 spent in it, the closing balance is 70.00, not -30.00.
        balance += income - expense;
        if (!inPeriod)
            continue;
        // Each entry of the period replaces the one before. Entries outside the period that follow
        // the last one still change balance, but no longer closingBalance.
        closing = entry;
        closingBalance = balance;
        // A non-empty LIAISON sends the entry to the transfer sums and keeps it out of both
        // totals. The "Traspasos" row is written only when one of these sums is not zero.
        if (!entry->LIAISON.empty()) {
            transferIncome += income;
            transferExpense += expense;
        } else {
            totalIncome += income;
            totalExpense += expense;
        }
        summing.count(*entry, income, expense);
    }
    if (ranked(options.kind))
        rank(lines, options.kind);

    Report report;
    report.computed = true;
    report.period = range;
    report.useValueDate = selection.useValueDate();
    report.accountLine = source.accountLine;
    report.periodLine = periodLine(selection, range);
    report.totalIncome = moneyText(totalIncome);
    report.totalExpense = moneyText(totalExpense);
    report.detailHeading = "Detalle" + headingSuffix(options);

    std::int64_t subtotalIncome = 0, subtotalExpense = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        // A hidden line is zero on both sides, so leaving it out does not change the subtotal.
        if (options.hideNull && line.income == 0 && line.expense == 0)
            continue;
        const bool rest = ranked(options.kind) && i == size_t(kRankedLines);
        AnsiString name = line.name;
        if (ranked(options.kind) && !rest)
            name = std::to_string(i + 1) + " - " + name;
        ReportRow row = sumRow(rest ? ReportRow::Kind::Ranked : ReportRow::Kind::Item,
                               name,
                               line.income,
                               line.expense);
        // Holds the name without the rank number added above: a row shown as "1 - X" still carries
        // X. "Otros" leaves it empty because it stands for several payees.
        if (!rest)
            row.itemName = line.name;
        report.rows.push_back(std::move(row));
        subtotalIncome += line.income;
        subtotalExpense += line.expense;
    }
    report.rows.push_back(
        sumRow(ReportRow::Kind::Subtotal, kSubtotal, subtotalIncome, subtotalExpense));
    // Derived by subtraction, not counted: with a total income of 100.00 and 70.00 in the lines,
    // "Otro" shows 30.00.
    report.rows.push_back(sumRow(ReportRow::Kind::Other,
                                 kOther,
                                 totalIncome - subtotalIncome,
                                 totalExpense - subtotalExpense));
    report.rows.push_back(sumRow(ReportRow::Kind::Total, kTotal, totalIncome, totalExpense));
    if (transferIncome != 0 || transferExpense != 0)
        report.rows.push_back(
            sumRow(ReportRow::Kind::Transfers, kTransfers, transferIncome, transferExpense));
    // This row is added even when the period has no entry, and then its texts stay empty. The
    // balance is written only as the expense text; the income text stays empty and both cents
    // fields stay 0, so code that reads the cents will not find the balance there.
    ReportRow last;
    last.kind = ReportRow::Kind::Closing;
    if (closing) {
        last.name = "Saldo a " + ShortDateText(closing->DATE);
        if (!source.pooled)
            last.expense = AmountText(CentsValue(closingBalance));
    }
    report.rows.push_back(std::move(last));
    return report;
}

// The labels of the two totals are followed by two tabs, which puts their amounts in the third
// column, as in the rows below.
AnsiString ReportClipboardText(const Report &report)
{
    std::vector<AnsiString> lines = {
        report.accountLine,
        report.periodLine,
        "\t\t",
        "Total ingresos\t\t" + report.totalIncome,
        "Total gastos\t\t" + report.totalExpense,
        "\t\t",
        report.detailHeading,
        "\tIngresos\tGastos",
    };
    for (const ReportRow &row : report.rows) {
        // An empty line sets the sums apart from the items. Of the three writers only this one
        // adds it.
        if (row.kind == ReportRow::Kind::Subtotal)
            lines.push_back("\t\t");
        lines.push_back(row.name + "\t" + row.income + "\t" + row.expense);
    }
    AnsiString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

QString ReportCopiedMessage()
{
    return QStringLiteral("El estado ha sido copiado en el portapapeles");
}

// Every line has three fields, padded with empty ones, so the columns stay aligned. The account
// line is not written, unlike in the clipboard text.
AnsiString ReportDelimitedText(const Report &report, std::string_view separator)
{
    // DelimitedField() is given a single character: the first of the separator, or ';' when the
    // separator is empty. The fields themselves are joined with the separator as passed in.
    const char quoteFor = separator.empty() ? ';' : separator.front();
    AnsiString text;
    const auto addLine = [&](std::initializer_list<std::string_view> fields) {
        bool first = true;
        for (std::string_view field : fields) {
            if (!first)
                text += separator;
            first = false;
            text += DelimitedField(field, quoteFor);
        }
        text += "\r\n";
    };
    addLine({report.periodLine, "", ""});
    addLine({"Total ingresos", "", report.totalIncome});
    addLine({"Total gastos", "", report.totalExpense});
    addLine({report.detailHeading, "", ""});
    addLine({"", "Ingresos", "Gastos"});
    for (const ReportRow &row : report.rows)
        addLine({row.name, row.income, row.expense});
    return text;
}

// The page is gathered as a list of lines that HtmlPageText() turns into the final text. The
// account is named from accountName, not from the report's account line, and the day goes only
// into HtmlTableFoot().
AnsiString ReportHtmlText(const Report &report, std::string_view accountName, TDateTime day)
{
    const AnsiString name = HtmlEscaped(accountName);
    const AnsiString rule = "<hr align=\"left\" width =\"500\" size=\"1\">";
    const auto totalCell = [](const AnsiString &amount) {
        return "   <td align=\"right\" width=\"150\"><b>" + HtmlEscaped(amount) + "</b></td>";
    };
    std::vector<AnsiString> lines = HtmlPageHead("Estado - " + AnsiString(accountName));
    lines.insert(lines.end(),
                 {
                     "<h2 align=\"left\"><font color=\"#000080\"> Informe de la cuenta: " + name
                         + "</font></h2>",
                     "<font color=\"#000080\">" + HtmlEscaped(report.periodLine) + "</font>",
                     rule,
                     "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">",
                     "  <tr>",
                     "   <td width=\"200\">Total ingresos</td>",
                     totalCell(report.totalIncome),
                     "  </tr>",
                     "  <tr>",
                     "   <td width=\"200\">Total gastos</td>",
                     totalCell(report.totalExpense),
                     "  </tr>",
                     "</table>",
                     rule,
                     "<font color=\"#000000\">" + HtmlEscaped(report.detailHeading) + "</font>",
                     "<br>",
                     "<br>",
                     "<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\" bgcolor=\"#FFFFDF\">",
                     " <tr align=\"right\">",
                     "  <th width=\"200\" bgcolor=\"#000000\"></th>",
                     "  <th align=\"right\" width=\"150\" bgcolor=\"#000000\"><font "
                     "color=\"#FFFFFF\">Ingresos</font></th>",
                     "  <th align=\"right\" width=\"150\" bgcolor=\"#000000\"><font "
                     "color=\"#FFFFFF\">Gastos</font></th>",
                     " </tr>",
                 });
    for (const ReportRow &row : report.rows) {
        lines.push_back("  <tr>");
        lines.push_back(HtmlSmallCell(true, row.highlighted(), row.name));
        lines.push_back(HtmlSmallCell(false, row.highlighted(), row.income));
        lines.push_back(HtmlSmallCell(false, row.highlighted(), row.expense));
        lines.push_back("  </tr>");
    }
    for (AnsiString &line : HtmlTableFoot(day))
        lines.push_back(std::move(line));
    return HtmlPageText(lines);
}

QString ReportHtmlDialogTitle()
{
    return QStringLiteral("Guardar el estado en formato HTML");
}

QString ReportHtmlFileName(const QString &accountName)
{
    return QStringLiteral("Estado - ") + accountName + QStringLiteral(".htm");
}

} // namespace balanzo
