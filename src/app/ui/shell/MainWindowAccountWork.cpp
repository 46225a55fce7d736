// The main window's commands that change the whole account through a
// window of their own: archiving, inserting an archive, converting the
// currency, the bank imports and the account's parameters.
#include "app/ui/archive/ArchiveForm.h"
#include "app/ui/budget/BudgetPage.h"
#include "app/ui/common/EventSounds.h"
#include "app/ui/common/HelpViewer.h"
#include "app/ui/convert/ConvertForm.h"
#include "app/ui/entries/EntriesPage.h"
#include "app/ui/entries/EntryCommands.h"
#include "app/ui/exchange/ImportCsvForm.h"
#include "app/ui/exchange/ImportN43Form.h"
#include "app/ui/params/AccountParametersForm.h"
#include "app/ui/ports/PasswordDialog.h"
#include "app/ui/ports/QtSessionPorts.h"
#include "app/ui/schedule/SchedulePage.h"
#include "app/ui/shell/MainWindow.h"
#include "config/Folders.h"
#include "online/ProgramService.h"

#include <QDesktopServices>
#include <QTableView>

namespace balanzo {

// The account commands here share one path: return at once without an open account, close the
// windows that could get in the way, run the command with a context built from the window's
// members, then refresh from what it returns. Nothing is refreshed when the result reports no
// change. archiveContext, saveAccountCopy, moveEntriesGrid and showImported are the shared steps;
// the first three also serve as callbacks or contexts for the commands while they run.
ArchiveCommandContext TfrmMain::archiveContext()
{
    // Built anew for each command, because the path is that of the account open at this moment.
    return {*m_context, *m_fileDialogs, *m_passwordDialog, m_session->currentAccountPath(), [this] {
                return saveAccountCopy();
            }};
}

bool TfrmMain::saveAccountCopy()
{
    const bool saved = m_session->saveAccountCopy();
    // Without a saved copy the lists stay as they are; the caller still gets the session's answer
    // and decides whether to go on.
    if (saved)
        refreshAccountList();
    return saved;
}

void TfrmMain::archiveRecords()
{
    if (!m_session->accountOpen())
        return;
    closeModelessWindows();
    const ArchiveResult result = ArchiveRecords(archiveContext(), this);
    // The two results are tested separately: the entries page follows a change in the account, the
    // account lists follow a new archive file.
    if (result.change.changed())
        m_pageSet.entries->entriesChanged(result.change.entry);
    if (result.archiveWritten)
        refreshAccountList();
}

void TfrmMain::insertArchive()
{
    if (!m_session->accountOpen())
        return;
    closeModelessWindows();
    // Only an entry change comes back, so the account lists are rebuilt here only through the copy
    // callback in the context.
    const EntryChange change = InsertArchiveRecords(archiveContext());
    if (change.changed())
        m_pageSet.entries->entriesChanged(change.entry);
}

void TfrmMain::convertCurrency()
{
    if (!m_session->accountOpen())
        return;
    closeModelessWindows();
    const EntryChange change
        = ConvertCurrency(ConversionCommandContext{*m_context,
                                                   [this] {
                                                       return saveAccountCopy();
                                                   }},
                          this);
    if (!change.changed())
        return;
    m_pageSet.entries->entriesChanged(change.entry);
}

void TfrmMain::moveEntriesGrid(int step)
{
    QTableView &view = entriesPage().view();
    const int rows = view.model() ? view.model()->rowCount() : 0;
    // Needed before the clamp below, whose upper bound would be -1 with no rows, under its lower
    // bound 0.
    if (rows == 0)
        return;
    const QModelIndex current = view.currentIndex();
    // With 5 rows, row 4 and step 1 give 5, clamped back to 4. Without a current entry the row is
    // -1, so step 1 selects row 0 and step -1 gives -2, also clamped to 0. The column is -1 then
    // too, hence the max below.
    const int row = std::clamp(current.row() + step, 0, rows - 1);
    view.setCurrentIndex(view.model()->index(row, std::max(current.column(), 0)));
    view.scrollTo(view.currentIndex());
}

void TfrmMain::importDelimitedFile()
{
    if (!m_session->accountOpen())
        return;
    m_pageSet.entries->closeEntryForm();
    closeModelessWindows();
    const ImportOutcome outcome
        = RunImportCSV(ImportCsvContext{*m_context,
                                        *m_fileDialogs,
                                        [this] { return saveAccountCopy(); },
                                        [this](int step) {
                                            moveEntriesGrid(step);
                                        }},
                       this);
    showImported(outcome);
}

void TfrmMain::importAeb43File()
{
    if (!m_session->accountOpen())
        return;
    m_pageSet.entries->closeEntryForm();
    closeModelessWindows();
    const ImportOutcome outcome = RunImportN43(ImportN43Context{*m_context, *m_fileDialogs}, this);
    showImported(outcome);
}

void TfrmMain::showImported(const ImportOutcome &outcome)
{
    // Nothing imported leaves the page shown, its selection and the lists untouched.
    if (outcome.imported == 0)
        return;
    ShowPage(Pages::Entries);
    m_pageSet.entries->entriesChanged(outcome.lastImported);
    referenceListsChanged();
}

void TfrmMain::accountParameters()
{
    if (!m_session->accountOpen())
        return;
    m_pageSet.entries->closeEntryForm();
    const QString path = m_session->currentAccountPath();
    // The parameters need the account's file on disk; when it is gone the command ends silently,
    // with the entry form already closed.
    if (!QFileInfo::exists(path))
        return;
    TFormParam form({m_document,
                     path,
                     m_folders.work,
                     m_messages,
                     *m_service,
                     m_help.get(),
                     [](const QUrl &url) {
                         return QDesktopServices::openUrl(url);
                     }},
                    this);
    m_sounds->PlayEventSound(QStringLiteral("004.wav"));
    if (form.exec() != QDialog::Accepted)
        return;
    // Marked first, so the save below dates the change.
    m_document.AccountModified = true;
    // Other accounts' lists and the multi-account views read the group from
    // the file.
    if (form.stored().groupChanged)
        m_session->saveAccountNow();
    // The money columns and captions take the account's symbol, which the
    // parameters made the program's.
    refreshBalances(true);
    m_pageSet.schedule->refresh();
    m_pageSet.budget->refresh();
    updateCountervalue();
}

} // namespace balanzo
