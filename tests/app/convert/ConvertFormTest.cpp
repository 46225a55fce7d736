// The currency conversion dialog and command driven as a user would: the
// rate and symbol fields' key rules, the rate read when the field is left,
// the checks of "&Convertir", the copy question, and accounts converted with
// their rounding entry.
#include "app/ui/convert/ConvertForm.h"
#include "config/ProgramOptions.h"
#include "model/CategoryTree.h"
#include "model/FixedTexts.h"
#include "model/FormatSettings.h"
#include "support/CopyQuestion.h"
#include "support/EntryBuilder.h"
#include "support/FakeAccountView.h"
#include "support/FieldFocus.h"
#include "support/ModalDialogs.h"
#include "support/TestWindowContext.h"
#include "support/Utf8Texts.h"
#include "support/WindowPictures.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// The date the fixture gives as today, which the rounding entry must carry.
const TDateTime kToday = encodeDate(2026, 12, 16);

// Replaces the text through key events, one for each character, so the field's key rules see them.
// setText() would put the text in without any key being pressed.
void retype(QLineEdit *field, const QString &text)
{
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

// Holds one document and the scripted answers for a test. Tests that only need the dialog build it
// on script; those that run the whole command go through context().
class ConvertFormTest : public ::testing::Test
{
protected:
    void SetUp() override { setFixedToday(kToday); }
    // Today's date and the format settings are global, and a conversion changes the currency
    // symbol in the latter. Both are put back so that the next test does not depend on the order
    // of running.
    void TearDown() override
    {
        setFixedToday(NoDate);
        formatSettings() = TFormatSettings::spanish();
    }

    // Dates follow the number of entries already there: the first falls on 1 March, the second on
    // 2 March. After the list is cleared the days start again at 1. The scheme holds for up to 31
    // entries.
    TApunte &add(const char *debit, const char *credit)
    {
        return Entry(encodeDate(2026, 3, document.Apuntes.count() + 1))
            .debit(debit)
            .credit(credit)
            .addTo(document);
    }

    // The command's context; the window's messages are these.
    ConversionCommandContext context(UserMessages &messages)
    {
        // Each call replaces the previous window context. It is kept in the fixture because the
        // command's context is taken from it and is still in use after this method returns.
        window.emplace(document, categories, messages, busy, options, QString(), nullptr);
        // Stands in for making the copy: it counts the calls and answers with copyMade, so a test
        // can make the copy fail.
        return {window->context(), [this] {
                    ++copies;
                    return copyMade;
                }};
    }

    TDataObject document;
    TCategoryTree categories;
    FakeAccountView busy;
    ProgramOptions options;
    std::optional<TestWindowContext> window;
    ScriptedMessages script;
    int copies = 0;
    bool copyMade = true;
};

} // namespace

