/*
 * Runs the program's main window: it owns the document, the session, the services and dialogs and
 * the stack of pages, and ties them to the ribbon. The constructor builds everything in order of
 * need, the first showing loads the shared lists, and startUp then asks the program password
 * before it opens an account. Page numbers are the common key: ribbon tab, stack widget and entry
 * of m_pageSet share one index, and a page change goes through ShowPage. The session gets this
 * window as one of its ports, and the methods at the end bring the display in line with the
 * account's state. Closing keeps the work in finishWork; the destructor writes the settings and
 * the shared file.
 */
#include "app/ui/shell/MainWindow.h"

#include "app/ui/alerts/AlertsWindow.h"
#include "app/ui/analysis/AccountPoolKeeper.h"
#include "app/ui/analysis/BalancesWindow.h"
#include "app/ui/archive/ArchiveForm.h"
#include "app/ui/budget/BudgetPage.h"
#include "app/ui/calc/FinancialCalcForm.h"
#include "app/ui/common/ControlLook.h"
#include "app/ui/common/DesktopCalculator.h"
#include "app/ui/common/EventSounds.h"
#include "app/ui/common/FormBounds.h"
#include "app/ui/common/HelpViewer.h"
#include "app/ui/convert/ConvertForm.h"
#include "app/ui/entries/EntriesPage.h"
#include "app/ui/entries/EntryCommands.h"
#include "app/ui/entryform/EntryForm.h"
#include "app/ui/errors/ExceptionHandler.h"
#include "app/ui/exchange/ExportCommands.h"
#include "app/ui/exchange/ImportCsvForm.h"
#include "app/ui/exchange/ImportN43Form.h"
#include "app/ui/notes/NotesPage.h"
#include "app/ui/notes/SpellChecker.h"
#include "app/ui/online/CheckVersionForm.h"
#include "app/ui/online/OpinionForm.h"
#include "app/ui/options/ProgramOptionsForm.h"
#include "app/ui/params/AccountParametersForm.h"
#include "app/ui/ports/OpeningProgress.h"
#include "app/ui/ports/PasswordDialog.h"
#include "app/ui/print/PrintCommand.h"
#include "app/ui/reconcile/ReconciliationWindow.h"
#include "app/ui/reference/CategoriesPage.h"
#include "app/ui/reference/PayeesPage.h"
#include "app/ui/reference/TypeForm.h"
#include "app/ui/reference/TypesPage.h"
#include "app/ui/ribbon/PeriodGroup.h"
#include "app/ui/ribbon/ProgramIcons.h"
#include "app/ui/ribbon/Ribbon.h"
#include "app/ui/schedule/SchedulePage.h"
#include "app/ui/search/EntryGrid.h"
#include "app/ui/search/ReplaceWindow.h"
#include "app/ui/search/SearchWindow.h"
#include "app/ui/shell/AccountCaptions.h"
#include "app/ui/shell/ApplicationMenu.h"
#include "app/ui/welcome/WelcomeWindow.h"
#include "app/ui/wizard/NewAccountForm.h"
#include "engine/AccountStatus.h"
#include "engine/ChequeNumbers.h"
#include "model/BankCode.h"
#include "online/CheckVersion.h"
#include "online/ProgramService.h"
#include "ports/HelpTopics.h"
#include "session/AccountFiles.h"
#include "session/ConfirmExit.h"
#include "session/OpeningHooks.h"
#include "session/PageRules.h"
#include "session/PasswordPrompt.h"
#include "session/ProgramPassword.h"
#include "session/VersionChange.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSessionManager>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace balanzo {

namespace {

// Key for both RestoreFormBounds and SaveFormBounds: with another name in one of them, the stored
// bounds would not be found again.
const QString kFormName = QStringLiteral("frmMain");
// Holds the grid's layout as Base64 text, written by the destructor and decoded in buildPages.
const QString kGridLayoutKey = QStringLiteral("EntriesGridLayout");
// The program's number at the maker's web service.
constexpr int kProgramId = 2;

} // namespace

