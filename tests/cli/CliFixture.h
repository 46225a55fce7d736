// Runs balanzo-cli's commands in the test process, capturing what they print,
// with a temporary folder for the files they read and write.
#pragma once

#include "cli/CliCommands.h"
#include "model/Dates.h"
#include "model/FormatSettings.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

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

    // One command; a day it fixed with --today does not outlive it. Its
    // standard input holds `input` and then ends.
    CliRun run(const QStringList &arguments, const std::string &input = {})
    {
        StandardInput given(input);
        CliRun result;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        result.code = runCli(arguments);
        result.out = ::testing::internal::GetCapturedStdout();
        result.err = ::testing::internal::GetCapturedStderr();
        setFixedToday(NoDate);
        return result;
    }

private:
    // Standard input replaced by a pipe holding the text, for one command.
    class StandardInput
    {
    public:
        explicit StandardInput(const std::string &text)
        {
            int ends[2];
            EXPECT_EQ(pipe(ends), 0);
            EXPECT_EQ(write(ends[1], text.data(), text.size()), ssize_t(text.size()));
            close(ends[1]);
            std::clearerr(stdin);
            m_saved = dup(STDIN_FILENO);
            dup2(ends[0], STDIN_FILENO);
            close(ends[0]);
        }
        ~StandardInput()
        {
            dup2(m_saved, STDIN_FILENO);
            close(m_saved);
            std::clearerr(stdin);
        }

    private:
        int m_saved = -1;
    };

    // Leaves the process-wide currency as the other tests expect it.
    void TearDown() override { formatSettings() = TFormatSettings::spanish(); }
};

} // namespace balanzo::test
