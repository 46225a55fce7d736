/*
 * Computes one chart as plain data from a report's entries, the lists of known items, a period and
 * the chart options. ComputeChart sets the titles, then passes the chart to one of four builders,
 * which sum the entries in whole cents and add points through Points, where colours are dealt out
 * and cents become doubles. Small pie slices are gathered next, and the value axis is decided
 * last, from the points that remain. Items come from the lists and not from the entries, so an
 * amount under an unlisted name is not charted. The registry of kinds is indexed by the enum's
 * value, so the two must keep the same order.
 */
#include "analysis/Chart.h"

#include "analysis/ItemIndex.h"
#include "engine/ChequeNumbers.h"
#include "model/Cents.h"
#include "model/FixedTexts.h"
#include "model/Formats.h"

#include <algorithm>

namespace balanzo {
namespace {

enum class Mode { Expense, Income, Balance };

// The month comparisons and the evolution of expenses fall to the default. So does
// IncomeAndExpense, whose builder asks for both amounts itself; for that kind the result only
// means that a pie's values are drawn unclamped.
Mode modeOf(ChartKind kind)
{
    switch (kind) {
    case ChartKind::IncomeByCategory:
    case ChartKind::IncomeEvolution:
    case ChartKind::IncomeBySubcategory:
    case ChartKind::IncomeByPayee:
    case ChartKind::IncomeByType:
        return Mode::Income;
    case ChartKind::BalanceByCategory:
    case ChartKind::BalanceBySubcategory:
    case ChartKind::BalanceByPayee:
    case ChartKind::BalanceByType:
        return Mode::Balance;
    default:
        return Mode::Expense;
    }
}

// What an entry counts in a mode, in cents; nothing when the amount it
// needs is empty or not a number. The balance is the income minus the
// expense, whichever of them the entry has.
std::optional<std::int64_t> entryAmount(const TApunte &entry, Mode mode)
{
    // Readability is tested before conversion, so an empty or unreadable amount stays distinct
    // from a real 0 and the caller can skip the entry.
    const auto read = [](const AnsiString &text) -> std::optional<std::int64_t> {
        if (text.empty() || !AmountReadable(text))
            return std::nullopt;
        return AmountCents(text);
    };
    switch (mode) {
    case Mode::Expense:
        return read(entry.DEBIT);
    case Mode::Income:
        return read(entry.CREDIT);
    // A missing side counts as 0 as long as the other is there: income 100.00 with expense 30.00
    // gives 10000 - 3000 = 7000 cents, and an expense of 30.00 alone gives -3000.
    case Mode::Balance: {
        const std::optional<std::int64_t> income = read(entry.CREDIT);
        const std::optional<std::int64_t> expense = read(entry.DEBIT);
        if (!income && !expense)
            return std::nullopt;
        return income.value_or(0) - expense.value_or(0);
    }
    }
    return std::nullopt;
}

// The items of a chart with their sums, and the colour each added point
// takes in turn.
class Points
{
public:
    // Options and chart are held by reference and must outlive this object; the builders use it as
    // a local. Points are appended in the order of the calls.
    Points(const ChartOptions &options, Chart &chart)
        : m_options(options)
        , m_chart(chart)
        , m_palette(ChartPalette(options.fullColour))
    {
    }