// The hooks and signal handlers set up here use m_pageSet, m_period and m_captions, which do not
// exist until the build methods further down have run. They work because they read the members
// when called, not when created; using one of those members directly before buildPages or
// buildRibbon would fail. The command line path is only kept here: startUp opens it.
TfrmMain::TfrmMain(QString commandLinePath, QWidget *parent)
    : QMainWindow(parent)
    , m_commandLinePath(std::move(commandLinePath))
{
    setWindowTitle(QStringLiteral("Balanzo"));
    // Every window of the program shows it, the dialogs too.
    QApplication::setWindowIcon(ProgramIcon("balanzo-64.svg"));
    setMinimumSize(790, 580);

    // Read first, because the sounds, the service, the exception handler and the update check
    // below all take their settings from the options.
    m_options = ReadProgramOptions(m_config);
    m_sounds = std::make_unique<EventSounds>(EventSounds::defaultFolder());
    m_sounds->setEnabled(m_options.eventSounds);
    m_sounds->playStartSound(m_options.startSound);
    m_folders = ResolveFolders(m_config, QCoreApplication::applicationDirPath());
    m_help = std::make_unique<TLXHelp>();
    m_passwordDialog = std::make_unique<QtPasswordDialog>(this);
    m_fileDialogs = std::make_unique<QtFileDialogs>(this);
    m_service = std::make_unique<ProgramService>(QStringLiteral("Balanzo"),
                                                 ServiceSettings::of(m_options));
    m_service->setProgramId(kProgramId);
    m_service->setBusyIndicator(&m_busy);
    m_errors = std::make_unique<TExceptionHnd>(m_messages, ServiceSettings::of(m_options), this);
    m_errors->ProgramID = kProgramId;
    m_errors->ProgramName = windowTitle();
    m_updateDialog = std::make_unique<QtUpdateDialog>(this, *m_fileDialogs, m_messages);
    UpdateCheckSetup updates;
    updates.service = ServiceSettings::of(m_options);
    updates.publicKey = m_options.updatePublicKey;
    updates.programName = windowTitle();
    m_checkVersion = std::make_unique<TCheckVersion>(
        kProgramId, updates, UpdateCheckPorts{m_updateDialog.get(), &m_messages, &m_busy});
    // Closed through its normal end, after the command that asked.
    m_checkVersion->OnCloseRequest = [this] {
        QTimer::singleShot(0, this, &QWidget::close);
    };
    m_opening = new TFormOpenProgress(this);
    m_alerts = new TFormAlertes(this, m_help.get());
    // The ports are dereferenced here, so the dialogs, the opening progress, the exception handler
    // and the service must already have been created.
    m_session = std::make_unique<AccountSession>(m_document,
                                                 SessionPorts{m_messages,
                                                              *this,
                                                              m_busy,
                                                              *m_opening,
                                                              *m_passwordDialog,
                                                              *m_fileDialogs,
                                                              *m_errors,
                                                              *m_service});
    // Opening an account generates its scheduled entries due and adds the
    // budget's alert for the selected period.
    m_session->generateSchedule = ScheduleGenerationOnOpen(
        *m_session, m_messages, m_busy, [this](std::vector<PendingOccurrence> pending) {
            m_pageSet.schedule->setPending(std::move(pending));
        });
    // Passed as a function, so each call gets the period selected at that moment, and m_period may
    // still be created later, in buildPages.
    m_session->budgetAlert = BudgetAlertOnOpen([this] { return m_period->selection(); });
    m_session->workFolder = m_folders.work;
    m_session->copySettings = {m_folders.backupOnClose, m_folders.backup};
    m_reconciliation
        = new TFormRapp(m_document, m_session->statement, m_messages, this, m_help.get());
    // The reconciliation window lives as long as the main window, so its signal may find no
    // account open; the balances are then left alone.
    connect(m_reconciliation, &TFormRapp::balancesChanged, this, [this](bool sortFirst) {
        if (m_session->accountOpen())
            refreshBalances(sortFirst);
    });
    connect(m_reconciliation, &TFormRapp::entryAdded, this, [this](TApunte *entry) {
        m_pageSet.entries->entriesChanged(entry);
    });
    connect(m_reconciliation,
            &TFormRapp::reconciledCaptionChanged,
            this,
            [this](const QString &caption) { m_captions->showReconciled(caption); });
    m_shared = std::make_unique<SharedFileKeeper>(
        QDir(m_folders.work).filePath(QStringLiteral("Balanzo.xmf")));
    // Pages such as SchedulePage keep a reference to this context, so it is made before buildPages
    // and has to stay in place while they live. The account's name is given as a function because
    // the open account changes under the pages. The initialisers follow the order of the struct's
    // fields.
    m_context = std::make_unique<WindowContext>(
        WindowContext{m_document,
                      m_categories,
                      m_messages,
                      m_busy,
                      m_options,
                      m_config,
                      m_folders,
                      *m_help,
                      *m_sounds,
                      [this] { return AccountName(m_session->currentAccountPath()); },
                      [this](const QString &path) { return canLinkAccount(path); },
                      [this](const PrintRequest &request) {
                          printListing(request);
                      }});

    // The order matters: buildRibbon places the actions made by buildActions and asks the pages
    // from buildPages for their commands, and applyLook needs the ribbon itself.
    buildActions();
    buildPages();
    buildRibbon();
    applyLook();
    RestoreFormBounds(this, m_config, kFormName, true);
    // The ribbon has no customisation to reset yet; the new version is
    // remembered all the same.
    CheckVersionChange(m_config);
    m_recent.Read(m_config);
    // This and the two calls after it fill the ribbon's recent list, the account selector and the
    // tabs, so they come after buildRibbon; the recent accounts must have been read from the
    // configuration by now.
    showRecentAccounts();
    refreshAccountList();
    showNoAccount();
    ShowPage(Pages::Notes);

    // The desktop session ends: the open account is saved first.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) {
        m_session->saveAccount();
    });
}

