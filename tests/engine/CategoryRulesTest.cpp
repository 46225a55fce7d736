#include "engine/CategoryRules.h"

#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// The tree in one line: "Casa(Agua,Luz) Ocio", names as UTF-8.
std::string describe(const TCategoryTree &tree)
{
    // Names are held in the ANSI code page while the literals of this file are UTF-8, so they are
    // converted here before any comparison.
    std::string line;
    for (const TCategoryTree::Category &category : tree.categories()) {
        if (!line.empty())
            line += ' ';
        line += ansiToUtf8(category.name);
        // Skips the brackets altogether, so a category without subcategories reads "Ocio" and not
        // "Ocio()".
        if (category.subcategories.empty())
            continue;
        line += '(';
        for (size_t i = 0; i < category.subcategories.size(); ++i) {
            if (i > 0)
                line += ',';
            line += ansiToUtf8(category.subcategories[i]);
        }
        line += ')';
    }
    return line;
}

// Both levels are in alphabetical order, because the tree sorts what is added. The expected texts
// in the tables rely on that.
const char *const kStart = "Casa(Agua,Luz) Ocio Vivienda(Agua,Ocio,Seguro)";

// Casa and Vivienda share "Agua"; Vivienda has a subcategory named like the
// category Ocio, which has none.
class CategoryRulesTest : public ::testing::Test
{
protected:
    // Also called by hand for each table row, after the tree has been cleared; called on a filled
    // tree it would add everything twice. The indexes kept in casa and vivienda stay right because
    // the names are added in alphabetical order, so later ones do not shift earlier ones.
    void SetUp() override
    {
        const int casa = tree.addCategory("Casa");
        tree.addSubcategory(casa, "Agua");
        tree.addSubcategory(casa, "Luz");
        tree.addCategory("Ocio");
        const int vivienda = tree.addCategory("Vivienda");
        for (const char *name : {"Agua", "Ocio", "Seguro"})
            tree.addSubcategory(vivienda, name);
        ASSERT_EQ(describe(tree), kStart);
    }

    // The one error box shown, or an empty text when nothing was shown.
    QString shownError() const
    {
        // A null QString compares equal to an empty one, so rows that expect no message can use
        // "".
        if (messages.shown.empty())
            return {};
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and so do not
        // compile in a function that returns one.
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown.front().kind, QStringLiteral("MessageBox"));
        EXPECT_EQ(messages.shown.front().boxKind, MessageKind::Error);
        return messages.shown.front().text;
    }

    // A returned node must be valid in the tree as it stands after the edit. Looking its name up
    // there shows that it points to the entry's new, sorted position and not to the old one.
    std::string nameOf(const std::optional<CategoryNode> &node) const
    {
        if (!node)
            return "(none)";
        EXPECT_TRUE(isValidNode(tree, *node));
        return ansiToUtf8(nodeName(tree, *node));
    }

    TCategoryTree tree;
    TDataObject document;
    ScriptedMessages messages;
    // Declared last because it is built from the three members above, which therefore exist before
    // it and are destroyed after it.
    CategoryRules rules{tree, document, messages};
};

// The pair is category index, then subcategory index, with -1 for the category itself. The values
// fit kStart alone: once "Banco" is added, for example, Casa moves from 0 to 1.
const CategoryNode kCasa{0, -1};
const CategoryNode kCasaAgua{0, 0};
const CategoryNode kCasaLuz{0, 1};
const CategoryNode kOcio{1, -1};
const CategoryNode kVivienda{2, -1};
const CategoryNode kViviendaAgua{2, 0};
const CategoryNode kViviendaOcio{2, 1};

const char *const kReserved = "El nombre de esta categoría [Operación desglosada] está "
                              "reservada al programa";

} // namespace

