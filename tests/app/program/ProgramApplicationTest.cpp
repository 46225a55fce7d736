/*
 * Passes small callables to DeliverReportingErrors and checks both its result and what reaches the
 * reporter. The recording reporter keeps kinds and messages in two parallel lists, so several
 * errors can be compared in order. All calls but the last share one reporter, so the first, which
 * succeeds, must leave it empty.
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
    QStringList kinds;
    QStringList messages;
    void ReportException(const QString &kind, const QString &message) override
    {
        kinds << kind;
        messages << message;
    }
};

} // namespace

TEST(ProgramApplication, AnErrorNoCommandHandledIsReportedAndTheProgramGoesOn)
{
    Reports reports;
    EXPECT_TRUE(DeliverReportingErrors([] { return true; }, &reports));
    EXPECT_TRUE(reports.messages.isEmpty());

    EXPECT_FALSE(DeliverReportingErrors(
        []() -> bool { throw std::runtime_error("El archivo no es una cuenta"); }, &reports));
    // An int carries no message, so the same general text serves as both kind and message.
    EXPECT_FALSE(DeliverReportingErrors([]() -> bool { throw 42; }, &reports));
    EXPECT_EQ(reports.messages,
              (QStringList{QStringLiteral("El archivo no es una cuenta"),
                           QStringLiteral("Error desconocido")}));
    // The kind is the error's type, for the report to name it.
    EXPECT_EQ(
        reports.kinds,
        (QStringList{QStringLiteral("std::runtime_error"), QStringLiteral("Error desconocido")}));

    // Before the window exists there is nobody to tell; nothing escapes.
    EXPECT_FALSE(DeliverReportingErrors([]() -> bool { throw std::runtime_error("x"); }, nullptr));
}