// The entry form is closed while the document and the session still exist. Options, recent
// accounts and grid layout are then written to the configuration, and the shared file after them.
TfrmMain::~TfrmMain()
{
    m_pageSet.entries->closeEntryForm();
    WriteProgramOptions(m_config, m_options);
    m_recent.Write(m_config);
    // The layout is binary, so it is stored as Base64; that text is plain ASCII, which makes the
    // Latin-1 conversion lossless in both directions.
    m_config.WriteUserValue(
        kGridLayoutKey,
        ConfigValue::string(QString::fromLatin1(m_pageSet.entries->saveLayout().toBase64())));
    // A destructor is noexcept by default: an exception leaving it would end the program through
    // std::terminate, before the desktop's look is restored.
    try {
        m_shared->Save(m_document, m_categories, m_messages, m_session->copySettings);
    } catch (const std::exception &) {
        // The end of the program goes on, as with any file it cannot write.
    }
    // The look belongs to this window: the desktop's own comes back with
    // it gone.
    RestoreDesktopLook();
    // Comes last, when the settings and the shared file have already been written.
    m_checkVersion->StartRequestedInstaller();
}

void TfrmMain::buildPages()
{
    m_pages = new QStackedWidget(this);
    // Made before BuildPages, which receives this window: period() then already has a selection to
    // return.
    m_period = new PeriodGroup(today(), this);
    m_pageSet = BuildPages(*this, m_pages);
    // With nothing stored yet, the empty default decodes to an empty byte array, and restoreLayout
    // is called with that.
    m_pageSet.entries->restoreLayout(QByteArray::fromBase64(
        m_config.readString(ConfigScope::User, kGridLayoutKey, QString()).toLatin1()));
    for (ProgramPage *page : m_pageSet.pages) {
        // The pages' commands live on the window so that their keys work.
        if (page)
            addActions(page->commands());
        // Each place in the page list adds exactly one widget, a blank one where there is no page.
        // Skipping a null page would shift the later ones, and the stack's index would no longer
        // be the page number.
        m_pages->addWidget(page ? page->pageWidget() : new QWidget(m_pages));
    }
    // Only the page on show is read again, and only if it uses the period; the index is -1 while
    // the stack is empty, hence the test before it is used as a subscript.
    connect(m_period, &PeriodGroup::periodChanged, this, [this] {
        const int page = currentPage();
        if (page >= 0 && m_pageSet.usesPeriod[size_t(page)])
            m_pageSet.pages[size_t(page)]->refresh();
    });
    setCentralWidget(m_pages);
}

