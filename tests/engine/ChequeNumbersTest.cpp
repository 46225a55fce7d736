// Cheque numbers kept in the operation type: which types are cheques, what
// the entry form proposes and how the number is written back.
#include "engine/ChequeNumbers.h"

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

// The start of the text decides: "chqs" passes although more letters follow, "Cheq" is too short,
// and a leading blank is not skipped, so " Cheque" fails.
TEST(ChequeNumbersTest, ChequeTypesByPrefixIgnoringCase)
{
    struct Case
    {
        const char *type;
        bool cheque;
    };
    const Case cases[] = {
        {"CHQ BBVA", true},
        {"Cheque", true},
        {"cheque 0000012", true},
        {"Check", true},
        {"chqs", true},
        {"Cheq", false},
        {"Che", false},
        {" Cheque", false},
        {"Tarjeta", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsChequeType(c.type), c.cheque) << c.type;
}

// The last cheque in the list decides, even when an earlier one has a higher number or when it has
// no number at all, in which case nothing is proposed. All digits of its type are read as one
// number, so "12-34" is 1234 and gives 0001235. The digit count pads but never cuts: 99999 with 3
// digits gives 100000. Twenty nines do not fit in 64 bits, so the proposal is empty.
TEST(ChequeNumbersTest, ProposalFollowsTheLastChequeEntry)
{
    struct Case
    {
        const char *label;
        std::vector<const char *> types; // in list order
        int digits;
        const char *proposed;
    };
    const Case cases[] = {
        {"seven digits", {"Cheque 0000099"}, 7, "0000100"},
        {"later entries of other types skipped",
         {"Cheque 0000041", "Tarjeta 12", "Gasto"},
         7,
         "0000042"},
        {"the last cheque counts, not the largest",
         {"Cheque 0000500", "CHQ BBVA 12"},
         7,
         "0000013"},
        {"every digit of the type", {"Cheque 12-34"}, 7, "0001235"},
        {"a number wider than the digits", {"Cheque 99999"}, 3, "100000"},
        {"last cheque without a number", {"Cheque 0000012", "Cheque"}, 7, ""},
        {"no cheque yet", {"Tarjeta", "Gasto 12"}, 7, ""},
        {"no entries", {}, 7, ""},
        {"too many digits to count", {"Cheque 99999999999999999999"}, 7, ""},
    };
    for (const Case &c : cases) {
        TApuntesList entries;
        // Entries are appended in the order of the row, so the last type given is the one examined
        // first.
        for (const char *type : c.types)
            entries.add().TYPE = type;
        EXPECT_EQ(ProposeChequeNumber(entries, c.digits), c.proposed) << c.label;
    }
}

// Here the whole field, apart from blanks around it, must be a number. "12a" gives nothing,
// whereas a proposal picks the digits out of a longer text.
TEST(ChequeNumbersTest, NextNumberAfterAnEntryIsAdded)
{
    struct Case
    {
        const char *field;
        int digits;
        const char *next;
    };
    const Case cases[] = {
        {"0000100", 7, "0000101"},
        {" 5 ", 7, "0000006"},
        {"9", 1, "10"},
        {"99", 16, "0000000000000100"},
        {"", 7, ""},
        {"12a", 7, ""},
        {"-3", 7, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NextChequeNumber(c.field, c.digits), c.next) << c.field;
}

// The number stays a text with its leading zeros, and the blank before it belongs to neither part.
TEST(ChequeNumbersTest, TypeLoadedAsNameAndNumber)
{
    struct Case
    {
        const char *type;
        const char *name;
        const char *number;
    };
    const Case cases[] = {
        {"Cheque 0000012", "Cheque", "0000012"},
        {"CHQ BBVA 12", "CHQ BBVA", "12"},
        {"Cheque", "Cheque", ""},
        // Not a cheque: the digits belong to the type's name.
        {"Tarjeta 2", "Tarjeta 2", ""},
    };
    for (const Case &c : cases) {
        const ChequeTypeParts parts = SplitChequeType(c.type);
        EXPECT_EQ(parts.typeName, c.name) << c.type;
        EXPECT_EQ(parts.number, c.number) << c.type;
    }
}

// Digits are removed wherever they stand, and blanks are trimmed at the ends only. "Pago 1 de 3"
// therefore keeps two blanks where the 1 was.
TEST(ChequeNumbersTest, TypeNameIsTheTextWithoutItsDigits)
{
    EXPECT_EQ(TypeNameWithoutDigits("Recibo 2026"), "Recibo");
    EXPECT_EQ(TypeNameWithoutDigits("Cheque 0000012  "), "Cheque");
    EXPECT_EQ(TypeNameWithoutDigits("Pago 1 de 3"), "Pago  de");
    EXPECT_EQ(TypeNameWithoutDigits("123"), "");
}

// A number is padded to the 7 digits passed in, so "12" and "0000012" store the same type. A blank
// field stores the type alone, with no blank after it.
TEST(ChequeNumbersTest, TypeStoredWithTheFieldsNumber)
{
    struct Case
    {
        const char *field;
        bool adding;
        const char *stored;
    };
    const Case cases[] = {
        {"12", false, "Cheque 0000012"},
        {"0000012", true, "Cheque 0000012"},
        {"", true, "Cheque"},
        {"  ", false, "Cheque"},
        // A text that is no number: dropped when modifying, kept when adding.
        {"12b", false, "Cheque"},
        {"12b", true, "Cheque 12b"},
    };
    // The flag is printed too, because two rows share the field text "12b" and differ just in
    // that.
    for (const Case &c : cases)
        EXPECT_EQ(TypeWithCheque("Cheque", c.field, 7, c.adding), c.stored) << c.field << c.adding;
}

} // namespace