// Each reserved character becomes one blank and inner blanks are not merged, so "ocio & viajes"
// ends up with three in a row. Capitalising looks at the first character alone, which leaves "1
// casa" as it is, and it handles accented letters.
TEST(CleanCategoryName, TrimsReplacesReservedCharactersAndCapitalises)
{
    const struct
    {
        const char *typed;
        const char *cleaned;
    } cases[] = {
        {"ocio & viajes", "Ocio   viajes"},
        {"  casa  ", "Casa"},
        {"agua;luz|gas", "Agua luz gas"},
        {"álava", "Álava"},
        {"1 casa", "1 casa"},
        // Blanks left at the ends by a replaced character go too, so the
        // name cannot pass for another one in the duplicate test.
        {"& ocio <", "Ocio"},
        // Nothing usable: ReplaceReservedChars hands these back unchanged.
        {"&", ""},
        {" | ; ", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ansiToUtf8(CleanCategoryName(ansi(c.typed))), c.cleaned) << c.typed;
}

// The duplicate and reserved name tests ignore case. The message quotes the name trimmed but in
// the case it was typed, so " OCIO " is reported as <OCIO>. "Ángel" has to sort with the A's; in
// plain byte order it would come after Vivienda.
TEST_F(CategoryRulesTest, AddCategory)
{
    const struct
    {
        const char *typed;
        const char *error; // empty when it is added
        const char *added;
        const char *after;
    } cases[] = {
        {"casa", "La categoría <casa> ya existe", "(none)", kStart},
        {" OCIO ", "La categoría <OCIO> ya existe", "(none)", kStart},
        {"[Operación desglosada]", kReserved, "(none)", kStart},
        {"[operación desglosada]",
         "El nombre de esta categoría [operación desglosada] está reservada al programa",
         "(none)",
         kStart},
        {"& |", "El nombre de la categoría no ha sido introducido", "(none)", kStart},
        {"ocio & viajes",
         "",
         "Ocio   viajes",
         "Casa(Agua,Luz) Ocio Ocio   viajes Vivienda(Agua,Ocio,Seguro)"},
        {"banco", "", "Banco", "Banco Casa(Agua,Luz) Ocio Vivienda(Agua,Ocio,Seguro)"},
        {"ángel", "", "Ángel", "Ángel Casa(Agua,Luz) Ocio Vivienda(Agua,Ocio,Seguro)"},
    };
    for (const auto &c : cases) {
        // All rows share the fixture, so the tree, the messages and the flag are reset before each
        // one. Otherwise an earlier row's edit or message would be taken for this one's.
        tree.clear();
        messages.shown.clear();
        document.AccountModified = false;
        SetUp();
        const std::optional<CategoryNode> added = rules.AddCategory(ansi(c.typed));
        EXPECT_EQ(nameOf(added), c.added) << c.typed;
        EXPECT_EQ(shownError(), QString::fromUtf8(c.error)) << c.typed;
        EXPECT_EQ(describe(tree), c.after) << c.typed;
        // An empty error text means the category was added, and just then may the document count
        // as modified.
        EXPECT_EQ(document.AccountModified, *c.error == 0) << c.typed;
        if (added) {
            EXPECT_FALSE(added->isSubcategory());
        }
    }
}

// Names must be unique within one category, not across the tree: "agua" is refused under Casa, yet
// "seguro" is accepted there although Vivienda has it. A node that does not exist is refused
// without a message.
TEST_F(CategoryRulesTest, AddSubcategoryUnderTheSelectedNodesCategory)
{
    const struct
    {
        CategoryNode selected;
        const char *typed;
        const char *error;
        const char *added;
        const char *after;
    } cases[] = {
        {kCasa, "gas", "", "Gas", "Casa(Agua,Gas,Luz) Ocio Vivienda(Agua,Ocio,Seguro)"},
        // A subcategory selected: under its category.
        {kCasaLuz, "gas", "", "Gas", "Casa(Agua,Gas,Luz) Ocio Vivienda(Agua,Ocio,Seguro)"},
        {kOcio, "cine", "", "Cine", "Casa(Agua,Luz) Ocio(Cine) Vivienda(Agua,Ocio,Seguro)"},
        // The same name under another category is another subcategory.
        {kCasa, "seguro", "", "Seguro", "Casa(Agua,Luz,Seguro) Ocio Vivienda(Agua,Ocio,Seguro)"},
        {kCasaLuz, "agua", "La subcategoría <agua> ya existe", "(none)", kStart},
        {kVivienda, " SEGURO", "La subcategoría <SEGURO> ya existe", "(none)", kStart},
        {kCasa, "<>", "El nombre de la subcategoría no ha sido introducido", "(none)", kStart},
        {CategoryNode{}, "gas", "", "(none)", kStart},
        {CategoryNode{0, 5}, "gas", "", "(none)", kStart},
    };
    for (const auto &c : cases) {
        tree.clear();
        messages.shown.clear();
        document.AccountModified = false;
        SetUp();
        const std::optional<CategoryNode> added = rules.AddSubcategory(c.selected, ansi(c.typed));
        EXPECT_EQ(nameOf(added), c.added) << c.typed;
        EXPECT_EQ(shownError(), QString::fromUtf8(c.error)) << c.typed;
        EXPECT_EQ(describe(tree), c.after) << c.typed;
        // Compared with the result and not with the error text, because the rows with an invalid
        // node expect neither a message nor a change.
        EXPECT_EQ(document.AccountModified, added.has_value()) << c.typed;
        if (added) {
            EXPECT_TRUE(added->isSubcategory());
        }
    }
}

// A renamed entry is sorted again and the returned node follows it: Casa renamed to "hogar" stays
// first, while Agua renamed to "zumo" moves behind Luz. When two categories end up with the same
// name, the expected text puts the renamed one in front.
TEST_F(CategoryRulesTest, Rename)
{
    const struct
    {
        CategoryNode node;
        const char *typed;
        const char *error;
        const char *renamed;
        const char *after;
    } cases[] = {
        {kCasa, "hogar", "", "Hogar", "Hogar(Agua,Luz) Ocio Vivienda(Agua,Ocio,Seguro)"},
        {kCasaAgua, "zumo", "", "Zumo", "Casa(Luz,Zumo) Ocio Vivienda(Agua,Ocio,Seguro)"},
        // No duplicate test on a rename.
        {kCasa, "vivienda", "", "Vivienda", "Ocio Vivienda(Agua,Luz) Vivienda(Agua,Ocio,Seguro)"},
        {kCasa, "[Operación desglosada]", kReserved, "(none)", kStart},
        // The split marker is kept from categories only.
        {kCasaLuz,
         "[Operación desglosada]",
         "",
         "[Operación desglosada]",
         "Casa([Operación desglosada],Agua) Ocio Vivienda(Agua,Ocio,Seguro)"},
        {kOcio, ";", "El nombre de la categoría no ha sido introducido", "(none)", kStart},
        {kCasaLuz, "|", "El nombre de la subcategoría no ha sido introducido", "(none)", kStart},
        {CategoryNode{7, -1}, "x", "", "(none)", kStart},
    };
    for (const auto &c : cases) {
        tree.clear();
        messages.shown.clear();
        document.AccountModified = false;
        SetUp();
        const std::optional<CategoryNode> renamed = rules.Rename(c.node, ansi(c.typed));
        EXPECT_EQ(nameOf(renamed), c.renamed) << c.typed;
        EXPECT_EQ(shownError(), QString::fromUtf8(c.error)) << c.typed;
        EXPECT_EQ(describe(tree), c.after) << c.typed;
        EXPECT_EQ(document.AccountModified, renamed.has_value()) << c.typed;
    }
}

// The question depends on the node: a category with subcategories states how many go with it, one
// without leaves the count out, and a subcategory names its parent. Answering no must leave the
// tree and the modified flag untouched.
TEST_F(CategoryRulesTest, DeleteAsksFirst)
{
    const struct
    {
        CategoryNode node;
        bool answer;
        const char *question;
        const char *after;
    } cases[] = {
        {kCasa,
         true,
         "¿Eliminar la categoría <Casa> y sus 2 subcategorías?",
         "Ocio Vivienda(Agua,Ocio,Seguro)"},
        {kCasa, false, "¿Eliminar la categoría <Casa> y sus 2 subcategorías?", kStart},
        {kOcio,
         true,
         "¿Eliminar la categoría <Ocio>?",
         "Casa(Agua,Luz) Vivienda(Agua,Ocio,Seguro)"},
        {kViviendaOcio,
         true,
         "¿Eliminar la subcategoría <Ocio> de la categoría <Vivienda>?",
         "Casa(Agua,Luz) Ocio Vivienda(Agua,Seguro)"},
    };
    for (const auto &c : cases) {
        tree.clear();
        messages.shown.clear();
        document.AccountModified = false;
        SetUp();
        // The reply has to be in place before Delete runs, because the question is answered during
        // the call.
        messages.answers = {c.answer};
        EXPECT_EQ(rules.Delete(c.node), c.answer) << c.question;
        // Stops the test here when nothing was shown, since the next lines index the first
        // message.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].boxKind, MessageKind::Question);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Pregunta"));
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.question));
        EXPECT_EQ(describe(tree), c.after) << c.question;
        EXPECT_EQ(document.AccountModified, c.answer) << c.question;
    }

    // A node that does not exist is turned down before anything is asked.
    messages.shown.clear();
    EXPECT_FALSE(rules.Delete(CategoryNode{}));
    EXPECT_TRUE(messages.shown.empty());
}

