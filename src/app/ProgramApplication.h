// The program's application object. Every event goes through notify(), so
// an error that no command handled ends here instead of ending the program:
// it is reported and the program carries on.
#pragma once

#include <QApplication>

#include <functional>

namespace balanzo {

class ErrorReporter;

// Runs the delivery of one event; an exception it throws goes to the
// reporter (when there is one) and the event counts as not handled.
bool DeliverReportingErrors(const std::function<bool()> &deliver, ErrorReporter *reporter);

class ProgramApplication final : public QApplication
{
public:
    ProgramApplication(int &argc, char **argv)
        : QApplication(argc, argv)
    {
    }

    // Where unhandled errors go from now on (the main window's report).
    void setErrorReporter(ErrorReporter *reporter) { m_reporter = reporter; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    ErrorReporter *m_reporter = nullptr;
};

} // namespace balanzo
