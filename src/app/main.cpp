#include "app/ui/MainWindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Balanzo"));

    // The toolkit's own texts ("Yes", "Cancel") in Spanish.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Spanish, QLocale::Spain),
                          QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);

    // The arguments joined into one path, as a path with spaces may arrive
    // in pieces.
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    balanzo::TfrmMain window(arguments.join(QLatin1Char(' ')));
    window.show();
    return QApplication::exec();
}
