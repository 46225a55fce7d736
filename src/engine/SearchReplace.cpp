/*
 * Finds and replaces text in a sequence of entry rows given by the caller. EntrySearch and
 * EntryReplace each keep a row index between calls: changed criteria send it back to 0, and in the
 * one-row operations a hit moves it on while a miss rewinds it and tells the user. Searching tests
 * rows through EntryMatches; replacing goes through replaceIn, which compares whole texts and
 * writes in the same pass. Both turn to the split lines for category and subcategory when the
 * entry carries the split marker. Since the index counts rows, it points at the same entry only
 * while the caller keeps the same row order.
 */
#include "engine/SearchReplace.h"

#include "model/FixedTexts.h"
#include "model/Formats.h"
#include "model/ReservedChars.h"
#include "ports/UserMessages.h"

namespace balanzo {
namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

void inform(UserMessages &messages, const QString &message)
{
    messages.ShowMessageBox(message, MessageKind::Information, MessageButtons::Ok);
}

bool isSplit(const TApunte &entry)
{
    return entry.CAT == kSplitCategory;
}

// The caller must pass the searched text already in lower case, since just the field is lowered
// here: "merc" is found in "Supermercado", while "Merc" would not be. An empty text is found in
// any field.
bool contains(std::string_view field, std::string_view lowerText)
{
    return ansiLowerCase(field).find(lowerText) != AnsiString::npos;
}

// One text compared as the search window compares: whole and ignoring case
// when exact, else contained ignoring case.
bool textMatches(std::string_view field, std::string_view searched, bool exact)
{
    return exact ? ansiSameText(field, searched) : contains(field, ansiLowerCase(searched));
}

// One loop serves both categories and subcategories, as `part` picks the text to compare. An entry
// without split lines gives false.
template<class Part>
bool anySplitLine(const TApunte &entry, Part part, std::string_view searched, bool exact)
{
    for (const TDesglose &line : entry.Splits) {
        if (textMatches(part(line), searched, exact))
            return true;
    }
    return false;
}

std::string_view lineCategory(const TDesglose &line)
{
    return line.Category.str();
}

std::string_view lineSubcategory(const TDesglose &line)
{
    return line.Subcategory.str();
}

bool amountMatches(std::string_view amount, std::string_view searched, bool exact)
{
    // The amount is searched as typed: only letters could differ in case.
    return exact ? ansiSameText(amount, searched)
                 : ansiLowerCase(amount).find(searched) != AnsiString::npos;
}

// Hands back a reference into the entry, so that replaceIn compares and overwrites the same field.
// Note leaves the switch and shares the final return.
AnsiString &fieldOf(TApunte &entry, ReplaceField field)
{
    switch (field) {
    case ReplaceField::Type:
        return entry.TYPE;
    case ReplaceField::Payee:
        return entry.TIERS;
    case ReplaceField::Category:
        return entry.CAT;
    case ReplaceField::Subcategory:
        return entry.SCAT;
    case ReplaceField::Note:
        break;
    }
    return entry.NOTES;
}

// Replaces in one entry; true when it matched.
bool replaceIn(TApunte &entry,
               ReplaceField field,
               std::string_view searched,
               const AnsiString &with)
{
    const bool lines = field == ReplaceField::Category || field == ReplaceField::Subcategory;
    // A split entry's own CAT holds the marker that isSplit tests. Writing over it would stop the
    // entry from being treated as split, so its lines are changed instead. Type, payee and note
    // take the path below even for a split entry.
    if (lines && isSplit(entry)) {
        bool matched = false;
        // There is no early exit: each matching line is rewritten, yet the entry counts as one
        // match. With lines Casa, Ocio and casa, replacing "casa" by "Hogar" changes two lines and
        // returns true once.
        for (TDesglose &line : entry.Splits) {
            auto &part = field == ReplaceField::Category ? line.Category : line.Subcategory;
            if (ansiSameText(part.str(), searched)) {
                part = with;
                matched = true;
            }
        }
        return matched;
    }
    AnsiString &value = fieldOf(entry, field);
    if (!ansiSameText(value, searched))
        return false;
    value = with;
    return true;
}

// The replacement as it is stored, or nothing (after the message) for the
// split marker, which only the program may write.
std::optional<AnsiString> cleanedReplacement(std::string_view replacement, UserMessages &messages)
{
    AnsiString cleaned = ReplaceReservedChars(replacement);
    // Tested after cleaning, on the text that would really be stored, and whichever field is being
    // replaced.
    if (cleaned == kSplitCategory) {
        inform(messages,
               ansiToQString(Format("El valor %s es ua palabra reservada de %s",
                                    {kSplitCategory, kProgramName})));
        return std::nullopt;
    }
    return cleaned;
}

void notFound(UserMessages &messages)
{
    inform(messages, text("Registro no encontrado"));
}

// After a match the next search starts on the following row; on the last
// row it stays there, so searching again finds the same entry.
int nextPosition(int row, int rowCount)
{
    return row + 1 < rowCount ? row + 1 : row;
}

} // namespace

QStringList SearchFieldNames()
{
    // The order follows the SearchField enumerators, from "Fecha" for Date to "Ingreso" for
    // Credit, so a field added to one needs the same place in the other.
    return {text("Fecha"),
            text("Tipo"),
            text("Tercero"),
            text("Categoría"),
            text("Subcategoría"),
            text("Nota"),
            text("Gasto"),
            text("Ingreso")};
}

