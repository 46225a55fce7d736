// The main window's part of the backup and the restore of every account:
// what is written before, closed before and read again after the copy.
#include "app/ui/backup/BackupCommands.h"
#include "app/ui/entries/EntryCommands.h"
#include "app/ui/notes/NotesPage.h"
#include "app/ui/shell/MainWindow.h"
#include "session/AccountFiles.h"

namespace balanzo {

namespace {

// The shared file written before a copy; false after the error box when it
// could not be (a copy would then take or keep an older file than the
// lists the program has).
bool saveSharedFile(SharedFileKeeper &shared,
                    const TDataObject &document,
                    const TCategoryTree &categories,
                    UserMessages &messages,
                    const CopyOnCloseSettings &copy)
{
    try {
        shared.Save(document, categories, messages, copy);
        return true;
    } catch (const std::exception &error) {
        messages.ShowError(QString::fromUtf8("No se ha podido guardar el archivo común"),
                           QString::fromUtf8(error.what()));
        return false;
    }
}

} // namespace

BackupDialogContext TfrmMain::backupContext()
{
    return {m_folders.work, m_messages, m_help.get(), m_sounds.get(), {}, {}};
}

void TfrmMain::FileSaveAll()
{
    m_pageSet.entries->closeEntryForm();
    closeModelessWindows();
    m_pageSet.notes->saveEditor();
    m_session->saveAccount();
    if (!saveSharedFile(*m_shared, m_document, m_categories, m_messages, m_session->copySettings))
        return;
    BackupAllAccounts(backupContext(), m_config, this);
}

void TfrmMain::FileRestaureAll()
{
    if (m_session->accountOpen()) {
        if (!AskCloseAccountForRestore(m_messages, AccountName(m_session->currentAccountPath())))
            return;
        // As "Cerrar la cuenta", without the welcome window.
        m_session->closeAccountAndClear();
        if (currentPage() < Pages::Payees)
            ShowPage(Pages::Notes);
    }
    // The lists in memory are newer than their file: written first, so a
    // backup without a shared file reads back what the program had, and one
    // with its own keeps this one among the replaced files.
    m_pageSet.notes->saveEditor();
    if (!saveSharedFile(*m_shared, m_document, m_categories, m_messages, m_session->copySettings))
        return;
    RestoreAllAccounts(
        backupContext(),
        m_config,
        [this] {
            m_pageSet.notes->reloadNotes([this] { m_shared->Load(m_document, m_categories); });
            referenceListsChanged();
            refreshAccountList();
        },
        this);
}

} // namespace balanzo
