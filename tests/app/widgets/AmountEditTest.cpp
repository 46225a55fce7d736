// An amount field with a suffix: shown after the number, left out when the
// number is read, kept while typing and when the suffix changes.
#include "app/ui/widgets/AmountEdit.h"

#include "support/Utf8Texts.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// 1234.5 and 12.5 have exact binary forms, so value() can be compared with plain equality. The
// last suffix change reformats the value already held, which is why a bare "7" comes back as
// "7,00%".
TEST(AmountEditTest, TheSuffixFollowsTheNumberAndIsNotRead)
{
    AmountEdit edit;
    EXPECT_EQ(edit.text(), q("0,00"));
    edit.setSuffix(q(" €"));
    EXPECT_EQ(edit.text(), q("0,00 €"));
    edit.setValue(1234.5);
    EXPECT_EQ(edit.text(), q("1.234,50 €"));
    EXPECT_EQ(edit.value(), 1234.5);
    edit.setText(q("12,5 €"));
    EXPECT_EQ(edit.value(), 12.5);
    edit.setText(q("7"));
    EXPECT_EQ(edit.value(), 7) << "the suffix may be left out";
    edit.setSuffix(q("%"));
    EXPECT_EQ(edit.text(), q("7,00%")) << "the value kept";
    EXPECT_EQ(edit.value(), 7);
}

TEST(AmountEditTest, TypingBeforeTheSuffixIsTakenAndAfterItRefused)
{
    AmountEdit edit;
    edit.setSuffix(q("%"));
    edit.show();
    edit.setFocus();
    edit.setCursorPosition(0);
    // end() puts the cursor at 5, past the "%", where a digit has no valid place.
    edit.end(false);
    QTest::keyClicks(&edit, q("5"));
    EXPECT_EQ(edit.text(), q("0,00%")) << "nothing after the suffix";
    // Position 4 lies between the last decimal and the "%": Backspace turns "0,00%" into "0,0%",
    // and typing 5 there gives "0,05%".
    edit.setCursorPosition(4);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, q("5"));
    EXPECT_EQ(edit.text(), q("0,05%"));
    QTest::keyClicks(&edit, q("x"));
    EXPECT_EQ(edit.text(), q("0,05%")) << "letters refused";
    // The value is read only after commit(), once the typed text has been taken as the field's
    // amount.
    edit.commit();
    EXPECT_EQ(edit.value(), 0.05);
    EXPECT_EQ(edit.text(), q("0,05%"));
}

} // namespace
