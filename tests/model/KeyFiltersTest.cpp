// The keys the filtered fields refuse or change as the user types.
#include "model/KeyFilters.h"

#include <gtest/gtest.h>

namespace balanzo {
namespace {

// One key press and its outcome. The caret is an offset into the text, so 0 means before its first
// character. In the expected value, nullopt means the key is refused, while a character that
// differs from the typed one means the filter changed it.
struct KeyCase
{
    std::string_view text;
    int caret;
    char typed;
    std::optional<char> expected;
};

// The inner braces build the filter's argument from text, caret and typed key, in that order.
// EXPECT_EQ lets the remaining cases run after a failure, and the message names the case that
// broke.
void expectKeys(KeyFilter filter, std::initializer_list<KeyCase> cases)
{
    for (const KeyCase &c : cases) {
        EXPECT_EQ(filter({c.text, c.caret, c.typed}), c.expected)
            << "'" << c.typed << "' typed at " << c.caret << " into \"" << c.text << '"';
    }
}

// Raising depends on the caret and not on the text being empty: 'c' typed at 0 in front of "asa"
// still becomes 'C', while 'a' at 1 stays small. A space is refused at 0 but accepted at 2.
TEST(KeyFiltersTest, AccountName)
{
    expectKeys(AccountNameKey,
               {
                   // Casa: only the first letter is raised.
                   {"", 0, 'c', 'C'},
                   {"C", 1, 'a', 'a'},
                   {"asa", 0, 'c', 'C'},
                   {"", 0, 'z', 'Z'},
                   {"", 0, '\xF1', '\xF1'}, // ñ: only a to z are raised
                   {"", 0, ' ', std::nullopt},
                   {"Mi", 2, ' ', ' '},
                   {"Mi", 2, '.', std::nullopt},
                   {"Mi", 2, '/', std::nullopt},
                   {"Mi", 2, '\\', std::nullopt},
                   {"Mi", 2, '"', std::nullopt},
                   {"Mi", 2, '*', std::nullopt},
                   {"Mi", 2, ':', std::nullopt},
                   {"Mi", 2, '<', std::nullopt},
                   {"Mi", 2, '>', std::nullopt},
                   {"Mi", 2, '?', std::nullopt},
                   {"Mi", 2, '|', std::nullopt},
                   {"Mi", 2, '\x80', '\x80'}, // € and everything from 128 up
                   {"Mi", 2, '\xFF', '\xFF'},
                   {"Mi", 2, '&', '&'}, // a file name can hold it
                   {"Mi", 2, '-', '-'},
                   {"Mi", 1, '1', '1'},
               });
}

// The refused set differs from that of account names: '.' and '/' pass here, while '&' and ';' do
// not.
TEST(KeyFiltersTest, Group)
{
    expectKeys(GroupKey,
               {
                   {"", 0, 'a', 'A'},
                   {"Ahorro", 6, 's', 's'},
                   {"", 0, ' ', std::nullopt},
                   {"Mis cuentas", 3, ' ', ' '},
                   {"x", 1, '&', std::nullopt},
                   {"x", 1, ';', std::nullopt},
                   {"x", 1, '<', std::nullopt},
                   {"x", 1, '>', std::nullopt},
                   {"x", 1, '|', std::nullopt},
                   {"x", 1, '.', '.'},
                   {"x", 1, '/', '/'},
               });
}

// A digit is refused at caret 2 just as at 0, so that rule is not tied to the first position.
TEST(KeyFiltersTest, Currency)
{
    expectKeys(CurrencyKey,
               {
                   {"", 0, ' ', std::nullopt},
                   {"", 0, ',', std::nullopt},
                   {"", 0, '-', std::nullopt},
                   {"", 0, '.', std::nullopt},
                   {"", 0, '0', std::nullopt},
                   {"US", 2, '9', std::nullopt},
                   {"", 0, '$', '$'},
                   {"", 0, '\x80', '\x80'},
                   {"", 0, 'u', 'u'}, // no raising: "usd" stays as typed
                   {"U", 1, 'S', 'S'},
               });
}

TEST(KeyFiltersTest, CapitaliseFirst)
{
    // The literal "arc\xED" is closed before its final a because a hex escape takes every hex
    // digit that follows, and a is one.
    expectKeys(CapitaliseFirstKey,
               {
                   {"", 0, 'g', 'G'},
                   {"arc\xED"
                    "a",
                    0,
                    'g',
                    'G'},
                   {"G", 1, 'a', 'a'},
                   {"", 0, ' ', std::nullopt},
                   {"Ana", 3, ' ', ' '},
                   {"", 0, '.', '.'},
                   {"", 0, '1', '1'},
                   {"", 0, '\xE1', '\xE1'}, // á is not a to z
               });
}

TEST(KeyFiltersTest, NameCharactersAPasteCanBring)
{
    // Failures print the code as a number, since control characters such as '\0' would be
    // unreadable in the log.
    for (char c : {'\0', '\t', '\n', '\r', '\x1F', '\x7F', '.', '/', '\\', '|'})
        EXPECT_TRUE(isForbiddenInAccountName(c)) << int(c);
    // A space is allowed here although AccountNameKey refuses it at caret 0: this check sees one
    // character and no position.
    for (char c : {' ', 'a', '&', ';', '\x80', '\xE9'})
        EXPECT_FALSE(isForbiddenInAccountName(c)) << int(c);
}

} // namespace
} // namespace balanzo