// Typing goes key by key, so a refused character is dropped and the rest still arrive. In "1.5.3"
// the first point becomes a comma, the second is refused and "1,53" remains. Of the nineteen
// digits in the last case the first fifteen stay.
TEST_F(ConvertFormTest, TheRateFieldTakesDigitsAndOneDecimalSeparator)
{
    struct Case
    {
        const char *typed;
        const char *shown;
    };
    const Case cases[] = {
        {"166,386", "166,386"},
        {"1.5", "1,5"},
        {"1,5,3", "1,53"},
        {"1.5.3", "1,53"},
        {"a1b-2 ", "12"},
        {"1234567890123456789", "123456789012345"},
    };
    TFormConvert form(script);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        retype(form.rateEdit(), QString::fromLatin1(c.typed));
        EXPECT_EQ(form.rateEdit()->text(), QString::fromLatin1(c.shown));
    }
    // With no context menu on either field, its Paste command is not there to bring in text that
    // the key rules have not seen.
    EXPECT_EQ(form.rateEdit()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(form.symbolCombo()->lineEdit()->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(ConvertFormTest, TheSymbolFieldRefusesSpacesSeparatorsAndDigits)
{
    struct Case
    {
        const char *typed;
        const char *shown;
    };
    // Refused characters vanish one by one: "$1-," leaves "$". The field holds four characters, so
    // the "E" of "ABCDE" is lost.
    const Case cases[] = {
        {"PTS", "PTS"},
        {"P T.S", "PTS"},
        {"$1-,", "$"},
        {"ABCDE", "ABCD"},
    };
    TFormConvert form(script);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        form.symbolCombo()->lineEdit()->clear();
        // The keys go to the combo box, which passes them on to its line edit.
        QTest::keyClicks(form.symbolCombo(), QString::fromLatin1(c.typed));
        EXPECT_EQ(form.symbolCombo()->currentText(), QString::fromLatin1(c.shown));
    }
    QTest::mouseClick(form.regionalSymbolButton(), Qt::LeftButton);
    EXPECT_EQ(form.symbolCombo()->currentText(), ansiToQString(RegionalCurrencySymbol()));
}

// Text set from the program bypasses the key rules, so the field can hold what typing could not
// produce. Leaving it then tidies a readable rate ("166,3860" becomes "166,386"), lets an empty
// one stand, and replaces an unreadable one with the default after a warning.
TEST_F(ConvertFormTest, LeavingTheRateWritesItsShortestFormOrTheDefaultRate)
{
    struct Case
    {
        const char *pasted;
        const char *shown;
        bool warned;
    };
    const Case cases[] = {
        {"166,3860", "166,386", false},
        {"007", "7", false},
        {"", "", false},
        {"abc", "6,55957", true},
    };
    TFormConvert form(script);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        // Emptied for each case so that the size below counts this case's messages alone.
        script.shown.clear();
        form.rateEdit()->setText(QString::fromLatin1(c.pasted));
        leave(form.rateEdit());
        EXPECT_EQ(form.rateEdit()->text(), QString::fromLatin1(c.shown));
        // An ASSERT, because the checks below index the first message.
        ASSERT_EQ(script.shown.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(script.shown[0].boxKind, MessageKind::Warning);
            EXPECT_EQ(script.shown[0].text,
                      q("Introducción numérica incorrecta para un importe en Euros"));
        }
    }
}

