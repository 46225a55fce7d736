// The windows that opening, protecting and saving an account need, as ports.
#pragma once

#include "model/AnsiText.h"
#include "ports/Progress.h"

#include <QString>

#include <optional>

namespace balanzo {

// The opening window with its three bars (schedule, budget, entries).
class OpeningWindow : public Progress
{
public:
    virtual void showOpening() = 0;
    virtual void hideOpening() = 0;
};

// One showing of the password dialog: the heading, the attempt line and
// whether the "wrong password" picture shows. Nothing when cancelled.
class PasswordDialog
{
public:
    virtual ~PasswordDialog() = default;
    virtual std::optional<AnsiString>
    askPassword(const QString &heading, const QString &attemptLine, bool showError) = 0;
};

// The toolkit's file choosers; nothing when cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> chooseOpenFile(const QString &title,
                                                  const QString &filter,
                                                  const QString &defaultSuffix,
                                                  const QString &folder)
        = 0;
    virtual std::optional<QString> chooseSaveFile(const QString &title,
                                                  const QString &filter,
                                                  const QString &defaultSuffix,
                                                  const QString &folder,
                                                  const QString &fileName)
        = 0;
};

// Errors no operation handles go to the program's error report: the error's
// kind name (ports/ErrorKind.h) and its message.
class ErrorReporter
{
public:
    virtual ~ErrorReporter() = default;
    virtual void ReportException(const QString &kind, const QString &message) = 0;
};

} // namespace balanzo