void TfrmMain::buildRibbon()
{
    m_ribbon = new Ribbon(this);
    setMenuWidget(m_ribbon);
    // Tabs are added in page order because currentTabChanged hands its tab number to ShowPage as a
    // page number.
    for (int page = 0; page < Pages::Count; ++page)
        m_ribbon->addTab(PageCaption(page));

    connect(m_ribbon, &Ribbon::recentDocumentActivated, this, [this](const QString &path) {
        // The path is checked before anything is closed, so a refused one leaves the open account
        // as it is.
        if (!m_session->checkAccountPath(path))
            return;
        m_session->CloseAccount();
        showAlerts(m_session->OpenAccount(path));
    });
    m_ribbon->setHelpAction(m_help1);
    // A copy: the pages' menu commands are appended to it without changing m_menuCommands.
    ProgramCommands commands = m_menuCommands;
    for (ProgramPage *page : m_pageSet.pages) {
        if (page)
            commands << page->menuCommands();
    }
    const QList<QAction *> shortcuts = FillApplicationMenu(*m_ribbon, commands, *this);

    for (int page = 0; page < Pages::Count; ++page) {
        ProgramPage *shown = m_pageSet.pages[size_t(page)];
        if (!shown)
            continue;
        // The page adds its own groups first, so the period group, where the page uses it, comes
        // after them. The commands are asked for as if an account were open, since this lays out
        // the tab once for the whole run.
        shown->populateRibbon(*m_ribbon->tab(page));
        // The budget takes its entries by their date: its "Fecha valor" is
        // off.
        if (m_pageSet.usesPeriod[size_t(page)])
            m_period->addTo(*m_ribbon->tab(page), CommandsFor(page, true).valueDate);
    }

    RibbonTab *account = m_ribbon->tab(Pages::Entries);
    RibbonGroup *options = account->addGroup(QStringLiteral("Opciones"));
    m_accounts = new QComboBox(this);
    m_accounts->setObjectName(QStringLiteral("AccountSelector"));
    m_accounts->setStatusTip(QStringLiteral("Abrir otra cuenta de la carpeta de trabajo"));
    m_accounts->setMinimumWidth(160);
    options->addWidget(m_accounts, QStringLiteral("Cuenta"));
    // Qt emits activated only when the user chooses an item. With currentIndexChanged,
    // refreshAccountList would open an account just by refilling the list.
    connect(m_accounts, &QComboBox::activated, this, [this](int index) {
        chooseAccount(m_accounts->itemText(index));
    });
    options->addSmallAction(m_parameters);
    options->addSmallAction(m_alertsAction);
    options->addSmallAction(m_reconcile);

    // Until this line m_captions is null, which is why event() tests it before showing a hint.
    m_captions = std::make_unique<AccountCaptions>(*account, *this, shortcuts);

    // Connected at the end, so that adding the tabs cannot run ShowPage, which may reach
    // m_captions through pageChanged and updateCountervalue.
    connect(m_ribbon, &Ribbon::currentTabChanged, this, [this](int tab) { ShowPage(tab); });
}

// The index of the stack, which is -1 while it holds no widget; callers that use it as a subscript
// check for that.
int TfrmMain::currentPage() const
{
    return m_pages->currentIndex();
}

// Also serves to bring the tabs up to date: their visibility is set before the page is looked at,
// so a call with the current page, or with -1, still applies the account's state. A page out of
// range or with a hidden tab changes nothing else.
void TfrmMain::ShowPage(int page)
{
    // The tabs first: a hidden tab cannot be selected.
    const bool open = m_session->accountOpen();
    for (int tab = 0; tab < Pages::Count; ++tab)
        m_ribbon->setTabVisible(tab, m_pageSet.pages[size_t(tab)] && PageVisible(tab, open));
    if (page < 0 || page >= Pages::Count || !m_ribbon->isTabVisible(page))
        return;
    // The ribbon's currentTabChanged leads back into ShowPage with the same page. The inner call
    // then switches the stack, and the outer one finds the page already current, so the sound and
    // pageChanged happen once.
    if (m_ribbon->currentIndex() != page)
        m_ribbon->setCurrentIndex(page);
    if (page != currentPage()) {
        m_sounds->PlayEventSound(QStringLiteral("002.wav"));
        m_pages->setCurrentIndex(page);
        pageChanged(page);
    }
}

// Called by ShowPage after the stack has switched, so currentPage() already gives `page`. Windows
// belonging to the page left are closed first; then commands and contents are set for the new one.
void TfrmMain::pageChanged(int page)
{
    closeModelessWindows();
    // F2, F3 and F4 belong to several pages: only the shown page's commands
    // may answer them.
    for (int other = 0; other < Pages::Count; ++other) {
        if (ProgramPage *p = m_pageSet.pages[size_t(other)])
            p->setActive(other == page);
    }
    const PageCommands commands = CommandsFor(page, m_session->accountOpen());
    m_parameters->setEnabled(commands.parameters);
    m_alertsAction->setEnabled(commands.alerts);
    m_reconcile->setEnabled(commands.reconcile);
    m_print->setEnabled(commands.print);
    m_pageSet.entries->searchWindowAction()->setEnabled(commands.searchWindow);
    // Going to the notes with an account open also saves that account.
    if (page == Pages::Notes && m_session->accountOpen())
        m_session->saveAccount();
    if (page == Pages::Entries)
        updateCountervalue();
    if (m_pageSet.showsSharedLists[size_t(page)])
        referenceListsChanged();
}

