// Test programs of windows start here: a widget application on the
// offscreen platform, and the Spanish format settings.
#include "model/FormatSettings.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's private runtime folder (the single copy's socket) in a
    // folder of this run's own, which the copies it starts share.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    balanzo::formatSettings() = balanzo::TFormatSettings::spanish();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
