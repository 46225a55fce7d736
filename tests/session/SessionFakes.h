// Scripted stand-ins for the windows an account session uses.
#pragma once

#include "ports/RateProvider.h"
#include "ports/SessionPorts.h"
#include "session/AccountSession.h"
#include "support/FakeAccountView.h"
#include "support/ScriptedMessages.h"

#include <deque>

namespace balanzo::test {

// Tells the state now from the history: shown follows the last call, while shows only grows, so a
// test can see that the window appeared even after it was hidden again.
struct FakeOpeningWindow final : NoOpeningWindow
{
    bool shown = false;
    int shows = 0;
    void showOpening() override
    {
        shown = true;
        ++shows;
    }
    void hideOpening() override { shown = false; }
};

// Types the queued passwords one per showing; an empty queue cancels.
struct ScriptedPasswordDialog final : PasswordDialog
{
    // Consumed from the front, so the passwords are queued in the order of the attempts.
    std::deque<AnsiString> typed;
    struct Shown
    {
        QString heading;
        QString attemptLine;
        bool showError;
    };
    std::vector<Shown> shown;

    std::optional<AnsiString>
    askPassword(const QString &heading, const QString &attemptLine, bool showError) override
    {
        // Recorded before the queue is looked at, so a showing that ends in a cancel is counted
        // too.
        shown.push_back({heading, attemptLine, showError});
        if (typed.empty())
            return std::nullopt;
        AnsiString text = typed.front();
        typed.pop_front();
        return text;
    }
};

// The answers are not used up: each call returns the same one until the test changes it. An answer
// left unset means that no file was chosen. Titles of both dialogs go into one list in call order,
// while proposed names come from the save dialog alone.
struct ScriptedFileDialogs final : FileDialogs
{
    std::optional<QString> openAnswer;
    std::optional<QString> saveAnswer;
    QStringList titles;
    QStringList proposedNames;
    std::optional<QString>
    chooseOpenFile(const QString &title, const QString &, const QString &, const QString &) override
    {
        titles << title;
        return openAnswer;
    }
    std::optional<QString> chooseSaveFile(const QString &title,
                                          const QString &,
                                          const QString &,
                                          const QString &,
                                          const QString &proposedName) override
    {
        titles << title;
        proposedNames << proposedName;
        return saveAnswer;
    }
};

// Keeps the message and drops the first argument.
struct RecordingErrorReporter final : ErrorReporter
{
    QStringList reported;
    void ReportException(const QString &, const QString &message) override { reported << message; }
};

// Everything a session needs, scripted.
struct SessionRig
{
    // The document and the fakes are declared before the session because it is built from them;
    // members are initialised in declaration order and destroyed in reverse, so the session also
    // goes first.
    TDataObject document;
    ScriptedMessages messages;
    FakeAccountView view;
    FakeOpeningWindow opening;
    ScriptedPasswordDialog passwords;
    ScriptedFileDialogs files;
    RecordingErrorReporter errors;
    NoRates rates;
    // The one view fills two of the ports, so what the session does through either shows up in the
    // same fake.
    AccountSession session{document,
                           {messages, view, view, opening, passwords, files, errors, rates}};
};

} // namespace balanzo::test
