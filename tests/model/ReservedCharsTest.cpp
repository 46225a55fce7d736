// Names the user types lose the characters the files use as separators.
#include "model/ReservedChars.h"

#include <gtest/gtest.h>

namespace balanzo {
namespace {

// Replacement is one for one and never merges spaces: the '&' in "Luz & Gas" joins its two
// neighbours to make three spaces, and the length stays 9.
TEST(ReservedCharsTest, EachReservedCharacterBecomesOneSpace)
{
    struct Case
    {
        std::string_view text;
        std::string_view expected;
    };
    const Case cases[] = {
        {"Luz & Gas", "Luz   Gas"},
        {"a;b<c>d|e", "a b c d e"},
        {"&&x", "  x"},
        {"x|", "x "},
        {"Pe\xF1"
         "a",
         "Pe\xF1"
         "a"},
        {"", ""},
    };
    for (const Case &c : cases) {
        const AnsiString result = ReplaceReservedChars(c.text);
        EXPECT_EQ(result, c.expected) << '"' << c.text << '"';
        EXPECT_EQ(result.size(), c.text.size()) << '"' << c.text << '"';
    }
}

// Where replacing would leave only spaces, the text comes back unchanged, so " ; | " keeps its
// separators.
TEST(ReservedCharsTest, NameOfOnlySpacesAndReservedCharactersIsKept)
{
    for (std::string_view text : {"&", ";", "<>", "|", " & ", " ; | ", "   "})
        EXPECT_EQ(ReplaceReservedChars(text), text) << '"' << text << '"';
}

} // namespace
} // namespace balanzo
