#include "app/ui/MainWindow.h"

#include "app/HelpTopics.h"
#include "app/ui/AlertsWindow.h"
#include "app/ui/EventSounds.h"
#include "app/ui/FormBounds.h"
#include "app/ui/HelpViewer.h"
#include "app/ui/OpeningProgress.h"
#include "app/ui/PasswordDialog.h"
#include "app/ui/budget/BudgetPage.h"
#include "app/ui/convert/ConvertForm.h"
#include "app/ui/entries/EntriesPage.h"
#include "app/ui/entry/EntryForm.h"
#include "app/ui/notes/NotesPage.h"
#include "app/ui/notes/SpellChecker.h"
#include "app/ui/reconcile/ArchiveForm.h"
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
#include "app/ui/welcome/WelcomeWindow.h"
#include "app/ui/wizard/CuentaNewForm.h"
#include "engine/AccountStatus.h"
#include "engine/ChequeNumbers.h"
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
#include <QProcess>
#include <QSessionManager>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

namespace balanzo {

namespace {

const QString kFormName = QStringLiteral("frmMain");
const QString kGridLayoutKey = QStringLiteral("EntriesGridLayout");

// Pages whose windows exist; the others keep their tab hidden until then.
bool pageBuilt(int page)
{
    return page != Pages::Charts && page != Pages::Reports;
}

} // namespace

TfrmMain::TfrmMain(QString commandLinePath, QWidget *parent)
    : QMainWindow(parent)
    , m_commandLinePath(std::move(commandLinePath))
{
    setWindowTitle(QStringLiteral("Balanzo"));
    setMinimumSize(790, 580);

    m_options = ReadProgramOptions(m_config);
    m_sounds = std::make_unique<EventSounds>(EventSounds::defaultFolder());
    m_sounds->setEnabled(m_options.eventSounds);
    m_sounds->playStartSound(m_options.startSound);
    m_folders = ResolveFolders(m_config, QCoreApplication::applicationDirPath());
    m_help = std::make_unique<TLXHelp>();
    m_passwordDialog = std::make_unique<QtPasswordDialog>(this);
    m_fileDialogs = std::make_unique<QtFileDialogs>(this);
    m_errors = std::make_unique<ErrorBoxReporter>(m_messages);
    m_opening = new TFormOpenProgress(this);
    m_alerts = new TFormAlertes(this, m_help.get());
    m_reconciliation = new TFormRapp(m_document, m_messages, this, m_help.get());
    connect(m_reconciliation, &TFormRapp::balancesChanged, this, [this](bool sortFirst) {
        if (m_session->accountOpen())
            RefreshBalances(m_document, *this, m_busy, sortFirst);
    });
    connect(m_reconciliation, &TFormRapp::entryAdded, this, [this](TApunte *entry) {
        m_entries->model().DataChanged();
        RefreshBalances(m_document, *this, m_busy, true);
        if (entry)
            m_entries->focusEntry(*entry);
    });
    connect(m_reconciliation,
            &TFormRapp::reconciledCaptionChanged,
            this,
            [this](const QString &caption) { m_reconciled->setText(caption); });
    m_session = std::make_unique<AccountSession>(m_document,
                                                 SessionPorts{m_messages,
                                                              *this,
                                                              m_busy,
                                                              *m_opening,
                                                              *m_passwordDialog,
                                                              *m_fileDialogs,
                                                              *m_errors,
                                                              m_rates});
    // Opening an account generates its scheduled entries due and adds the
    // budget's alert for the selected period.
    m_session->GenerateSchedule = ScheduleGenerationOnOpen(
        *m_session, m_messages, m_busy, [this](std::vector<PendingOccurrence> pending) {
            m_schedule->setPending(std::move(pending));
        });
    m_session->BudgetAlert = BudgetAlertOnOpen([this] { return m_period->selection(); });
    m_session->WorkFolder = m_folders.work;
    m_session->CopySettings = {m_folders.backupOnClose, m_folders.backup};
    m_shared = std::make_unique<SharedFileKeeper>(
        QDir(m_folders.work).filePath(QStringLiteral("Balanzo.xmf")));

    buildActions();
    buildPages();
    buildRibbon();
    buildStatusBar();
    RestoreFormBounds(this, m_config, kFormName, true);
    // The ribbon has no customisation to reset yet; the new version is
    // remembered all the same.
    CheckVersionChange(m_config);
    m_recent.Read(m_config);
    showRecentAccounts();
    refreshAccountList();
    showNoAccount();
    ShowPage(Pages::Notes);

    // The desktop session ends: the open account is saved first.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) {
        m_session->SaveAccount();
    });
}

// The entry form's context and what it refers to, kept together for as long
// as the form is open.
struct TfrmMain::EntryFormState
{
    EntryFormState(TfrmMain &window)
        : transfer{qstringToAnsi(AccountName(window.m_session->CurrentAccountPath())),
                   window.m_messages,
                   window.m_busy} // The reconciliation window's date stands at today until that
                                  // window is there to change it.
        , commands{window.m_messages,
                   window.m_options.warnBeforeModifyingReconciled,
                   window.m_folders.work,
                   &transfer,
                   today()}
        , form{window.m_document,
               window.m_categories,
               window.m_options,
               commands,
               window.m_folders.attachments,
               AccountNames(window.m_folders.work),
               {},
               {},
               {}}
    {
    }

    TransferContext transfer;
    EntryCommandContext commands;
    EntryFormContext form;
};

