// A stand-in for the program in the single-copy tests: it runs the same
// decision as the program's start and prints what happened, one line each:
//   "first", then "received:<path>" for every path handed over to it;
//   "handed-over", "no-answer" or "failed" for a later copy.
// The first copy ends after BALANZO_HELPER_EXPECT paths (default 0) or after
// BALANZO_HELPER_TIMEOUT milliseconds (default 20000), whichever comes first.
// BALANZO_HELPER_START_AT (milliseconds since the epoch) holds every copy
// back until that moment, so copies really decide at the same time.
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    const int expected = qEnvironmentVariableIntValue("BALANZO_HELPER_EXPECT");
    bool timeoutSet = false;
    const int timeout = qEnvironmentVariableIntValue("BALANZO_HELPER_TIMEOUT", &timeoutSet);

    const qint64 startAt = qEnvironmentVariable("BALANZO_HELPER_START_AT").toLongLong();
    const qint64 wait = startAt - QDateTime::currentMSecsSinceEpoch();
    if (wait > 0)
        QThread::msleep(quint64(wait));

    balanzo::SingleInstance instance;
    const auto say = [](const QByteArray &line) {
        std::fputs(QByteArray(line + '\n').constData(), stdout);
        std::fflush(stdout);
    };
    switch (instance.start(balanzo::SingleInstance::PathFromArguments(arguments))) {
    case balanzo::SingleInstance::Role::First:
        say("first");
        break;
    case balanzo::SingleInstance::Role::HandedOver:
        say("handed-over");
        return 0;
    case balanzo::SingleInstance::Role::NoAnswer:
        say("no-answer");
        return 1;
    case balanzo::SingleInstance::Role::Failed:
        say("failed");
        return 1;
    }

    int received = 0;
    QObject::connect(
        &instance, &balanzo::SingleInstance::accountHandedOver, &app, [&](const QString &path) {
            say("received:" + path.toUtf8());
            if (++received >= expected)
                QCoreApplication::quit();
        });
    if (expected == 0)
        return 0;
    QTimer::singleShot(timeoutSet ? timeout : 20000, &app, [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
}