    // Left out when it is 0 and null data is hidden, unless `always`.
    void add(const AnsiString &label, std::int64_t cents, bool always = false)
    {
        // A hidden item returns before a colour is taken, so the visible points use the palette
        // without gaps: if the first item is hidden, the second gets colour 0.
        if (cents == 0 && m_options.hideNull && !always)
            return;
        push(label, cents, nextColour());
    }
    // Two points of one item in one colour (the month comparisons).
    void addPair(const AnsiString &first,
                 std::int64_t firstCents,
                 const AnsiString &second,
                 std::int64_t secondCents)
    {
        // The pair is hidden only when both months are 0. With 0 in one month and 50.00 in the
        // other both points stay, so the comparison keeps its two sides.
        if (firstCents == 0 && secondCents == 0 && m_options.hideNull)
            return;
        const std::uint32_t colour = nextColour();
        push(first, firstCents, colour);
        push(second, secondCents, colour);
    }
    // Ignores the hiding of null data and leaves the turn of colours where it was.
    void addColoured(const AnsiString &label, std::int64_t cents, std::uint32_t colour)
    {
        push(label, cents, colour);
    }

private:
    std::uint32_t nextColour()
    {
        // The palette starts over after its 16 colours, so the 17th coloured item gets the first
        // colour again.
        const std::uint32_t colour = m_palette[m_next % m_palette.size()];
        ++m_next;
        return colour;
    }
    // Sums stay exact whole cents up to this point and become doubles only here. In a balance pie
    // a sum of -2500 cents is stored with value -25 and drawn 0.
    void push(const AnsiString &label, std::int64_t cents, std::uint32_t colour)
    {
        const double value = CentsValue(cents);
        // A pie has no negative slice: the legend keeps the true value.
        const double drawn
            = m_options.style == ChartStyle::Pie && modeOf(m_options.kind) == Mode::Balance
                  ? std::max(0.0, value)
                  : value;
        m_chart.points.push_back({label, value, drawn, colour});
    }

    const ChartOptions &m_options;
    Chart &m_chart;
    const std::array<std::uint32_t, 16> &m_palette;
    // Position of the next colour; it grows without limit and is reduced to the palette's size
    // when read.
    size_t m_next = 0;
};

// The sums of the items of a chart by category, subcategory, payee or
// type.
class ItemSums
{
public:
    // Each name's position is also the position of its sum and the number stored in the index.
    // m_names must stay declared before m_sums: members are initialised in that order, and the
    // size is read from m_names after the argument has been moved into it.
    explicit ItemSums(std::vector<AnsiString> names)
        : m_names(std::move(names))
        , m_sums(m_names.size(), 0)
    {
        for (size_t i = 0; i < m_names.size(); ++i)
            m_index.add(m_names[i], int(i));
    }

    void add(std::string_view name, std::int64_t cents)
    {
        // A negative result means the name is not among the items; the amount is then dropped
        // without notice and no item is created for it.
        const int item = m_index.find(name);
        if (item >= 0)
            m_sums[size_t(item)] += cents;
    }