QStringList ReplaceFieldNames()
{
    // Same order as the ReplaceField enumerators.
    return {text("Tipo"), text("Tercero"), text("Categoría"), text("Subcategoría"), text("Nota")};
}

bool EntryMatches(const TApunte &entry, SearchField field, std::string_view searched, bool exact)
{
    switch (field) {
    case SearchField::Date:
        // The date is compared as its short text, so a part of it can be found, while an exact
        // search needs the whole date written in that format.
        return textMatches(ShortDateText(entry.DATE), searched, exact);
    case SearchField::Type:
        return textMatches(entry.TYPE, searched, exact);
    case SearchField::Payee:
        return textMatches(entry.TIERS, searched, exact);
    case SearchField::Category:
        // One matching line is enough for the entry to be found.
        return isSplit(entry) ? anySplitLine(entry, lineCategory, searched, exact)
                              : textMatches(entry.CAT, searched, exact);
    case SearchField::Subcategory:
        return isSplit(entry) ? anySplitLine(entry, lineSubcategory, searched, exact)
                              : textMatches(entry.SCAT, searched, exact);
    case SearchField::Note:
        return textMatches(entry.NOTES, searched, exact);
    case SearchField::Debit:
        return amountMatches(entry.DEBIT, searched, exact);
    case SearchField::Credit:
        return amountMatches(entry.CREDIT, searched, exact);
    }
    return false;
}

EntrySearch::Found
EntrySearch::find(const EntryRows &rows, const SearchCriteria &criteria, UserMessages &messages)
{
    // Must run before m_last is overwritten. Switching the exact option also rewinds, since rows
    // already passed may match under the other rule. An emptied text rewinds too, although the
    // search then ends without a message.
    if (criteria.text != m_last.text || criteria.field != m_last.field
        || criteria.exact != m_last.exact)
        m_position = 0;
    m_last = criteria;
    Found found;
    if (criteria.text.empty())
        return found;
    const int count = int(rows.size());
    // With hits in rows 2 and 5 of six rows (0 to 5), the first call returns 2 and leaves the
    // position at 3; the second returns 5 and stays there. A position beyond the end of a
    // shortened list skips the loop and ends as not found.
    for (int row = m_position; row < count; ++row) {
        if (EntryMatches(*rows[size_t(row)], criteria.field, criteria.text, criteria.exact)) {
            found.row = row;
            found.entry = rows[size_t(row)];
            found.label = ansiToQString("Encontrado el:  " + ShortDateText(found.entry->DATE));
            m_position = nextPosition(row, count);
            return found;
        }
    }
    m_position = 0;
    notFound(messages);
    return found;
}

void EntryReplace::restartOnNewCriteria(const ReplaceCriteria &criteria)
{
    // The replacement text is not compared: changing it alone carries on from the current row.
    if (criteria.text != m_lastText || criteria.field != m_lastField)
        m_position = 0;
    m_lastText = criteria.text;
    m_lastField = criteria.field;
}

EntryReplace::Replaced EntryReplace::replaceNext(TDataObject &document,
                                                 const EntryRows &rows,
                                                 const ReplaceCriteria &criteria,
                                                 UserMessages &messages)
{
    restartOnNewCriteria(criteria);
    Replaced result;
    if (criteria.text.empty())
        return result;
    const std::optional<AnsiString> replacement
        = cleanedReplacement(criteria.replacement, messages);
    // cleanedReplacement has already told the user, so the call ends here with no row changed.
    if (!replacement)
        return result;
    const int count = int(rows.size());
    for (int row = m_position; row < count; ++row) {
        if (replaceIn(*rows[size_t(row)], criteria.field, criteria.text, *replacement)) {
            document.AccountModified = true;
            result.change = {BalanceRefresh::Unsorted, rows[size_t(row)], false};
            result.row = row;
            result.count = 1;
            m_position = nextPosition(row, count);
            return result;
        }
    }
    m_position = 0;
    notFound(messages);
    return result;
}

EntryReplace::Replaced EntryReplace::replaceAll(TDataObject &document,
                                                const EntryRows &rows,
                                                const ReplaceCriteria &criteria,
                                                UserMessages &messages)
{
    restartOnNewCriteria(criteria);
    Replaced result;
    if (criteria.text.empty())
        return result;
    const std::optional<AnsiString> replacement
        = cleanedReplacement(criteria.replacement, messages);
    if (!replacement)
        return result;
    // Starts where replaceNext left off: after a single replacement in row 3 of ten, rows 0 to 3
    // are not visited. The count is of entries, not of split lines.
    for (size_t row = size_t(m_position); row < rows.size(); ++row) {
        if (replaceIn(*rows[row], criteria.field, criteria.text, *replacement))
            ++result.count;
    }
    if (result.count == 0) {
        notFound(messages);
        return result;
    }
    document.AccountModified = true;
    // Only the refresh kind is set, as the change may span several entries and there is no single
    // row to focus.
    result.change.refresh = BalanceRefresh::Sorted;
    inform(messages, text("Reemplazo terminado"));
    return result;
}

} // namespace balanzo
