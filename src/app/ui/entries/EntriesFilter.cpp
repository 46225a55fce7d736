/*
 * Decides which entries the grid shows and in what order. Each column may carry a condition (a
 * pattern, an exact text after "=", or a range of days) and an entry must meet them all; the free
 * functions test and build these conditions, and EntriesFilter applies them as a proxy over
 * EntriesModel. To sort, it works out a key for each source row of the column once and compares
 * the keys from then on. Those keys are kept by source row number, so they must be dropped
 * whenever the source's rows or the texts behind them change.
 */
#include "app/ui/entries/EntriesFilter.h"

#include "app/ui/entries/EntriesModel.h"
#include "model/AnsiText.h"
#include "model/Formats.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace balanzo {

bool WildcardMatch(std::string_view pattern, std::string_view text)
{
    // Greedy matching with one back-tracking point: the last "*" seen. Linear
    // in practice, and never exponential on patterns full of stars.
    size_t p = 0;
    size_t t = 0;
    size_t starAt = std::string_view::npos;
    size_t resumeAt = 0;
    // "*ab" on "aab": the star is noted and "a" matches, but "b" meets the second "a"; the pattern
    // goes back to just after the star and the text to position 1, where "ab" matches to the end.
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // A new star replaces the one before it: what came earlier has already matched, and
            // giving this star more text covers the remaining cases.
            starAt = p++;
            resumeAt = t;
        } else if (p < pattern.size()
                   && (pattern[p] == '?'
                       || ansiLowerChar(static_cast<unsigned char>(pattern[p]))
                              == ansiLowerChar(static_cast<unsigned char>(text[t])))) {
            ++p;
            ++t;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            t = ++resumeAt;
        } else {
            return false;
        }
    }
    // The text is used up, and stars left over stand for nothing. An empty pattern therefore
    // matches only an empty text.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// After "=" the signs "*" and "?" are ordinary characters, and "=" alone matches only an empty
// text. Both forms ignore case.
bool FilterConditionMatch(std::string_view condition, std::string_view text)
{
    if (!condition.empty() && condition.front() == '=') {
        condition.remove_prefix(1);
        if (condition.size() != text.size())
            return false;
        for (size_t i = 0; i < text.size(); ++i) {
            if (ansiLowerChar(static_cast<unsigned char>(condition[i]))
                != ansiLowerChar(static_cast<unsigned char>(text[i])))
                return false;
        }
        return true;
    }
    return WildcardMatch(condition, text);
}

namespace {

constexpr std::string_view kRangeMark = "..";

// A "from..to" condition of the date column read as days; false for any
// other text (compared as a pattern then).
bool readDateRange(std::string_view condition, TDateTime &from, TDateTime &to)
{
    // Each side may be blank, which leaves that end open: ".." alone is a valid range that lets
    // every date through. If either side is not a date the whole condition is no range, and what
    // was written to `from` and `to` must not be used.
    const size_t mark = condition.find(kRangeMark);
    if (mark == std::string_view::npos)
        return false;
    const auto side = [](std::string_view text, TDateTime &date) {
        text = trimmed(text);
        date = NoDate;
        return text.empty() || tryParseShortDate(text, formatSettings(), date);
    };
    return side(condition.substr(0, mark), from)
           && side(condition.substr(mark + kRangeMark.size()), to);
}

bool conditionMet(const TApunte &entry, int column, const AnsiString &condition)
{
    TDateTime from = NoDate;
    TDateTime to = NoDate;
    // Both ends belong to the range. A date condition that is no range goes on to the pattern test
    // below, against the date as the cell shows it.
    if (column == ApunteFechaCol && readDateRange(condition, from, to))
        return (from == NoDate || entry.DATE >= from) && (to == NoDate || entry.DATE <= to);
    AnsiString made;
    return FilterConditionMatch(condition, EntryColumnText(entry, column, made));
}

} // namespace

// An empty text sets no condition, so with all of them empty every entry passes.
bool EntryMatchesFilter(const TApunte &entry, const EntryFilterTexts &filters)
{
    for (int column = 0; column < EntryColumnCount; ++column) {
        const AnsiString &condition = filters[size_t(column)];
        if (!condition.empty() && !conditionMet(entry, column, condition))
            return false;
    }
    return true;
}

// Writes what readDateRange() reads back, with nothing on the side of an open end. Without either
// date the result is empty and not "..", so that the column counts as unfiltered.
AnsiString DateRangeCondition(TDateTime from, TDateTime to)
{
    if (from == NoDate && to == NoDate)
        return {};
    const auto side = [](TDateTime date) {
        return date == NoDate ? AnsiString() : ShortDateText(date);
    };
    return side(from) + AnsiString(kRangeMark) + side(to);
}

