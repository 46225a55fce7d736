// Searching and replacing over the grid's rows: what matches, where the next
// search starts, split lines, the reserved word and the messages.
#include "engine/SearchReplace.h"
#include "model/FixedTexts.h"
#include "model/KeyFilters.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Texts of one test entry, filled by position from the braced lists in SetUp, so the order of the
// fields matters. The note comes last with a default because only one row has one.
struct EntryValues
{
    const char *payee;
    const char *category;
    const char *debit;
    const char *credit;
    const char *note = "";
};

// The document owns the entries and rows holds plain pointers to them, in the order the grid would
// show them. The tests use fixed row numbers 0 to 4, so a new entry belongs at the end or every
// expected row shifts.
class SearchReplaceTest : public ::testing::Test
{
protected:
    TDataObject document;
    ScriptedMessages messages;
    EntryRows rows;

    // Only appends and never empties. The split line test calls it a second time by hand and has
    // to clear the document and rows first, or rows[4] would not be the fresh split entry.
    void SetUp() override
    {
        add({"Mercadona", "Comida", "112,50", ""});
        add({"super", "Comida", "12,00", ""});
        add({"Super Sol", "Comida", "8,25", ""});
        add({"SUPER", "Ocio", "", "20,00", "Devolución"});
        TApunte &split = add({"Hipercor", "", "60,00", ""});
        // The marker category goes with the lines: the tests expect a search or a replacement on
        // category to look into Splits for this entry and leave CAT alone.
        split.CAT = kSplitCategory;
        split.Splits = {{"Comida", "Fruta", "40,00"}, {"Casa", "Limpieza", "20,00"}};
        for (TApunte &entry : document.Apuntes)
            rows.push_back(&entry);
    }

    TApunte &add(const EntryValues &values)
    {
        auto entry = std::make_unique<TApunte>();
        // The count is read before the entry is appended, so row 0 gets 1 March 2026 and row 4
        // gets 5 March. The date searches and the label of a found entry depend on this.
        entry->DATE = encodeDate(2026, 3, document.Apuntes.count() + 1);
        entry->DATEVALUE = entry->DATE;
        entry->TIERS = values.payee;
        entry->CAT = values.category;
        entry->DEBIT = values.debit;
        entry->CREDIT = values.credit;
        // Only the note is converted from UTF-8 to the single-byte text of the entries, so it is
        // the one field that may hold accents here. The search for DEVOLUCI\xD3N relies on the
        // conversion.
        entry->NOTES = ansi(values.note);
        return document.AppendEntry(std::move(entry));
    }

    // Gives an empty text when nothing was shown, so a missing message fails the comparison
    // instead of calling back() on an empty vector.
    QString lastMessage() const
    {
        return messages.shown.empty() ? QString() : messages.shown.back().text;
    }
};

} // namespace

TEST_F(SearchReplaceTest, WhatEachFieldMatches)
{
    struct Case
    {
        int row;
        SearchField field;
        const char *text;
        bool exact;
        bool matches;
    };
    // An inexact search accepts the text anywhere in the field, as 12,5 inside 112,50. An exact
    // one wants the whole field, yet still ignores letter case, as MERCADONA for Mercadona.
    const Case cases[] = {
        {0, SearchField::Payee, "mer", false, true},
        {0, SearchField::Payee, "mer", true, false},
        {0, SearchField::Payee, "MERCADONA", true, true},
        {0, SearchField::Debit, "12,5", false, true},
        {0, SearchField::Debit, "12,5", true, false},
        {0, SearchField::Credit, "12,5", false, false},
        {3, SearchField::Credit, "20,00", true, true},
        {0, SearchField::Date, "01/03", false, true},
        {0, SearchField::Date, "01/03/2026", true, true},
        {3, SearchField::Note, "DEVOLUCI\xD3N", true, true},
        {3, SearchField::Category, "oci", false, true},
        // A split entry is searched in its lines, not in its own category.
        {4, SearchField::Category, "casa", true, true},
        {4, SearchField::Category, "desglosada", false, false},
        {4, SearchField::Subcategory, "limp", false, true},
        {4, SearchField::Subcategory, "fruta", true, true},
        {4, SearchField::Subcategory, "Frut", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.text << (c.exact ? " exact" : ""));
        EXPECT_EQ(EntryMatches(*rows[size_t(c.row)], c.field, c.text, c.exact), c.matches);
    }
}