    const std::vector<AnsiString> &names() const { return m_names; }
    // No bounds check: the item must be below names().size().
    std::int64_t sum(size_t item) const { return m_sums[item]; }

private:
    std::vector<AnsiString> m_names;
    std::vector<std::int64_t> m_sums;
    ItemIndex m_index;
};

// A cheque counts under its type: "Cheque 0000123" is a "Cheque".
AnsiString typeCounted(const AnsiString &type)
{
    return IsChequeType(type) ? TypeNameWithoutDigits(type) : type;
}

// The period's setting decides which of the entry's two dates places it in time; each builder goes
// through here so that they agree.
TDateTime referenceDate(const TApunte &entry, bool valueDate)
{
    return valueDate ? entry.DATEVALUE : entry.DATE;
}

bool within(TDateTime day, const DateRange &range)
{
    // An entry without a date belongs to no period, so that is ruled out before the range is
    // asked.
    return hasDate(day) && range.contains(day);
}

// Counts an entry's amount into the category (group 1) or the chosen
// category's subcategory (group 2) items; a split entry is shared among its
// lines, an expense's lines subtracted in the balance charts.
void countByCategory(ItemSums &sums,
                     const TApunte &entry,
                     std::int64_t amount,
                     Mode mode,
                     bool subcategories,
                     std::string_view chosen)
{
    // An ordinary entry uses the amount the caller worked out. For a split entry that amount is
    // not used, since the lines below carry their own.
    if (entry.CAT != kSplitCategory) {
        if (!subcategories)
            sums.add(entry.CAT, amount);
        else if (ansiSameText(entry.CAT, chosen))
            sums.add(entry.SCAT, amount);
        return;
    }
    // Line amounts are taken without the entry's direction, so the sign comes from the entry
    // having an expense. In a balance chart, lines of 20.00 and 10.00 in an expense count as -2000
    // and -1000 cents; in the expense charts they count as 2000 and 1000.
    const bool expenseEntry = !entry.DEBIT.empty();
    for (const TDesglose &split : entry.Splits) {
        if (split.Amount.empty())
            continue;
        std::int64_t cents = AmountCents(split.Amount.str());
        if (mode == Mode::Balance && expenseEntry)
            cents = -cents;
        // A split entry may spread over several categories, so the chosen category is compared
        // line by line and not once for the entry.
        if (!subcategories)
            sums.add(split.Category.str(), cents);
        else if (ansiSameText(split.Category.str(), chosen))
            sums.add(split.Subcategory.str(), cents);
    }
}

// The order of the names returned becomes the order of the points. For subcategories, a chosen
// category that yields no match gives an empty list, and so a chart without points.
std::vector<AnsiString>
categoryNames(const ReportLists &lists, bool subcategories, std::string_view chosen)
{
    std::vector<AnsiString> names;
    if (!subcategories) {
        for (const TCategoryTree::Category &category : lists.categories.categories())
            names.push_back(category.name);
    } else if (const TCategoryTree::Category *category
               = CategoryWithSubcategories(lists.categories, chosen)) {
        names = category->subcategories;
    }
    return names;
}

AnsiString periodText(const PeriodSelection &selection, const DateRange &range)
{
    if (selection.otherPeriod())
        return Format("Del %s al %s", {ShortDateText(range.from), ShortDateText(range.to)});
    // Month 0 stands for the whole year; otherwise the month's number is itself the index into the
    // period texts. The \xF1 byte is an ñ already in the single-byte encoding, so this literal
    // does not go through ansi() as the UTF-8 ones do.
    if (selection.month() == 0)
        return "A\xF1o " + std::to_string(selection.year());
    return ansi(PeriodEntryTexts()[size_t(selection.month())]) + " "
           + std::to_string(selection.year());
}

void itemChart(Chart &chart,
               const ReportSource &source,
               const ReportLists &lists,
               const PeriodSelection &selection,
               const ChartOptions &options,
               const ChartKindInfo &info)
{
    const Mode mode = modeOf(options.kind);
    const DateRange range = selection.AccountPeriod();
    std::vector<AnsiString> names;
    // Groups 1 and 2 share the category tree, 3 is the payees, and the last branch serves the
    // types, group 4. Group 0 has a builder of its own and does not come here.
    if (info.group == 1 || info.group == 2) {
        names = categoryNames(lists, info.group == 2, options.category);
    } else if (info.group == 3) {
        for (const TTercero &payee : lists.payees)
            names.push_back(payee.NAMETIERS);
    } else {
        for (const TTipo &type : lists.types)
            names.push_back(type.NAME);
    }
    // The names are moved away here; from now on they are read through sums.names().
    ItemSums sums(std::move(names));
    for (const TApunte *entry : source.entries) {
        if (!within(referenceDate(*entry, selection.useValueDate()), range))
            continue;
        const std::optional<std::int64_t> amount = entryAmount(*entry, mode);
        if (!amount)
            continue;
        // Only categories can be split, so payees and types take the entry's whole amount, with
        // cheques brought under their type's name first.
        if (info.group == 1 || info.group == 2)
            countByCategory(sums, *entry, *amount, mode, info.group == 2, options.category);
        else
            sums.add(info.group == 3 ? entry->TIERS : typeCounted(entry->TYPE), *amount);
    }
    // Points are added after all entries are summed, because whether an item is 0, and so may be
    // hidden, is known only then.
    Points points(options, chart);
    for (size_t i = 0; i < sums.names().size(); ++i)
        points.add(sums.names()[i], sums.sum(i));
}

AnsiString bucketLabel(const DateRange &bucket)
{
    return FormatDateTime("d/m/yyyy", bucket.from) + " - " + FormatDateTime("d/m/yyyy", bucket.to);
}

void evolutionChart(Chart &chart,
                    const ReportSource &source,
                    const PeriodSelection &selection,
                    const ChartOptions &options)
{
    const Mode mode = modeOf(options.kind);
    // Each bucket shares its index with its sum and, later, its point.
    const std::vector<DateRange> buckets = EvolutionBuckets(selection.AccountPeriod());
    std::vector<std::int64_t> sums(buckets.size(), 0);
    for (const TApunte *entry : source.entries) {
        const TDateTime day = referenceDate(*entry, selection.useValueDate());
        // The test for no buckets must precede front() and back(), which need at least one. Days
        // before the first bucket or after the last are dropped here, so the search below has a
        // bucket to find and its result can serve as an index.
        if (!hasDate(day) || buckets.empty() || day < buckets.front().from
            || day > buckets.back().to)
            continue;
        const std::optional<std::int64_t> amount = entryAmount(*entry, mode);
        if (!amount)
            continue;
        const auto bucket
            = std::find_if(buckets.begin(), buckets.end(), [day](const DateRange &range) {
                  return range.contains(day);
              });
        std::int64_t &sum = sums[size_t(bucket - buckets.begin())];
        // Only the chosen category counts: an ordinary entry adds its whole amount, a split one
        // just the lines of that category. No sign is turned, since the evolution kinds are of
        // expense or of income, not of balance.
        if (entry->CAT != kSplitCategory) {
            if (ansiSameText(entry->CAT, options.category))
                sum += *amount;
            continue;
        }
        for (const TDesglose &split : entry->Splits) {
            if (!split.Amount.empty() && ansiSameText(split.Category.str(), options.category))
                sum += AmountCents(split.Amount.str());
        }
    }
    Points points(options, chart);
    // Passing true keeps months with a sum of 0 even when null data is hidden; otherwise the
    // series would skip months and its points would no longer follow on in time.
    for (size_t i = 0; i < buckets.size(); ++i)
        points.add(bucketLabel(buckets[i]), sums[i], true);
    // Replaces the title ComputeChart has already set, so this has to run after it.
    chart.title2 = ansi("Evolución de : ") + options.category;
}

// Both ends are included: any day of February 2024 gives 1 to 29 February. The day must be a real
// date, as it is decoded without a test.
DateRange monthOf(TDateTime day)
{
    const DateParts parts = decodeDate(day);
    return {encodeDate(parts.year, parts.month, 1),
            encodeDate(parts.year, parts.month, daysInMonth(parts.year, parts.month))};
}

void comparisonChart(Chart &chart,
                     const ReportSource &source,
                     const ReportLists &lists,
                     const PeriodSelection &selection,
                     const ChartOptions &options,
                     const ChartKindInfo &info,
                     TDateTime today)
{
    const DateRange current = monthOf(today);
    // The day before the first of the month lies in the previous month, whatever the lengths of
    // the two and across a new year: from 10 January 2024 it is 31 December 2023, which gives
    // December 2023.
    const DateRange previous = monthOf(current.from - 1);
    const bool subcategories = info.group == 2;
    ItemSums now(categoryNames(lists, subcategories, options.category));
    // Built from the same names in the same order, so index i means the same item in both sets
    // when the pairs are made.
    ItemSums before(now.names());
    for (const TApunte *entry : source.entries) {
        const TDateTime day = referenceDate(*entry, selection.useValueDate());
        // An entry goes into one month's sums or the other's; null means it is in neither and is
        // passed over. The chosen period plays no part, only its choice of date.
        ItemSums *sums = within(day, current) ? &now : within(day, previous) ? &before : nullptr;
        if (!sums)
            continue;
        // Both comparison kinds are of expenses, so the mode is fixed and entries without a
        // readable expense are left out.
        const std::optional<std::int64_t> amount = entryAmount(*entry, Mode::Expense);
        if (amount)
            countByCategory(*sums, *entry, *amount, Mode::Expense, subcategories, options.category);
    }
    // The tag tells the two points of an item apart, as they share its name and colour: " (01,
    // 2024)" beside " (12, 2023)".
    const AnsiString currentTag = " (" + FormatDateTime("mm, yyyy", current.from) + ")";
    const AnsiString previousTag = " (" + FormatDateTime("mm, yyyy", previous.from) + ")";
    Points points(options, chart);
    for (size_t i = 0; i < now.names().size(); ++i) {
        points.addPair(
            now.names()[i] + currentTag, now.sum(i), now.names()[i] + previousTag, before.sum(i));
    }
    chart.title2 = ansi("Comparación < ") + FormatDateTime("mmmm, yyyy", current.from) + " > / < "
                   + FormatDateTime("mmmm, yyyy", previous.from) + " >";
    // Tells the page that changing the period would not alter this chart.
    chart.usesPeriod = false;
}

void incomeAndExpenseChart(Chart &chart,
                           const ReportSource &source,
                           const PeriodSelection &selection,
                           const ChartOptions &options)
{
    const DateRange range = selection.AccountPeriod();
    std::int64_t income = 0, expense = 0;
    for (const TApunte *entry : source.entries) {
        if (!within(referenceDate(*entry, selection.useValueDate()), range))
            continue;
        // An entry is read once for each side, so one with both amounts adds to both totals; a
        // missing or unreadable amount adds 0.
        income += entryAmount(*entry, Mode::Income).value_or(0);
        expense += entryAmount(*entry, Mode::Expense).value_or(0);
    }
    const std::array<std::uint32_t, 16> &palette = ChartPalette(options.fullColour);
    Points points(options, chart);
    // Fixed palette places keep each bar's colour the same whatever the sums, and addColoured
    // shows both bars even when one is 0 and null data is hidden.
    points.addColoured("Ingresos", income, palette[3]);
    points.addColoured("Gastos", expense, palette[2]);
}

// A pie's slices under the share asked gathered into one "Otros" slice,
// in the colour of the first of them.
void groupSmallSlices(Chart &chart, double percent)
{
    // Shares are of what is drawn and not of the true values, so negative balances, drawn as 0, do
    // not shrink the whole.
    double total = 0;
    for (const ChartPoint &point : chart.points)
        total += point.drawn;
    // With nothing to draw there are no shares to work out, and the division below would be by 0.
    // The points are left as they are.
    if (total <= 0)
        return;
    std::vector<ChartPoint> kept;
    std::optional<ChartPoint> rest;
    for (const ChartPoint &point : chart.points) {
        // A slice exactly at the limit is kept. With a limit of 5 and slices of 90, 6, 3 and 1,
        // the first two stay and 3 + 1 become "Otros" with 4. Slices drawn as 0 are gathered too
        // when the limit is above 0.
        if (point.drawn / total * 100.0 >= percent) {
            kept.push_back(point);
        } else if (!rest) {
            // Even a single small slice loses its label to "Otros".
            rest = ChartPoint{"Otros", point.value, point.drawn, point.colour};
        } else {
            // The true and the drawn values are added apart, since they differ in a balance pie: 3
            // and -25 gather into value -22, drawn 3.
            rest->value += point.value;
            rest->drawn += point.drawn;
        }
    }
    if (!rest)
        return;
    // "Otros" goes last, wherever its slices stood; the kept ones hold their order.
    kept.push_back(*rest);
    chart.points = std::move(kept);
}

} // namespace

// ChartKindOf reads this table by the enum's value, so a new kind must go at the same place in
// both and kChartKindCount must grow with them. The titles are UTF-8 and need ansi() before they
// join an AnsiString.
const std::array<ChartKindInfo, kChartKindCount> &ChartKinds()
{
    static const std::array<ChartKindInfo, kChartKindCount> kinds = {{
        {ChartKind::ExpenseByCategory, 1, "Gastos por categoría", false, true},
        {ChartKind::IncomeByCategory, 1, "Ingresos por categoría", false, true},
        {ChartKind::BalanceByCategory, 1, "Saldo por categoría", false, true},
        {ChartKind::ExpenseEvolution, 1, "Evolución de gastos de una categoría", true, true},
        {ChartKind::IncomeEvolution, 1, "Evolución de ingresos de una categoría", true, true},
        {ChartKind::MonthComparisonByCategory,
         1,
         "Comparación mes anterior por categoría",
         false,
         false},
        {ChartKind::ExpenseBySubcategory, 2, "Gastos por subcategoría", true, true},
        {ChartKind::IncomeBySubcategory, 2, "Ingresos por subcategoría", true, true},
        {ChartKind::BalanceBySubcategory, 2, "Saldo por subcategoría", true, true},
        {ChartKind::MonthComparisonBySubcategory,
         2,
         "Comparación mes anterior por subcategoría",
         true,
         false},
        {ChartKind::ExpenseByPayee, 3, "Gastos por tercero", false, true},
        {ChartKind::IncomeByPayee, 3, "Ingresos por tercero", false, true},
        {ChartKind::BalanceByPayee, 3, "Saldo por tercero", false, true},
        {ChartKind::ExpenseByType, 4, "Gastos por tipo", false, true},
        {ChartKind::IncomeByType, 4, "Ingresos por tipo", false, true},
        {ChartKind::BalanceByType, 4, "Saldo por tipo", false, true},
        {ChartKind::IncomeAndExpense, 0, "Ingresos y Gastos", false, true},
    }};
    return kinds;
}

const ChartKindInfo &ChartKindOf(ChartKind kind)
{
    // No bounds check: the kind must be one of the enum's values.
    return ChartKinds()[size_t(kind)];
}

const std::array<const char *, kChartGroupingCount> &ChartGroupingCaptions()
{
    static const std::array<const char *, kChartGroupingCount> captions
        = {"Por categoría", "Por terceros", "Por tipo", "Sin agrupación"};
    return captions;
}

// Grouping is the index of a caption above. "Por categoría" offers the category and subcategory
// kinds together, ten in all; an index outside 0 to 3 gives an empty list.
std::vector<ChartKind> ChartKindsOfGrouping(int grouping)
{
    std::vector<ChartKind> kinds;
    for (const ChartKindInfo &info : ChartKinds()) {
        const bool offered = grouping == 0   ? info.group == 1 || info.group == 2
                             : grouping == 1 ? info.group == 3
                             : grouping == 2 ? info.group == 4
                             : grouping == 3 ? info.group == 0
                                             : false;
        if (offered)
            kinds.push_back(info.kind);
    }
    return kinds;
}

ChartStyle ChartStyleOf(int stored)
{
    // The range is tested before the cast, so no style outside the enum reaches the code that
    // compares styles.
    return stored >= 0 && stored <= 5 ? ChartStyle(stored) : ChartStyle::HorizontalBars;
}

// Both palettes are static, so a reference to one can be kept, as Points does. The order matters
// beyond the turn of colours: the income and expense chart takes places 2 and 3 by number.
const std::array<std::uint32_t, 16> &ChartPalette(bool fullColour)
{
    static const std::array<std::uint32_t, 16> full = {
        0xF2C56F,
        0xCCCC99,
        0xCA6500,
        0x9FA8CE,
        0x996666,
        0xFFFFCC,
        0xFBC657,
        0xCCCCCC,
        0xC7BD7A,
        0xFFFFFF,
        0xB7CFEC,
        0xEBEBEB,
        0xC5C589,
        0xB9E6B7,
        0xCCDBEC,
        0xD2A6A6,
    };
    static const std::array<std::uint32_t, 16> few = {
        0xFF0000,
        0x008000,
        0xFFFF00,
        0x0000FF,
        0xFFFFFF,
        0x808080,
        0xFF00FF,
        0x008080,
        0x000080,
        0x800000,
        0x00FF00,
        0x808000,
        0x800080,
        0xC0C0C0,
        0xFFFFFF,
        0x000000,
    };
    return fullColour ? full : few;
}

std::vector<DateRange> EvolutionBuckets(const DateRange &period)
{
    std::vector<DateRange> buckets;
    // Without both dates there is no period to divide, and decodeDate below would get an empty
    // date. A reversed period passes this test, but the loop then does not run.
    if (!hasDate(period.from) || !hasDate(period.to))
        return buckets;
    for (TDateTime start = period.from; start <= period.to;) {
        const DateParts parts = decodeDate(start);
        // The length is that of the month the bucket starts in, so buckets need not match calendar
        // months. From 15 January 2024 the first ends on 14 February (31 days) and the next runs
        // from 15 February to 14 March (29 days). From 31 January it reaches 1 March.
        const TDateTime end = std::min(start + daysInMonth(parts.year, parts.month) - 1, period.to);
        buckets.push_back({start, end});
        // The end is never before the start, so each turn moves forward and the loop finishes;
        // starting the day after leaves no day out and counts none twice.
        start = end + 1;
    }
    return buckets;
}

Chart ComputeChart(const ReportSource &source,
                   const ReportLists &lists,
                   const PeriodSelection &selection,
                   const ChartOptions &options,
                   TDateTime today)
{
    const ChartKindInfo &info = ChartKindOf(options.kind);
    Chart chart;
    chart.title1 = source.accountLine;
    // Set before the builders run, because the evolution and comparison charts put their own
    // second title in its place.
    chart.title2 = ansi(info.title) + " - " + periodText(selection, selection.AccountPeriod());
    switch (options.kind) {
    case ChartKind::ExpenseEvolution:
    case ChartKind::IncomeEvolution:
        evolutionChart(chart, source, selection, options);
        break;
    case ChartKind::MonthComparisonByCategory:
    case ChartKind::MonthComparisonBySubcategory:
        comparisonChart(chart, source, lists, selection, options, info, today);
        break;
    case ChartKind::IncomeAndExpense:
        incomeAndExpenseChart(chart, source, selection, options);
        break;
    // The remaining kinds all have an item list, groups 1 to 4, and share one builder. A new kind
    // that needs other handling must get its own case, or it lands here.
    default:
        itemChart(chart, source, lists, selection, options, info);
        break;
    }
    // Such a pie may draw a slice as 0 for a negative balance, so only the legend can show the
    // real figure.
    chart.legendShowsValues
        = options.style == ChartStyle::Pie && modeOf(options.kind) == Mode::Balance;
    // Must come before the axis test below, as gathering can leave fewer points, even a single
    // one.
    if (options.style == ChartStyle::Pie && options.groupSmallSlices)
        groupSmallSlices(chart, options.smallSlicePercent);
    // A series of one value (or none) would give the axis no span.
    const bool equal
        = std::all_of(chart.points.begin(), chart.points.end(), [&](const ChartPoint &p) {
              return p.drawn == chart.points.front().drawn;
          });
    if (equal) {
        const double value = chart.points.empty() ? 0 : chart.points.front().drawn;
        // One point of 50, or several all at 50, gives an axis from 49 to 51; no points gives -1
        // to 1. In other cases the axis stays unset, which means automatic.
        chart.axis = std::make_pair(value - 1, value + 1);
    }
    return chart;
}

AnsiString ChartValueText(double value)
{
    return FormatFloat("###0.00", value);
}

} // namespace balanzo
