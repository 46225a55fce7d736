#include "app/ProgramApplication.h"
#include "app/ShutdownSignals.h"
#include "app/SingleInstance.h"
#include "app/ui/shell/MainWindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

int main(int argc, char **argv)
{
    balanzo::ProgramApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Balanzo"));
    // The desktop's menus and task bar match the window to balanzo.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("balanzo"));

    // The program speaks Spanish whatever the system's language: dates and
    // file kinds in the toolkit's dialogs too.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // The toolkit's own texts ("Yes", "Cancel") in Spanish.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Spanish, QLocale::Spain),
                          QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);

    // From here on a SIGTERM or SIGHUP ends the program as a close would.
    balanzo::ShutdownSignals shutdownSignals;

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const QString path = balanzo::SingleInstance::PathFromArguments(arguments);

    // One copy per user: a second start hands its account to the running
    // copy and ends before it shows anything.
    balanzo::SingleInstance instance;
    switch (instance.start(path)) {
    case balanzo::SingleInstance::Role::First:
        break;
    case balanzo::SingleInstance::Role::HandedOver:
        return 0;
    case balanzo::SingleInstance::Role::NoAnswer:
        // The running copy is busy (a dialog, a long opening): starting a
        // second one beside it would let both write the same account.
        return 1;
    case balanzo::SingleInstance::Role::Failed:
        QMessageBox::critical(nullptr,
                              QStringLiteral("Error"),
                              QString::fromUtf8("No se ha podido comprobar si Balanzo ya "
                                                "está en marcha."));
        return 1;
    }

    balanzo::TfrmMain window(path);
    QObject::connect(&instance,
                     &balanzo::SingleInstance::accountHandedOver,
                     &window,
                     &balanzo::TfrmMain::accountHandedOver);
    QObject::connect(&shutdownSignals,
                     &balanzo::ShutdownSignals::shutdownRequested,
                     &window,
                     &balanzo::TfrmMain::shutDown);
    app.setErrorReporter(&window.errorReporter());
    window.show();
    const int result = QApplication::exec();
    app.setErrorReporter(nullptr);
    return result;
}