void TfrmMain::ApplyDisplayOptions()
{
    for (ProgramPage *page : m_pageSet.pages) {
        if (page)
            page->setGridLines(m_options.gridLines);
    }
}

// Run at start and handed to the options form as a callback; it reads m_options afresh each time,
// so the caller changes the options first. The destructor undoes it with RestoreDesktopLook.
void TfrmMain::applyLook()
{
    const ribbon::RibbonScheme scheme = ribbon::RibbonSchemeNamed(m_options.colourScheme);
    m_ribbon->setColourScheme(scheme);
    ApplyControlLook(m_options.nativeLook, m_options.lookType, scheme);
}

// The context refers to m_options itself, not to a copy. After the form is accepted, the values
// held elsewhere are passed on by hand: an option that another object keeps for itself needs a
// line here to take effect before the next start.
void TfrmMain::programOptions()
{
    m_pageSet.entries->closeEntryForm();
    ProgramOptionsContext context{m_options,
                                  m_config,
                                  m_programPassword,
                                  m_folders.work,
                                  m_messages,
                                  *m_sounds,
                                  m_help.get(),
                                  [this] {
                                      applyLook();
                                  }};
    if (!ShowProgramOptions(context, this))
        return;
    m_sounds->setEnabled(m_options.eventSounds);
    // The folders come before the session's copy settings, which are taken from them, and before
    // the account list, which reads the work folder.
    TakeOptionFolders(m_folders, m_options);
    m_session->copySettings = {m_folders.backupOnClose, m_folders.backup};
    ApplyDisplayOptions();
    refreshAccountList();
}

void TfrmMain::startCalculator()
{
    // Without a calculator of the desktop's, the program's own.
    if (!StartDesktopCalculator())
        showFinancialCalculator();
}

void TfrmMain::showFinancialCalculator()
{
    // The form's way to the desktop calculator does not use startCalculator: where the desktop has
    // none, that would open a second form over this one, so a message is shown instead.
    TFormPret form(
        *m_context,
        [this] {
            if (!StartDesktopCalculator())
                m_messages.Inform(QStringLiteral("Calculadora"),
                                  QString::fromUtf8("No hay ninguna calculadora instalada en "
                                                    "el escritorio."),
                                  QString());
        },
        this);
    form.exec();
}

ErrorReporter &TfrmMain::errorReporter()
{
    return *m_errors;
}

void TfrmMain::openWebPage(const QString &name)
{
    OpenWebPage(*m_service, m_messages, name, [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    });
}

// `nothingSelectedMessage` is both flag and text: when it is not empty the caller has nothing to
// show, and it becomes the warning. True is returned only after the entries page has been given
// the filters, so a caller can tell whether the view was changed.
bool TfrmMain::viewOperations(const EntryFilterTexts &filters,
                              const QString &nothingSelectedMessage)
{
    if (!m_session->accountOpen()) {
        m_messages.Warn(QStringLiteral("Ninguna cuenta seleccionada"), QString());
        return false;
    }
    if (!nothingSelectedMessage.isEmpty()) {
        m_messages.Warn(nothingSelectedMessage, QString());
        return false;
    }
    ShowPage(Pages::Entries);
    m_pageSet.entries->showOperations(filters);
    return true;
}

// The pages reach this through the context. CanLinkAccount decides; it is given the session's last
// password and, as a function, the means to ask for another, so a prompt appears only if it calls
// that function.
bool TfrmMain::canLinkAccount(const QString &path)
{
    const TransferContext transfer{
        qstringToAnsi(AccountName(m_session->currentAccountPath())), m_messages, m_busy};
    const auto askPassword
        = [this](const QString &heading, const std::function<bool(const AnsiString &)> &check) {
              return PasswordPrompt(*m_passwordDialog, heading, check);
          };
    return CanLinkAccount(path, m_session->lastPassword(), askPassword, transfer);
}

bool TfrmMain::event(QEvent *event)
{
    // The hint of the control under the pointer goes to its own panel
    // instead of covering the others.
    if (event->type() == QEvent::StatusTip) {
        if (m_captions)
            m_captions->showHint(static_cast<QStatusTipEvent *>(event)->tip());
        // Returning true ends the event here; passed on, QMainWindow would show the tip as a
        // status bar message over the panels. Qt sends an empty tip when the pointer leaves, and
        // that empties the hint panel.
        return true;
    }
    return QMainWindow::event(event);
}

