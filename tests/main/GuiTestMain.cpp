// Test programs of windows start here: a widget application on the
// offscreen platform, and the Spanish format settings.
#include "model/FormatSettings.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    balanzo::formatSettings() = balanzo::TFormatSettings::spanish();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
