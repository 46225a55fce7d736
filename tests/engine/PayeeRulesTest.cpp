/*
 * Checks the rules for the list of payees: unique names, the bank account check, saving and
 * loading the form, memorising an entry's operation, deleting and searching. Names are compared
 * ignoring case and in their cleaned form, where reserved characters have become spaces. The rules
 * that warn or ask do so through a scripted message object, so the tests can set the answers
 * beforehand and read what was shown. The saving, memorising and search tests build their own
 * payees and need no fixture.
 */
#include "engine/PayeeRules.h"
#include "model/FixedTexts.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Stores the name as given, without the cleaning that SavePayee does, and appends it, so the order
// of the calls fixes the indexes the tests expect.
TTercero &addPayee(TTercerosList &payees, std::string_view name)
{
    TTercero &payee = payees.add();
    payee.NAMETIERS = AnsiString(name);
    return payee;
}

class PayeeRulesTest : public ::testing::Test
{
protected:
    TTercerosList payees;
    ScriptedMessages messages;

    void SetUp() override
    {
        addPayee(payees, "El Corte");
        addPayee(payees, ansi("Luz del Sur"));
        addPayee(payees, ansi("Ñandú"));
    }
};

struct NameCase
{
    const char *name; // UTF-8
    int editing;      // index of the payee being edited, -1 for a new one
    int expected;     // index found, -1 for none
};

// The search skips the payee being edited, so one can keep its own name or change its case, but
// "EL CORTE" is still found at 0 while editing payee 1. The whole name must match: "Corte" and "El
// Cortes" find nothing.
TEST_F(PayeeRulesTest, OtherPayeeOfTheSameNameIgnoringCaseAndTheEditedOne)
{
    const NameCase cases[] = {
        {"EL CORTE", -1, 0},
        {"el corte", 0, -1}, // the payee itself
        {"EL CORTE", 1, 0},  // renaming another one to it
        {"luz del sur  ", -1, 1},
        {"El&Corte", -1, 0}, // stored cleaned, compared cleaned
        {"ñANDÚ", -1, 2},
        {"El Cortes", -1, -1},
        {"Corte", -1, -1},
    };
    for (const NameCase &c : cases) {
        const TTercero *editing = c.editing >= 0 ? &payees.at(c.editing) : nullptr;
        EXPECT_EQ(FindOtherPayee(payees, ansi(c.name), editing), c.expected) << c.name;
    }
}