// Reads every page that shows the shared lists, not just the current one. There is no null test: a
// page number marked in showsSharedLists must have a page behind it.
void TfrmMain::referenceListsChanged()
{
    for (int page = 0; page < Pages::Count; ++page) {
        if (m_pageSet.showsSharedLists[size_t(page)])
            m_pageSet.pages[size_t(page)]->refresh();
    }
}

void TfrmMain::refreshAccountList()
{
    const QStringList names = AccountNames(m_folders.work);
    m_accounts->clear();
    m_accounts->addItems(names);
    // An account whose name is not in the work folder's list gives indexOf -1, which leaves the
    // selector blank, just as with no account. For example, with the names Casa and Viaje and
    // Viaje open, the index is 1.
    m_accounts->setCurrentIndex(
        m_session->accountOpen() ? int(names.indexOf(AccountName(m_session->currentAccountPath())))
                                 : -1);
}

// Choosing the account already open does nothing, so it is not closed and read again; the
// comparison ignores case. The same goes for a file that has disappeared since the list was
// filled.
void TfrmMain::chooseAccount(const QString &name)
{
    const QString path = AccountPath(m_folders.work, name);
    if (path.compare(m_session->currentAccountPath(), Qt::CaseInsensitive) == 0
        || !QFileInfo::exists(path))
        return;
    m_session->CloseAccount();
    showAlerts(m_session->OpenAccount(path));
    // Takes the focus off the selector: a combo box treats the arrow keys as a choice, so the next
    // one would open another account.
    m_pages->setFocus();
}

void TfrmMain::updateCountervalue()
{
    m_captions->showCountervalue(
        ansiToQString(EntryCountervalueText(m_document.Cuenta, m_pageSet.entries->focusedEntry())));
}

EntriesPage &TfrmMain::entriesPage()
{
    return m_pageSet.entries->page();
}

void TfrmMain::newEntry()
{
    m_pageSet.entries->newEntry();
}

void TfrmMain::modifyEntry()
{
    m_pageSet.entries->modifyEntry();
}

TFormEdit *TfrmMain::entryForm() const
{
    return m_pageSet.entries->entryForm();
}

bool TfrmMain::accountOpen() const
{
    return m_session->accountOpen();
}

// The statement's balance text goes in along with the document because the captions that
// showBalances receives carry the difference from the statement as well as the balances.
void TfrmMain::refreshBalances(bool sortFirst)
{
    RefreshBalances(m_document, m_session->statement.balanceText, *this, m_busy, sortFirst);
}

PeriodSelection TfrmMain::period() const
{
    return m_period->selection();
}

// The open account's figures are passed from memory, since it may hold changes not yet saved to
// its file. With no account open the optional stays empty.
void TfrmMain::showAllBalances()
{
    std::optional<OpenAccountBalance> open;
    if (m_session->accountOpen())
        open = OpenAccountBalance{m_session->currentAccountPath(),
                                  m_document.Cuenta.GROUP,
                                  m_document.Cuenta.CURRENCYSTRING,
                                  currencyToDouble(m_document.Cuenta.StoredBalance)};
    ShowAccountBalances(*m_context, open, this);
}

AnsiString TfrmMain::lastPassword() const
{
    return m_session->lastPassword();
}

// A window can be shown several times, for instance after being hidden; m_shownOnce limits the
// loading and the start to the first. The shared lists are read before startUp can open an
// account, and the zero timer lets this event finish before a dialog appears.
void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_shared->Load(m_document, m_categories);
    referenceListsChanged();
    ApplyDisplayOptions();
    QTimer::singleShot(0, this, &TfrmMain::startUp);
}

// The order is fixed: program password, account from the command line, update check, welcome
// window. The welcome window appears only if no account is open by then, whether none was given,
// its path was refused or the opening failed.
void TfrmMain::startUp()
{
    const ProgramPasswordResult password = CheckProgramPassword(m_config, *m_passwordDialog);
    if (!password.accepted) {
        // Nothing of the start runs without the program password.
        QCoreApplication::exit(0);
        return;
    }
    m_programPassword = password.password;
    const QString path = m_commandLinePath.trimmed();
    if (!path.isEmpty() && m_session->checkAccountPath(path))
        showAlerts(m_session->OpenAccount(path));
    m_checkVersion->AutoCheck(&m_config);
    if (!m_session->accountOpen() && m_options.welcomeScreen)
        showWelcome();
}