namespace {

AnsiString exactly(std::string_view text)
{
    return "=" + AnsiString(text);
}

// The cell of a split entry holds several names joined by "/", so an exact condition would miss
// the entry; "*Luz*" also finds "Casa/Luz".
AnsiString anywhere(std::string_view text)
{
    return "*" + AnsiString(text) + "*";
}

} // namespace

EntryFilterTexts PayeeFilter(std::string_view payee)
{
    EntryFilterTexts filters;
    filters[ApunteTerceroCol] = exactly(payee);
    return filters;
}

EntryFilterTexts TypeFilter(std::string_view type)
{
    EntryFilterTexts filters;
    filters[ApunteTipoCol] = exactly(type);
    return filters;
}

EntryFilterTexts CategoryFilter(std::string_view category)
{
    EntryFilterTexts filters;
    filters[ApunteCatCol] = anywhere(category);
    return filters;
}

// Each condition is tested on its own column, so in a split entry the two names may come from
// different splits.
EntryFilterTexts SubcategoryFilter(std::string_view category, std::string_view subcategory)
{
    EntryFilterTexts filters = CategoryFilter(category);
    filters[ApunteSCatCol] = anywhere(subcategory);
    return filters;
}

EntriesFilter::EntriesFilter(EntriesModel &entries, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_entries(entries)
{
    // Before the proxy's own connections, so a re-sort never reads old keys.
    const auto drop = [this] {
        dropSortKeys();
    };
    connect(&entries, &QAbstractItemModel::modelReset, this, drop);
    connect(&entries,
            &QAbstractItemModel::dataChanged,
            this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                // Only a change that touches the column of a kept key makes the keys stale. The -1
                // of an empty store lies outside the columns of valid indexes, so nothing is
                // dropped for it.
                const auto within = [&](int column) {
                    return column >= topLeft.column() && column <= bottomRight.column();
                };
                if (within(m_keysColumn) || within(m_amountsColumn))
                    dropSortKeys();
            });
    // Here the entries may be the same ones in other places, which makes keys stored by row number
    // just as wrong.
    connect(&entries, &QAbstractItemModel::layoutChanged, this, drop);
    connect(&entries, &QAbstractItemModel::rowsInserted, this, drop);
    connect(&entries, &QAbstractItemModel::rowsRemoved, this, drop);
    setSourceModel(&entries);
    setSortRole(Qt::UserRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortLocaleAware(true);
    sort(ApunteFechaCol, Qt::AscendingOrder);
}

QString EntriesFilter::filterText(int column) const
{
    if (column < 0 || column >= EntryColumnCount)
        return QString();
    return ansiToQString(m_filters[size_t(column)]);
}

void EntriesFilter::setFilterText(int column, const QString &text)
{
    if (column < 0 || column >= EntryColumnCount)
        return;
    // Works on a copy and passes it on, so the test for a real change, the new filtering and the
    // signal stay in one place.
    EntryFilterTexts filters = m_filters;
    filters[size_t(column)] = qstringToAnsi(text);
    setFilterTexts(filters);
}

void EntriesFilter::setFilterTexts(const EntryFilterTexts &filters)
{
    if (filters == m_filters)
        return;
    m_filters = filters;
    // The rows shown start over in one go: filtering again in place tells
    // the views of every run of rows that comes or goes, one signal each,
    // which over 100,000 entries took seconds.
    invalidate();
    // Comes after invalidate(), so a receiver that asks for the rows or for visibleSums() gets the
    // new selection.
    emit filterChanged();
}

bool EntriesFilter::filtered() const
{
    for (const AnsiString &text : m_filters) {
        if (!text.empty())
            return true;
    }
    return false;
}

bool EntriesFilter::isEntryShown(const TApunte &entry) const
{
    return EntryMatchesFilter(entry, m_filters);
}

// `row` is a row as shown, after filtering and sorting. The pointer leads into the model's own
// list, so it must not be kept across a change of the entries; null for a row that does not exist.
const TApunte *EntriesFilter::entryAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    const int sourceRow = mapToSource(index(row, 0)).row();
    if (sourceRow < 0 || sourceRow >= m_entries.entries().count())
        return nullptr;
    return &m_entries.entry(sourceRow);
}

EntrySums EntriesFilter::visibleSums() const
{
    // Each amount through the currency type, so the sum is exact in cents
    // and the same in any order: without a condition every entry is shown,
    // and the list is summed as it stands.
    EntrySums sums;
    const auto add = [&sums](const TApunte &entry) {
        sums.debit += doubleToCurrency(AmountValue(entry.DEBIT));
        sums.credit += doubleToCurrency(AmountValue(entry.CREDIT));
    };
    const TApuntesList &list = m_entries.entries();
    // Going through the list directly saves mapping each row back to its source.
    if (!filtered()) {
        for (const TApunte &entry : list)
            add(entry);
        return sums;
    }
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        const int sourceRow = mapToSource(index(row, 0)).row();
        if (sourceRow >= 0 && sourceRow < list.count())
            add(list.at(sourceRow));
    }
    return sums;
}

