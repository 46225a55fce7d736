/*
 * Checks the lists a new user starts with and the rules for keeping them: categories, operation
 * types and groups. The default installers run on lists that already hold an entry, which shows
 * that categories are replaced while types are appended. The group tests follow a name from the
 * key typed, through leaving the field, to the text written to and read from a file.
 */
#include "model/CategoryTree.h"
#include "model/Groups.h"
#include "model/ReferenceDefaults.h"

#include <gtest/gtest.h>

using namespace balanzo;

TEST(ReferenceDefaults, FirstStartHasThirteenCategoriesAndSevenTypes)
{
    TCategoryTree tree;
    // This entry must vanish: the count below is 13, not 14, and index 0 is already a default
    // category.
    tree.addCategory("Vieja");
    InstallDefaultCategories(tree);
    ASSERT_EQ(tree.count(), 13);
    int withSubcategories = 0;
    for (const auto &category : tree.categories())
        withSubcategories += category.subcategories.empty() ? 0 : 1;
    EXPECT_EQ(withSubcategories, 8);
    // Names with accents go through ansi() because the program's text holds each such letter as
    // one byte, unlike a UTF-8 literal.
    EXPECT_EQ(tree.at(0).name, ansi("Alimentación"));
    EXPECT_EQ(tree.at(12).name, "Sanidad");
    // Shared names live side by side.
    const int car = tree.findCategory(ansi("Automóvil"));
    const int home = tree.findCategory("Vivienda");
    const int income = tree.findCategory("Ingreso");
    EXPECT_EQ(tree.at(car).subcategories.front(), "Seguro");
    EXPECT_EQ(tree.at(home).subcategories.front(), "Seguro");
    EXPECT_EQ(tree.at(income).subcategories.back(), ansi("Automóvil"));
    EXPECT_EQ(tree.at(home).subcategories.size(), 10u);

    TTiposList types;
    // The user's own type takes index 0, so the seven defaults sit at 1 to 7 and the total is 8.
    types.add().NAME = "Propio";
    InstallDefaultTypes(types);
    ASSERT_EQ(types.count(), 8) << "appended, not replacing";
    EXPECT_EQ(types.at(1).NAME, "Tarjeta");
    EXPECT_EQ(types.at(1).MODEVALUE, "El");
    EXPECT_EQ(types.at(1).JOURVALUE, "5");
    EXPECT_EQ(types.at(1).ARRETEVALUE, "25");
    EXPECT_EQ(types.at(3).NAME, "Gasto");
    EXPECT_EQ(types.at(3).COMMENT, ansi("Domiciliación"));
    EXPECT_EQ(types.at(7).NAME, "Ingreso");
    EXPECT_EQ(types.at(7).OPERATIONTYPE, 1);
    EXPECT_EQ(TypeKindText(2), "Gasto");
}

TEST(CategoryTree, TellsItsListenerOncePerUpdate)
{
    // The counter is declared before the tree and so destroyed after it, which keeps the listener
    // pointer valid for the tree's whole life.
    struct Counter final : TCategoryTree::Listener
    {
        int changes = 0;
        void CategoriesChanged() override { ++changes; }
    } counter;
    TCategoryTree tree;
    tree.setListener(&counter);
    tree.addCategory("a");
    EXPECT_EQ(counter.changes, 1);
    // Replacing the whole tree with 13 categories counts as one update, so the counter goes from 1
    // to 2.
    InstallDefaultCategories(tree);
    EXPECT_EQ(counter.changes, 2);
}

TEST(Groups, FieldKeys)
{
    struct Case
    {
        char typed;
        int caret;
        std::optional<char> result;
    };
    // Raising and the refusal of a space apply only at caret 0, whereas the separators are refused
    // at 0, 1 and 2 alike.
    const Case cases[] = {{'a', 0, 'A'},
                          {'a', 3, 'a'},
                          {' ', 0, std::nullopt},
                          {' ', 2, ' '},
                          {'&', 2, std::nullopt},
                          {';', 0, std::nullopt},
                          {'<', 1, std::nullopt},
                          {'>', 1, std::nullopt},
                          {'|', 1, std::nullopt},
                          {'\xE1', 0, '\xE1'},
                          {'7', 0, '7'}};
    for (const Case &c : cases)
        EXPECT_EQ(GroupFieldKey(c.typed, c.caret), c.result) << c.typed << " at " << c.caret;
}

// The result tells whether the list grew. Blank text adds nothing, a name that differs only in
// case counts as a duplicate, and "  Ahorro  " is stored without its outer spaces.
TEST(Groups, LeavingTheFieldAddsNewGroupsOnce)
{
    GroupList groups{"Cuentas corrientes"};
    EXPECT_FALSE(CommitGroupText(groups, "   "));
    EXPECT_FALSE(CommitGroupText(groups, "cuentas CORRIENTES"));
    EXPECT_TRUE(CommitGroupText(groups, "  Ahorro  "));
    EXPECT_EQ(groups, (GroupList{"Cuentas corrientes", "Ahorro"}));
}

// Writing ends each name with CRLF, the last one included. Reading also takes a lone LF and skips
// blank lines, so the doubled ending after "Caja" adds no empty group.
TEST(Groups, FileText)
{
    EXPECT_EQ(GroupsText({"Ahorro", ansi("Tarjetas de crédito")}),
              ansi("Ahorro\r\nTarjetas de crédito\r\n"));
    EXPECT_EQ(ParseGroupsText("Ahorro\r\nBolsa\nCaja\r\n\r\n"),
              (GroupList{"Ahorro", "Bolsa", "Caja"}));
    EXPECT_EQ(ParseGroupsText(""), GroupList{});
}
