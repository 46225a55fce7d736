/*
 * Checks how text typed into the fields of an operation reaches the stored data, in two groups
 * with a fixture each. The first commits a category or subcategory and then compares the field,
 * the drop-down list and the category tree, which follow different rules: the list takes the text
 * as typed, the tree a cleaned and sorted name. The second fills an operation from its payee,
 * adding the payee when unknown. Table rows run in order on the fixture's data, so the category
 * rows rebuild the tree first, while the payee rows rely on a call leaving the document as it was.
 */
#include "engine/FieldRules.h"

#include "model/FixedTexts.h"

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

// The tree in one line: "Casa(Agua,Luz) Ocio", names as UTF-8.
std::string describe(const TCategoryTree &tree)
{
    // A space goes in front of each category except the first, and the parentheses appear only
    // when there are subcategories, so a bare name such as "Ocio" means that its list is empty.
    std::string line;
    for (const TCategoryTree::Category &category : tree.categories()) {
        if (!line.empty())
            line += ' ';
        line += ansiToUtf8(category.name);
        if (category.subcategories.empty())
            continue;
        line += '(';
        for (size_t i = 0; i < category.subcategories.size(); ++i)
            line += (i > 0 ? "," : "") + ansiToUtf8(category.subcategories[i]);
        line += ')';
    }
    return line;
}

// Joins in list order, so a name appended at the end shows as the last one. An empty list gives an
// empty string. The comma depends on the text gathered so far, so empty items at the front leave
// no trace.
std::string joined(const std::vector<AnsiString> &list)
{
    std::string line;
    for (const AnsiString &item : list)
        line += (line.empty() ? "" : ",") + ansiToUtf8(item);
    return line;
}

// The tree as SetUp leaves it. A row that expects this text says that the commit did not touch the
// tree.
const char *const kStart = "Casa(Agua,Luz) Ocio";

class CategoryFieldsTest : public ::testing::Test
{
protected:
    // Also called by hand for each row of the commit tables. It adds to whatever the tree holds,
    // so those loops assign an empty tree first; without that the categories of the previous row
    // would remain.
    void SetUp() override
    {
        const int casa = tree.addCategory("Casa");
        tree.addSubcategory(casa, "Agua");
        tree.addSubcategory(casa, "Luz");
        tree.addCategory("Ocio");
        // The list is a snapshot: a category added to the tree later does not appear in it, which
        // the duplicate test below depends on.
        categoryList = CategoryList(tree);
        ASSERT_EQ(joined(categoryList), "Casa,Ocio");
    }

    TCategoryTree tree;
    std::vector<AnsiString> categoryList;
};

} // namespace

