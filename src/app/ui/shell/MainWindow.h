// The program's main window. It owns, for the whole run, the one account
// document, the settings, the category tree and the folders, and routes:
// the pages of the page table under their ribbon tabs, the account's
// commands and selector, the status captions. Under the ribbon, one page
// per ribbon tab; the pages do their own work.
#pragma once

#include "app/ui/entries/EntriesFilter.h"
#include "app/ui/ports/QtSessionPorts.h"
#include "app/ui/ports/QtUserMessages.h"
#include "app/ui/shell/PageTable.h"
#include "app/ui/shell/ProgramCommand.h"
#include "app/ui/shell/WindowContext.h"
#include "config/Config.h"
#include "config/Folders.h"
#include "config/ProgramOptions.h"
#include "engine/EntryRules.h"
#include "engine/Schedule.h"
#include "exchange/ImportedEntries.h"
#include "model/AccountPeriod.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "ports/AccountView.h"
#include "session/AccountSession.h"
#include "session/RecentAccounts.h"
#include "storage/SharedFile.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace balanzo {

class AccountExportCommands;
class EntriesPage;
class EntryCommands;
class PeriodGroup;
class PrintCommand;
struct PrintRequest;
class TFormRapp;
class TfrmSimPrestamo;
class EventSounds;
class AccountCaptions;
struct ArchiveCommandContext;
class Ribbon;
class TFormAlertes;
class TFormOpenProgress;
class TLXHelp;
class QtPasswordDialog;

class TfrmWelcome;
class TFormEdit;
class TExceptionHnd;
class ProgramService;
class TCheckVersion;
class QtUpdateDialog;
struct BackupDialogContext;

class TfrmMain final : public QMainWindow, private AccountView, private PageHost
{
    Q_OBJECT

public:
    // The account path named on the command line, opened once the program
    // has started (empty: none).
    explicit TfrmMain(QString commandLinePath = {}, QWidget *parent = nullptr);
    ~TfrmMain() override;

    AccountSession &session() { return *m_session; }
    TDataObject &document() { return m_document; }
    const ProgramFolders &folders() const { return m_folders; }
    Ribbon &ribbon() { return *m_ribbon; }
    EntriesPage &entriesPage();
    // The entry grid one row up or down, kept inside the grid (the
    // delimited import's "Cambiar de línea en la cuenta").
    void moveEntriesGrid(int step);
    int currentPage() const override;
    // Where errors no command handled are shown.
    ErrorReporter &errorReporter();
    // The program's options, which the options dialog edits; written back
    // to the settings when the window goes.
    ProgramOptions &options() { return m_options; }
    EventSounds &sounds() { return *m_sounds; }
    // The update check of the start and of "&Comprobar si &existe una
    // actualización".
    TCheckVersion &updateChecker() { return *m_checkVersion; }

    // Shows the page and its ribbon tab, and applies what the page allows.
    void ShowPage(int page);
    // Shows the alert text in the alerts window (nothing for an empty one).
    void showAlerts(const AnsiString &alertText);
    // A second start of the program handed over this account (empty: only
    // bring the window forward). The path passes the same checks as one
    // given on the command line.
    void accountHandedOver(const QString &path);
    // "Ver las operaciones": the entries page shows what the filter lets
    // through. Without an account, or without a selection (an empty
    // message means there is one), a warning instead; false then.
    bool viewOperations(const EntryFilterTexts &filters,
                        const QString &nothingSelectedMessage) override;
    // The welcome window, modal; then what was chosen in it. Only one at a
    // time: a second call while it shows does nothing.
    void showWelcome();
    // "Saldo multi-cuentas" (F11): every account of the work folder with its
    // balance, the open one with its balance now.
    void showAllBalances();
    // The welcome window while it shows, else nullptr.
    TfrmWelcome *welcome() const { return m_welcome; }
    // "Crear una nueva cuenta": closes the open account (without the welcome
    // window), runs the wizard and opens the account it made.
    void createAccount();
    // "Nuevo": the entry form in add mode, beside the window.
    void newEntry();
    // "Modificar" and a double click: the focused entry in the entry form.
    void modifyEntry();
    // The entry form while it is open, else nullptr.
    TFormEdit *entryForm() const;
    // "Simulación": the loan simulator, made the first time and shown again
    // as it was left.
    void showLoanSimulator();
    // The simulator once made, else nullptr.
    TfrmSimPrestamo *loanSimulator() const { return m_simulator; }
    // "&Copia de seguridad de las cuentas" (also the welcome window's task):
    // the modeless windows closed, the open account and the shared file
    // written, then the backup dialog and the copy.
    void FileSaveAll();
    // "&Restaurar copia de seguridad": the open account closed after the
    // question, the note being edited and the shared file written, then the
    // restore dialog and the copy; the shared file read again, the notes
    // page and the account lists refreshed.
    void FileRestaureAll();
    // The system asks the program to end (SIGTERM, SIGHUP): the notes, the
    // open account and the settings are saved as at a normal close, without
    // the exit question, and the program ends.
    void shutDown();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void startUp();
    void buildActions();
    void buildRibbon();
    void buildPages();
    void pageChanged(int page);
    void refreshAccountList();
    // The copy offered before a command changes many entries; the account
    // list shows it when it went to the work folder.
    bool saveAccountCopy();
    void chooseAccount(const QString &name);
    void updateCountervalue();
    void ApplyDisplayOptions();
    void startCalculator();
    // "Calculadora financiera" (Ctrl+F10), modal.
    void showFinancialCalculator();
    void showRecentAccounts();
    void openWebPage(const QString &name);
    // "Archivar registros", "Insertar los registros de un archivo" and
    // "Convertir esta cuenta a otra divisa" change the whole account.
    void archiveRecords();
    // What archiving and inserting an archive work with.
    ArchiveCommandContext archiveContext();
    void insertArchive();
    void convertCurrency();
    void importDelimitedFile();
    // "Importar un archivo bancario N43".
    void importAeb43File();
    // After an import: the entries page with the last entry imported, the
    // payee and type lists read again.
    void showImported(const ImportOutcome &outcome);
    // "Opciones del programa", once the entry form is closed; on
    // "&Aceptar" the sounds, folders, display options and account lists
    // follow the new values.
    void programOptions();
    // The options' control look and ribbon colours, shown at once.
    void applyLook();
    // "Parámetros": the open account's parameters, once the entry form is
    // closed; on "&Aceptar" the account is marked modified, saved at once
    // when its group changed, and shown again in its new money.
    void accountParameters();
    // "&Imprimir": the listing of the page shown.
    void printPage();
    // A listing through the window's printer (the preview first).
    void printListing(const PrintRequest &request);
    // After "Cerrar la cuenta" or "Eliminar la cuenta": page 8, and the
    // welcome window when the option asks for it.
    void accountGone();
    // What closing the window keeps: the note being edited, the open
    // account (saved, with its copy), the window's place.
    void finishWork();
    // The opinion form at the close, unless an update waits to be
    // installed or no service is set up to take it.
    void offerOpinionForm();
    // What the backup dialogs work with.
    BackupDialogContext backupContext();
    // CanLinkAccount for the open account: its password, then the password
    // dialog.
    bool canLinkAccount(const QString &path);