// Both faults are gathered into one message, a line for each, the rate before the symbol. An empty
// rate and a zero written with decimals are refused like a plain "0".
TEST_F(ConvertFormTest, ConvertChecksTheRateAndTheSymbol)
{
    struct Case
    {
        const char *rate;
        const char *symbol;
        const char *errors; // empty: the dialog closes
    };
    const Case cases[] = {
        {"0", "", "- La tasa de conversión no es válida\r\n- Símbolo monetario no introducido"},
        {"", "€", "- La tasa de conversión no es válida"},
        {"0,000", "€", "- La tasa de conversión no es válida"},
        {"2", "", "- Símbolo monetario no introducido"},
        {"2", "$", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        SCOPED_TRACE(c.symbol);
        script.shown.clear();
        // A fresh dialog for each case, since an accepted one has closed.
        TFormConvert form(script);
        form.show();
        form.rateEdit()->setText(QString::fromLatin1(c.rate));
        form.symbolCombo()->setEditText(q(c.symbol));
        form.convertButton()->click();
        if (*c.errors) {
            ASSERT_EQ(script.shown.size(), 1u);
            EXPECT_EQ(script.shown[0].kind, QStringLiteral("ShowErrors"));
            EXPECT_EQ(script.shown[0].text, q("La conversión de la cuenta no puede iniciarse"));
            EXPECT_EQ(script.shown[0].detail, q(c.errors));
            EXPECT_TRUE(form.isVisible());
        } else {
            EXPECT_TRUE(script.shown.empty());
            EXPECT_EQ(form.result(), QDialog::Accepted);
            // The values are read after the dialog has closed, so they must outlast its
            // acceptance.
            EXPECT_EQ(form.values().rateText, "2");
            EXPECT_EQ(form.values().symbol, "$");
        }
    }
}

TEST_F(ConvertFormTest, TheDialogOpensOnDivideWithTheRateAtZero)
{
    TFormConvert form(script);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Convertir la cuenta en otra divisa"));
    EXPECT_EQ(form.rateEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(form.symbolCombo()->count(), 4);
    EXPECT_EQ(form.symbolCombo()->itemText(0), q("€"));
    // Multiply is chosen before the dialog is shown, and showing it must bring back Divide. A
    // choice made afterwards, as below, has to hold.
    form.operationCombo()->setCurrentIndex(1);
    form.show();
    EXPECT_EQ(form.operationCombo()->currentText(), QStringLiteral("Dividir (/)"));
    form.operationCombo()->setCurrentIndex(1);
    EXPECT_EQ(form.values().operation, ConversionOperation::Multiply);
    grabFor(form, "convert");
}

// In the first case 1000,00 / 166,386 gives 6,01. In the second each 1,00 / 3 gives 0,33, which
// adds up to 0,99, while the total 3,00 / 3 is 1,00; the missing 0,01 becomes one credit entry. In
// the third 3,33 x 2 is exactly 6,66, so nothing is added.
TEST_F(ConvertFormTest, ConvertingTheAccountRoundsIntoOneEntryAndTellsTheUser)
{
    struct Case
    {
        // A leading "-" marks a debit; the sign is a device of this table and is not stored in the
        // entry.
        std::vector<const char *> credits;
        int operation;
        const char *rate;
        const char *symbol;
        const char *converted; // each entry's amount afterwards
        const char *rounding;  // the rounding entry's CREDIT (negative: DEBIT); none when empty
    };
    const Case cases[] = {
        {{"-1000,00"}, 0, "166,386", "€", "6,01", ""},
        {{"1,00", "1,00", "1,00"}, 0, "3", "$", "0,33", "0,01"},
        {{"3,33"}, 1, "2", "F", "6,66", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        // The document is shared by the cases, so the previous case's entries, its rounding entry
        // among them, have to go first.
        document.Apuntes.clear();
        script.shown.clear();
        for (const char *credit : c.credits) {
            if (*credit == '-')
                add(credit + 1, "");
            else
                add("", credit);
        }
        // Counted before the conversion, so that the original entries can be told from a rounding
        // entry added after them.
        const int entries = document.Apuntes.count();
        // Answering No goes on to the dialog without making a copy.
        CopyQuestionAnswer messages(script, MessageResult::No);
        QObject timers;
        bool seen = false;
        // Set up before the command runs, because the command does not return until its dialog has
        // closed. The lambda holds c by reference, which is still valid as the dialog lives within
        // this turn of the loop.
        onNextDialog<TFormConvert>(timers, seen, [&c](TFormConvert &form) {
            form.operationCombo()->setCurrentIndex(c.operation);
            retype(form.rateEdit(), q(c.rate));
            form.symbolCombo()->setEditText(q(c.symbol));
            QTest::mouseClick(form.convertButton(), Qt::LeftButton);
        });

        const EntryChange change = ConvertCurrency(context(messages), nullptr);

        // If the dialog never came up, nothing was converted and the checks below would only add
        // noise.
        ASSERT_TRUE(seen);
        EXPECT_EQ(change.refresh, BalanceRefresh::Sorted);
        for (int i = 0; i < entries; ++i) {
            const TApunte &entry = document.Apuntes[i];
            // The amount must stay on the side it was on: debits are read from DEBIT and credits
            // from CREDIT.
            EXPECT_EQ(*c.credits[size_t(i)] == '-' ? entry.DEBIT : entry.CREDIT, c.converted);
        }
        EXPECT_EQ(document.Cuenta.CURRENCYSTRING.str(), qstringToAnsi(q(c.symbol)));
        // The new symbol goes to the global format settings as well as to the account, so amounts
        // are shown with it from then on.
        EXPECT_EQ(formatSettings().CurrencyString, qstringToAnsi(q(c.symbol)));
        if (*c.rounding) {
            ASSERT_EQ(document.Apuntes.count(), entries + 1);
            // The command hands back the rounding entry it added, and its fields are read through
            // that pointer.
            ASSERT_NE(change.entry, nullptr);
            EXPECT_EQ(change.entry->CREDIT, c.rounding);
            EXPECT_EQ(change.entry->TYPE, kExpenseText);
            EXPECT_EQ(change.entry->TIERS, kProgramName);
            EXPECT_EQ(change.entry->DATE, kToday);
            EXPECT_EQ(change.entry->NOTES, ansi("Gestión de errores de redondeo"));
        } else {
            EXPECT_EQ(document.Apuntes.count(), entries);
        }
        EXPECT_TRUE(document.AccountModified);
        ASSERT_FALSE(script.shown.empty());
        // The closing message is the last one shown, and only its beginning is compared.
        EXPECT_EQ(script.shown.back().boxKind, MessageKind::Information);
        EXPECT_TRUE(script.shown.back().text.startsWith(
            q("La conversión ha terminado. El programa puede haber insertado una línea en la "
              "cuenta\rcon el fin de corregir los errores de redondeo.")));
    }
}

TEST_F(ConvertFormTest, TheCopyQuestionAndTheDialogCanStopTheConversion)
{
    add("", "10,00");
    struct Case
    {
        MessageResult answer;
        bool copyMade;
        int copies;
        bool dialog;
    };
    // Cancel stops before any copy. Yes asks for one copy, and if that fails the dialog does not
    // open. With the copy made, or with No, the dialog opens but ends without converting. All four
    // must leave the account as it was.
    const Case cases[] = {
        {MessageResult::Cancel, true, 0, false},
        {MessageResult::Yes, false, 1, false},
        {MessageResult::Yes, true, 1, true},
        {MessageResult::No, true, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.answer));
        SCOPED_TRACE(c.copyMade);
        script.shown.clear();
        // The counter belongs to the fixture and would otherwise add up over the cases.
        copies = 0;
        copyMade = c.copyMade;
        CopyQuestionAnswer messages(script, c.answer);
        QObject timers;
        bool seen = false;
        // The dialog refuses a rate of 0 and stays open; then it is cancelled.
        onNextDialog<TFormConvert>(timers, seen, [](TFormConvert &form) {
            form.symbolCombo()->setEditText(QStringLiteral("$"));
            QTest::mouseClick(form.convertButton(), Qt::LeftButton);
            EXPECT_TRUE(form.isVisible());
        });
        EXPECT_FALSE(ConvertCurrency(context(messages), nullptr).changed());
        EXPECT_EQ(seen, c.dialog);
        EXPECT_EQ(copies, c.copies);
        ASSERT_FALSE(script.shown.empty());
        // The copy question comes first; where the dialog opens, its refusal of the rate follows
        // in the same list.
        EXPECT_TRUE(script.shown[0].text.startsWith(
            q("La conversión de la cuenta será registrada de forma automática,\r")));
        // Besides proving that nothing was converted, this keeps the one entry fit for the next
        // case.
        EXPECT_EQ(document.Apuntes[0].CREDIT, "10,00");
        EXPECT_FALSE(document.AccountModified);
    }
}

TEST_F(ConvertFormTest, AMessageBoxTakingTheFocusIsNotTheRateBeingLeft)
{
    TFormConvert form(script);
    form.show();
    form.rateEdit()->setText(QStringLiteral("abc"));
    form.symbolCombo()->setEditText(QStringLiteral("$"));
    // The reason tells the two kinds of focus loss apart. This one says that another window became
    // active, whereas moving to another field would read the rate, warn and put the default in
    // place of "abc".
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(form.rateEdit(), &away);
    EXPECT_TRUE(script.shown.empty());
    EXPECT_EQ(form.rateEdit()->text(), QStringLiteral("abc"));
    // Enter on "&Convertir" checks the rate as it stands.
    form.convertButton()->click();
    // One message only: the unreadable text is reported by the check of the button, without the
    // warning given on leaving the field.
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].detail, q("- La tasa de conversión no es válida"));
    EXPECT_TRUE(form.isVisible());
}
