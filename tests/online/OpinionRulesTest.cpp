// When the opinion form's "&Enviar" may be pressed, and whether the form
// is offered.
#include "online/OpinionRules.h"
#include "config/Config.h"
#include "support/ScopedHome.h"

#include <gtest/gtest.h>

using namespace balanzo;

TEST(OpinionRules, AnAddressHoldsAnAtAndADotAndIsLongerThanSix)
{
    const struct
    {
        const char *text;
        bool address;
    } cases[] = {
        {"ana@x.es", true},
        {"a@b.com", true},
        {"a@b.es", false}, // six characters
        {"ana.x.es", false},
        {"ana@xes.com", true},
        {"ana@xyzes", false},
        {"", false},
        {"@......", true}, // the rule is only a look
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsEmailAddress(QString::fromUtf8(c.text)), c.address) << c.text;
}

// The address is optional, the comment is not. An empty address passes, but one that is filled in
// has to satisfy IsEmailAddress, and a comment of blanks, tabs and line breaks counts as empty.
TEST(OpinionRules, SendingNeedsACommentAndNoWrongAddress)
{
    const struct
    {
        const char *email;
        const char *comment;
        bool send;
    } cases[] = {
        {"", "Muy útil", true},
        {"ana@x.es", "Muy útil", true},
        {"a@b.es", "Muy útil", false},
        {"ana", "Muy útil", false},
        {"ana@x.es", "", false},
        {"", "   \n\t ", false},
        {"", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CanSendOpinion(QString::fromUtf8(c.email), QString::fromUtf8(c.comment)), c.send)
            << c.email << " / " << c.comment;
}

// The form is offered by default, both without settings and with the key unset. Only a stored true
// withholds it, and storing false brings it back.
TEST(OpinionRules, NoShowOpinionKeepsTheFormAway)
{
    test::ScopedHome home;
    TConfig config;
    EXPECT_TRUE(OpinionFormWanted(nullptr));
    EXPECT_TRUE(OpinionFormWanted(&config));
    config.WriteUserValue(kNoShowOpinionKey, ConfigValue::boolean(true));
    EXPECT_FALSE(OpinionFormWanted(&config));
    config.WriteUserValue(kNoShowOpinionKey, ConfigValue::boolean(false));
    EXPECT_TRUE(OpinionFormWanted(&config));
}