// The result says whether the name may be used. A refusal shows one warning with the typed name;
// an accepted name shows nothing.
TEST_F(PayeeRulesTest, DuplicateNameWarnsWithTheName)
{
    EXPECT_FALSE(CheckPayeeName(payees, "EL CORTE", nullptr, messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Este tercero ya existe en la lista"));
    EXPECT_EQ(messages.shown[0].detail, QStringLiteral("EL CORTE"));

    messages.shown.clear();
    EXPECT_TRUE(CheckPayeeName(payees, "El corte", &payees.at(0), messages));
    EXPECT_TRUE(CheckPayeeName(payees, "Agua", nullptr, messages));
    EXPECT_TRUE(messages.shown.empty());
}

// An account left wholly empty is valid, but a bank code alone is not. For 1234 5678 the weighted
// sum is 231, a multiple of 11, which gives check digit 0; for 1234567890 it is 280, remainder 5,
// and 11 - 5 = 6. So "06" passes and "07" fails.
TEST_F(PayeeRulesTest, BankCodeCheckWarnsOnlyOnWrongDigits)
{
    struct Case
    {
        const char *bank, *branch, *digits, *account;
        bool valid;
    };
    const Case cases[] = {
        {"1234", "5678", "06", "1234567890", true},
        {"1234", "5678", "07", "1234567890", false},
        {"", "", "", "", true},
        {"1234", "", "", "", false},
    };
    for (const Case &c : cases) {
        // The message object is shared by the rows, so the warning of an earlier row would
        // otherwise be counted again.
        messages.shown.clear();
        PayeeFormValues values;
        values.bankCode = c.bank;
        values.branch = c.branch;
        values.checkDigits = c.digits;
        values.accountNumber = c.account;
        EXPECT_EQ(CheckPayeeBankCode(values, messages), c.valid) << c.digits;
        if (c.valid) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
            EXPECT_EQ(messages.shown[0].text,
                      QString::fromUtf8("El número de cuenta bancaria (CCC) no es válido"));
            EXPECT_EQ(
                messages.shown[0].detail,
                QString::fromUtf8(
                    "Los dígitos introducidos no pueden validarse con el dígito de control."));
        }
    }
}

// Holds reserved characters, outer spaces and check digits that do not match the account, so that
// one save shows what is cleaned and what is kept.
PayeeFormValues filledValues()
{
    PayeeFormValues values;
    values.name = "  Gas & Luz  ";
    values.phone = "912 345 678";
    values.comment = "Cliente <antiguo>";
    values.address = ansi("Calle Mayor 1");
    values.town = "Madrid";
    values.bank = "Banco | Uno";
    values.bankCode = "1234";
    values.branch = "5678";
    values.checkDigits = "07";
    values.accountNumber = "1234567890";
    values.memorise = true;
    values.category = "Casa";
    values.subcategory = "Luz;gas";
    values.note = "Recibo";
    values.amount = 1234.5;
    return values;
}

// Only the name is shown to be trimmed: "  Gas & Luz  " becomes "Gas   Luz", while the comment
// keeps the space left by its final ">". The amount is stored as text with a decimal comma, two
// decimals and no thousands separator. Saving does not check the bank digits; CheckPayeeBankCode
// is a separate call.
TEST(PayeeSaving, StoresCleanedTextsAndTheMemorisedOperation)
{
    TTercero payee;
    SavePayee(payee, filledValues());
    EXPECT_EQ(payee.NAMETIERS, "Gas   Luz");
    EXPECT_EQ(payee.TELTIERS, "912 345 678");
    EXPECT_EQ(payee.COMMENTTIERS, "Cliente  antiguo ");
    EXPECT_EQ(payee.DIRTIERS, "Calle Mayor 1");
    EXPECT_EQ(payee.POBTIERS, "Madrid");
    EXPECT_EQ(payee.BANCOTIERS, "Banco   Uno");
    EXPECT_EQ(payee.CODBANCOTIERS, "1234");
    EXPECT_EQ(payee.OFICINATIERS, "5678");
    EXPECT_EQ(payee.DCTIERS, "07"); // kept as typed although it does not check
    EXPECT_EQ(payee.CUENTATIERS, "1234567890");
    EXPECT_TRUE(payee.AUTOCOMPLETETIERS);
    EXPECT_EQ(payee.CATTIERS, "Casa");
    EXPECT_EQ(payee.SCATTIERS, "Luz gas");
    EXPECT_EQ(payee.NOTETIERS, "Recibo");
    EXPECT_EQ(payee.MONTTIERS, "1234,50");
    // What is stored loads back into the same form values.
    const PayeeFormValues loaded = PayeeValues(payee);
    EXPECT_EQ(loaded.name, payee.NAMETIERS);
    EXPECT_TRUE(loaded.memorise);
    EXPECT_DOUBLE_EQ(loaded.amount, 1234.5);
}

// The first save fills the operation, so the second has something to empty. Its form values still
// carry category, note and amount; the cleared flag alone decides that they are not stored.
TEST(PayeeSaving, WithoutMemorisingTheOperationIsEmptied)
{
    TTercero payee;
    SavePayee(payee, filledValues());
    PayeeFormValues values = filledValues();
    values.memorise = false;
    SavePayee(payee, values);
    EXPECT_FALSE(payee.AUTOCOMPLETETIERS);
    EXPECT_EQ(payee.CATTIERS, "");
    EXPECT_EQ(payee.SCATTIERS, "");
    EXPECT_EQ(payee.NOTETIERS, "");
    EXPECT_EQ(payee.MONTTIERS, "");
    EXPECT_EQ(payee.NAMETIERS, "Gas   Luz");
}

// The split marker never replaces the stored "Casa". The subcategory is still written, here as
// empty, and the payee goes on memorising.
TEST(PayeeSaving, SplitCategoryLeavesTheStoredCategory)
{
    TTercero payee;
    payee.CATTIERS = "Casa";
    PayeeFormValues values = filledValues();
    values.category = kSplitCategory;
    values.subcategory = "";
    SavePayee(payee, values);
    EXPECT_EQ(payee.CATTIERS, "Casa");
    EXPECT_EQ(payee.SCATTIERS, "");
    EXPECT_TRUE(payee.AUTOCOMPLETETIERS);
}

// The payee supplies its own data and the entry the operation, so the name stays "Gas" although
// the entry says "gas". An empty subcategory in the entry replaces "Luz" too, and memorising is
// switched on even if it was off.
TEST(PayeeMemorising, TheEntrysOperationReplacesTheMemorisedOne)
{
    TTercero payee;
    payee.NAMETIERS = "Gas";
    payee.TELTIERS = "91";
    payee.CATTIERS = "Casa";
    payee.SCATTIERS = "Luz";
    payee.NOTETIERS = "Antigua";
    payee.MONTTIERS = "10,00";
    payee.AUTOCOMPLETETIERS = false;

    TApunte entry;
    entry.TIERS = "gas";
    entry.CAT = "Suministros";
    entry.SCAT = "";
    entry.NOTES = "Marzo";
    entry.DEBIT = "";
    entry.CREDIT = "45,10";
    const PayeeOperation operation = OperationOf(entry);
    EXPECT_EQ(operation.payee, "gas");
    EXPECT_DOUBLE_EQ(operation.amount, 45.1);

    const PayeeFormValues values = MemorisedValues(payee, operation);
    EXPECT_TRUE(values.memorise);
    EXPECT_EQ(values.name, "Gas");
    EXPECT_EQ(values.phone, "91");
    EXPECT_EQ(values.category, "Suministros");
    EXPECT_EQ(values.subcategory, "");
    EXPECT_EQ(values.note, "Marzo");
    EXPECT_DOUBLE_EQ(values.amount, 45.1);

    // The credit is still "45,10", so this shows that a filled debit comes first.
    entry.DEBIT = "12,00";
    EXPECT_DOUBLE_EQ(OperationOf(entry).amount, 12.0);

    // A payee whose category is the split marker keeps it, whatever category the entry has.
    payee.CATTIERS = kSplitCategory;
    EXPECT_EQ(MemorisedValues(payee, operation).category, kSplitCategory);
}

TEST_F(PayeeRulesTest, DeletingAsksAndRemovesOnlyOnYes)
{
    // One answer for each of the two questions, in order. The refused deletion leaves the rows as
    // they were, so index 1 still means the same payee in the second call.
    messages.answers = {false, true};
    EXPECT_FALSE(DeletePayee(payees, 1, messages));
    EXPECT_EQ(payees.count(), 3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Ask"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Eliminar tercero"));
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("¿Está seguro?"));
    EXPECT_EQ(messages.shown[0].detail, QString::fromUtf8("Eliminará el tercero Luz del Sur."));

    EXPECT_TRUE(DeletePayee(payees, 1, messages));
    // Two rows remain, so index 2 in the last call is just past the end.
    ASSERT_EQ(payees.count(), 2);
    EXPECT_EQ(payees.at(1).NAMETIERS, ansi("Ñandú"));

    EXPECT_FALSE(DeletePayee(payees, 2, messages)); // no such row: nothing asked
    EXPECT_EQ(messages.shown.size(), 2u);
}

