/*
 * Shows the help pages in one text browser window, created at the first request and reused while
 * it stays open. ShowHelpTopic() picks the page, then has HelpOverModal put the window under the
 * active modal dialog before showing it. Both classes work on the same QPointer: it turns null
 * when the window is closed and deletes itself, and the next request builds another.
 */
#include "app/ui/common/HelpViewer.h"

#include "app/ui/common/FormBounds.h"

#include "ports/HelpTopics.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>

namespace balanzo {
namespace {

QString findHelpFolder()
{
    QStringList candidates{QApplication::applicationDirPath() + QStringLiteral("/help")};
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

// Keeps the help window a window of the modal dialog shown, the one window
// a modal dialog does not block; when that dialog hides, the help moves to
// the modal dialog under it, or to the top level, and stays shown.
class HelpOverModal final : public QObject
{
public:
    explicit HelpOverModal(const QPointer<QTextBrowser> &window)
        : m_window(window)
    {
    }

    void follow(QWidget *modal)
    {
        QTextBrowser *window = m_window;
        if (!window || window->parentWidget() == modal)
            return;
        // setParent() with window flags hides the window and can lose its place, so both are read
        // first and put back afterwards.
        const bool shown = window->isVisible();
        const QRect bounds = window->geometry();
        window->setParent(modal, Qt::Window);
        if (shown) {
            window->setGeometry(bounds);
            window->show();
        }
        if (modal)
            modal->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The help has to leave while the dialog is only hiding: a child still in place would be
        // destroyed together with its dialog.
        if (event->type() == QEvent::Hide && m_window && m_window->parentWidget() == watched) {
            watched->removeEventFilter(this);
            // The dialog being hidden can still be reported as the active one; the help then goes
            // to the top level instead of back under it.
            QWidget *under = QApplication::activeModalWidget();
            follow(under == watched ? nullptr : under);
            if (m_window)
                m_window->show();
        }
        return false;
    }

private:
    // A reference to TLXHelp's own pointer, so a window created later, or deleted on closing, is
    // seen here at once.
    const QPointer<QTextBrowser> &m_window;
};

TLXHelp::TLXHelp(QString folder)
    : m_folder(folder.isEmpty() ? findHelpFolder()
                                : (QFileInfo(folder).isDir() ? folder : QString()))
    , m_overModal(std::make_unique<HelpOverModal>(m_window))
{
}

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
    if (!m_window) {
        m_window = new QTextBrowser;
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->setWindowTitle(QStringLiteral("Ayuda de Balanzo"));
        m_window->setOpenExternalLinks(true);
        m_window->setSearchPaths({m_folder});
        // Within the screen, a small one included.
        const QRect screen = WorkAreaOf(nullptr);
        // On a work area of 800×600 this gives 720×540; from 845×667 upwards the full 760×600.
        m_window->resize(std::min(760, screen.width() * 9 / 10),
                         std::min(600, screen.height() * 9 / 10));
    }
    m_overModal->follow(QApplication::activeModalWidget());
    m_window->setSource(QUrl::fromLocalFile(page));
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return true;
}

} // namespace balanzo
