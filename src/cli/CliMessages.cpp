/*
 * Gives the core a UserMessages that never waits for a user. Questions are answered from the flag
 * set at construction, and whatever is shown goes through printError, which flattens it with
 * oneLine and writes it to stderr, away from the results.
 */
#include "cli/CliMessages.h"

#include <QRegularExpression>

#include <cstdio>

namespace balanzo {

QString oneLine(const QString &text)
{
    // A whole run of breaks becomes one space: "a\r\n\r\nb" gives "a b".
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    return QString(text).replace(breaks, QStringLiteral(" ")).trimmed();
}

void printError(const QString &text)
{
    std::fprintf(stderr, "balanzo-cli: %s\n", oneLine(text).toUtf8().constData());
}

static QString withDetail(const QString &text, const QString &detail)
{
    return detail.isEmpty() ? text : text + QStringLiteral(": ") + detail;
}

bool CliMessages::Ask(const QString &, const QString &text, const QString &)
{
    // Only a refusal is printed, to show which question stopped the command.
    if (!m_answerYes)
        printError(text);
    return m_answerYes;
}

void CliMessages::Inform(const QString &, const QString &text, const QString &detail)
{
    printError(withDetail(text, detail));
}

void CliMessages::Warn(const QString &text, const QString &detail)
{
    // A warning's details may be a list: one line each.
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    // Empty parts are dropped, so "a\r\nb\r\n" counts as two lines and prints a heading and two
    // more, while "a\r\n" stays on the heading's line.
    const QStringList lines = detail.split(breaks, Qt::SkipEmptyParts);
    if (lines.size() <= 1) {
        printError(withDetail(text, detail));
        return;
    }
    printError(text + QLatin1Char(':'));
    for (const QString &line : lines)
        printError(line);
}

void CliMessages::ShowError(const QString &text, const QString &detail)
{
    printError(withDetail(text, detail));
}

void CliMessages::ShowErrors(const QString &heading, const TAppErrors &errors)
{
    if (errors.empty())
        return;
    QStringList descriptions;
    for (const TAppError &error : errors.items())
        descriptions << error.Description;
    printError(heading + QStringLiteral(": ") + descriptions.join(QStringLiteral("; ")));
}

MessageResult CliMessages::ShowMessageBox(const QString &text, MessageKind, MessageButtons buttons)
{
    printError(text);
    // Any choice beyond a plain OK is cancelled, whatever m_answerYes holds.
    return buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Cancel;
}

} // namespace balanzo