// A name that is not in the list is appended to it at the end, while the tree gets its own form:
// "viajes  " leaves "viajes" in the field and the list but "Viajes" in the tree, and "banco" is
// last in the list but first in the tree. Blank text and the split marker keep their spaces and
// empty the subcategory; the other rows trim the end and keep "Luz".
TEST_F(CategoryFieldsTest, CommitCategoryCompletesTheListsWithTheOptionOn)
{
    struct Case
    {
        const char *name;
        const char *typed;
        // With the option off the field is still trimmed, but neither the list nor the tree grows.
        bool option;
        const char *category; // the field afterwards
        const char *subcategory;
        const char *list;
        const char *tree;
    } const cases[] = {
        {"blank", "  ", true, "  ", "", "Casa,Ocio", kStart},
        {"split marker",
         "[Operación desglosada]",
         true,
         "[Operación desglosada]",
         "",
         "Casa,Ocio",
         kStart},
        {"split marker spelt otherwise",
         " [operación DESGLOSADA] ",
         true,
         " [operación DESGLOSADA] ",
         "",
         "Casa,Ocio",
         kStart},
        {"known ignoring case", "ocio  ", true, "ocio", "Luz", "Casa,Ocio", kStart},
        {"new",
         "viajes  ",
         true,
         "viajes",
         "Luz",
         "Casa,Ocio,viajes",
         "Casa(Agua,Luz) Ocio Viajes"},
        {"new sorted in",
         "banco",
         true,
         "banco",
         "Luz",
         "Casa,Ocio,banco",
         "Banco Casa(Agua,Luz) Ocio"},
        {"new cleaned",
         "Tren;bus",
         true,
         "Tren;bus",
         "Luz",
         "Casa,Ocio,Tren;bus",
         "Casa(Agua,Luz) Ocio Tren bus"},
        {"reserved characters alone", "&|", true, "&|", "Luz", "Casa,Ocio,&|", kStart},
        {"new with the option off", "viajes ", false, "viajes", "Luz", "Casa,Ocio", kStart},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tree = TCategoryTree();
        SetUp();
        // Copied after the reset and before the commit, so that the returned flag can be checked
        // against a real change of the tree.
        TCategoryTree before = tree;
        AnsiString category = ansi(c.typed);
        AnsiString subcategory = "Luz";
        const bool changed
            = CommitCategoryText(category, subcategory, categoryList, tree, c.option);
        EXPECT_EQ(ansiToUtf8(category), c.category);
        EXPECT_EQ(ansiToUtf8(subcategory), c.subcategory);
        EXPECT_EQ(joined(categoryList), c.list);
        EXPECT_EQ(describe(tree), c.tree);
        // The flag speaks of the tree alone. For "&|" the list grows, but nothing is left of the
        // name once cleaned, so the tree stays the same and the result must be false.
        EXPECT_EQ(changed, describe(tree) != describe(before));
    }
}

// List and tree are looked up separately. "viajes" is missing from the list and is appended there,
// but the tree already has it in another case, so nothing is added and the result is false.
TEST_F(CategoryFieldsTest, CommitCategoryNeverDuplicatesATreeCategory)
{
    // The form's list was filled before another window added "Viajes".
    tree.addCategory("Viajes");
    AnsiString category = "viajes", subcategory;
    EXPECT_FALSE(CommitCategoryText(category, subcategory, categoryList, tree, true));
    EXPECT_EQ(joined(categoryList), "Casa,Ocio,viajes");
    EXPECT_EQ(describe(tree), "Casa(Agua,Luz) Ocio Viajes");
}

// The category is matched ignoring case, so "gas" under "casa" lands between Agua and Luz as
// "Gas". Under a category that is not in the list, the subcategory list still takes the new text
// but the tree stays unchanged; under the split marker neither changes.
TEST_F(CategoryFieldsTest, CommitSubcategoryAddsUnderItsCategory)
{
    struct Case
    {
        const char *name;
        const char *category;
        const char *typed;
        bool option;
        const char *subcategory; // the field afterwards
        const char *list;
        const char *tree;
    } const cases[] = {
        {"blank", "Casa", "   ", true, "   ", "Agua,Luz", kStart},
        {"under the split marker",
         "[Operación desglosada]",
         "gas",
         true,
         "gas",
         "Agua,Luz",
         kStart},
        {"known ignoring case", "Casa", "luz ", true, "luz", "Agua,Luz", kStart},
        {"new", "casa", "gas  ", true, "gas", "Agua,Luz,gas", "Casa(Agua,Gas,Luz) Ocio"},
        {"new cleaned",
         "Casa",
         "Gas<natural>",
         true,
         "Gas<natural>",
         "Agua,Luz,Gas<natural>",
         "Casa(Agua,Gas natural,Luz) Ocio"},
        {"category not in the list", "Viajes", "tren", true, "tren", "Agua,Luz,tren", kStart},
        {"option off", "Casa", "gas ", false, "gas", "Agua,Luz", kStart},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tree = TCategoryTree();
        SetUp();
        AnsiString subcategory = ansi(c.typed);
        // Filled from Casa whatever category the row commits under, which is why the "Viajes" row
        // also starts from "Agua,Luz".
        std::vector<AnsiString> subcategories = ListSubcategories(tree, "Casa");
        CommitSubcategoryText(
            ansi(c.category), subcategory, categoryList, subcategories, tree, c.option);
        EXPECT_EQ(ansiToUtf8(subcategory), c.subcategory);
        EXPECT_EQ(joined(subcategories), c.list);
        EXPECT_EQ(describe(tree), c.tree);
    }
}

