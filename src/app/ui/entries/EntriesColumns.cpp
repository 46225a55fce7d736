/*
 * Turns an entry into the texts of the grid's columns, and builds the quick search and the filter
 * lists on entries. EntryColumnText() is the one reading of a cell: it hands out views of the
 * stored fields where it can and writes the other texts into a buffer of the caller.
 * FilterChoices() collects its lists through it, while EntryQuickSearch reads the fields itself
 * and avoids copying them. The search keeps the last dates it wrote out, so its const matches()
 * still changes the object and must not run on two threads at once.
 */
#include "app/ui/entries/EntriesColumns.h"

#include "model/DataObject.h"
#include "model/EntryText.h"

#include <algorithm>
#include <unordered_set>

namespace balanzo {

namespace {

struct ColumnCaptions
{
    const char *caption;
    const char *longCaption;
};

// UTF-8 here; the headings become QStrings directly.
constexpr std::array<ColumnCaptions, EntryColumnCount> kCaptions{{
    {"Fecha", ""},
    {"Tipo", ""},
    {"Tercero", ""},
    {"Categoría", ""},
    {"Subcategoría", ""},
    {"Nota", ""},
    {"Adjunto", "Documento adjunto"},
    {"P/C", "Punteada/Conciliada"},
    {"Gasto", ""},
    {"Ingreso", ""},
    {"Saldo", ""},
}};

// Guards the access to kCaptions: EntryColumnCount is the size of the table and not a column, so
// it is refused like a negative number.
bool validColumn(int column)
{
    return column >= 0 && column < EntryColumnCount;
}

} // namespace

QString EntryColumnCaption(int column)
{
    return validColumn(column) ? QString::fromUtf8(kCaptions[size_t(column)].caption) : QString();
}

QString EntryColumnLongCaption(int column)
{
    return validColumn(column) ? QString::fromUtf8(kCaptions[size_t(column)].longCaption)
                               : QString();
}

bool IsMoneyColumn(int column)
{
    return column == ApunteGastoCol || column == ApunteIngresoCol || column == ApunteSaldoCol;
}

// Splits "Casa", "Casa rural", "Casa" give "Casa/Casa rural", whereas "Casa rural", "Casa" give
// just "Casa rural", so the order of the splits matters. An empty category is left out too,
// because an empty name is found in any text.
AnsiString JoinSplitCategories(const TApunte &entry, bool subcategories)
{
    AnsiString joined;
    for (const TDesglose &split : entry.Splits) {
        const std::string_view name = subcategories ? std::string_view(split.Subcategory)
                                                    : std::string_view(split.Category);
        if (subcategories && name.empty())
            continue;
        // A substring test on purpose: a name contained in an earlier one is
        // not repeated, as the program always joined them.
        if (joined.find(name) != AnsiString::npos)
            continue;
        if (!joined.empty())
            joined += '/';
        joined += name;
    }
    return joined;
}

// The amount passes through the currency type before it is formatted, so the text shows the value
// as that type holds it, without the tail of a binary fraction.
AnsiString GridMoneyText(double value)
{
    // The rounding of the money format decides what reads as zero, so the
    // test is on the text, not on the number.
    AnsiString text = Format("%m", {currencyToDouble(doubleToCurrency(value))});
    if (text == Format("%m", {0.0}))
        text.clear();
    return text;
}

// The result points into the entry, into `made` or at a literal. It is good only until the entry
// changes or `made` is written again, so a caller that reuses one buffer for several cells must
// finish with each text first.
std::string_view EntryColumnText(const TApunte &entry, int column, AnsiString &made)
{
    switch (column) {
    case ApunteTipoCol:
        return entry.TYPE;
    case ApunteTerceroCol:
        return entry.TIERS;
    case ApunteCatCol:
        // An entry with splits shows their joined names in place of its own CAT; the subcategory
        // column below follows the same rule.
        if (entry.Splits.empty())
            return entry.CAT;
        made = JoinSplitCategories(entry, false);
        return made;
    case ApunteSCatCol:
        if (entry.Splits.empty())
            return entry.SCAT;
        made = JoinSplitCategories(entry, true);
        return made;
    case ApunteNotaCol:
        return entry.NOTES;
    case ApunteAdjCol:
        return entry.ATTACHMENT;
    case ApuntePuntCol:
        return entry.P;
    case ApunteFechaCol:
        made = EntryDateText(entry);
        return made;
    case ApunteGastoCol:
        made = GridMoneyText(AmountValue(entry.DEBIT));
        return made;
    case ApunteIngresoCol:
        made = GridMoneyText(AmountValue(entry.CREDIT));
        return made;
    case ApunteSaldoCol:
        made = GridMoneyText(entry.RunningBalance);
        return made;
    default:
        return "<no data>";
    }
}

AnsiString EntryColumnText(const TApunte &entry, int column)
{
    AnsiString made;
    const std::string_view text = EntryColumnText(entry, column, made);
    // Equal addresses mean the text was built in `made`, which can be returned as it is; any other
    // text belongs to the entry or is a literal and has to be copied.
    if (text.data() == made.data())
        return made;
    return AnsiString(text);
}

} // namespace balanzo

