// Runs balanzo-cli's commands in the test process, capturing what they print,
// with a temporary folder for the files they read and write.
#pragma once

#include "cli/CliCommands.h"
#include "model/Dates.h"
#include "model/FormatSettings.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace balanzo::test {

struct CliRun
{
    int code = 0;
    std::string out;
    std::string err;
};

class CliFixture : public ::testing::Test
{
protected:
    QTemporaryDir folder;

    QString path(const char *name) const { return folder.filePath(QString::fromUtf8(name)); }

    // One command; a day it fixed with --today does not outlive it.
    CliRun run(const QStringList &arguments)
    {
        CliRun result;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        result.code = runCli(arguments);
        result.out = ::testing::internal::GetCapturedStdout();
        result.err = ::testing::internal::GetCapturedStderr();
        setFixedToday(NoDate);
        return result;
    }

    // Leaves the process-wide currency as the other tests expect it.
    void TearDown() override { formatSettings() = TFormatSettings::spanish(); }
};

} // namespace balanzo::test
