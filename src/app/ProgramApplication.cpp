/*
 * Turns whatever escapes an event's delivery into a kind and a message for the reporter.
 */
#include "app/ProgramApplication.h"

#include "ports/ErrorKind.h"
#include "ports/SessionPorts.h"

#include <exception>

namespace balanzo {

bool DeliverReportingErrors(const std::function<bool()> &deliver, ErrorReporter *reporter)
{
    QString kind;
    QString message;
    try {
        return deliver();
    } catch (const std::exception &error) {
        kind = ErrorKindName(error);
        message = QString::fromUtf8(error.what());
    } catch (...) {
        kind = UnknownErrorKind();
        message = QStringLiteral("Error desconocido");
    }
    // Reached only after a catch block has copied the texts; an exception thrown by the reporter
    // itself is not caught here.
    if (reporter)
        reporter->ReportException(kind, message);
    return false;
}

bool ProgramApplication::notify(QObject *receiver, QEvent *event)
{
    // The qualified name matters: a plain notify would call this override again without end.
    return DeliverReportingErrors([&] { return QApplication::notify(receiver, event); },
                                  m_reporter);
}

} // namespace balanzo
