// The main window's own commands: the application menu, the quick-access
// bar, the status bar's shortcuts and the keys that belong to no page.
#include "app/ui/alerts/AlertsWindow.h"
#include "app/ui/calc/FinancialCalcForm.h"
#include "app/ui/calc/LoanSimulatorForm.h"
#include "app/ui/common/EventSounds.h"
#include "app/ui/common/HelpViewer.h"
#include "app/ui/entries/EntryCommands.h"
#include "app/ui/exchange/ExportCommands.h"
#include "app/ui/print/PrintCommand.h"
#include "app/ui/reconcile/ReconciliationWindow.h"
#include "app/ui/ribbon/ProgramIcons.h"
#include "app/ui/shell/MainWindow.h"
#include "engine/AccountStatus.h"
#include "model/BankCode.h"
#include "online/CheckVersion.h"
#include "ports/HelpTopics.h"
#include "session/PageRules.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>

namespace balanzo {

// Creates the program-wide actions, connects them and lists in m_menuCommands where the menus and
// bars are to show them; those that need an open account are also gathered in m_accountCommands
// and start disabled. Most handlers call a window method or the session, and read the page,
// account and members when triggered, not when the action is built. The simulator and the printer
// object are made on first use and then kept, so later calls find them as they were left. Printing
// goes from the page shown, through its print request, to that one printer object.
void TfrmMain::buildActions()
{
    const auto action
        = [this](const QString &caption, const char *iconName, const QKeySequence &keys = {}) {
              QAction *a = MakeCommand(this, caption, iconName, keys);
              // Adding the action to the window keeps its key working while the menu that lists it
              // is closed, and also for actions that are in no menu list here.
              addAction(a);
              return a;
          };
    QAction *newAccount = action(QStringLiteral("Crear una nueva cuenta"),
                                 "document-new-22.svg",
                                 QKeySequence(Qt::CTRL | Qt::Key_N));
    m_menuCommands << ProgramCommand{newAccount, MenuPlace::Account, 10};
    connect(newAccount, &QAction::triggered, this, &TfrmMain::createAccount);
    QAction *balances = action(QStringLiteral("Saldo multi-cuentas"),
                               "view-financial-account-16.svg",
                               QKeySequence(Qt::Key_F11));
    balances->setStatusTip(QStringLiteral("Ver el saldo de todas las cuentas"));
    m_menuCommands << ProgramCommand{balances, MenuPlace::QuickAccess, 5};
    connect(balances, &QAction::triggered, this, &TfrmMain::showAllBalances);
    QAction *welcome = action(QStringLiteral("Pantalla de &bienvenida"), "go-home-16.svg");
    m_menuCommands << ProgramCommand{welcome, MenuPlace::QuickAccess, 10};
    connect(welcome, &QAction::triggered, this, &TfrmMain::showWelcome);
    m_open = action(QStringLiteral("Abrir una cuenta"),
                    "document-open-22.svg",
                    QKeySequence(Qt::CTRL | Qt::Key_O));
    m_menuCommands << ProgramCommand{m_open, MenuPlace::Account, 20};
    // The session returns the opened account's alert text; showAlerts shows nothing when it is
    // empty, so no test is needed here.
    connect(m_open, &QAction::triggered, this, [this] { showAlerts(m_session->openWithDialog()); });
    QAction *save = action(QStringLiteral("Guardar la cuenta ahora"),
                           "document-save-22.svg",
                           QKeySequence(Qt::CTRL | Qt::Key_G));
    m_menuCommands << ProgramCommand{save, MenuPlace::Account, 30};
    connect(save, &QAction::triggered, this, [this] { m_session->saveAccountNow(); });
    QAction *saveAs
        = action(QStringLiteral("Guardar la cuenta como..."), "document-save-as-22.svg");
    m_menuCommands << ProgramCommand{saveAs, MenuPlace::Account, 40};
    connect(saveAs, &QAction::triggered, this, [this] {
        // A copy saved in the work folder is one more account to choose.
        if (m_session->saveAccountAs())
            refreshAccountList();
    });
    QAction *closeAccount = action(QStringLiteral("Cerrar la cuenta"),
                                   "document-close-22.svg",
                                   QKeySequence(Qt::CTRL | Qt::Key_W));
    m_menuCommands << ProgramCommand{closeAccount, MenuPlace::Account, 50};
    connect(closeAccount, &QAction::triggered, this, [this] {
        // Keeps accountGone, which changes the page and may bring up the welcome window, from
        // running when there was no account to close.
        if (!m_session->accountOpen())
            return;
        m_session->closeAccountAndClear();
        accountGone();
    });
    m_print = action(
        QStringLiteral("&Imprimir"), "document-print-22.svg", QKeySequence(Qt::CTRL | Qt::Key_I));
    m_print->setStatusTip(QStringLiteral("Imprimir lo que muestra la página"));
    // The same action is listed in both places, so its enabled state and its handler stay one and
    // the same wherever it is shown.
    m_menuCommands << ProgramCommand{m_print, MenuPlace::Account, 55}
                   << ProgramCommand{m_print, MenuPlace::QuickAccess, 15};
    connect(m_print, &QAction::triggered, this, &TfrmMain::printPage);
    QAction *printerSetup = action(QStringLiteral("Configurar la impresora"), nullptr);
    m_menuCommands << ProgramCommand{printerSetup, MenuPlace::Account, 56};
    connect(printerSetup, &QAction::triggered, this, [this] {
        // Made here or in printListing, whichever comes first. Both use the same object, so the
        // choices made in this setup apply to the listings printed later.
        if (!m_printing)
            m_printing = std::make_unique<PrintCommand>();
        m_printing->setUpPrinter(this);
    });
    QAction *deleteAccount = action(QStringLiteral("Eliminar la cuenta"), "edit-delete-22.svg");
    m_menuCommands << ProgramCommand{deleteAccount, MenuPlace::Account, 60};
    // First part of the list, completed further down with the commands that change or import
    // entries. Creating and opening an account stay out of it, since they must work with no
    // account open.
    m_accountCommands << save << saveAs << closeAccount << deleteAccount;
    connect(deleteAccount, &QAction::triggered, this, [this] {
        // When the session reports that nothing was deleted, the account is still there and the
        // window must stay as it is.
        if (m_session->deleteAccount())
            accountGone();
    });
    QAction *options = action(
        QStringLiteral("Opciones del programa"), "configure-22.svg", QKeySequence(Qt::Key_F10));
    m_menuCommands << ProgramCommand{options, MenuPlace::Footer, 5};
    connect(options, &QAction::triggered, this, &TfrmMain::programOptions);
    QAction *quit = action(QStringLiteral("&Salir"), "application-exit-22.svg");
    m_menuCommands << ProgramCommand{quit, MenuPlace::Footer, 10};
    // Goes through the window's close, so closeEvent runs just as it does for the title bar's
    // button.
    connect(quit, &QAction::triggered, this, &QWidget::close);
    m_parameters = action(QString::fromUtf8("Parámetros"),
                          "document-properties-16.svg",
                          QKeySequence(Qt::CTRL | Qt::Key_F7));
    m_menuCommands << ProgramCommand{m_parameters, MenuPlace::Account, 70, true};
    connect(m_parameters, &QAction::triggered, this, &TfrmMain::accountParameters);
    m_alertsAction = action(QStringLiteral("Alertas"), "notifications-16.svg");
    connect(m_alertsAction, &QAction::triggered, this, [this] {
        if (!m_session->accountOpen())
            return;
        // The text is built at each click from the document, the statement's current balance and a
        // fresh budget alert, so it follows the changes made since the account was opened.
        const AnsiString alerts = BuildAlertText(
            m_document, m_session->statement.balanceText, m_session->budgetAlert(m_document));
        // showAlerts stays silent on an empty text, which would make the click seem to do nothing;
        // the warning tells the user why there is nothing to show.
        if (alerts.empty())
            m_messages.Warn(QString::fromUtf8("No existe ninguna alerta seleccionada en los "
                                              "parámetros de la cuenta"),
                            QString());
        else
            showAlerts(alerts);
    });
    m_reconcile = action(
        QStringLiteral("Conciliar"), "dialog-ok-apply-32.svg", QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(m_reconcile, &QAction::triggered, this, [this] {
        // The action belongs to the window, so its key can arrive on another page or with no
        // account; reconciling is started only over the entries of an open one.
        if (currentPage() != Pages::Entries || !m_session->accountOpen())
            return;
        m_sounds->PlayEventSound(QStringLiteral("004.wav"));
        // A second call leaves a reconciliation already in progress alone, though the sound is
        // played again.
        if (!m_reconciliation->isOpen())
            m_reconciliation->showWindow();
    });
    QAction *archive = action(QStringLiteral("Archivar registros"), nullptr);
    m_menuCommands << ProgramCommand{archive, MenuPlace::Tools, 20};
    connect(archive, &QAction::triggered, this, &TfrmMain::archiveRecords);
    QAction *backup = action(QStringLiteral("&Copia de seguridad de las cuentas"), nullptr);
    m_menuCommands << ProgramCommand{backup, MenuPlace::Tools, 40, true};
    connect(backup, &QAction::triggered, this, &TfrmMain::FileSaveAll);
    QAction *restore = action(QStringLiteral("&Restaurar copia de seguridad"), nullptr);
    m_menuCommands << ProgramCommand{restore, MenuPlace::Tools, 41};
    connect(restore, &QAction::triggered, this, &TfrmMain::FileRestaureAll);
    QAction *insertArchive
        = action(QStringLiteral("Insertar los registros de un archivo"), nullptr);
    m_menuCommands << ProgramCommand{insertArchive, MenuPlace::Exchange, 10};
    connect(insertArchive, &QAction::triggered, this, &TfrmMain::insertArchive);
    m_importCsv = action(QStringLiteral("Importar formato CSV o Texto delimitado"), nullptr);
    m_menuCommands << ProgramCommand{m_importCsv, MenuPlace::Exchange, 20};
    connect(m_importCsv, &QAction::triggered, this, &TfrmMain::importDelimitedFile);
    // Created and connected for every language code, because the account command list below takes
    // the pointer too. With "MX" the action exists but is not put in the menu list.
    m_importN43 = action(QStringLiteral("Importar un archivo bancario N43"), nullptr);
    // The Spanish banks' standard means nothing to a Mexican bank.
    if (LanguageCode() != "MX")
        m_menuCommands << ProgramCommand{m_importN43, MenuPlace::Exchange, 30};
    connect(m_importN43, &QAction::triggered, this, &TfrmMain::importAeb43File);
    // The context is given as a function because the account path changes during the run: a value
    // taken here would keep the path of the moment the actions were built. The second function
    // closes the entry form and the modeless windows, in the same order as the imports do.
    m_exports = new AccountExportCommands(
        this,
        [this] {
            return ExportCommandContext{
                *m_context, *m_fileDialogs, m_session->currentAccountPath()};
        },
        [this] {
            m_pageSet.entries->closeEntryForm();
            closeModelessWindows();
        });
    m_menuCommands << m_exports->menuCommands();
    QAction *convert = action(QStringLiteral("Convertir esta cuenta a otra divisa"), nullptr);
    m_menuCommands << ProgramCommand{convert, MenuPlace::Tools, 10};
    connect(convert, &QAction::triggered, this, &TfrmMain::convertCurrency);
    m_accountCommands << archive << insertArchive << m_importCsv << m_importN43 << convert;
    // No account is open while the actions are built. as_const keeps the loop from detaching the
    // Qt list, which would copy it if it were shared.
    for (QAction *command : std::as_const(m_accountCommands))
        command->setEnabled(false);
    // Alt+F11: the desktop's calculator, when one is installed; the
    // financial calculator otherwise.
    QAction *calculator = action(QStringLiteral("Calculadora"),
                                 "accessories-calculator-48.svg",
                                 QKeySequence(Qt::ALT | Qt::Key_F11));
    m_menuCommands << ProgramCommand{calculator, MenuPlace::Shortcuts, 10};
    connect(calculator, &QAction::triggered, this, &TfrmMain::startCalculator);
    QAction *simulation = action(QString::fromUtf8("Simulación"), "view-financial-account-16.svg");
    simulation->setStatusTip(QString::fromUtf8("Simulación de un préstamo"));
    // One action in two places: the menu entry and the shortcut open the same simulator window.
    m_menuCommands << ProgramCommand{simulation, MenuPlace::Tools, 55}
                   << ProgramCommand{simulation, MenuPlace::Shortcuts, 1};
    connect(simulation, &QAction::triggered, this, &TfrmMain::showLoanSimulator);
    QAction *financialCalc = action(QStringLiteral("Calculadora financiera"),
                                    "accessories-calculator-48.svg",
                                    QKeySequence(Qt::CTRL | Qt::Key_F10));
    m_menuCommands << ProgramCommand{financialCalc, MenuPlace::Tools, 60}
                   << ProgramCommand{financialCalc, MenuPlace::Shortcuts, 5};
    connect(financialCalc, &QAction::triggered, this, &TfrmMain::showFinancialCalculator);
    QAction *support = action(QString::fromUtf8("&Soporte técnico"), "help-feedback-22.svg");
    m_menuCommands << ProgramCommand{support, MenuPlace::Tools, 90, true};
    connect(support, &QAction::triggered, this, [this] { openWebPage(QStringLiteral("soporte")); });
    QAction *checkUpdate
        = action(QString::fromUtf8("&Comprobar si &existe una actualización"), nullptr);
    m_menuCommands << ProgramCommand{checkUpdate, MenuPlace::Tools, 95};
    // The lambda reaches m_checkVersion only at the click, so the update check need not exist yet
    // when this line runs.
    connect(checkUpdate, &QAction::triggered, this, [this] { m_checkVersion->CheckNow(); });
    QAction *webSite = action(QStringLiteral("Balanzo en internet"), "globe-16.svg");
    m_menuCommands << ProgramCommand{webSite, MenuPlace::QuickAccess, 20};
    connect(webSite, &QAction::triggered, this, [this] { openWebPage(QStringLiteral("zav")); });
    // Uses the platform's standard help key instead of a fixed one.
    m_help1 = action(QStringLiteral("Ayuda"), "help-contents-16.svg", QKeySequence::HelpContents);
    connect(m_help1, &QAction::triggered, this, [this] {
        // The topic is looked up at the key press, so help follows the page shown at that moment.
        m_help->ShowHelpTopic(HelpTopicFor(currentPage()));
    });
    QAction *helpIndex = action(QString::fromUtf8("&Índice de la ayuda"), "help-contents-22.svg");
    m_menuCommands << ProgramCommand{helpIndex, MenuPlace::Program, 5};
    connect(
        helpIndex, &QAction::triggered, this, [this] { m_help->ShowHelpTopic(HelpTopic::Index); });
    QAction *about = action(QStringLiteral("&Acerca de..."), "help-about-22.svg");
    m_menuCommands << ProgramCommand{about, MenuPlace::Program, 10};
    connect(about, &QAction::triggered, this, [this] {
        // BALANZO_VERSION has to be defined as a quoted string literal, since QStringLiteral
        // accepts nothing else.
        QMessageBox::about(this,
                           QStringLiteral("Acerca de Balanzo"),
                           QStringLiteral("Balanzo ") + QStringLiteral(BALANZO_VERSION));
    });
}

void TfrmMain::showLoanSimulator()
{
    // Having the window as parent, the simulator is deleted with it. The context it is given
    // belongs to the window too and is shared with the pages.
    if (!m_simulator)
        m_simulator = new TfrmSimPrestamo(*m_context, this);
    // show does nothing for a simulator that is already visible behind another window; raise and
    // activateWindow bring it to the front and give it the keyboard.
    m_simulator->show();
    m_simulator->raise();
    m_simulator->activateWindow();
}

void TfrmMain::printPage()
{
    const int page = currentPage();
    // Checked before the page is used as an index: a page of -1 turned into size_t would point far
    // outside the page table.
    if (page < 0 || page >= Pages::Count)
        return;
    ProgramPage *shown = m_pageSet.pages[size_t(page)];
    // A page number may have no page object behind it, and the page rules may forbid printing for
    // this page with or without an account; either way the command ends silently.
    if (!shown || !CommandsFor(page, m_session->accountOpen()).print)
        return;
    // The page builds its own listing. An empty optional means it has nothing to hand over, and
    // the printer is then never touched.
    const std::optional<PrintRequest> request = shown->printRequest();
    if (request)
        printListing(*request);
}

void TfrmMain::printListing(const PrintRequest &request)
{
    // Dialogs print through here as well, without passing printPage, so the printer object may
    // still have to be made.
    if (!m_printing)
        m_printing = std::make_unique<PrintCommand>();
    // Over the window that asked (a dialog printing its list), or this one.
    QWidget *window = QApplication::activeModalWidget();
    // The context is put together for each run, so a work folder changed in the program's options
    // is used from the next listing on. activeModalWidget gives null when no dialog is open, and
    // the main window then takes its place.
    m_printing->run(
        request,
        PrintContext{m_messages, m_config, *m_fileDialogs, m_help.get(), m_folders.work},
        window ? window : this);
}

} // namespace balanzo
