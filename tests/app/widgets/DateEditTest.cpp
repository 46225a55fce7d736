// The date field: an empty one shows the pattern it takes, as a Spanish
// reader writes it.
#include "app/ui/widgets/DateEdit.h"

#include "model/FormatSettings.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace balanzo {
namespace {

TEST(DateEditTest, AnEmptyFieldShowsThePatternInSpanish)
{
    DateEdit edit;
    EXPECT_EQ(edit.lineEdit()->placeholderText(), QStringLiteral("dd/mm/aaaa"));
}

} // namespace
} // namespace balanzo
