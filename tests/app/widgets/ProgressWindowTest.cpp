// The "Progresión" window over a pass: shown only when there is something
// to go through, gone once the bar is full.
#include "app/ui/widgets/ProgressWindow.h"

#include <QProgressBar>

#include <gtest/gtest.h>

using namespace balanzo;

TEST(ProgressWindow, ShowsWhileThereIsSomethingToGoThrough)
{
    ProgressWindow empty;
    empty.setMaximum(0, 0);
    EXPECT_FALSE(empty.isVisible());

    ProgressWindow window;
    EXPECT_FALSE(window.isVisible());
    window.setMaximum(0, 3);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Progresión"));
    window.setPosition(0, 2);
    window.processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.bar()->value(), 2);
    window.setPosition(0, 3);
    EXPECT_FALSE(window.isVisible());
}
