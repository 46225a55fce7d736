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

    balanzo::TfrmMain window;
    window.show();
    return QApplication::exec();
}