namespace balanzo {

// The second text is copied from the first, so m_text must stay declared before m_commaText. The
// texts keep their outer blanks; only the test for emptiness trims.
EntryQuickSearch::EntryQuickSearch(std::string_view text)
    : m_text(ansiLowerCase(text))
    , m_commaText(m_text)
    , m_empty(trimmed(text).empty())
{
    // Amounts are kept with a decimal comma; "12.5" finds "12,50".
    std::replace(m_commaText.begin(), m_commaText.end(), '.', ',');
}

namespace {

// Whether the field holds the text (already in lower case), ignoring case:
// no lower-case copy of each field, as a search tries every field of
// every row.
bool containsLower(std::string_view field, std::string_view text)
{
    const auto &lower = kAnsiLowerBytes;
    if (text.empty())
        return true;
    if (text.size() > field.size())
        return false;
    const auto first = static_cast<unsigned char>(text[0]);
    for (size_t at = 0; at + text.size() <= field.size(); ++at) {
        if (lower[static_cast<unsigned char>(field[at])] != first)
            continue;
        // The first byte has already been compared, so the inner loop begins at the second.
        size_t i = 1;
        while (i < text.size()
               && lower[static_cast<unsigned char>(field[at + i])]
                      == static_cast<unsigned char>(text[i]))
            ++i;
        if (i == text.size())
            return true;
    }
    return false;
}

} // namespace

// The `known` flag is needed because NoDate is itself a date that may be asked for first. The
// reference returned points into `last` and changes with the next date written there.
const AnsiString &EntryQuickSearch::dateText(TDateTime date, DateText &last)
{
    if (!last.known || last.date != date) {
        last.text = ShortDateText(date);
        last.date = date;
        last.known = true;
    }
    return last.text;
}

// Does not look at empty(): an empty text is found in every entry and a lone blank is searched for
// as such, so the caller asks empty() first.
bool EntryQuickSearch::matches(const TApunte &entry) const
{
    auto has = [](std::string_view field, const AnsiString &text) {
        return containsLower(field, text);
    };
    // Without a point the two forms are the same, and the second pass over each amount is saved.
    const bool noPoint = m_commaText == m_text;
    auto hasEither = [&](std::string_view field) {
        return has(field, m_text) || (!noPoint && has(field, m_commaText));
    };
    if (has(dateText(entry.DATE, m_date), m_text) || has(entry.TYPE, m_text)
        || has(entry.TIERS, m_text) || hasEither(entry.DEBIT) || hasEither(entry.CREDIT)
        || hasEither(AmountText(entry.RunningBalance)) || has(entry.CAT, m_text)
        || has(entry.SCAT, m_text) || has(entry.NOTES, m_text)
        || has(dateText(entry.DATEP, m_pointedDate), m_text))
        return true;
    static const AnsiString splitCategory = ansi("[Operación desglosada]");
    // The splits are searched only while the category is exactly this text, unlike
    // EntryColumnText(), which goes by whether there are any splits.
    if (entry.CAT == splitCategory) {
        for (const TDesglose &split : entry.Splits) {
            if (has(split.Category, m_text) || has(split.Subcategory, m_text))
                return true;
        }
    }
    return false;
}

bool HasFilterChoices(int column)
{
    return column == ApunteTipoCol || column == ApunteTerceroCol || column == ApunteCatCol
           || column == ApunteSCatCol;
}

QStringList FilterChoices(const TApuntesList &entries, int column)
{
    QStringList choices;
    if (!HasFilterChoices(column))
        return choices;
    std::vector<AnsiString> texts;
    std::unordered_set<AnsiString> seen; // in lower case
    for (const TApunte &entry : entries) {
        const AnsiString text(trimmed(EntryColumnText(entry, column)));
        // insert() reports whether the lower-case form is new: "Luz" followed by "luz " leaves the
        // single choice "Luz".
        if (!text.empty() && seen.insert(ansiLowerCase(text)).second)
            texts.push_back(text);
    }
    std::sort(texts.begin(), texts.end(), [](const AnsiString &a, const AnsiString &b) {
        return ansiCompareText(a, b) < 0;
    });
    for (const AnsiString &text : texts)
        choices << ansiToQString(text);
    return choices;
}

} // namespace balanzo