TfrmMain::~TfrmMain()
{
    delete m_entryForm;
    WriteProgramOptions(m_config, m_options);
    m_recent.Write(m_config);
    m_config.WriteUserValue(
        kGridLayoutKey,
        ConfigValue::string(QString::fromLatin1(m_entries->saveLayout().toBase64())));
    try {
        m_shared->Save(m_document, m_categories, m_messages, m_session->CopySettings);
    } catch (const std::exception &) {
        // The end of the program goes on, as with any file it cannot write.
    }
}

void TfrmMain::buildActions()
{
    const auto action
        = [this](const QString &caption, const char *iconName, const QKeySequence &keys = {}) {
              QAction *a = MakeCommand(this, caption, iconName, keys);
              addAction(a);
              return a;
          };
    m_new = action(QStringLiteral("Crear una nueva cuenta"),
                   "document-new-22.svg",
                   QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(m_new, &QAction::triggered, this, &TfrmMain::createAccount);
    m_welcomeAction = action(QStringLiteral("Pantalla de &bienvenida"), "go-home-16.svg");
    connect(m_welcomeAction, &QAction::triggered, this, &TfrmMain::showWelcome);
    m_open = action(QStringLiteral("Abrir una cuenta"),
                    "document-open-22.svg",
                    QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(m_open, &QAction::triggered, this, [this] { showAlerts(m_session->OpenWithDialog()); });
    m_save = action(QStringLiteral("Guardar la cuenta ahora"),
                    "document-save-22.svg",
                    QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(m_save, &QAction::triggered, this, [this] { m_session->SaveAccountNow(); });
    m_saveAs = action(QStringLiteral("Guardar la cuenta como..."), "document-save-as-22.svg");
    connect(m_saveAs, &QAction::triggered, this, [this] { m_session->SaveAccountAs(); });
    m_close = action(QStringLiteral("Cerrar la cuenta"),
                     "document-close-22.svg",
                     QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(m_close, &QAction::triggered, this, [this] {
        if (!m_session->accountOpen())
            return;
        m_session->CloseAccountAndClear();
        accountGone();
    });
    m_delete = action(QStringLiteral("Eliminar la cuenta"), "edit-delete-22.svg");
    connect(m_delete, &QAction::triggered, this, [this] {
        if (m_session->DeleteAccount())
            accountGone();
    });
    m_quit = action(QStringLiteral("&Salir"), "application-exit-22.svg");
    connect(m_quit, &QAction::triggered, this, &QWidget::close);
    m_alertsAction = action(QStringLiteral("Alertas"), "notifications-16.svg");
    connect(m_alertsAction, &QAction::triggered, this, [this] {
        if (!m_session->accountOpen())
            return;
        const AnsiString alerts = BuildAlertText(
            m_document, qstringToAnsi(statementText()), m_session->BudgetAlert(m_document));
        if (alerts.empty())
            m_messages.Warn(QString::fromUtf8("No existe ninguna alerta seleccionada en los "
                                              "parámetros de la cuenta"),
                            QString());
        else
            showAlerts(alerts);
    });
    m_newEntry = action(QStringLiteral("Nuevo"), "document-new-32.svg", Qt::Key_F2);
    connect(m_newEntry, &QAction::triggered, this, &TfrmMain::newEntry);
    m_modifyEntry = action(QStringLiteral("Modificar"), "document-edit-32.svg", Qt::Key_F3);
    connect(m_modifyEntry, &QAction::triggered, this, &TfrmMain::modifyEntry);
    m_deleteEntry = action(QStringLiteral("Eliminar"), "edit-delete-32.svg", Qt::Key_F4);
    connect(m_deleteEntry, &QAction::triggered, this, [this] {
        runEntryCommand(
            [this](TApunte &entry, const EntryCommandContext &context) {
                return DeleteEntry(m_document, entry, context);
            },
            "004.wav");
    });
    m_duplicateEntry = action(QStringLiteral("Duplicar"), "edit-copy-32.svg");
    connect(m_duplicateEntry, &QAction::triggered, this, [this] {
        runEntryCommand(
            [this](TApunte &entry, const EntryCommandContext &) {
                return DuplicateEntry(m_document, entry);
            },
            nullptr);
    });
    m_pointEntry
        = action(QStringLiteral("Marcar como punteado (P)"), "checkmark-16.svg", Qt::Key_F5);
    connect(m_pointEntry, &QAction::triggered, this, [this] {
        runEntryCommand(
            [this](TApunte &entry, const EntryCommandContext &context) {
                return PointEntry(m_document, entry, context);
            },
            "004.wav");
    });
    m_unpointEntry
        = action(QStringLiteral("Marcar como no punteado"), "edit-clear-16.svg", Qt::Key_F6);
    connect(m_unpointEntry, &QAction::triggered, this, [this] {
        runEntryCommand(
            [this](TApunte &entry, const EntryCommandContext &context) {
                return UnpointEntry(m_document, entry, context);
            },
            "004.wav");
    });
    m_reconcile = action(
        QStringLiteral("Conciliar"), "dialog-ok-apply-32.svg", QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(m_reconcile, &QAction::triggered, this, [this] {
        if (currentPage() != Pages::Entries || !m_session->accountOpen())
            return;
        m_sounds->PlayEventSound(QStringLiteral("004.wav"));
        if (!m_reconciliation->isOpen())
            m_reconciliation->showWindow();
    });
    m_searchWindowAction = action(QStringLiteral("Buscar un registro"), nullptr);
    connect(m_searchWindowAction, &QAction::triggered, this, &TfrmMain::showSearchWindow);
    m_replace = action(QStringLiteral("Reemplazar"), nullptr, QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(m_replace, &QAction::triggered, this, &TfrmMain::showReplaceWindow);
    m_archive = action(QStringLiteral("Archivar registros"), nullptr);
    connect(m_archive, &QAction::triggered, this, &TfrmMain::archiveRecords);
    m_insertArchive = action(QStringLiteral("Insertar los registros de un archivo"), nullptr);
    connect(m_insertArchive, &QAction::triggered, this, &TfrmMain::insertArchive);
    m_convert = action(QStringLiteral("Convertir esta cuenta a otra divisa"), nullptr);
    connect(m_convert, &QAction::triggered, this, &TfrmMain::convertCurrency);
    m_addAsScheduled = action(QString::fromUtf8("Añadir como vencimiento"), nullptr);
    connect(m_addAsScheduled, &QAction::triggered, this, [this] {
        updateEntryCommands();
        const TApunte *entry = m_entries->focusedEntry();
        if (!entry || !m_addAsScheduled->isEnabled())
            return;
        closeEntryForm();
        m_schedule->addFromEntry(*entry);
    });
    m_addToBudget = action(QString::fromUtf8("Añadir al presupuesto"), nullptr);
    connect(m_addToBudget, &QAction::triggered, this, [this] {
        updateEntryCommands();
        const TApunte *entry = m_entries->focusedEntry();
        if (!entry || !m_addToBudget->isEnabled())
            return;
        closeEntryForm();
        m_budget->addEntry(*entry);
    });
    m_chequeNumbers
        = action(QString::fromUtf8("Buscar nº y transformar en: \"Cheque <nº>\""), nullptr);
    connect(m_chequeNumbers, &QAction::triggered, this, [this] {
        if (!m_session->accountOpen())
            return;
        closeEntryForm();
        const EntryChange change
            = ConvertNumbersToCheques(m_document, m_options.chequeDigits, m_messages);
        if (!change.changed())
            return;
        m_entries->model().DataChanged();
        RefreshBalances(m_document, *this, m_busy, change.refresh == BalanceRefresh::Sorted);
    });
    m_findNext = action(QStringLiteral("Buscar siguiente"), "go-down-search-16.svg");
    m_findNext->setEnabled(false);
    // Alt+F11: the desktop's calculator, when one is installed.
    m_calculator = action(QStringLiteral("Calculadora"),
                          "accessories-calculator-48.svg",
                          QKeySequence(Qt::ALT | Qt::Key_F11));
    connect(m_calculator, &QAction::triggered, this, &TfrmMain::startCalculator);
    m_support = action(QString::fromUtf8("&Soporte técnico"), "help-feedback-22.svg");
    connect(
        m_support, &QAction::triggered, this, [this] { openWebPage(QStringLiteral("soporte")); });
    m_webSite = action(QStringLiteral("Balanzo en internet"), "globe-16.svg");
    connect(m_webSite, &QAction::triggered, this, [this] { openWebPage(QStringLiteral("zav")); });
    m_reconciliationHelp
        = action(QString::fromUtf8("Ayuda sobre la conciliación"), "help-contextual-16.svg");
    connect(m_reconciliationHelp, &QAction::triggered, this, [this] {
        m_help->ShowHelpTopic(HelpTopic::Reconciliation);
    });
    m_help1 = action(QStringLiteral("Ayuda"), "help-contents-16.svg", QKeySequence::HelpContents);
    connect(m_help1, &QAction::triggered, this, [this] {
        m_help->ShowHelpTopic(HelpTopicFor(currentPage()));
    });
    m_about = action(QStringLiteral("&Acerca de..."), "help-about-22.svg");
    connect(m_about, &QAction::triggered, this, [this] {
        QMessageBox::about(this,
                           QStringLiteral("Acerca de Balanzo"),
                           QStringLiteral("Balanzo ") + QStringLiteral(BALANZO_VERSION)
                               + QStringLiteral(".0"));
    });
}

void TfrmMain::buildPages()
{
    m_pages = new QStackedWidget(this);
    m_entries = new EntriesPage(m_document, m_pages);
    m_entries->setMessages(&m_messages);
    const QByteArray layout = QByteArray::fromBase64(
        m_config.readString(ConfigScope::User, kGridLayoutKey, QString()).toLatin1());
    if (!layout.isEmpty())
        m_entries->restoreLayout(layout);
    connect(&m_entries->filter(), &EntriesFilter::filterChanged, this, [this] {
        if (m_session->accountOpen())
            RefreshBalances(m_document, *this, m_busy, false);
    });
    connect(m_entries, &EntriesPage::focusedEntryChanged, this, &TfrmMain::updateCountervalue);
    connect(m_entries, &EntriesPage::contextMenuAboutToShow, this, &TfrmMain::updateEntryCommands);
    m_entries->setContextActions({m_newEntry,
                                  m_modifyEntry,
                                  m_deleteEntry,
                                  m_duplicateEntry,
                                  nullptr,
                                  m_pointEntry,
                                  m_unpointEntry,
                                  m_addAsScheduled,
                                  m_addToBudget,
                                  nullptr,
                                  m_reconciliationHelp});
    connect(m_entries, &EntriesPage::focusedEntryChanged, this, &TfrmMain::updateEntryCommands);
    connect(m_entries, &EntriesPage::modifyRequested, this, &TfrmMain::modifyEntry);
    m_payees = new PayeesPage(m_document, m_categories, m_messages, m_pages);
    m_payees->setCompleteLists(m_options.completeLists);
    m_categoriesPage = new CategoriesPage(m_categories, m_document, m_messages, m_pages);
    m_types = new TypesPage(m_document, m_messages, m_pages);
    m_spelling = std::make_unique<SpellChecker>(SpellChecker::spanishDictionary());
    m_notes
        = new NotesPage(m_document, m_messages, m_options, m_folders.notes, *m_spelling, m_pages);
    // The shared lists' pages: their commands live on the window so their
    // keys work; a change on one page shows on the others.
    const auto wire = [this](auto *page) {
        addActions(page->commands());
        connect(page,
                &std::remove_pointer_t<decltype(page)>::viewOperationsRequested,
                this,
                &TfrmMain::viewOperations);
        connect(page,
                &std::remove_pointer_t<decltype(page)>::listsChanged,
                this,
                &TfrmMain::refreshReferencePages);
    };
    wire(m_payees);
    wire(m_categoriesPage);
    wire(m_types);
    wire(m_notes);

    const auto accountName = [this] {
        return AccountName(m_session->CurrentAccountPath());
    };
    m_schedule = new SchedulePage(SchedulePageContext{m_document,
                                                      m_categories,
                                                      m_messages,
                                                      m_busy,
                                                      m_options,
                                                      &m_config,
                                                      m_folders.work,
                                                      accountName,
                                                      [this](const QString &path) {
                                                          return canLinkAccount(path);
                                                      }},
                                  m_pages);
    addActions(m_schedule->commands());
    connect(m_schedule, &SchedulePage::entriesChanged, this, &TfrmMain::entriesChanged);
    connect(m_schedule, &SchedulePage::listsChanged, this, &TfrmMain::refreshReferencePages);
    m_period = new PeriodGroup(today(), this);
    m_budget = new BudgetPage(BudgetPageContext{m_document,
                                                m_categories,
                                                m_messages,
                                                m_options,
                                                [this] { return m_period->selection(); },
                                                accountName},
                              m_pages);
    addActions(m_budget->commands());
    connect(m_schedule, &SchedulePage::budgetChanged, m_budget, &BudgetPage::refresh);
    connect(m_budget, &BudgetPage::listsChanged, this, &TfrmMain::refreshReferencePages);
    connect(m_budget, &BudgetPage::viewOperationsDates, this, [this](TDateTime from, TDateTime to) {
        m_budgetDates = {from, to};
    });
    connect(m_budget,
            &BudgetPage::viewOperationsRequested,
            this,
            [this](EntryFilterTexts filters, const QString &nothingSelected) {
                // A budget line's dates are a span the filter row says in
                // "Fecha".
                filters[ApunteFechaCol] = DateRangeCondition(m_budgetDates.from, m_budgetDates.to);
                m_budgetDates = {};
                viewOperations(filters, nothingSelected);
            });
    connect(m_period, &PeriodGroup::periodChanged, this, [this] {
        if (currentPage() == Pages::Budget)
            m_budget->refresh();
    });
    for (int page = 0; page < Pages::Count; ++page) {
        QWidget *widget = nullptr;
        switch (page) {
        case Pages::Entries:
            widget = m_entries;
            break;
        case Pages::Payees:
            widget = m_payees;
            break;
        case Pages::Categories:
            widget = m_categoriesPage;
            break;
        case Pages::Types:
            widget = m_types;
            break;
        case Pages::Notes:
            widget = m_notes;
            break;
        case Pages::Schedule:
            widget = m_schedule;
            break;
        case Pages::Budget:
            widget = m_budget;
            break;
        default:
            widget = new QWidget(m_pages);
            break;
        }
        m_pages->addWidget(widget);
    }
    setCentralWidget(m_pages);
}

void TfrmMain::buildRibbon()
{
    m_ribbon = new Ribbon(this);
    setMenuWidget(m_ribbon);
    for (int page = 0; page < Pages::Count; ++page)
        m_ribbon->addTab(PageCaption(page));

    RibbonApplicationMenu *menu = m_ribbon->applicationMenu();
    for (QAction *a : {m_new, m_open, m_save, m_saveAs, m_close, m_delete})
        menu->addAction(a);
    menu->addSeparator();
    auto *exchange = new QMenu(QStringLiteral("&Importar y exportar"), this);
    exchange->addAction(m_insertArchive);
    menu->addMenu(exchange);
    auto *tools = new QMenu(QStringLiteral("&Herramientas"), this);
    tools->setIcon(ProgramIcon("tools-22.svg"));
    tools->addAction(m_convert);
    tools->addAction(m_archive);
    tools->addAction(m_chequeNumbers);
    tools->addSeparator();
    tools->addAction(m_support);
    menu->addMenu(tools);
    menu->addAction(m_about);
    menu->addFooterAction(m_quit);
    connect(m_ribbon, &Ribbon::recentDocumentActivated, this, [this](const QString &path) {
        if (!m_session->CheckAccountPath(path))
            return;
        m_session->CloseAccount();
        showAlerts(m_session->OpenAccount(path));
    });
    m_ribbon->setHelpAction(m_help1);
    m_ribbon->addQuickAccessAction(m_welcomeAction);
    m_ribbon->addQuickAccessAction(m_webSite);

    RibbonTab *account = m_ribbon->tab(Pages::Entries);
    RibbonGroup *entries = account->addGroup(QStringLiteral("Apunte"));
    entries->addLargeAction(m_newEntry);
    entries->addLargeAction(m_modifyEntry);
    entries->addLargeAction(m_deleteEntry);
    entries->addLargeAction(m_duplicateEntry);
    entries->addSmallAction(m_pointEntry);
    entries->addSmallAction(m_unpointEntry);
    entries->addColumnBreak();
    m_search = new QLineEdit(this);
    m_search->setStatusTip(
        QString::fromUtf8("Buscar un texto, una fecha o un importe en los apuntes de la cuenta"));
    m_search->setMinimumWidth(140);
    m_search->setClearButtonEnabled(true);
    entries->addWidget(m_search, QStringLiteral("Buscar"));
    entries->addSmallAction(m_findNext);
    entries->addSmallAction(m_replace);
    entries->setCornerAction(m_searchWindowAction);
    connect(m_search, &QLineEdit::textEdited, this, [this] { m_entries->searchTextEdited(); });
    connect(
        m_search, &QLineEdit::returnPressed, this, [this] { m_entries->find(m_search->text()); });
    connect(m_findNext, &QAction::triggered, this, [this] { m_entries->findNext(); });
    connect(m_entries, &EntriesPage::findNextEnabledChanged, m_findNext, &QAction::setEnabled);

    RibbonGroup *options = account->addGroup(QStringLiteral("Opciones"));
    m_accounts = new QComboBox(this);
    m_accounts->setObjectName(QStringLiteral("AccountSelector"));
    m_accounts->setStatusTip(QStringLiteral("Abrir otra cuenta de la carpeta de trabajo"));
    m_accounts->setMinimumWidth(160);
    options->addWidget(m_accounts, QStringLiteral("Cuenta"));
    connect(m_accounts, &QComboBox::activated, this, [this](int index) {
        chooseAccount(m_accounts->itemText(index));
    });
    options->addSmallAction(m_alertsAction);
    options->addSmallAction(m_reconcile);

    m_payees->populateRibbon(*m_ribbon->tab(Pages::Payees));
    m_categoriesPage->populateRibbon(*m_ribbon->tab(Pages::Categories));
    m_types->populateRibbon(*m_ribbon->tab(Pages::Types));
    m_notes->populateRibbon(*m_ribbon->tab(Pages::Notes));
    m_schedule->populateRibbon(*m_ribbon->tab(Pages::Schedule));
    m_budget->populateRibbon(*m_ribbon->tab(Pages::Budget));
    // The budget takes its entries by their date.
    m_period->addTo(*m_ribbon->tab(Pages::Budget), false);

    RibbonGroup *information = account->addGroup(QString::fromUtf8("Información"));
    m_reconciled = information->addLabel(QString());
    m_modified = information->addLabel(QString());
    m_pointed = information->addLabel(QString());
    information->addColumnBreak();
    m_valueDate = information->addLabel(QString());
    m_today = information->addLabel(QString());
    m_countervalue = information->addLabel(QString());
    m_countervalue->setToolTip(QStringLiteral("Contravalor del apunte seleccionado"));

    connect(m_ribbon, &Ribbon::currentTabChanged, this, [this](int tab) { ShowPage(tab); });
}

void TfrmMain::buildStatusBar()
{
    m_entryCount = new QLabel(this);
    m_balance = new QLabel(this);
    m_entryCount->setMinimumWidth(120);
    m_hint = new QLabel(this);
    statusBar()->addWidget(m_entryCount);
    statusBar()->addWidget(m_balance);
    statusBar()->addWidget(m_hint, 1);
    statusBar()->addPermanentWidget(
        new QLabel(ansiToQString(FormatDateTime(" dddd, d mmmm yyyy", today())), this));
    auto *shortcuts = new QToolBar(QStringLiteral("Accesos directos"), this);
    shortcuts->setIconSize(QSize(16, 16));
    shortcuts->addAction(m_calculator);
    statusBar()->addPermanentWidget(shortcuts);
}

int TfrmMain::currentPage() const
{
    return m_pages->currentIndex();
}

void TfrmMain::ShowPage(int page)
{
    // The tabs first: a hidden tab cannot be selected.
    const bool open = m_session->accountOpen();
    for (int tab = 0; tab < Pages::Count; ++tab)
        m_ribbon->setTabVisible(tab, pageBuilt(tab) && PageVisible(tab, open));
    if (page < 0 || page >= Pages::Count || !m_ribbon->isTabVisible(page))
        return;
    if (m_ribbon->currentIndex() != page)
        m_ribbon->setCurrentIndex(page);
    if (page != currentPage()) {
        m_sounds->PlayEventSound(QStringLiteral("002.wav"));
        m_pages->setCurrentIndex(page);
        pageChanged(page);
    }
}

void TfrmMain::pageChanged(int page)
{
    closeModelessWindows();
    m_entries->setSearchPosition(1);
    // F2, F3 and F4 belong to several pages: only the shown page's commands
    // may answer them.
    m_payees->setActive(page == Pages::Payees);
    m_categoriesPage->setActive(page == Pages::Categories);
    m_types->setActive(page == Pages::Types);
    m_notes->setActive(page == Pages::Notes);
    m_schedule->setActive(page == Pages::Schedule);
    m_budget->setActive(page == Pages::Budget);
    const PageCommands commands = CommandsFor(page, m_session->accountOpen());
    m_alertsAction->setEnabled(commands.alerts);
    m_reconcile->setEnabled(commands.reconcile);
    m_searchWindowAction->setEnabled(commands.searchWindow);
    if (page == Pages::Notes && m_session->accountOpen())
        m_session->SaveAccount();
    if (page == Pages::Entries)
        updateCountervalue();
    updateEntryCommands();
    if (page >= Pages::Payees)
        refreshReferencePages();
}

void TfrmMain::ApplyDisplayOptions()
{
    // Grid lines of the entries, payees and types grids.
    const bool lines = m_options.gridLines;
    m_entries->view().setShowGrid(lines);
    m_payees->setGridLines(lines);
    m_types->setGridLines(lines);
}

void TfrmMain::startCalculator()
{
    for (const char *program :
         {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return;
    }
}

void TfrmMain::openWebPage(const QString &name)
{
    OpenWebPage(m_webPages, m_messages, name, [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    });
}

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
    m_entries->filter().setFilterTexts(filters);
    return true;
}

void TfrmMain::updateEntryCommands()
{
    // Only on the entries page (F4 also deletes on the other pages) and only
    // with an entry focused; the help is always there.
    const TApunte *entry = currentPage() == Pages::Entries && m_session->accountOpen()
                               ? m_entries->focusedEntry()
                               : nullptr;
    m_newEntry->setEnabled(currentPage() == Pages::Entries && m_session->accountOpen());
    m_modifyEntry->setEnabled(entry);
    m_deleteEntry->setEnabled(entry);
    m_duplicateEntry->setEnabled(entry);
    m_pointEntry->setEnabled(entry && entry->P.empty());
    m_unpointEntry->setEnabled(entry && !entry->P.empty());
    m_addAsScheduled->setEnabled(entry);
    m_addToBudget->setEnabled(entry);
    m_reconciliationHelp->setEnabled(true);
    m_chequeNumbers->setEnabled(m_session->accountOpen());
}

void TfrmMain::runEntryCommand(
    const std::function<EntryChange(TApunte &, const EntryCommandContext &)> &command,
    const char *sound)
{
    updateEntryCommands();
    auto *entry = const_cast<TApunte *>(m_entries->focusedEntry());
    if (!entry || currentPage() != Pages::Entries)
        return;
    closeEntryForm();
    const TransferContext transfer{
        qstringToAnsi(AccountName(m_session->CurrentAccountPath())), m_messages, m_busy};
    const EntryCommandContext context{m_messages,
                                      m_options.warnBeforeModifyingReconciled,
                                      m_folders.work,
                                      &transfer,
                                      reconciliationDate()};
    const EntryChange change = command(*entry, context);
    if (!change.changed())
        return;
    // The list itself changed (an entry went, came or moved): the grid reads
    // it again before the balances are shown.
    m_entries->model().DataChanged();
    RefreshBalances(m_document, *this, m_busy, change.refresh == BalanceRefresh::Sorted);
    if (change.confirmationSound)
        m_sounds->PlayEventSound(QStringLiteral("003.wav"));
    else if (sound)
        m_sounds->PlayEventSound(QString::fromLatin1(sound));
    if (change.entry)
        m_entries->focusEntry(*change.entry);
    updateEntryCommands();
}

TFormEdit *TfrmMain::entryForm() const
{
    return m_entryForm;
}

void TfrmMain::closeEntryForm()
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

void TfrmMain::prepareEntryForm()
{
    closeEntryForm();
    m_entryFormState = std::make_unique<EntryFormState>(*this);
    EntryFormContext &form = m_entryFormState->form;
    form.canLink = [this](const QString &path) {
        return canLinkAccount(path);
    };
    form.addType = [this](int kind) -> TTipo * {
        QWidget *parent = m_entryForm ? static_cast<QWidget *>(m_entryForm) : this;
        TTipo *added = TFormType::AddType(m_document, m_messages, parent, kind);
        return added;
    };
    form.help = [this](int topic) {
        m_help->ShowHelpTopic(topic);
    };
}

bool TfrmMain::canLinkAccount(const QString &path)
{
    const TransferContext transfer{
        qstringToAnsi(AccountName(m_session->CurrentAccountPath())), m_messages, m_busy};
    const auto askPassword
        = [this](const QString &heading, const std::function<bool(const AnsiString &)> &check) {
              return PasswordPrompt(*m_passwordDialog, heading, check);
          };
    return CanLinkAccount(path, m_session->LastPassword(), askPassword, transfer);
}

void TfrmMain::newEntry()
{
    updateEntryCommands();
    if (!m_newEntry->isEnabled())
        return;
    prepareEntryForm();
    m_entryForm = new TFormEdit(TFormEdit::Mode::Add, m_entryFormState->form, nullptr, this);
    m_entryForm->setAttribute(Qt::WA_DeleteOnClose);
    m_entryForm->setChequeNumber(ProposeChequeNumber(m_document.Apuntes, m_options.chequeDigits));
    connect(m_entryForm, &TFormEdit::entryStored, this, &TfrmMain::entryStored);
    connect(m_entryForm, &TFormEdit::listsChanged, this, &TfrmMain::refreshReferencePages);
    m_entryForm->show();
}

void TfrmMain::modifyEntry()
{
    updateEntryCommands();
    auto *entry = const_cast<TApunte *>(m_entries->focusedEntry());
    if (!entry || !m_modifyEntry->isEnabled())
        return;
    prepareEntryForm();
    if (!ConfirmReconciledChange(*entry, m_entryFormState->commands))
        return;
    TFormEdit form(TFormEdit::Mode::Modify, m_entryFormState->form, entry, this);
    m_entryForm = &form;
    connect(&form, &TFormEdit::entryStored, this, &TfrmMain::entryStored);
    connect(&form, &TFormEdit::listsChanged, this, &TfrmMain::refreshReferencePages);
    form.exec();
}

void TfrmMain::entryStored(TApunte *entry, bool sound)
{
    entriesChanged(entry);
    if (sound)
        m_sounds->PlayEventSound(QStringLiteral("003.wav"));
}

void TfrmMain::entriesChanged(TApunte *entry)
{
    // The list itself changed: the grid reads it again before the balances
    // are shown.
    m_entries->model().DataChanged();
    RefreshBalances(m_document, *this, m_busy, true);
    if (entry)
        m_entries->focusEntry(*entry);
    updateCountervalue();
    updateEntryCommands();
}

bool TfrmMain::event(QEvent *event)
{
    // The hint of the control under the pointer goes to its own panel
    // instead of covering the others.
    if (event->type() == QEvent::StatusTip) {
        m_hint->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TfrmMain::refreshReferencePages()
{
    m_payees->refresh();
    m_categoriesPage->refresh();
    m_types->refresh();
    m_notes->refresh();
}

void TfrmMain::refreshAccountList()
{
    const QStringList names = AccountNames(m_folders.work);
    m_accounts->clear();
    m_accounts->addItems(names);
    m_accounts->setCurrentIndex(
        m_session->accountOpen() ? int(names.indexOf(AccountName(m_session->CurrentAccountPath())))
                                 : -1);
}

void TfrmMain::chooseAccount(const QString &name)
{
    const QString path = AccountPath(m_folders.work, name);
    if (path.compare(m_session->CurrentAccountPath(), Qt::CaseInsensitive) == 0
        || !QFileInfo::exists(path))
        return;
    m_session->CloseAccount();
    showAlerts(m_session->OpenAccount(path));
    m_pages->setFocus();
}

void TfrmMain::updateCountervalue()
{
    m_countervalue->setText(
        ansiToQString(EntryCountervalueText(m_document.Cuenta, m_entries->focusedEntry())));
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_shared->Load(m_document, m_categories);
    refreshReferencePages();
    ApplyDisplayOptions();
    QTimer::singleShot(0, this, &TfrmMain::startUp);
}

void TfrmMain::startUp()
{
    const ProgramPasswordResult password = CheckProgramPassword(m_config, *m_passwordDialog);
    if (!password.accepted) {
        // Nothing of the start runs without the program password.
        QCoreApplication::exit(0);
        return;
    }
    const QString path = m_commandLinePath.trimmed();
    if (!path.isEmpty() && m_session->CheckAccountPath(path))
        showAlerts(m_session->OpenAccount(path));
    if (!m_session->accountOpen() && m_options.welcomeScreen)
        showWelcome();
}

void TfrmMain::accountGone()
{
    if (currentPage() < Pages::Payees)
        ShowPage(Pages::Notes);
    if (m_options.welcomeScreen)
        showWelcome();
}

void TfrmMain::showWelcome()
{
    if (m_welcome)
        return;
    TfrmWelcome welcome(m_folders.work,
                        m_options.showBalancesOnWelcome,
                        m_options.noteReminderDays,
                        m_document.Notas,
                        this);
    // The backup of all accounts joins with its own window.
    welcome.setBackupAvailable(false);
    m_welcome = &welcome;
    welcome.exec();
    m_welcome = nullptr;
    switch (welcome.task()) {
    case TfrmWelcome::Task::None:
    case TfrmWelcome::Task::BackupAll:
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
    case TfrmWelcome::Task::Help:
        m_help->ShowHelpTopic(HelpTopic::Index);
        break;
    case TfrmWelcome::Task::OpenListed:
        if (QFileInfo(welcome.accountPath()).isFile()) {
            m_session->CloseAccount();
            showAlerts(m_session->OpenAccount(welcome.accountPath()));
        }
        break;
    case TfrmWelcome::Task::ShowNote:
        ShowPage(Pages::Notes);
        m_notes->focusNote(welcome.note());
        break;
    }
}

void TfrmMain::createAccount()
{
    // Closed without the welcome window: the wizard takes its place.
    if (m_session->accountOpen()) {
        m_session->CloseAccountAndClear();
        if (currentPage() < Pages::Payees)
            ShowPage(Pages::Notes);
    }
    QPointer<TCuentaNewFrm> wizard = new TCuentaNewFrm(m_folders.work, m_messages, this);
    m_sounds->PlayEventSound(QStringLiteral("004.wav"));
    const bool created = wizard->exec() == QDialog::Accepted && wizard;
    const QString path = created ? wizard->createdPath() : QString();
    delete wizard;
    if (path.isEmpty())
        return;
    resetSelectors();
    refreshAccountList();
    showAlerts(m_session->OpenAccount(path));
}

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
    if (!path.isEmpty() && m_session->CheckAccountPath(path))
        showAlerts(m_session->HandOver(path));
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (!ConfirmExit(m_options, m_messages)) {
        event->ignore();
        return;
    }
    m_notes->saveEditor();
    m_session->CloseAccount();
    SaveFormBounds(this, m_config, kFormName);
    event->accept();
}

void TfrmMain::showAlerts(const AnsiString &alertText)
{
    if (!alertText.empty())
        m_alerts->showAlerts(ansiToQString(alertText));
}

QString TfrmMain::statementText() const
{
    return m_reconciliation->statementText();
}

TDateTime TfrmMain::reconciliationDate() const
{
    return m_reconciliation->statement().date;
}

void TfrmMain::closeModelessWindows()
{
    closeEntryForm();
    for (QWidget *window :
         std::initializer_list<QWidget *>{m_searchWindow, m_replaceWindow, m_reconciliation}) {
        if (window)
            window->close();
    }
}

void TfrmMain::showSearchWindow()
{
    if (currentPage() != Pages::Entries || !m_session->accountOpen())
        return;
    if (!m_searchWindow)
        m_searchWindow = new TForm_Search(GridOf(*m_entries), m_messages, this, m_help.get());
    if (!m_searchWindow->isOpen())
        m_searchWindow->show();
    m_searchWindow->raise();
    m_searchWindow->activateWindow();
}

void TfrmMain::showReplaceWindow()
{
    if (currentPage() != Pages::Entries || !m_session->accountOpen())
        return;
    if (!m_replaceWindow) {
        m_replaceWindow
            = new TFormReplace(GridOf(*m_entries), m_document, m_messages, this, m_help.get());
        connect(m_replaceWindow, &TFormReplace::balancesChanged, this, [this](bool sortFirst) {
            m_entries->model().DataChanged();
            RefreshBalances(m_document, *this, m_busy, sortFirst);
        });
    }
    if (!m_replaceWindow->isOpen())
        m_replaceWindow->show();
    m_replaceWindow->raise();
    m_replaceWindow->activateWindow();
}

void TfrmMain::archiveRecords()
{
    if (!m_session->accountOpen())
        return;
    closeModelessWindows();
    const ArchiveResult result
        = ArchiveRecords(ArchiveCommandContext{m_document,
                                               m_messages,
                                               m_busy,
                                               *m_fileDialogs,
                                               *m_passwordDialog,
                                               m_session->CurrentAccountPath(),
                                               m_folders.work,
                                               [this] { return m_session->SaveAccountCopy(); },
                                               m_help.get()},
                         this);
    if (result.change.changed())
        entriesChanged(result.change.entry);
    if (result.archiveWritten)
        refreshAccountList();
}

void TfrmMain::insertArchive()
{
    if (!m_session->accountOpen())
        return;
    closeModelessWindows();
    const EntryChange change = InsertArchiveRecords(
        ArchiveCommandContext{m_document,
                              m_messages,
                              m_busy,
                              *m_fileDialogs,
                              *m_passwordDialog,
                              m_session->CurrentAccountPath(),
                              m_folders.work,
                              [this] { return m_session->SaveAccountCopy(); },
                              m_help.get()});
    if (change.changed())
        entriesChanged(change.entry);
}

void TfrmMain::convertCurrency()
{
    if (!m_session->accountOpen())
        return;
    closeModelessWindows();
    const EntryChange change = ConvertCurrency(
        ConversionCommandContext{
            m_document, m_messages, [this] { return m_session->SaveAccountCopy(); }, m_help.get()},
        this);
    if (!change.changed())
        return;
    entriesChanged(change.entry);
    updateCountervalue();
}

bool TfrmMain::entriesFiltered() const
{
    return m_entries->filter().filtered();
}

bool TfrmMain::isEntryShown(const TApunte &entry) const
{
    return m_entries->filter().isEntryShown(entry);
}

void TfrmMain::showBalances(const BalanceCaptions &captions)
{
    m_pointed->setText(captions.pointed);
    m_valueDate->setText(captions.valueDate);
    m_today->setText(captions.today);
    m_entryCount->setText(captions.entryCount);
    m_balance->setText(captions.balance);
    m_reconciliation->showDifference(captions.statementDifference, captions.differenceIsZero);
}

void TfrmMain::showStatusCaptions(const QString &reconciled, const QString &modified)
{
    m_reconciled->setText(reconciled);
    m_modified->setText(modified);
}

void TfrmMain::refreshEntries()
{
    m_entries->refreshValues();
}

void TfrmMain::clearAccountDisplay()
{
    for (QLabel *label : {m_reconciled,
                          m_modified,
                          m_pointed,
                          m_valueDate,
                          m_today,
                          m_countervalue,
                          m_entryCount,
                          m_balance})
        label->clear();
    m_search->clear();
    m_reconciliation->resetStatement();
    m_schedule->setPending({});
    m_schedule->refresh();
    m_budget->refresh();
}

void TfrmMain::showAccountOpened(const QString &path)
{
    const QString name = AccountName(path);
    m_ribbon->setDocumentName(name);
    setWindowTitle(name + QStringLiteral(" - Balanzo"));
    m_schedule->refresh();
    m_budget->refresh();
    ShowPage(currentPage() >= Pages::Payees ? Pages::Entries : currentPage());
    refreshAccountList();
    // The latest entry focused, so its commands are at hand at once.
    const int rows = m_entries->filter().rowCount();
    if (rows > 0) {
        m_entries->view().setCurrentIndex(m_entries->filter().index(rows - 1, 0));
        m_entries->view().scrollToBottom();
    }
    updateEntryCommands();
}

void TfrmMain::showNoAccount()
{
    m_ribbon->setDocumentName(QString());
    setWindowTitle(QStringLiteral("Balanzo"));
    if (currentPage() >= 0 && currentPage() < Pages::Payees)
        ShowPage(Pages::Notes);
    else
        ShowPage(currentPage());
    refreshAccountList();
}

void TfrmMain::resetSelectors()
{
    m_search->clear();
}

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
