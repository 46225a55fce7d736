// "Imprimir la cuenta": its opening state, how its checks enable the other
// controls, the period's checks and what it hands over.
#include "app/ui/print/PrintForm.h"

#include "support/ScriptedMessages.h"
#include "support/WindowPictures.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace balanzo {
namespace {

// A fixed date passed to each form, so the expected "Diciembre" and "2026" do not depend on the
// day the tests run.
const TDateTime kToday = encodeDate(2026, 12, 18);

TEST(PrintForm, OpensOnTodaysMonthAndYearWithTheLedgerLayout)
{
    test::ScriptedMessages messages;
    TFormPrint form(messages, nullptr, kToday);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Imprimir la cuenta"));
    EXPECT_EQ(form.ComboAnnee->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(form.ComboAnnee->itemText(0), QStringLiteral("1990"));
    EXPECT_EQ(form.ComboAnnee->itemText(form.ComboAnnee->count() - 1), QStringLiteral("2050"));
    EXPECT_EQ(form.ComboMois->currentText(), QStringLiteral("Diciembre"));
    // The list holds more than the twelve months; its last index is 18, the one the hand-over test
    // below expects for "2º Semestre".
    EXPECT_EQ(form.ComboMois->count(), 19);
    // The button group's ids are the EntriesLayout values themselves, so checkedId() compares
    // directly and button() can look a layout up.
    EXPECT_EQ(form.ListBoxPrint->checkedId(), int(EntriesLayout::Ledger));
    EXPECT_FALSE(form.CheckOtherPeriod->isChecked());
    EXPECT_FALSE(form.EditD1->isEnabled());
    EXPECT_FALSE(form.EditD2->isEnabled());
    EXPECT_TRUE(form.ButtonOk->isDefault());
    // Shown only now, for the picture: the state checked above is already set by the constructor.
    form.show();
    test::grabFor(form, "print-form");
}

TEST(PrintForm, OtherPeriodEnablesTheDatesAndEmptiesThemWhenCleared)
{
    test::ScriptedMessages messages;
    TFormPrint form(messages, nullptr, kToday);
    form.CheckOtherPeriod->setChecked(true);
    EXPECT_TRUE(form.EditD1->isEnabled());
    EXPECT_TRUE(form.EditD2->isEnabled());
    form.EditD1->setText(QStringLiteral("01/03/2012"));
    form.EditD2->setText(QStringLiteral("31/03/2012"));
    // Both dates were filled in above, so finding them empty afterwards proves that clearing the
    // check wipes them and does not merely disable the fields.
    form.CheckOtherPeriod->setChecked(false);
    EXPECT_FALSE(form.EditD1->isEnabled());
    EXPECT_TRUE(form.EditD1->text().isEmpty());
    EXPECT_TRUE(form.EditD2->text().isEmpty());
}

// Follows the chain between the two checks: chkPrintFiltered clears CheckOtherPeriod, and the
// dates are enabled only while that one is checked. "Otro periodo" is switched on first so that
// there is something to clear.
TEST(PrintForm, ShownEntriesClearOtherPeriodAndDisableThePeriod)
{
    test::ScriptedMessages messages;
    TFormPrint form(messages, nullptr, kToday);
    form.CheckOtherPeriod->setChecked(true);
    form.chkPrintFiltered->setChecked(true);
    EXPECT_FALSE(form.CheckOtherPeriod->isChecked());
    // The casts give the list one element type; without them the differing widget pointers would
    // not deduce to an initializer list.
    for (QWidget *control : {static_cast<QWidget *>(form.CheckOtherPeriod),
                             static_cast<QWidget *>(form.ComboMois),
                             static_cast<QWidget *>(form.ComboAnnee),
                             static_cast<QWidget *>(form.LabelMois),
                             static_cast<QWidget *>(form.EditD1),
                             static_cast<QWidget *>(form.EditD2)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();

    // Off again: the period comes back, "Otro periodo" stays off and so do
    // the dates.
    form.chkPrintFiltered->setChecked(false);
    EXPECT_TRUE(form.CheckOtherPeriod->isEnabled());
    EXPECT_FALSE(form.CheckOtherPeriod->isChecked());
    EXPECT_TRUE(form.ComboMois->isEnabled());
    EXPECT_TRUE(form.ComboAnnee->isEnabled());
    EXPECT_FALSE(form.EditD1->isEnabled());
    EXPECT_FALSE(form.EditD2->isEnabled());
}

// One pair of typed dates and the outcome of pressing OK. An accepted pair has both message and
// focused null, and the test returns before it reads focused.
struct PeriodCase
{
    const char *start;
    const char *end;
    const char *message; // nullptr: accepted
    const char *focused; // "EditD1" or "EditD2"
};

class PrintFormPeriod : public testing::TestWithParam<PeriodCase>
{
};

// Each case fills both dates and presses OK. A refusal must show exactly one message, leave the
// dialog open and put the focus on the field at fault.
TEST_P(PrintFormPeriod, IsCheckedInOrderFocusingTheWrongField)
{
    const PeriodCase check = GetParam();
    test::ScriptedMessages messages;
    TFormPrint form(messages, nullptr, kToday);
    form.CheckOtherPeriod->setChecked(true);
    form.EditD1->setText(QString::fromUtf8(check.start));
    form.EditD2->setText(QString::fromUtf8(check.end));
    // The form has to be visible before the click, or the later isVisible() check could not tell a
    // dialog that stayed open from one never shown.
    form.show();
    form.ButtonOk->click();
    if (!check.message) {
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_TRUE(messages.shown.empty());
        return;
    }
    EXPECT_TRUE(form.isVisible()) << "the dialog stays open";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("ShowError"));
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(check.message));
    // focusWidget() gives the child that last received setFocus(), even when the window is not
    // active, so the check does not depend on a window manager. The null check protects the call
    // below.
    ASSERT_NE(form.focusWidget(), nullptr);
    EXPECT_EQ(form.focusWidget()->objectName(), QString::fromUtf8(check.focused));
}

// Covers a missing and an unreadable date on each side, then the order of the two. Reversed dates
// are blamed on the end, hence EditD2, and 01/03/2012 to 01/03/2012 is accepted as a period of one
// day.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    PrintFormPeriod,
    testing::Values(PeriodCase{"", "31/03/2012", "No se ha indicado la fecha de inicio.", "EditD1"},
                    PeriodCase{
                        "32/03/2012", "31/03/2012", "La fecha de inicio no es válida.", "EditD1"},
                    PeriodCase{"01/03/2012", "", "No se ha indicado la fecha de fin.", "EditD2"},
                    PeriodCase{"01/03/2012", "marzo", "La fecha de fin no es válida.", "EditD2"},
                    PeriodCase{"31/03/2012",
                               "01/03/2012",
                               "La fecha de fin no es igual o superior a la de inicio.",
                               "EditD2"},
                    PeriodCase{"01/03/2012", "01/03/2012", nullptr, nullptr},
                    PeriodCase{"01/03/2012", "31/03/2012", nullptr, nullptr}));

// Sets the controls and reads choices() without showing or accepting the form. The year travels as
// the number 1990, but the period as its position in the list, so reordering ComboMois would
// change what 18 means.
TEST(PrintForm, HandsOverTheChosenYearPeriodAndLayout)
{
    test::ScriptedMessages messages;
    TFormPrint form(messages, nullptr, kToday);
    form.ComboAnnee->setCurrentText(QStringLiteral("1990"));
    form.ComboMois->setCurrentText(QString::fromUtf8("2º Semestre"));
    form.ListBoxPrint->button(int(EntriesLayout::Notes))->setChecked(true);
    const EntriesPrintChoices chosen = form.choices();
    EXPECT_EQ(chosen.period.year, 1990);
    EXPECT_EQ(chosen.period.periodIndex, 18);
    EXPECT_FALSE(chosen.period.otherPeriod);
    EXPECT_EQ(chosen.layout, EntriesLayout::Notes);
    EXPECT_FALSE(chosen.shownEntries);
}

// The same form is clicked twice: 31/03 to 01/03 is stopped with one message and no preview, then
// only the end is corrected and the action runs once. Both clicks must leave the dialog open.
TEST(PrintForm, PreviewOpensOnlyForAValidPeriodAndTheDialogStays)
{
    test::ScriptedMessages messages;
    TFormPrint form(messages, nullptr, kToday);
    std::vector<EntriesPrintChoices> previewed;
    form.setPreviewAction([&](const EntriesPrintChoices &chosen) { previewed.push_back(chosen); });
    form.show();
    form.CheckOtherPeriod->setChecked(true);
    form.EditD1->setText(QStringLiteral("31/03/2012"));
    form.EditD2->setText(QStringLiteral("01/03/2012"));
    form.ButtonApercu->click();
    EXPECT_TRUE(previewed.empty());
    EXPECT_EQ(messages.shown.size(), 1u);

    form.EditD2->setText(QStringLiteral("30/04/2012"));
    form.ButtonApercu->click();
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_TRUE(previewed[0].period.otherPeriod);
    // The dates are handed over as the typed text, not as date values.
    EXPECT_EQ(previewed[0].period.startText, "31/03/2012");
    EXPECT_EQ(previewed[0].period.endText, "30/04/2012");
    EXPECT_TRUE(form.isVisible());
}

// The dates stay empty here, and OK must still accept without a message. The choices are read
// after the dialog has closed, so they have to remain available from its controls.
TEST(PrintForm, ShownEntriesNeedNoPeriodCheck)
{
    test::ScriptedMessages messages;
    TFormPrint form(messages, nullptr, kToday);
    form.show();
    form.chkPrintFiltered->setChecked(true);
    form.ButtonOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.choices().shownEntries);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace balanzo
