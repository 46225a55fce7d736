// The help: HTML pages in the folder "help" beside the program (or in the
// installed data folder), one page per topic, named "<topic>.html". Without
// a help folder every help request does nothing.
#pragma once

#include <QPointer>
#include <QString>

#include <QTextBrowser>

#include <memory>

namespace balanzo {

class HelpOverModal;

class TLXHelp final
{
public:
    // An empty folder means: look beside the program, then in the data
    // folders of the system.
    explicit TLXHelp(QString folder = {});
    ~TLXHelp();

    bool available() const { return !m_folder.isEmpty(); }
    const QString &folder() const { return m_folder; }

    // Opens (or brings forward) the help window at the topic's page; the
    // index page when the topic has none. False when there is no help.
    // Asked from a modal dialog, the help is a window of that dialog while
    // it shows (a modal dialog blocks every other window), and stays open
    // after it.
    bool ShowHelpTopic(int topic);

    QTextBrowser *window() const { return m_window; }

private:
    QString m_folder;
    QPointer<QTextBrowser> m_window;
    std::unique_ptr<HelpOverModal> m_overModal;
};

} // namespace balanzo
