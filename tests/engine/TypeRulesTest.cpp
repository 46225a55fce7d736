/*
 * Checks the rules for operation types: which day fields a mode enables, how a stored record
 * becomes form values and back, and how types are matched by name and deleted. The stored record
 * keeps its days as text while the form values hold them as integers, so loading has to cope with
 * text that is no usable day. The fixture tests share a list of three types and a scripted message
 * object, which supplies the yes/no answers and records each box in the order shown.
 */
#include "engine/TypeRules.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

TEST(TypeDayFieldsTest, EachModeEnablesItsDays)
{
    struct Case
    {
        const char *mode;
        bool day, closingDay;
    };
    const Case cases[] = {
        {"Ninguno", false, false},
        {"El", true, true},
        {"Antes del", true, false},
        {"Después del", true, false},
        {"", false, false},
    };
    for (const Case &c : cases) {
        // The literals are UTF-8, so "Después del" goes through ansi() to match the encoding the
        // rules compare in.
        const TypeDayFields fields = DayFieldsFor(ansi(c.mode));
        EXPECT_EQ(fields.day, c.day) << c.mode;
        EXPECT_EQ(fields.closingDay, c.closingDay) << c.mode;
    }
}

TEST(TypeLoadingTest, ModesAndDaysAsTheFormShowsThem)
{
    struct Case
    {
        const char *mode, *day, *closing;
        const char *loadedMode;
        int loadedDay, loadedClosing;
    };
    // Short modes are completed ("Antes" becomes "Antes del") and an unknown one loads as empty.
    // Each day falls back to 1 on its own when it is missing, not a number or outside 1 to 31: in
    // the "Después" row "31" is kept while the closing "0" becomes 1.
    const Case cases[] = {
        {"El", "5", "25", "El", 5, 25},
        {"Antes", "3", "", "Antes del", 3, 1},
        {"Después", "31", "0", "Después del", 31, 1},
        {"Raro", "32", "x", "", 1, 1},
        {"Ninguno", "", "", "Ninguno", 1, 1},
    };
    for (const Case &c : cases) {
        TTipo type;
        type.NAME = "Tarjeta";
        type.OPERATIONTYPE = 1;
        type.MODEVALUE = ansi(c.mode);
        type.JOURVALUE = c.day;
        type.ARRETEVALUE = c.closing;
        const TypeFormValues values = TypeValues(type);
        EXPECT_EQ(values.valueMode, ansi(c.loadedMode)) << c.mode;
        EXPECT_EQ(values.day, c.loadedDay) << c.mode;
        EXPECT_EQ(values.closingDay, c.loadedClosing) << c.mode;
        EXPECT_EQ(values.kind, 1);
    }
}

// The order of the names matters, because the tests refer to Cheque, Cajero and Recibo by the
// positions 0, 1 and 2.
class TypeRulesTest : public ::testing::Test
{
protected:
    TTiposList types;
    ScriptedMessages messages;

    void SetUp() override
    {
        for (const char *name : {"Cheque", "Cajero", "Recibo"})
            types.add().NAME = name;
    }
};

TEST_F(TypeRulesTest, OtherTypeOfTheSameNameIgnoringCaseAndTheEditedOne)
{
    struct Case
    {
        const char *name;
        int editing;
        int expected;
    };
    // The name is cleaned before the search, so "cajero " loses its space and finds position 1.
    // "cheque" finds nothing while type 0 is edited, since a type doesn't clash with itself.
    const Case cases[] = {
        {"CHEQUE", -1, 0},
        {"cheque", 0, -1},
        {"cajero ", 0, 1},
        {"Re|cibo", -1, -1}, // "Re cibo" once cleaned
        {"Transferencia", -1, -1},
    };
    for (const Case &c : cases) {
        // The edited type is told apart by a pointer to its element in the list; nullptr stands
        // for a new type, which excludes nothing.
        const TTipo *editing = c.editing >= 0 ? &types.at(c.editing) : nullptr;
        EXPECT_EQ(FindOtherType(types, c.name, editing), c.expected) << c.name;
    }

    EXPECT_FALSE(CheckTypeName(types, "CAJERO", nullptr, messages));
    // An ASSERT, because shown[0] is read next and must exist.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Ese nombre de tipo ya existe"));
    EXPECT_EQ(messages.shown[0].detail, QStringLiteral("CAJERO"));
    // Keeping its own name is accepted silently, so the count stays at the one earlier warning.
    EXPECT_TRUE(CheckTypeName(types, "Cajero", &types.at(1), messages));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(TypeRulesTest, SavingStoresCleanedTextsAndTheDaysAsText)
{
    TypeFormValues values;
    // Each angle bracket becomes a space and the ends are trimmed after that, so the space left by
    // ">" goes too. The one left by "<" joins the existing space, hence two spaces before VISA.
    values.name = "  Tarjeta <VISA>  ";
    values.comment = "Pago & cargo";
    values.kind = 1;
    values.valueMode = "El";
    values.day = 5;
    values.closingDay = 25;
    TTipo &type = types.add();
    SaveType(type, values);
    EXPECT_EQ(type.NAME, "Tarjeta  VISA");
    EXPECT_EQ(type.COMMENT, "Pago   cargo");
    EXPECT_EQ(type.OPERATIONTYPE, 1);
    EXPECT_EQ(type.MODEVALUE, "El");
    EXPECT_EQ(type.JOURVALUE, "5");
    EXPECT_EQ(type.ARRETEVALUE, "25");

    // Loading what was saved must give the same values, with the cleaned texts and the days turned
    // back into numbers.
    const TypeFormValues loaded = TypeValues(type);
    EXPECT_EQ(loaded.name, type.NAME);
    EXPECT_EQ(loaded.comment, type.COMMENT);
    EXPECT_EQ(loaded.valueMode, "El");
    EXPECT_EQ(loaded.day, 5);
    EXPECT_EQ(loaded.closingDay, 25);
}

TEST_F(TypeRulesTest, DeletingAsksAndRemovesOnlyOnYes)
{
    // Answers are used up in order: the first call is refused and leaves all three types, the
    // second removes Cheque and moves Cajero to position 0.
    messages.answers = {false, true};
    EXPECT_FALSE(DeleteType(types, 0, messages));
    EXPECT_EQ(types.count(), 3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Eliminar tipo"));
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("¿Está seguro?"));
    EXPECT_EQ(messages.shown[0].detail, QString::fromUtf8("Eliminará el tipo Cheque."));

    EXPECT_TRUE(DeleteType(types, 0, messages));
    ASSERT_EQ(types.count(), 2);
    EXPECT_EQ(types.at(0).NAME, "Cajero");
}

} // namespace
