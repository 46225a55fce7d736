// SIGTERM and SIGHUP (a system shut-down without a desktop session manager,
// a closed terminal) end the program as a normal close would, instead of
// killing it with the open account unsaved. The handler only writes a byte
// to a pipe; the work is done in the event loop, where it is safe.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace balanzo {

class ShutdownSignals final : public QObject
{
    Q_OBJECT

public:
    // Only one may exist: the signals' handlers are the process's.
    explicit ShutdownSignals(QObject *parent = nullptr);
    ~ShutdownSignals() override;

    // False where the system has no such signals, or they could not be
    // caught.
    bool installed() const { return m_notifier != nullptr; }

signals:
    void shutdownRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace balanzo