// The entries form a flat table, so a row under a parent is none of them; a row past the end of
// the list is refused before it is read.
bool EntriesFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid() || sourceRow >= m_entries.entries().count())
        return false;
    return EntryMatchesFilter(m_entries.entry(sourceRow), m_filters);
}

// Both indexes belong to the source model, so their rows serve directly for the entry list and for
// the stored keys. Dates are left to entryLess() and balances are already numbers; amounts and
// texts take their keys from amountKeys() and textRanks(), which spares converting or collating
// them at every comparison.
bool EntriesFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const TApunte &a = m_entries.entry(left.row());
    const TApunte &b = m_entries.entry(right.row());
    switch (left.column()) {
    case ApunteFechaCol:
        return entryLess(a, b);
    case ApunteGastoCol:
    case ApunteIngresoCol: {
        const std::vector<double> &amounts = amountKeys(left.column());
        return amounts[size_t(left.row())] < amounts[size_t(right.row())];
    }
    case ApunteSaldoCol:
        return a.RunningBalance < b.RunningBalance;
    default: {
        const std::vector<int> &ranks = textRanks(left.column());
        return ranks[size_t(left.row())] < ranks[size_t(right.row())];
    }
    }
}

// Gives each source row the place of its text in the list order. The rows "Luz", "agua", "luz"
// hold three distinct texts; sorted, "agua" gets rank 0 and both spellings of "luz" rank 1, so the
// result is 1, 0, 1. The answer is reused while the column and the number of rows stay the same;
// other changes must come through dropSortKeys().
const std::vector<int> &EntriesFilter::textRanks(int column) const
{
    const int count = m_entries.entries().count();
    if (m_keysColumn == column && m_textRanks.size() == size_t(count))
        return m_textRanks;
    // The order of the program's lists: Spanish, ignoring case.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Spanish, QLocale::Spain)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // A column holds the same few texts again and again (payees, types,
    // categories): each distinct text gets its collation key once.
    std::unordered_map<AnsiString, int> distinct;
    std::vector<int> textOf(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        const auto [at, added]
            = distinct.try_emplace(EntryColumnText(m_entries.entry(row), column), 0);
        // The size already counts the new text, so the texts are numbered 0, 1, 2 in the order
        // they are met.
        if (added)
            at->second = int(distinct.size()) - 1;
        textOf[size_t(row)] = at->second;
    }
    // Pointers to the map's own keys, set in the order of their numbers; they hold because the map
    // does not change any more.
    std::vector<const AnsiString *> texts(distinct.size());
    for (const auto &[text, index] : distinct)
        texts[size_t(index)] = &text;
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const AnsiString *text : texts)
        keys.push_back(collator.sortKey(ansiToQString(*text)));
    // Sorts the numbers of the texts and not the keys, so that each rank can be written back under
    // its text's number.
    std::vector<int> order(distinct.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&keys](int a, int b) {
        return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });
    // Texts the collation finds equal share their place.
    std::vector<int> rankOf(distinct.size());
    int rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && keys[size_t(order[i - 1])].compare(keys[size_t(order[i])]) != 0)
            ++rank;
        rankOf[size_t(order[i])] = rank;
    }
    m_textRanks.resize(size_t(count));
    for (size_t row = 0; row < textOf.size(); ++row)
        m_textRanks[row] = rankOf[size_t(textOf[row])];
    m_keysColumn = column;
    return m_textRanks;
}

// The amounts are stored as texts; they are converted here once per row. Any column but
// ApunteGastoCol is read as the credit, so call it only for the two amount columns.
const std::vector<double> &EntriesFilter::amountKeys(int column) const
{
    const int count = m_entries.entries().count();
    if (m_amountsColumn == column && m_amountKeys.size() == size_t(count))
        return m_amountKeys;
    m_amountKeys.resize(size_t(count));
    for (int row = 0; row < count; ++row) {
        const TApunte &entry = m_entries.entry(row);
        m_amountKeys[size_t(row)]
            = AmountValue(column == ApunteGastoCol ? entry.DEBIT : entry.CREDIT);
    }
    m_amountsColumn = column;
    return m_amountKeys;
}

// Resets the column numbers along with the lists: an empty list alone would still look up to date
// for a model without rows. It is const, like the two methods that fill the keys during a sort.
void EntriesFilter::dropSortKeys() const
{
    m_keysColumn = -1;
    m_textRanks.clear();
    m_amountsColumn = -1;
    m_amountKeys.clear();
}

} // namespace balanzo
