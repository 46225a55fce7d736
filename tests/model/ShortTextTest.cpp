// Short fields keep the first N characters of what is typed into them.
#include "model/Records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace balanzo {
namespace {

// Construction and assignment are each tried from an AnsiString, a string view and a literal,
// because any of them could miss the cut. With a limit of 10, all six must drop "kl" from the
// twelve letters.
TEST(ShortTextTest, KeepsTheFirstCharactersWhateverTheAssignment)
{
    const AnsiString twelve = "abcdefghijkl";
    ShortText<10> fromConstructor(twelve);
    ShortText<10> fromView(std::string_view("abcdefghijkl"));
    ShortText<10> fromLiteral("abcdefghijkl");
    ShortText<10> assigned;
    assigned = twelve;
    ShortText<10> assignedLiteral;
    assignedLiteral = "abcdefghijkl";
    ShortText<10> assignedView;
    assignedView = std::string_view(twelve);
    // The list holds pointers, so the loop checks the objects themselves and not copies, which
    // would pass through yet another constructor.
    for (const ShortText<10> *text :
         {&fromConstructor, &fromView, &fromLiteral, &assigned, &assignedLiteral, &assignedView})
        EXPECT_EQ(text->str(), "abcdefghij");
}

// Lengths 0, 3, 4 and 5 are tried against a limit of 4, so an error of one at the boundary shows
// up on either side.
TEST(ShortTextTest, TextsUpToTheLimitStayWhole)
{
    EXPECT_EQ(ShortText<4>("").str(), "");
    EXPECT_TRUE(ShortText<4>().empty());
    EXPECT_EQ(ShortText<4>("abc").str(), "abc");
    EXPECT_EQ(ShortText<4>("abcd").str(), "abcd");
    EXPECT_EQ(ShortText<4>("abcde").size(), 4u);
    // Accented letters are one byte each in the program's text.
    EXPECT_EQ(ShortText<4>(ansi("ñáéíóú")).str(), ansi("ñáéí"));
    // A later, shorter text replaces the whole of the earlier one.
    ShortText<4> text = "abcd";
    text = "x";
    EXPECT_EQ(text, std::string_view("x"));
}

// Ties each record field to its own length, so changing a limit in the records without changing
// this table fails here.
TEST(ShortTextTest, RecordFieldsCutToTheirLengths)
{
    // The store function puts a text into one field of a fresh record and returns what the field
    // kept. That hides the field's type, so fields with different limits can share one table.
    struct Case
    {
        const char *field;
        size_t limit;
        std::function<AnsiString(const AnsiString &)> store;
    };
    const Case cases[] = {
        {"owner's family name",
         40,
         [](const AnsiString &t) {
             TCuenta c;
             c.NAME = t;
             return c.NAME.str();
         }},
        {"password",
         10,
         [](const AnsiString &t) {
             TCuenta c;
             c.Password = t;
             return c.Password.str();
         }},
        {"postal code",
         10,
         [](const AnsiString &t) {
             TCuenta c;
             c.CODEP = t;
             return c.CODEP.str();
         }},
        {"bank web site",
         120,
         [](const AnsiString &t) {
             TCuenta c;
             c.SITEBANK = t;
             return c.SITEBANK.str();
         }},
        {"split category",
         30,
         [](const AnsiString &t) {
             TDesglose d;
             d.Category = t;
             return d.Category.str();
         }},
        {"split subcategory",
         30,
         [](const AnsiString &t) {
             TDesglose d;
             d.Subcategory = t;
             return d.Subcategory.str();
         }},
        {"split amount",
         15,
         [](const AnsiString &t) {
             TDesglose d;
             d.Amount = t;
             return d.Amount.str();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        AnsiString typed;
        // Builds five characters more than fit, starting the alphabet again after z. For a limit
        // of 10 this gives "abcdefghijklmno", of which "abcdefghij" must remain.
        for (size_t i = 0; i < c.limit + 5; ++i)
            typed += char('a' + i % 26);
        EXPECT_EQ(c.store(typed), typed.substr(0, c.limit));
        // A text of exactly the limit must survive whole.
        EXPECT_EQ(c.store(typed.substr(0, c.limit)), typed.substr(0, c.limit));
    }
}

} // namespace
} // namespace balanzo