    // PageHost
    const WindowContext &windowContext() const override { return *m_context; }
    QWidget *hostWindow() override { return this; }
    bool accountOpen() const override;
    void refreshBalances(bool sortFirst) override;
    // The date the entry commands mark pointed entries with: the
    // reconciliation window's statement date.
    TDateTime reconciliationDate() const override;
    void referenceListsChanged() override;
    void entryFocusChanged() override { updateCountervalue(); }
    PeriodSelection period() const override;
    AnsiString lastPassword() const override;

    // AccountView
    bool entriesFiltered() const override;
    bool isEntryShown(const TApunte &entry) const override;
    void showBalances(const BalanceCaptions &captions) override;
    void showStatusCaptions(const QString &reconciled, const QString &modified) override;
    void refreshEntries() override;
    void refreshPool() override {}
    void clearAccountDisplay() override;
    void showAccountOpened(const QString &path) override;
    void showNoAccount() override;
    void resetSelectors() override;
    void closeModelessWindows() override;
    void accountClosed(const QString &path) override;
    void rebuildAccountLists() override { refreshAccountList(); }

    TConfig m_config;
    ProgramOptions m_options;
    ProgramFolders m_folders;
    TDataObject m_document;
    TCategoryTree m_categories;
    QString m_commandLinePath;
    bool m_shownOnce = false;
    // As typed at start (empty: none set); the options window shows it.
    AnsiString m_programPassword;

    QtUserMessages m_messages;
    BusyCursor m_busy;
    std::unique_ptr<TLXHelp> m_help;
    std::unique_ptr<QtPasswordDialog> m_passwordDialog;
    std::unique_ptr<QtFileDialogs> m_fileDialogs;
    // The exception report, and the program-wide web-service client of the
    // web pages, exchange rates and currencies.
    std::unique_ptr<TExceptionHnd> m_errors;
    std::unique_ptr<ProgramService> m_service;
    // The update check, its window behind the check's port.
    std::unique_ptr<QtUpdateDialog> m_updateDialog;
    std::unique_ptr<TCheckVersion> m_checkVersion;
    std::unique_ptr<EventSounds> m_sounds;
    TFormOpenProgress *m_opening = nullptr;
    TFormAlertes *m_alerts = nullptr;
    TfrmWelcome *m_welcome = nullptr;
    std::unique_ptr<AccountSession> m_session;
    std::unique_ptr<SharedFileKeeper> m_shared;
    RecentAccounts m_recent;

    // What every page and form works with.
    std::unique_ptr<WindowContext> m_context;
    Ribbon *m_ribbon = nullptr;
    QStackedWidget *m_pages = nullptr;
    PageSet m_pageSet;
    // Made at once: its statement is read by every balance refresh.
    TFormRapp *m_reconciliation = nullptr;
    // Kept for the run once made; it touches no account.
    TfrmSimPrestamo *m_simulator = nullptr;
    // The period the analysis pages and the budget alert work on.
    PeriodGroup *m_period = nullptr;
    // "Exportar la cuenta a formato texto o CSV" and "... HTML".
    AccountExportCommands *m_exports = nullptr;
    QAction *m_importCsv = nullptr;
    QAction *m_importN43 = nullptr;
    // The commands that work on the open account: enabled only while one
    // is open.
    QList<QAction *> m_accountCommands;

    // The program's own menu commands; the pages add theirs.
    ProgramCommands m_menuCommands;
    QAction *m_open = nullptr;
    QAction *m_alertsAction = nullptr;
    QAction *m_parameters = nullptr;
    QAction *m_help1 = nullptr;
    QAction *m_reconcile = nullptr;
    QAction *m_print = nullptr;
    // The printer and its choices, kept for the run from the first print.
    std::unique_ptr<PrintCommand> m_printing;

    QComboBox *m_accounts = nullptr;

    // The "Información" group and the status bar.
    std::unique_ptr<AccountCaptions> m_captions;
};

} // namespace balanzo