// An unknown name, blank text and the split marker give an empty list, the same answer as a
// category without subcategories, so a caller cannot tell these cases apart.
TEST_F(CategoryFieldsTest, ListSubcategoriesOfACategory)
{
    struct Case
    {
        const char *category;
        const char *list;
    } const cases[] = {
        {"Casa", "Agua,Luz"},
        {"cASA", "Agua,Luz"},
        {"Ocio", ""},
        {"Viajes", ""},
        {"  ", ""},
        {"[Operación desglosada]", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(joined(ListSubcategories(tree, ansi(c.category))), c.list);
    }
}

namespace {

// Iberluz, at index 0, memorises its operation and has a full bank account. Tienda, at index 1,
// has a category and an amount but its memorising flag is not set, so these must not reach the
// form.
class FillFromPayeeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TTercero &luz = document.Terceros.add();
        luz.NAMETIERS = "Iberluz";
        luz.AUTOCOMPLETETIERS = true;
        luz.CATTIERS = "Casa";
        luz.SCATTIERS = "Luz";
        luz.MONTTIERS = "45,30";
        luz.NOTETIERS = "Recibo";
        luz.CODBANCOTIERS = "2100";
        luz.OFICINATIERS = "0001";
        luz.DCTIERS = "23";
        luz.CUENTATIERS = "0123456789";

        TTercero &shop = document.Terceros.add();
        shop.NAMETIERS = "Tienda";
        shop.CATTIERS = "Ocio";
        shop.MONTTIERS = "10,00";
    }

    TDataObject document;
};

} // namespace