TEST_F(SearchReplaceTest, SearchGoesDownTheRowsAndStaysOnTheLast)
{
    // The position lives in this object, so all the searches of the test have to go through the
    // same one.
    EntrySearch search;
    const SearchCriteria super{"super", SearchField::Payee, false};
    // The inexact text is found in "super", "Super Sol" and "SUPER", whose letter case differs.
    const int expected[] = {1, 2, 3};
    for (int row : expected) {
        const EntrySearch::Found found = search.find(rows, super, messages);
        EXPECT_EQ(found.row, row);
        EXPECT_EQ(found.entry, rows[size_t(row)]);
    }
    // Nothing further down: the message, and the next search starts over.
    const EntrySearch::Found none = search.find(rows, super, messages);
    EXPECT_EQ(none.row, -1);
    EXPECT_TRUE(none.label.isEmpty());
    EXPECT_EQ(lastMessage(), QStringLiteral("Registro no encontrado"));
    EXPECT_EQ(messages.shown.back().boxKind, MessageKind::Information);
    // Row 1 again shows that the failed search put the position back to the top; going on from row
    // 3 would have missed a second time.
    EXPECT_EQ(search.find(rows, super, messages).row, 1);

    // Found on the last row: searching again finds it again.
    const SearchCriteria split{"casa", SearchField::Category, true};
    // The criteria are new, so the search starts at the top and finds Casa in the second line of
    // the split entry, on the last row.
    EXPECT_EQ(search.find(rows, split, messages).row, 4);
    const EntrySearch::Found again = search.find(rows, split, messages);
    // No row is left below row 4, so the search looks at that row again instead of reporting a
    // miss.
    EXPECT_EQ(again.row, 4);
    EXPECT_EQ(again.label, QStringLiteral("Encontrado el:  05/03/2026"));
}

