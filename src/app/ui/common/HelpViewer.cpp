/*
 * Finds the help folder once, at construction, and shows its pages in a single browser window that
 * is created on demand and reused. An empty m_folder means there is no help, and ShowHelpTopic
 * then returns false.
 */
#include "app/ui/common/HelpViewer.h"

#include "ports/HelpTopics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>

namespace balanzo {
namespace {

QString findHelpFolder()
{
    QStringList candidates{QCoreApplication::applicationDirPath() + QStringLiteral("/help")};
    for (const QString &data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        candidates << data + QStringLiteral("/balanzo/help");
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    return {};
}

} // namespace

// A folder that is given but does not exist is not replaced by a search: help is then unavailable.
TLXHelp::TLXHelp(QString folder)
    : m_folder(folder.isEmpty() ? findHelpFolder()
                                : (QFileInfo(folder).isDir() ? folder : QString()))
{
}

// The window has no parent to delete it. The QPointer is null if closing already did, and deleting
// null does nothing.
TLXHelp::~TLXHelp()
{
    // Closing the help with the program.
    delete m_window.data();
}

bool TLXHelp::ShowHelpTopic(int topic)
{
    if (!available())
        return false;
    QString page = QDir(m_folder).filePath(QString::number(topic) + QStringLiteral(".html"));
    if (!QFileInfo::exists(page))
        page = QDir(m_folder).filePath(QString::number(HelpTopic::Index) + QStringLiteral(".html"));
    // Null at first, and again after the window is closed, since WA_DeleteOnClose destroys it.
    if (!m_window) {
        m_window = new QTextBrowser;
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->setWindowTitle(QStringLiteral("Ayuda de Balanzo"));
        m_window->setOpenExternalLinks(true);
        m_window->setSearchPaths({m_folder});
        m_window->resize(760, 600);
    }
    m_window->setSource(QUrl::fromLocalFile(page));
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return true;
}

} // namespace balanzo