// Pages numbered below Pages::Payees need an account, so the window leaves them for the notes; the
// shared pages from there on can stay as they are.
void TfrmMain::accountGone()
{
    if (currentPage() < Pages::Payees)
        ShowPage(Pages::Notes);
    if (m_options.welcomeScreen)
        showWelcome();
}

// The window runs modally and only records the user's choice; the task is carried out after exec
// returns, with the welcome window already closed. m_welcome points to a local object, is non-null
// only while exec runs, and prevents a second window over the first.
void TfrmMain::showWelcome()
{
    if (m_welcome)
        return;
    TfrmWelcome welcome(m_folders.work,
                        m_options.showBalancesOnWelcome,
                        m_options.noteReminderDays,
                        m_document.Notas,
                        this);
    // The help opens over the welcome window, which stays.
    connect(&welcome, &TfrmWelcome::helpRequested, this, [this] {
        m_help->ShowHelpTopic(HelpTopic::Index);
    });
    m_welcome = &welcome;
    welcome.exec();
    // Reset before the task runs: closing an account may lead back here through accountGone, and a
    // pointer still set would suppress the new window.
    m_welcome = nullptr;
    switch (welcome.task()) {
    case TfrmWelcome::Task::None:
    case TfrmWelcome::Task::Help:
        break;
    case TfrmWelcome::Task::BackupAll:
        FileSaveAll();
        break;
    case TfrmWelcome::Task::NewAccount:
        createAccount();
        break;
    case TfrmWelcome::Task::OpenAccount:
        m_open->trigger();
        break;
    case TfrmWelcome::Task::Exit:
        // After the welcome window's own event has finished.
        QTimer::singleShot(0, this, &QWidget::close);
        break;
    case TfrmWelcome::Task::OpenListed:
        // The file may have gone while the window was open; in that case nothing is closed or
        // opened.
        if (QFileInfo(welcome.accountPath()).isFile()) {
            m_session->CloseAccount();
            showAlerts(m_session->OpenAccount(welcome.accountPath()));
        }
        break;
    case TfrmWelcome::Task::ShowNote:
        ShowPage(Pages::Notes);
        m_pageSet.notes->focusNote(welcome.note());
        break;
    }
}

// The open account is closed before the wizard runs, so cancelling the wizard leaves no account
// open.
void TfrmMain::createAccount()
{
    // Closed without the welcome window: the wizard takes its place.
    if (m_session->accountOpen()) {
        m_session->closeAccountAndClear();
        if (currentPage() < Pages::Payees)
            ShowPage(Pages::Notes);
    }
    // The wizard is a child of this window and exec runs its own event loop, in which it could be
    // destroyed. QPointer then turns null: the result counts as not created, and the delete below
    // does nothing. The created path is read before the delete.
    QPointer<TCuentaNewFrm> wizard = new TCuentaNewFrm(m_folders.work, m_messages, this);
    m_sounds->PlayEventSound(QStringLiteral("004.wav"));
    const bool created = wizard->exec() == QDialog::Accepted && wizard;
    const QString path = created ? wizard->createdPath() : QString();
    delete wizard;
    if (path.isEmpty())
        return;
    // Clears the search left from the previous account, so that it does not filter the new one's
    // entries.
    resetSelectors();
    refreshAccountList();
    showAlerts(m_session->OpenAccount(path));
}

// An empty path just brings the window to the front. A minimised window needs showNormal, since
// show alone would leave it minimised.
void TfrmMain::accountHandedOver(const QString &path)
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    // The account handed over takes the welcome window's place.
    if (m_welcome && !path.isEmpty())
        m_welcome->reject();
    if (!path.isEmpty() && m_session->checkAccountPath(path))
        showAlerts(m_session->handOver(path));
}

// Nothing is touched before the question, so a refusal leaves the program exactly as it was. The
// opinion form comes after finishWork, when the account is already closed.
void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (!ConfirmExit(m_options, m_messages)) {
        event->ignore();
        return;
    }
    finishWork();
    offerOpinionForm();
    event->accept();
}

// The form is left out when an installer is waiting to start or when the options give no usable
// service address.
void TfrmMain::offerOpinionForm()
{
    const ServiceSettings service = ServiceSettings::of(m_options);
    if (m_checkVersion->InstallRequested || service.usableAddress().isEmpty())
        return;
    ShowOpinionForm(kProgramId, &m_config, service, this);
}