// Only empty fields are filled, and the subcategory depends on the category: "Luz" is taken when
// the field is empty or already says "Casa", but not beside "Ocio" or the split marker. The stored
// text "45,30" becomes 453000, as form amounts count ten-thousandths: 45.30 x 10000.
TEST_F(FillFromPayeeTest, MemorisedOperationFillsTheEmptyFields)
{
    struct Case
    {
        const char *name;
        PayeeFillFields typed;
        PayeeFillFields expected;
    } const cases[] = {
        {"empty form",
         {"iberluz  ", "Recibo", "", "", 0, ""},
         {"iberluz", "Recibo", "Casa", "Luz", 453000, "Recibo"}},
        {"category typed is kept",
         {"Iberluz", "", "Ocio", "", 0, ""},
         {"Iberluz", "", "Ocio", "", 453000, "Recibo"}},
        {"same category takes the subcategory",
         {"Iberluz", "", "Casa", "", 0, ""},
         {"Iberluz", "", "Casa", "Luz", 453000, "Recibo"}},
        {"typed values are kept",
         {"Iberluz", "", "Casa", "Agua", 1000, "Mayo"},
         {"Iberluz", "", "Casa", "Agua", 1000, "Mayo"}},
        {"split entry keeps its category",
         {"Iberluz", "", kSplitCategory, "", 0, ""},
         {"Iberluz", "", kSplitCategory, "", 453000, "Recibo"}},
        {"payee not memorising", {"Tienda", "", "", "", 0, ""}, {"Tienda", "", "", "", 0, ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PayeeFillFields fields = c.typed;
        // False means that no payee was added, even when fields were filled. The count below
        // confirms it, and the next row needs the same two payees.
        EXPECT_FALSE(FillFromPayee(fields, document, true));
        EXPECT_EQ(fields.payee, c.expected.payee);
        EXPECT_EQ(fields.category, c.expected.category);
        EXPECT_EQ(fields.subcategory, c.expected.subcategory);
        EXPECT_EQ(fields.amount, c.expected.amount);
        EXPECT_EQ(fields.note, c.expected.note);
        EXPECT_EQ(document.Terceros.count(), 2);
    }
}

// Trimming comes before cleaning: "Gasolinera<Sur>  " loses its end spaces and stays so in the
// field, then "<" and ">" become spaces in the stored name, which therefore ends in one. The
// second call must still match the two forms, or each visit to the field would add another payee.
// The new one goes last, not in name order.
TEST_F(FillFromPayeeTest, NewPayeeIsAddedAtOnce)
{
    PayeeFillFields fields{"Gasolinera<Sur>  ", "", "", "", 0, ""};
    EXPECT_TRUE(FillFromPayee(fields, document, true));
    EXPECT_EQ(fields.payee, "Gasolinera<Sur>");
    ASSERT_EQ(document.Terceros.count(), 3);
    EXPECT_EQ(document.Terceros.at(2).NAMETIERS, "Gasolinera Sur ");
    EXPECT_FALSE(document.Terceros.at(2).AUTOCOMPLETETIERS);
    EXPECT_EQ(fields.category, "");

    // Leaving the field again finds the payee just added.
    EXPECT_FALSE(FillFromPayee(fields, document, true));
    EXPECT_EQ(document.Terceros.count(), 3);
}

// With the option off even the space after "Iberluz " survives, and "Nuevo" is not added. A blank
// payee gives the same result with the option on.
TEST_F(FillFromPayeeTest, NothingWithTheOptionOffOrNoPayee)
{
    for (const char *payee : {"Iberluz ", "Nuevo"}) {
        PayeeFillFields fields{payee, "TRANSFERENCIA", "", "", 0, ""};
        EXPECT_FALSE(FillFromPayee(fields, document, false));
        EXPECT_EQ(fields.payee, payee);
        EXPECT_EQ(fields.category, "");
        EXPECT_EQ(fields.note, "");
    }
    PayeeFillFields blank{"   ", "", "", "", 0, ""};
    EXPECT_FALSE(FillFromPayee(blank, document, true));
    EXPECT_EQ(blank.payee, "   ");
    EXPECT_EQ(document.Terceros.count(), 2);
}

// An empty note is filled from the memorised note first, and for a transfer from the bank account
// if there is none. The type is compared ignoring case, and a payee without a bank code gives no
// note.
TEST_F(FillFromPayeeTest, TransferTakesThePayeesBankAccount)
{
    TTercero &noBank = document.Terceros.add();
    noBank.NAMETIERS = "Vecino";
    struct Case
    {
        const char *name;
        const char *payee;
        const char *type;
        const char *note;
        const char *expected;
    } const cases[] = {
        {"transfer", "Iberluz", "Transferencia", "", "Recibo"}, // the memorised note comes first
        {"no bank code, not memorising", "Tienda", "transferencia", "", ""},
        {"no bank code", "Vecino", "TRANSFERENCIA", "", ""},
        {"note typed", "Vecino", "TRANSFERENCIA", "Cena", "Cena"},
        {"other type", "Vecino", "Recibo", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PayeeFillFields fields{c.payee, c.type, "", "", 0, c.note};
        FillFromPayee(fields, document, true);
        EXPECT_EQ(fields.note, c.expected);
    }

    // Tienda does not memorise, yet its account is used, so the bank note does not depend on that
    // flag. Branch and check digits are empty here but keep their separators, which gives three
    // spaces in a row.
    TTercero &shop = document.Terceros.at(1);
    shop.CODBANCOTIERS = "2100";
    shop.CUENTATIERS = "0123456789";
    PayeeFillFields fields{"Tienda", "Transferencia", "", "", 0, ""};
    FillFromPayee(fields, document, true);
    EXPECT_EQ(fields.note, "CCC: 2100   0123456789");

    // Without its memorised note, Iberluz falls through to the account, now with its four parts
    // filled.
    document.Terceros.at(0).NOTETIERS.clear();
    PayeeFillFields memorised{"Iberluz", "TRANSFERENCIA", "", "", 0, ""};
    FillFromPayee(memorised, document, true);
    EXPECT_EQ(memorised.note, "CCC: 2100 0001 23 0123456789");
}