TEST_F(SearchReplaceTest, OtherCriteriaStartFromTheFirstRow)
{
    EntrySearch search;
    EXPECT_EQ(search.find(rows, {"super", SearchField::Payee, false}, messages).row, 1);
    EXPECT_EQ(search.find(rows, {"super", SearchField::Payee, false}, messages).row, 2);
    // Changing nothing but the exact flag also makes a new search. Going on from row 2 would have
    // found SUPER on row 3 instead of row 1.
    EXPECT_EQ(search.find(rows, {"super", SearchField::Payee, true}, messages).row, 1);
    EXPECT_EQ(search.find(rows, {"comida", SearchField::Category, true}, messages).row, 0);
    // Without the reset the same criteria would go on downwards and find Comida on row 1.
    search.reset();
    EXPECT_EQ(search.find(rows, {"comida", SearchField::Category, true}, messages).row, 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SearchReplaceTest, SearchFollowsTheRowsGiven)
{
    // The grid sorted backwards and filtered to two entries.
    const EntryRows shown = {rows[3], rows[0]};
    EntrySearch search;
    const EntrySearch::Found found
        = search.find(shown, {"12,5", SearchField::Debit, false}, messages);
    // The row is the position in the list handed over, not in the document: Mercadona is entry 0
    // of the document but second in this list.
    EXPECT_EQ(found.row, 1);
    EXPECT_EQ(found.entry, rows[0]);
    // Super Sol is in the document but not among the rows given, so it must not be found.
    EXPECT_EQ(search.find(shown, {"super sol", SearchField::Payee, true}, messages).row, -1);
}

TEST_F(SearchReplaceTest, ReplaceChangesOnlyWholeTextsIgnoringCase)
{
    EntryReplace replace;
    const ReplaceCriteria criteria{"super", "Supermercado", ReplaceField::Payee};
    const EntryReplace::Replaced first = replace.replaceNext(document, rows, criteria, messages);
    EXPECT_EQ(first.row, 1);
    // A single replacement asks for an unsorted refresh, while replacing all asks for a sorted
    // one.
    EXPECT_EQ(first.change.refresh, BalanceRefresh::Unsorted);
    EXPECT_EQ(first.change.entry, rows[1]);
    EXPECT_EQ(rows[1]->TIERS, "Supermercado");
    // One call changes one entry, so the second match on row 3 still has its old text.
    EXPECT_EQ(rows[3]->TIERS, "SUPER");
    EXPECT_TRUE(document.AccountModified);

    // Goes on below row 1 and passes over Super Sol on row 2, because a part of a text is no match
    // for a replacement.
    const EntryReplace::Replaced next = replace.replaceNext(document, rows, criteria, messages);
    EXPECT_EQ(next.row, 3);
    EXPECT_EQ(rows[3]->TIERS, "Supermercado");
    EXPECT_EQ(rows[2]->TIERS, "Super Sol");
    EXPECT_TRUE(messages.shown.empty());

    const EntryReplace::Replaced none = replace.replaceNext(document, rows, criteria, messages);
    EXPECT_EQ(none.row, -1);
    EXPECT_FALSE(none.change.changed());
    EXPECT_EQ(lastMessage(), QStringLiteral("Registro no encontrado"));
    // A miss takes the position back to the first row, as it does for the search.
    EXPECT_EQ(replace.position(), 0);
}

TEST_F(SearchReplaceTest, ReplaceAllFromThePosition)
{
    EntryReplace replace;
    // The new text matches the old one when case is ignored, so a replaced row would match again.
    // The count of 2 shows that each of the two rows is taken once.
    const EntryReplace::Replaced all
        = replace.replaceAll(document, rows, {"SUPER", "Super", ReplaceField::Payee}, messages);
    EXPECT_EQ(all.count, 2);
    EXPECT_EQ(all.change.refresh, BalanceRefresh::Sorted);
    EXPECT_EQ(rows[1]->TIERS, "Super");
    EXPECT_EQ(rows[3]->TIERS, "Super");
    EXPECT_EQ(rows[2]->TIERS, "Super Sol");
    EXPECT_EQ(lastMessage(), QStringLiteral("Reemplazo terminado"));
    EXPECT_EQ(replace.position(), 0);
}

TEST_F(SearchReplaceTest, ReplaceAllWithoutMatchChangesNothing)
{
    EntryReplace replace;
    const EntryReplace::Replaced all
        = replace.replaceAll(document, rows, {"Alcampo", "X", ReplaceField::Payee}, messages);
    EXPECT_EQ(all.count, 0);
    EXPECT_FALSE(all.change.changed());
    // The flag is still clear after SetUp has appended its entries, so it would be set here only
    // by the replacement.
    EXPECT_FALSE(document.AccountModified);
    EXPECT_EQ(lastMessage(), QStringLiteral("Registro no encontrado"));
}

TEST_F(SearchReplaceTest, SplitLinesAreReplacedInsteadOfTheEntry)
{
    // The four texts at the end are what the two lines of the split entry must hold after the
    // replacement, changed or not.
    struct Case
    {
        const char *name;
        ReplaceField field;
        const char *text;
        const char *replacement;
        int count;
        const char *category0, *subcategory0, *category1, *subcategory1;
    };
    // The cut case ends at the 30th character, in the middle of "treinta". Its literal is broken
    // after \xED because the letter a is a hexadecimal digit and would be read as part of the
    // escape.
    const Case cases[] = {
        {"category of the second line",
         ReplaceField::Category,
         "CASA",
         "Hogar",
         1,
         "Comida",
         "Fruta",
         "Hogar",
         "Limpieza"},
        {"subcategory",
         ReplaceField::Subcategory,
         "fruta",
         "Verdura",
         1,
         "Comida",
         "Verdura",
         "Casa",
         "Limpieza"},
        // Comida in three plain entries and in the split's first line.
        {"category everywhere",
         ReplaceField::Category,
         "comida",
         "Alimentos",
         4,
         "Alimentos",
         "Fruta",
         "Casa",
         "Limpieza"},
        {"cut to the line's width",
         ReplaceField::Category,
         "casa",
         "Una categor\xED"
         "a de m\xE1s de treinta letras",
         1,
         "Comida",
         "Fruta",
         "Una categor\xED"
         "a de m\xE1s de treint",
         "Limpieza"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        document.ClearEntries();
        // rows has to be emptied along with the document, since its pointers refer to the entries
        // of the previous case.
        rows.clear();
        SetUp();
        messages.shown.clear();
        EntryReplace replace;
        const EntryReplace::Replaced all
            = replace.replaceAll(document, rows, {c.text, c.replacement, c.field}, messages);
        EXPECT_EQ(all.count, c.count);
        EXPECT_EQ(lastMessage(), QStringLiteral("Reemplazo terminado"));
        const TApunte &split = *rows[4];
        // Replacing in the lines must leave the marker in place in every case, and must not write
        // a subcategory into the entry itself.
        EXPECT_EQ(split.CAT, kSplitCategory);
        EXPECT_EQ(split.SCAT, "");
        EXPECT_EQ(split.Splits[0].Category.str(), c.category0);
        EXPECT_EQ(split.Splits[0].Subcategory.str(), c.subcategory0);
        EXPECT_EQ(split.Splits[1].Category.str(), c.category1);
        EXPECT_EQ(split.Splits[1].Subcategory.str(), c.subcategory1);
    }
}

TEST_F(SearchReplaceTest, ReplacementIsCleanedAndNeverTheSplitMarker)
{
    EntryReplace replace;
    // The semicolon of the new text becomes a space before it is stored, so Cine;Teatro ends up as
    // Cine Teatro.
    EXPECT_EQ(
        replace
            .replaceNext(document, rows, {"ocio", "Cine;Teatro", ReplaceField::Category}, messages)
            .row,
        3);
    EXPECT_EQ(rows[3]->CAT, "Cine Teatro");

    // Both members take the same arguments, so one loop over member pointers checks the refusal
    // for a single replacement and for all of them.
    for (auto each : {&EntryReplace::replaceNext, &EntryReplace::replaceAll}) {
        messages.shown.clear();
        // The replacement above changed row 3, so the flag has to be cleared before it can show
        // that the refusal touched nothing.
        document.AccountModified = false;
        const EntryReplace::Replaced refused = (replace.*each)(
            document, rows, {"comida", kSplitCategory, ReplaceField::Category}, messages);
        EXPECT_FALSE(refused.change.changed());
        EXPECT_EQ(rows[0]->CAT, "Comida");
        EXPECT_FALSE(document.AccountModified);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  QString::fromUtf8(
                      "El valor [Operación desglosada] es ua palabra reservada de Balanzo"));
    }
}

TEST(SearchReplaceFields, ListsInWindowOrder)
{
    // Joining the names checks their texts, their number and their order in one comparison. The
    // replace list is the search list without the date and the two amounts.
    EXPECT_EQ(SearchFieldNames().join(u','),
              QString::fromUtf8("Fecha,Tipo,Tercero,Categoría,Subcategoría,Nota,Gasto,Ingreso"));
    EXPECT_EQ(ReplaceFieldNames().join(u','),
              QString::fromUtf8("Tipo,Tercero,Categoría,Subcategoría,Nota"));
}

TEST(SearchReplaceFields, ReplacementRefusesALeadingSpace)
{
    // The arguments are the text so far, the cursor position and the key typed. A space at
    // position 0 is swallowed, which nullopt stands for; a space further on and any other key
    // tested come back unchanged.
    EXPECT_EQ(NoLeadingSpaceKey({"", 0, ' '}), std::nullopt);
    EXPECT_EQ(NoLeadingSpaceKey({"ab", 1, ' '}), ' ');
    EXPECT_EQ(NoLeadingSpaceKey({"", 0, 'a'}), 'a');
}