void TfrmMain::shutDown()
{
    // An account being opened (its bars let events through) is closed once
    // it is open, so that it is saved and listed as any other.
    if (!m_session->openingPath().isEmpty()) {
        // Control goes back to the event loop and the test is repeated every 50 ms; waiting here
        // in a loop would hold up the very opening it waits for.
        QTimer::singleShot(50, this, &TfrmMain::shutDown);
        return;
    }
    // Nobody is there to answer the exit question: the work is kept as at
    // a normal close, and every window, modal ones included, goes.
    finishWork();
    QCoreApplication::exit(0);
}

// Shared by closeEvent and shutDown. The note editor is stored first, so that text still in it is
// kept before the account closes.
void TfrmMain::finishWork()
{
    m_pageSet.notes->saveEditor();
    m_session->CloseAccount();
    SaveFormBounds(this, m_config, kFormName);
}

// An empty text opens no window, so callers can pass on what OpenAccount returns without testing
// it.
void TfrmMain::showAlerts(const AnsiString &alertText)
{
    if (!alertText.empty())
        m_alerts->showAlerts(ansiToQString(alertText));
}

TDateTime TfrmMain::reconciliationDate() const
{
    return m_session->statement.date;
}

void TfrmMain::closeModelessWindows()
{
    m_pageSet.entries->closeWindows();
    m_reconciliation->close();
}

bool TfrmMain::entriesFiltered() const
{
    return m_pageSet.entries->entriesFiltered();
}

bool TfrmMain::isEntryShown(const TApunte &entry) const
{
    return m_pageSet.entries->isEntryShown(entry);
}

// The difference goes to the reconciliation window even while it is hidden, so it is current when
// shown again.
void TfrmMain::showBalances(const BalanceCaptions &captions)
{
    m_captions->showBalances(captions);
    m_reconciliation->showDifference(captions.statementDifference, captions.differenceIsZero);
}

void TfrmMain::showStatusCaptions(const QString &reconciled, const QString &modified)
{
    m_captions->showStatus(reconciled, modified);
}

void TfrmMain::refreshEntries()
{
    m_pageSet.entries->refresh();
}

// The counterpart of the end of showAccountOpened: the pages are told that there is no account,
// after the captions, the statement and the pool have been reset.
void TfrmMain::clearAccountDisplay()
{
    m_captions->clear();
    m_reconciliation->resetStatement();
    // The pool is the open account's: the next account starts alone.
    m_pageSet.pool->accountChanged();
    for (ProgramPage *page : m_pageSet.pages) {
        if (page)
            page->accountChanged(false);
    }
}

void TfrmMain::showAccountOpened(const QString &path)
{
    const QString name = AccountName(path);
    m_ribbon->setDocumentName(name);
    setWindowTitle(name + QStringLiteral(" - Balanzo"));
    m_exports->setAccountOpen(true);
    for (QAction *command : std::as_const(m_accountCommands))
        command->setEnabled(true);
    // A shared page gives way to the entries, while a page of the account's own stays. The call is
    // needed even when the page does not change, because it makes the account's tabs visible.
    ShowPage(currentPage() >= Pages::Payees ? Pages::Entries : currentPage());
    refreshAccountList();
    for (ProgramPage *page : m_pageSet.pages) {
        if (page)
            page->accountChanged(true);
    }
}

// Also sets the window's first state, from the constructor. Both branches call ShowPage, which
// hides the tabs that need an account; a shared page stays on show.
void TfrmMain::showNoAccount()
{
    m_ribbon->setDocumentName(QString());
    setWindowTitle(QStringLiteral("Balanzo"));
    m_exports->setAccountOpen(false);
    for (QAction *command : std::as_const(m_accountCommands))
        command->setEnabled(false);
    if (currentPage() >= 0 && currentPage() < Pages::Payees)
        ShowPage(Pages::Notes);
    else
        ShowPage(currentPage());
    refreshAccountList();
}

void TfrmMain::resetSelectors()
{
    m_pageSet.entries->clearSearch();
}

// The menu is filled again only when AccountClosed returns true.
void TfrmMain::accountClosed(const QString &path)
{
    if (m_recent.AccountClosed(path))
        showRecentAccounts();
}

void TfrmMain::showRecentAccounts()
{
    QStringList paths;
    for (const RecentAccount &account : m_recent.items())
        paths << account.path;
    m_ribbon->applicationMenu()->setRecentDocuments(paths);
}

} // namespace balanzo
