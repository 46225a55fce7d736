/*
 * Checks that DeliverReportingErrors passes on the callable's result and, when the callable
 * throws, returns false and sends one message to the ErrorReporter, which Reports collects in
 * order; with a null reporter the exception is still swallowed.
 */
#include "app/ProgramApplication.h"
#include "ports/SessionPorts.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace balanzo;

namespace {

struct Reports final : ErrorReporter
{
    QStringList messages;
    void ReportException(const QString &message) override { messages << message; }
};

} // namespace

TEST(ProgramApplication, AnErrorNoCommandHandledIsReportedAndTheProgramGoesOn)
{
    Reports reports;
    EXPECT_TRUE(DeliverReportingErrors([] { return true; }, &reports));
    EXPECT_TRUE(reports.messages.isEmpty());

    EXPECT_FALSE(DeliverReportingErrors(
        []() -> bool { throw std::runtime_error("El archivo no es una cuenta"); }, &reports));
    // An int carries no text of its own, so the report falls back to "Error desconocido".
    EXPECT_FALSE(DeliverReportingErrors([]() -> bool { throw 42; }, &reports));
    EXPECT_EQ(reports.messages,
              (QStringList{QStringLiteral("El archivo no es una cuenta"),
                           QStringLiteral("Error desconocido")}));

    // Before the window exists there is nobody to tell; nothing escapes.
    EXPECT_FALSE(DeliverReportingErrors([]() -> bool { throw std::runtime_error("x"); }, nullptr));
}