// A category with subcategories cannot be dragged, as the tree has just two levels and its
// children would have no place under another category.
TEST_F(CategoryRulesTest, OnlySubcategoriesAndCategoriesWithoutSubcategoriesAreDragged)
{
    EXPECT_FALSE(rules.CanDrag(kCasa));
    EXPECT_TRUE(rules.CanDrag(kCasaLuz));
    EXPECT_TRUE(rules.CanDrag(kOcio));
    EXPECT_FALSE(rules.CanDrag(CategoryNode{}));

    EXPECT_TRUE(rules.CanDrop(kCasaLuz, kVivienda.category));
    // Allowed although the subcategory is already there, because dropping it beside its own
    // category moves it out to the top level.
    EXPECT_TRUE(rules.CanDrop(kCasaLuz, kCasa.category));
    EXPECT_TRUE(rules.CanDrop(kOcio, kCasa.category));
    EXPECT_FALSE(rules.CanDrop(kOcio, kOcio.category));
    EXPECT_FALSE(rules.CanDrop(kCasa, kOcio.category));
    // Three categories have indexes 0 to 2, so 3 is just past the end.
    EXPECT_FALSE(rules.CanDrop(kCasaLuz, 3));
}

// Inside makes the dragged node a subcategory of the target, Beside makes it a category of its
// own. The duplicate test applies to the level it lands on: Ocio cannot go into Vivienda, and
// Vivienda's Ocio cannot go to the top level. A refused drop leaves the node where it was, and
// drops that are not allowed or change nothing show no message.
TEST_F(CategoryRulesTest, Drop)
{
    const struct
    {
        CategoryNode dragged;
        CategoryNode target;
        DropPlace place;
        const char *error;
        const char *moved;
        const char *after;
    } cases[] = {
        {kCasaLuz,
         kVivienda,
         DropPlace::Inside,
         "",
         "Luz",
         "Casa(Agua) Ocio Vivienda(Agua,Luz,Ocio,Seguro)"},
        {kCasaLuz,
         kVivienda,
         DropPlace::Beside,
         "",
         "Luz",
         "Casa(Agua) Luz Ocio Vivienda(Agua,Ocio,Seguro)"},
        // Beside its own category: out to the top level.
        {kCasaLuz,
         kCasa,
         DropPlace::Beside,
         "",
         "Luz",
         "Casa(Agua) Luz Ocio Vivienda(Agua,Ocio,Seguro)"},
        // A category without subcategories, into a category before it and
        // one after it.
        {kOcio,
         kCasa,
         DropPlace::Inside,
         "",
         "Ocio",
         "Casa(Agua,Luz,Ocio) Vivienda(Agua,Ocio,Seguro)"},
        {kOcio, kVivienda, DropPlace::Inside, "La subcategoría <Ocio> ya existe", "(none)", kStart},
        {kViviendaAgua,
         kCasa,
         DropPlace::Inside,
         "La subcategoría <Agua> ya existe",
         "(none)",
         kStart},
        {kViviendaOcio,
         kCasa,
         DropPlace::Beside,
         "La categoría <Ocio> ya existe",
         "(none)",
         kStart},
        // Nothing to do, or not allowed.
        {kCasaLuz, kCasa, DropPlace::Inside, "", "(none)", kStart},
        {kOcio, kCasa, DropPlace::Beside, "", "(none)", kStart},
        {kOcio, kOcio, DropPlace::Inside, "", "(none)", kStart},
        {kCasa, kOcio, DropPlace::Inside, "", "(none)", kStart},
        {kCasaLuz, kViviendaAgua, DropPlace::Inside, "", "(none)", kStart},
    };
    for (const auto &c : cases) {
        tree.clear();
        messages.shown.clear();
        document.AccountModified = false;
        SetUp();
        // These rows have no typed text to identify them in a failure, so the label is built from
        // the indexes, with -1 for a category itself.
        const std::string label = std::to_string(c.dragged.category) + "/"
                                  + std::to_string(c.dragged.subcategory) + " on "
                                  + std::to_string(c.target.category) + "/"
                                  + std::to_string(c.target.subcategory);
        // Drops land on a category; a subcategory target stands for none.
        const int target = c.target.isSubcategory() ? -1 : c.target.category;
        const std::optional<CategoryNode> moved = rules.Drop(c.dragged, target, c.place);
        EXPECT_EQ(nameOf(moved), c.moved) << label;
        EXPECT_EQ(shownError(), QString::fromUtf8(c.error)) << label;
        EXPECT_EQ(describe(tree), c.after) << label;
        EXPECT_EQ(document.AccountModified, moved.has_value()) << label;
    }
}

// A drop takes a node out of one place and puts it in another, but the listener must hear of it as
// a single change. The first drop is refused because Vivienda already has an Ocio, so the count
// stays at 1.
TEST_F(CategoryRulesTest, AnEditIsToldToTheListenerOnce)
{
    struct Counter final : TCategoryTree::Listener
    {
        int changes = 0;
        void CategoriesChanged() override { ++changes; }
    } counter;
    tree.setListener(&counter);
    rules.AddSubcategory(kCasa, "gas");
    EXPECT_EQ(counter.changes, 1);
    rules.Drop(kOcio, kVivienda.category, DropPlace::Inside);
    EXPECT_EQ(counter.changes, 1);
    // Casa(Agua,Gas,Luz) now: Luz is the third.
    rules.Drop(CategoryNode{0, 2}, kVivienda.category, DropPlace::Inside);
    EXPECT_EQ(counter.changes, 2);
    EXPECT_EQ(describe(tree), "Casa(Agua,Gas) Ocio Vivienda(Agua,Luz,Ocio,Seguro)");
    // The counter is a local object and dies before the fixture's tree, which must not be left
    // pointing at it.
    tree.setListener(nullptr);
}
