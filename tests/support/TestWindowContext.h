// A main window's context for a page or form under test: the test's own
// document, lists, messages, busy cursor and options, with settings in a
// temporary folder, no help (unless a test gives its pages) and no sounds.
#pragma once

#include "app/ui/common/EventSounds.h"
#include "app/ui/common/HelpViewer.h"
#include "app/ui/shell/WindowContext.h"
#include "config/Config.h"
#include "config/Folders.h"
#include "support/ScopedHome.h"

#include <functional>
#include <memory>

namespace balanzo::test {

class TestWindowContext
{
public:
    TestWindowContext(TDataObject &document,
                      TCategoryTree &categories,
                      UserMessages &messages,
                      BusyIndicator &busy,
                      ProgramOptions &options,
                      const QString &workFolder,
                      std::function<QString()> accountName,
                      std::function<bool(const QString &path)> canLink = {})
        : m_help(std::make_unique<TLXHelp>(m_home.filePath(QStringLiteral("help"))))
        , m_sounds(m_home.filePath(QStringLiteral("sounds")), false)
    {
        m_folders.work = workFolder;
        m_context = std::make_unique<WindowContext>(WindowContext{document,
                                                                  categories,
                                                                  messages,
                                                                  busy,
                                                                  options,
                                                                  m_config,
                                                                  m_folders,
                                                                  *m_help,
                                                                  m_sounds,
                                                                  std::move(accountName),
                                                                  std::move(canLink),
                                                                  {}});
    }

    const WindowContext &context() const { return *m_context; }
    // What the window's "print" verb does in the test.
    void setPrint(std::function<void(const PrintRequest &)> print)
    {
        m_context->print = std::move(print);
    }
    // Whether an account may take a transfer's counterpart, from now on.
    void setCanLink(std::function<bool(const QString &path)> canLink)
    {
        m_context->canLink = std::move(canLink);
    }
    // The help of the pages ("<topic>.html") in that folder in place of
    // none. The context is made again: call it before making the windows.
    TLXHelp &setHelpFolder(const QString &folder)
    {
        auto help = std::make_unique<TLXHelp>(folder);
        const WindowContext &old = *m_context;
        auto context = std::make_unique<WindowContext>(WindowContext{old.document,
                                                                     old.categories,
                                                                     old.messages,
                                                                     old.busy,
                                                                     old.options,
                                                                     old.config,
                                                                     old.folders,
                                                                     *help,
                                                                     old.sounds,
                                                                     old.accountName,
                                                                     old.canLink,
                                                                     old.print});
        m_context = std::move(context);
        m_help = std::move(help);
        return *m_help;
    }
    TConfig &config() { return m_config; }
    // The folders the windows start their file dialogs in.
    ProgramFolders &folders() { return m_folders; }

private:
    ScopedHome m_home;
    TConfig m_config;
    ProgramFolders m_folders;
    std::unique_ptr<TLXHelp> m_help;
    EventSounds m_sounds;
    std::unique_ptr<WindowContext> m_context;
};

} // namespace balanzo::test
