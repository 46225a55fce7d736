// Every test program starts here: a Qt application object and the Spanish
// format settings the expected texts are written for.
#include "model/Dates.h"
#include "model/FormatSettings.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    balanzo::formatSettings() = balanzo::TFormatSettings::spanish();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
