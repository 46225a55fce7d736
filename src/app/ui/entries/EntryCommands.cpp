/*
 * Connects the entries page to the operations on its entries: builds the actions, keeps their
 * enabling in step with the focused entry, and runs them on the document. A command takes the
 * focused entry from the page, ends an open entry form, changes the document through an engine
 * function, then has the model read its rows again and the host refresh the balances. The entry
 * form takes its own path: it reports a stored entry by signal, and the same reread and refresh
 * follow. The page must exist before the actions are built, and the ribbon must be filled before
 * the search box is used.
 */
#include "app/ui/entries/EntryCommands.h"

#include "app/ui/common/EventSounds.h"
#include "app/ui/common/HelpViewer.h"
#include "app/ui/entries/EntriesPage.h"
#include "app/ui/entries/EntryDetailsWindow.h"
#include "app/ui/entryform/EntryForm.h"
#include "app/ui/print/PrintForm.h"
#include "app/ui/reference/TypeForm.h"
#include "app/ui/ribbon/ProgramIcons.h"
#include "app/ui/ribbon/Ribbon.h"
#include "app/ui/ribbon/RibbonGroup.h"
#include "app/ui/search/EntryGrid.h"
#include "app/ui/search/ReplaceWindow.h"
#include "app/ui/search/SearchWindow.h"
#include "config/Folders.h"
#include "config/ProgramOptions.h"
#include "engine/AccountStatus.h"
#include "engine/ChequeNumbers.h"
#include "engine/Transfers.h"
#include "model/DataObject.h"
#include "ports/HelpTopics.h"
#include "session/AccountFiles.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>

namespace balanzo {

// The entry form's context and what it refers to, kept together for as long
// as the form is open.
struct EntryCommands::FormState
{
    // Members are initialised in the order they are declared, so transfer is ready before commands
    // is given its address, and both before form is built on commands. The address points inside
    // this object, so a copied or moved FormState would still refer to the old one; it is created
    // in place on the heap instead.
    FormState(const WindowContext &context, TDateTime reconciliationDate)
        : transfer{qstringToAnsi(context.accountName()), context.messages, context.busy}
        , commands{context.messages,
                   context.options.warnBeforeModifyingReconciled,
                   context.folders.work,
                   &transfer,
                   reconciliationDate}
        , form{context, commands, AccountNames(context.folders.work), {}}
    {
    }