// The position is the row where the next search starts: a match at 1 leaves 2, and a match at 3
// leaves 4. Committing a text goes back to the top, even for the same word in another case.
TEST(PayeeSearchTest, EachMatchMovesThePositionAndCommittingStartsAgain)
{
    TTercerosList payees;
    for (const char *name : {"Agua", "Luz del Sur", "Gas", "LUZ norte", "Ñandú"})
        addPayee(payees, ansi(name));

    PayeeSearch search;
    search.commit(QStringLiteral("luz"));
    EXPECT_EQ(search.findNext(payees), 1);
    EXPECT_EQ(search.position(), 2);
    EXPECT_EQ(search.findNext(payees), 3);
    // Nothing further down: no match, no wrapping, the position stays.
    EXPECT_EQ(search.findNext(payees), -1);
    EXPECT_EQ(search.position(), 4);

    search.commit(QStringLiteral("LUZ"));
    EXPECT_EQ(search.findNext(payees), 1);

    search.commit(QString::fromUtf8("ñan"));
    EXPECT_EQ(search.findNext(payees), 4);

    search.commit(QStringLiteral("agua fresca"));
    EXPECT_EQ(search.findNext(payees), -1);

    // An empty text matches no payee instead of all of them.
    search.commit(QString());
    EXPECT_EQ(search.findNext(payees), -1);
}

} // namespace