    TransferContext transfer;
    EntryCommandContext commands;
    EntryFormContext form;
};

// The page comes first because buildActions connects to it, and the actions come before
// setContextActions, which receives the pointers as they stand at that moment.
EntryCommands::EntryCommands(const WindowContext &context, EntriesHost host, QWidget *window)
    : QObject(window)
    , m_context(context)
    , m_host(std::move(host))
    , m_window(window)
    , m_page(new EntriesPage(context.document, window))
{
    m_page->setMessages(&m_context.messages);
    buildActions(window);
    // A new filter changes which rows are shown but not their order, hence false: no sorting is
    // asked for. Without an open account there are no balances to refresh.
    connect(&m_page->filter(), &EntriesFilter::filterChanged, this, [this] {
        if (m_host.accountOpen())
            m_host.refreshBalances(false);
    });
    // Qt calls slots in the order they were connected, so the host hears of the new focus before
    // the commands' enabling is worked out.
    connect(m_page, &EntriesPage::focusedEntryChanged, this, [this] { m_host.focusChanged(); });
    connect(m_page, &EntriesPage::focusedEntryChanged, this, &EntryCommands::updateCommands);
    connect(m_page, &EntriesPage::contextMenuAboutToShow, this, &EntryCommands::updateCommands);
    connect(m_page, &EntriesPage::modifyRequested, this, &EntryCommands::modifyEntry);
    m_page->setContextActions({m_newEntry,
                               m_modifyEntry,
                               m_deleteEntry,
                               m_duplicateEntry,
                               nullptr,
                               m_pointEntry,
                               m_unpointEntry,
                               m_addAsScheduled,
                               m_addToBudget,
                               m_details,
                               nullptr,
                               m_reconciliationHelp});
}

// The add form is a child of the window, not of this object, and would otherwise outlive it. It
// has to go here, before m_formState, which is destroyed after this body and holds the contexts
// the form was built with.
EntryCommands::~EntryCommands()
{
    delete m_entryForm;
}

void EntryCommands::buildActions(QWidget *window)
{
    // The window takes them all (commands()), so that their keys work.
    const auto action
        = [window](const QString &caption, const char *iconName, const QKeySequence &keys = {}) {
              return MakeCommand(window, caption, iconName, keys);
          };
    m_newEntry = action(QStringLiteral("Nuevo"), "document-new-32.svg", Qt::Key_F2);
    connect(m_newEntry, &QAction::triggered, this, &EntryCommands::newEntry);
    m_modifyEntry = action(QStringLiteral("Modificar"), "document-edit-32.svg", Qt::Key_F3);
    connect(m_modifyEntry, &QAction::triggered, this, &EntryCommands::modifyEntry);
    m_deleteEntry = action(QStringLiteral("Eliminar"), "edit-delete-32.svg", Qt::Key_F4);
    // The entry commands below differ only in the engine function and the sound they hand to
    // runEntryCommand, which supplies the focused entry, the context and the refresh afterwards.
    connect(m_deleteEntry, &QAction::triggered, this, [this] {
        runEntryCommand(
            [this](TApunte &entry, const EntryCommandContext &context) {
                return DeleteEntry(m_context.document, entry, context);
            },
            "004.wav");
    });
    m_duplicateEntry = action(QStringLiteral("Duplicar"), "edit-copy-32.svg");
    // No sound is passed, so a duplicate stays silent unless its result asks for the confirmation
    // sound.
    connect(m_duplicateEntry, &QAction::triggered, this, [this] {
        runEntryCommand(
            [this](TApunte &entry, const EntryCommandContext &) {
                return DuplicateEntry(m_context.document, entry);
            },
            nullptr);
    });
    m_pointEntry
        = action(QStringLiteral("Marcar como punteado (P)"), "checkmark-16.svg", Qt::Key_F5);
    connect(m_pointEntry, &QAction::triggered, this, [this] {
        runEntryCommand(
            [this](TApunte &entry, const EntryCommandContext &context) {
                return PointEntry(m_context.document, entry, context);
            },
            "004.wav");
    });
    m_unpointEntry
        = action(QStringLiteral("Marcar como no punteado"), "edit-clear-16.svg", Qt::Key_F6);
    connect(m_unpointEntry, &QAction::triggered, this, [this] {
        runEntryCommand(
            [this](TApunte &entry, const EntryCommandContext &context) {
                return UnpointEntry(m_context.document, entry, context);
            },
            "004.wav");
    });
    m_searchWindowAction = action(QStringLiteral("Buscar un registro"), nullptr);
    connect(m_searchWindowAction, &QAction::triggered, this, &EntryCommands::showSearchWindow);
    m_replace = action(QStringLiteral("Reemplazar"), nullptr, QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(m_replace, &QAction::triggered, this, &EntryCommands::showReplaceWindow);
    m_addAsScheduled = action(QString::fromUtf8("Añadir como vencimiento"), nullptr);
    connect(m_addAsScheduled, &QAction::triggered, this, [this] {
        // The enabling is worked out afresh before it is tested, because the page or the focus may
        // have changed since the last update.
        updateCommands();
        const TApunte *entry = m_page->focusedEntry();
        if (!entry || !m_addAsScheduled->isEnabled())
            return;
        // The entry form is ended before the receiver gets the entry, so the two do not work on
        // the account at once.
        closeEntryForm();
        emit addAsScheduledRequested(entry);
    });
    m_addToBudget = action(QString::fromUtf8("Añadir al presupuesto"), nullptr);
    connect(m_addToBudget, &QAction::triggered, this, [this] {
        updateCommands();
        const TApunte *entry = m_page->focusedEntry();
        if (!entry || !m_addToBudget->isEnabled())
            return;
        closeEntryForm();
        emit addToBudgetRequested(entry);
    });
    m_details = action(QStringLiteral("Detalles del registro"), nullptr, Qt::Key_F7);
    connect(m_details, &QAction::triggered, this, &EntryCommands::showDetails);
    m_chequeNumbers
        = action(QString::fromUtf8("Buscar nº y transformar en: \"Cheque <nº>\""), nullptr);
    // Works on the whole account, not on the focused entry, so it needs an open account but
    // neither the entries page in view nor a focused row.
    connect(m_chequeNumbers, &QAction::triggered, this, [this] {
        if (!m_host.accountOpen())
            return;
        closeEntryForm();
        const EntryChange change = ConvertNumbersToCheques(
            m_context.document, m_context.options.chequeDigits, m_context.messages);
        if (!change.changed())
            return;
        m_page->model().DataChanged();
        // The result says whether the change calls for sorting: BalanceRefresh::Sorted passes
        // true, another value passes false.
        m_host.refreshBalances(change.refresh == BalanceRefresh::Sorted);
    });
    m_findNext = action(QStringLiteral("Buscar siguiente"), "go-down-search-16.svg");
    // Starts disabled and from then on follows the page's signal alone; updateCommands leaves it
    // untouched.
    m_findNext->setEnabled(false);
    connect(m_findNext, &QAction::triggered, this, [this] { m_page->findNext(); });
    connect(m_page, &EntriesPage::findNextEnabledChanged, m_findNext, &QAction::setEnabled);
    m_reconciliationHelp
        = action(QString::fromUtf8("Ayuda sobre la conciliación"), "help-contextual-16.svg");
    connect(m_reconciliationHelp, &QAction::triggered, this, [this] {
        m_context.help.ShowHelpTopic(HelpTopic::Reconciliation);
    });
}

QWidget *EntryCommands::pageWidget()
{
    return m_page;
}

// Creates the search box as well as placing the actions. accountChanged(false) and clearSearch use
// m_search without a null check, so this has to run before either of them.
void EntryCommands::populateRibbon(RibbonTab &tab)
{
    RibbonGroup *entries = tab.addGroup(QStringLiteral("Apunte"));
    entries->addLargeAction(m_newEntry);
    entries->addLargeAction(m_modifyEntry);
    entries->addLargeAction(m_deleteEntry);
    entries->addLargeAction(m_duplicateEntry);
    entries->addSmallAction(m_pointEntry);
    entries->addSmallAction(m_unpointEntry);
    entries->addColumnBreak();
    m_search = new QLineEdit(m_window);
    m_search->setStatusTip(
        QString::fromUtf8("Buscar un texto, una fecha o un importe en los apuntes de la cuenta"));
    m_search->setMinimumWidth(140);
    m_search->setClearButtonEnabled(true);
    entries->addWidget(m_search, QStringLiteral("Buscar"));
    entries->addSmallAction(m_findNext);
    entries->addSmallAction(m_replace);
    entries->setCornerAction(m_searchWindowAction);
    // textEdited reports the user's own edits, not text set with setText, so typing restarts the
    // search at row 0, while Return searches on from the position the page keeps.
    connect(m_search, &QLineEdit::textEdited, this, [this] { m_page->searchTextEdited(); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { m_page->find(m_search->text()); });
}

QList<QAction *> EntryCommands::commands() const
{
    return {m_newEntry,
            m_modifyEntry,
            m_deleteEntry,
            m_duplicateEntry,
            m_pointEntry,
            m_unpointEntry,
            m_addAsScheduled,
            m_addToBudget,
            m_chequeNumbers,
            m_reconciliationHelp,
            m_findNext,
            m_replace,
            m_searchWindowAction};
}

void EntryCommands::setActive(bool)
{
    // Every page change starts the next search from the first entry.
    m_page->setSearchPosition(1);
    updateCommands();
}

void EntryCommands::refresh()
{
    m_page->refreshValues();
}

// Opening an account focuses its last entry; closing it empties the search box. The enabling comes
// last, so that it sees the new focus.
void EntryCommands::accountChanged(bool open)
{
    if (open)
        focusLastEntry();
    else
        m_search->clear();
    updateCommands();
}

// Rows are counted after filtering, so this is the last entry shown: with 40 rows shown the index
// is 39. With none shown the focus is left as it is.
void EntryCommands::focusLastEntry()
{
    const int rows = m_page->filter().rowCount();
    if (rows > 0) {
        m_page->view().setCurrentIndex(m_page->filter().index(rows - 1, 0));
        m_page->view().scrollToBottom();
    }
}

void EntryCommands::clearSearch()
{
    m_search->clear();
}

bool EntryCommands::entriesFiltered() const
{
    return m_page->filter().filtered();
}

bool EntryCommands::isEntryShown(const TApunte &entry) const
{
    return m_page->filter().isEntryShown(entry);
}

const TApunte *EntryCommands::focusedEntry() const
{
    return m_page->focusedEntry();
}

void EntryCommands::showOperations(const EntryFilterTexts &filters)
{
    m_page->filter().setFilterTexts(filters);
}

QByteArray EntryCommands::saveLayout() const
{
    return m_page->saveLayout();
}

// An empty state means that no layout was stored, and the current columns then stay as they are.
void EntryCommands::restoreLayout(const QByteArray &layout)
{
    if (!layout.isEmpty())
        m_page->restoreLayout(layout);
}

ProgramCommands EntryCommands::menuCommands() const
{
    // "Buscar nº y transformar en: \"Cheque <nº>\"" between the account's
    // conversion and archiving and the program's support.
    return {{m_chequeNumbers, MenuPlace::Tools, 30}};
}

// The details window lives on this stack frame and exec() blocks until it closes, so the sound has
// to be started before. While it is open, each change it reports makes the grid read its rows
// again.
void EntryCommands::showDetails()
{
    updateCommands();
    auto *entry = const_cast<TApunte *>(m_page->focusedEntry());
    if (!entry || !m_details->isEnabled())
        return;
    closeEntryForm();
    TInforecord details(m_context, *entry, m_window);
    connect(&details, &TInforecord::entryChanged, this, [this] { m_page->model().DataChanged(); });
    m_context.sounds.PlayEventSound(QStringLiteral("004.wav"));
    details.exec();
}

void EntryCommands::setGridLines(bool lines)
{
    m_page->view().setShowGrid(lines);
}

// Called at the start of the handlers that act on an entry, as well as on focus changes, so that a
// key pressed after a page change finds the right state.
void EntryCommands::updateCommands()
{
    // Only on the entries page (F4 also deletes on the other pages) and only
    // with an entry focused; the help is always there.
    const bool shown = m_host.entriesShown();
    // Off the entries page the entry counts as null, which turns off the commands that need one
    // with no further test of the page.
    const TApunte *entry = shown ? m_page->focusedEntry() : nullptr;
    m_newEntry->setEnabled(shown);
    m_modifyEntry->setEnabled(entry);
    m_deleteEntry->setEnabled(entry);
    m_duplicateEntry->setEnabled(entry);
    // The two marks exclude each other: an entry with an empty P can be marked and not unmarked,
    // one with text in P the reverse. With no entry both are off.
    m_pointEntry->setEnabled(entry && entry->P.empty());
    m_unpointEntry->setEnabled(entry && !entry->P.empty());
    m_addAsScheduled->setEnabled(entry);
    m_addToBudget->setEnabled(entry);
    m_details->setEnabled(entry);
    m_reconciliationHelp->setEnabled(true);
    m_chequeNumbers->setEnabled(m_host.accountOpen());
}

// The common path of the commands on one entry: check, end the form, run the engine function, then
// refresh only if it changed something. A command that was refused or had no effect returns early,
// with no sound and no reread.
void EntryCommands::runEntryCommand(
    const std::function<EntryChange(TApunte &, const EntryCommandContext &)> &command,
    const char *sound)
{
    updateCommands();
    auto *entry = const_cast<TApunte *>(m_page->focusedEntry());
    if (!entry || !m_host.entriesShown())
        return;
    closeEntryForm();
    // Both contexts are locals, and the second holds the address of the first, so a command may
    // use them during the call but must not keep them.
    const TransferContext transfer{
        qstringToAnsi(m_context.accountName()), m_context.messages, m_context.busy};
    const EntryCommandContext context{m_context.messages,
                                      m_context.options.warnBeforeModifyingReconciled,
                                      m_context.folders.work,
                                      &transfer,
                                      m_host.reconciliationDate()};
    const EntryChange change = command(*entry, context);
    if (!change.changed())
        return;
    // The list itself changed (an entry went, came or moved): the grid reads
    // it again before the balances are shown.
    m_page->model().DataChanged();
    m_host.refreshBalances(change.refresh == BalanceRefresh::Sorted);
    // The confirmation sound asked for by the result takes precedence over the command's own
    // sound; only one of them plays.
    if (change.confirmationSound)
        m_context.sounds.PlayEventSound(QStringLiteral("003.wav"));
    else if (sound)
        m_context.sounds.PlayEventSound(QString::fromLatin1(sound));
    // Has to follow the reread, since a new or moved entry has its row in the grid only then. If
    // the filter hides the entry, focusEntry returns false and nothing more is done.
    if (change.entry)
        m_page->focusEntry(*change.entry);
    updateCommands();
}

TFormEdit *EntryCommands::entryForm() const
{
    return m_entryForm;
}

void EntryCommands::closeEntryForm()
{
    if (!m_entryForm)
        return;
    // The modify form is modal and lives on its caller's stack: it is only
    // ended (an account handed over by a second start gets here meanwhile).
    if (m_entryForm->testAttribute(Qt::WA_DeleteOnClose))
        delete m_entryForm;
    else
        m_entryForm->reject();
}

// The search and replace windows are created on first use, so either pointer may still be null
// here.
void EntryCommands::closeWindows()
{
    closeEntryForm();
    for (QWidget *window : std::initializer_list<QWidget *>{m_searchWindow, m_replaceWindow}) {
        if (window)
            window->close();
    }
}

// Must run before a form is built: it ends the previous one, then makes fresh contexts with the
// account name and reconciliation date of this moment. A form already open does not follow later
// changes of that date.
void EntryCommands::prepareEntryForm()
{
    closeEntryForm();
    m_formState = std::make_unique<FormState>(m_context, m_host.reconciliationDate());
    m_formState->form.addType = [this](int kind) -> TTipo * {
        // Chosen when a type is added, not now, because m_entryForm is set only after this method
        // returns. The type dialog then opens over the entry form rather than over the window
        // behind it.
        QWidget *parent = m_entryForm ? static_cast<QWidget *>(m_entryForm) : m_window;
        return TFormType::AddType(m_context.document, m_context.messages, parent, kind);
    };
}

// The add form is not modal: show() returns at once and the grid stays usable, so the form's
// results arrive through its signals. A second call replaces a form that is still open.
void EntryCommands::newEntry()
{
    updateCommands();
    if (!m_newEntry->isEnabled())
        return;
    prepareEntryForm();
    m_entryForm = new TFormEdit(TFormEdit::Mode::Add, m_formState->form, nullptr, m_window);
    // Besides freeing the form when the user closes it, this marks it for closeEntryForm as one
    // that may be deleted.
    m_entryForm->setAttribute(Qt::WA_DeleteOnClose);
    m_entryForm->setChequeNumber(
        ProposeChequeNumber(m_context.document.Apuntes, m_context.options.chequeDigits));
    connect(m_entryForm, &TFormEdit::entryStored, this, &EntryCommands::entryStored);
    connect(m_entryForm, &TFormEdit::listsChanged, this, [this] { m_host.listsChanged(); });
    m_entryForm->show();
}

// The modify form is modal, so this call lasts until the form ends. The state is prepared before
// the question about a reconciled entry because that question needs its commands context; a
// refusal leaves no form open.
void EntryCommands::modifyEntry()
{
    updateCommands();
    auto *entry = const_cast<TApunte *>(m_page->focusedEntry());
    if (!entry || !m_modifyEntry->isEnabled())
        return;
    prepareEntryForm();
    if (!ConfirmReconciledChange(*entry, m_formState->commands))
        return;
    TFormEdit form(TFormEdit::Mode::Modify, m_formState->form, entry, m_window);
    // Makes the stack form known to closeEntryForm, which can then end it from code that runs
    // inside exec().
    m_entryForm = &form;
    connect(&form, &TFormEdit::entryStored, this, &EntryCommands::entryStored);
    connect(&form, &TFormEdit::listsChanged, this, [this] { m_host.listsChanged(); });
    form.exec();
}

void EntryCommands::entryStored(TApunte *entry, bool sound)
{
    entriesChanged(entry);
    if (sound)
        m_context.sounds.PlayEventSound(QStringLiteral("003.wav"));
}

// Unlike runEntryCommand there is no result to say whether sorting is needed, so it is always
// asked for: a stored entry may have a new date. A null entry leaves the focus alone, but the host
// is still told, so that what it shows of the focused entry is brought up to date.
void EntryCommands::entriesChanged(TApunte *entry)
{
    // The list itself changed: the grid reads it again before the balances
    // are shown.
    m_page->model().DataChanged();
    m_host.refreshBalances(true);
    if (entry)
        m_page->focusEntry(*entry);
    m_host.focusChanged();
    updateCommands();
}

// The window is created once and used again on later calls. If it is already open it is only
// brought to the front, with its contents as the user left them.
void EntryCommands::showSearchWindow()
{
    if (!m_host.entriesShown())
        return;
    if (!m_searchWindow)
        m_searchWindow
            = new TForm_Search(GridOf(*m_page), m_context.messages, m_window, &m_context.help);
    if (!m_searchWindow->isOpen())
        m_searchWindow->show();
    m_searchWindow->raise();
    m_searchWindow->activateWindow();
}

void EntryCommands::showReplaceWindow()
{
    if (!m_host.entriesShown())
        return;
    if (!m_replaceWindow) {
        m_replaceWindow = new TFormReplace(
            GridOf(*m_page), m_context.document, m_context.messages, m_window, &m_context.help);
        // Connected only when the window is created; connecting on each call would refresh the
        // balances several times for one replacement.
        connect(m_replaceWindow, &TFormReplace::balancesChanged, this, [this](bool sortFirst) {
            m_page->model().DataChanged();
            m_host.refreshBalances(sortFirst);
        });
    }
    if (!m_replaceWindow->isOpen())
        m_replaceWindow->show();
    m_replaceWindow->raise();
    m_replaceWindow->activateWindow();
}

// Works in two steps: the print choices give a JobMaker, and the JobMaker gives the job once the
// paper is known. The file name is fixed now, from the account open at this moment: \"Casa\" gives
// \"Casa.lgr\". The request captures this object and must not be used after it is gone.
std::optional<PrintRequest> EntryCommands::printRequest()
{
    const QString account = m_context.accountName();
    const std::string fileName = qstringToAnsi(QString(account + QStringLiteral(".lgr")));
    PrintRequest request;
    request.documentName = account;
    request.entries = [this, fileName](const EntriesPrintChoices &choices) -> JobMaker {
        const TDataObject &document = m_context.document;
        if (!choices.shownEntries) {
            // The period applies only here, where the entries come from the document itself. The
            // document is held by reference, so the job reads it as it is when the paper is given,
            // and it must still exist then.
            return [&document, fileName, choices](const PaperSize &paper) {
                return PrintEntries(document, fileName, choices.period, choices.layout, paper);
            };
        }
        // The grid's rows as they are when the choice is made.
        const EntryRows rows = GridOf(*m_page).rows();
        // The list is copied but the entries are not: later filtering or sorting leaves the job's
        // rows alone, while deleting an entry before the job is made would leave a dangling
        // pointer in it.
        const std::vector<const TApunte *> shown(rows.begin(), rows.end());
        return [shown, fileName, layout = choices.layout](const PaperSize &paper) {
            return PrintShownEntries(shown, fileName, layout, paper);
        };
    };
    return request;
}

} // namespace balanzo
