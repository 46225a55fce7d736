/*
 * Builds the main window and connects it to the account session that does the work. The
 * constructor resolves the folders, creates the dialogs and message ports, hands them with the
 * window itself to the session, and then builds the menu and labels. Menu actions call the
 * session, which reports back through the AccountView overrides that write captions and the title.
 * The first show event loads the shared file and queues startUp, which asks for the program
 * password before it opens the command-line account. Closing the window closes the account and
 * stores the bounds; the destructor writes the shared file last.
 */
#include "app/ui/MainWindow.h"

#include "app/ui/AlertsWindow.h"
#include "app/ui/FormBounds.h"
#include "app/ui/HelpViewer.h"
#include "app/ui/OpeningProgress.h"
#include "app/ui/PasswordDialog.h"
#include "engine/AccountStatus.h"
#include "session/ProgramPassword.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace balanzo {

namespace {

// RestoreFormBounds and SaveFormBounds must be given the same name, or the saved position would
// not be found at the next start.
const QString kFormName = QStringLiteral("frmMain");

} // namespace

TfrmMain::TfrmMain(QString commandLinePath, QWidget *parent)
    : QMainWindow(parent)
    , m_commandLinePath(std::move(commandLinePath))
{
    setWindowTitle(QStringLiteral("Balanzo"));
    setMinimumSize(790, 580);

    // Comes before the session and the shared file keeper are set up, because both take their
    // paths from m_folders.
    m_folders = ResolveFolders(m_config, QCoreApplication::applicationDirPath());
    m_help = std::make_unique<TLXHelp>();
    m_passwordDialog = std::make_unique<QtPasswordDialog>(this);
    m_fileDialogs = std::make_unique<QtFileDialogs>(this);
    m_errors = std::make_unique<ErrorBoxReporter>(m_messages);
    m_opening = new TFormOpenProgress(this);
    m_alerts = new TFormAlertes(this, m_help.get());
    // The ports dereference pointers set just above, so those objects must be created first. The
    // header declares m_session after the objects it works with, so it is also destroyed before
    // them. AccountView is a private base: only code inside this class can pass *this as the view.
    m_session = std::make_unique<AccountSession>(m_document,
                                                 SessionPorts{m_messages,
                                                              *this,
                                                              m_busy,
                                                              *m_opening,
                                                              *m_passwordDialog,
                                                              *m_fileDialogs,
                                                              *m_errors,
                                                              m_rates});
    m_session->WorkFolder = m_folders.work;
    m_session->CopySettings = {m_folders.backupOnClose, m_folders.backup};
    m_shared = std::make_unique<SharedFileKeeper>(
        QDir(m_folders.work).filePath(QStringLiteral("Balanzo.xmf")));

    buildMenu();
    // Must run before an account can be opened: the AccountView overrides write through the label
    // pointers without a null test, and those pointers are null until this call.
    buildAccountBar();
    RestoreFormBounds(this, m_config, kFormName, true);

    // The desktop session ends: the open account is saved first.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) {
        m_session->SaveAccount();
    });
}

TfrmMain::~TfrmMain()
{
    // An exception leaving a destructor would end the process at once, so standard exceptions stop
    // here. The save sits in the body because the document, the categories and the session's copy
    // settings are all still alive at this point.
    try {
        m_shared->Save(m_document, m_categories, m_messages, m_session->CopySettings);
    } catch (const std::exception &) {
        // The end of the program goes on, as with any file it cannot write.
    }
}

void TfrmMain::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Archivo"));
    QAction *open = file->addAction(QStringLiteral("&Abrir una cuenta..."));
    open->setShortcut(QKeySequence::Open);
    // OpenWithDialog returns the alert text of the opened account; showAlerts ignores it when it
    // is empty, so no test is needed here.
    connect(open, &QAction::triggered, this, [this] { showAlerts(m_session->OpenWithDialog()); });
    QAction *save = file->addAction(QStringLiteral("&Guardar la cuenta ahora"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, [this] { m_session->SaveAccountNow(); });
    connect(file->addAction(QStringLiteral("Guardar la cuenta &como...")),
            &QAction::triggered,
            this,
            [this] { m_session->SaveAccountAs(); });
    connect(file->addAction(QStringLiteral("&Cerrar la cuenta")),
            &QAction::triggered,
            this,
            [this] { m_session->CloseAccountAndClear(); });
    file->addSeparator();
    connect(file->addAction(QStringLiteral("A&lertas")), &QAction::triggered, this, [this] {
        if (!m_session->accountOpen())
            return;
        const AnsiString alerts = BuildAlertText(m_document, qstringToAnsi(statementText()));
        // Asked for from the menu, an empty result gets a message, whereas after an opening
        // showAlerts passes over it in silence.
        if (alerts.empty())
            m_messages.Warn(QStringLiteral("No existe ninguna alerta seleccionada en los "
                                           "parámetros de la cuenta"),
                            QString());
        else
            showAlerts(alerts);
    });
    file->addSeparator();
    QAction *quit = file->addAction(QStringLiteral("&Salir"));
    quit->setShortcut(QKeySequence::Quit);
    // Goes through close() so that closeEvent runs and the account is closed and the bounds are
    // stored, just as with the window's own close button.
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

void TfrmMain::buildAccountBar()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *information = new QGroupBox(QString::fromUtf8("Información"), central);
    auto *form = new QFormLayout(information);
    m_reconciled = new QLabel(information);
    m_modified = new QLabel(information);
    m_pointed = new QLabel(information);
    m_valueDate = new QLabel(information);
    m_today = new QLabel(information);
    for (QLabel *label : {m_reconciled, m_modified, m_pointed, m_valueDate, m_today})
        form->addRow(label);
    layout->addWidget(information);
    layout->addStretch();
    setCentralWidget(central);

    m_entryCount = new QLabel(this);
    m_balance = new QLabel(this);
    statusBar()->addWidget(m_entryCount);
    // The stretch factor of 1 gives the balance the width left over by the entry count, which has
    // none.
    statusBar()->addWidget(m_balance, 1);
    // A permanent widget stays visible at the right while a temporary status message covers the
    // ordinary ones.
    statusBar()->addPermanentWidget(
        new QLabel(ansiToQString(FormatDateTime("dddd, d mmmm yyyy", today())), this));
    showNoAccount();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Qt can send further show events, for instance when the window is hidden and shown again; the
    // shared file must not be loaded a second time over data in use.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_shared->Load(m_document, m_categories);
    // Queued rather than called, so startUp runs from the event loop. The password dialog then
    // does not hold up this show event, and exit() has a running loop to stop; called before the
    // loop starts, it would have no effect.
    QTimer::singleShot(0, this, &TfrmMain::startUp);
}

void TfrmMain::startUp()
{
    const ProgramPasswordResult password = CheckProgramPassword(m_config, *m_passwordDialog);
    if (!password.accepted) {
        // Nothing of the start runs without the program password.
        QCoreApplication::exit(0);
        // exit() only tells the event loop to stop and then comes back here; without this return
        // the account would still be opened. No closeEvent follows from it, so the bounds are not
        // stored on this way out.
        return;
    }
    const QString path = m_commandLinePath.trimmed();
    // A path of blanks alone is trimmed to nothing and counts as none, so CheckAccountPath is not
    // called for it.
    if (!path.isEmpty() && m_session->CheckAccountPath(path))
        showAlerts(m_session->OpenAccount(path));
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // The account is closed first, while the window and its labels still exist for anything the
    // session reports back. The shared file is not written here but in the destructor.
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
    // The reconciliation window's statement balance joins with that window.
    return QStringLiteral("0");
}

// The captions arrive as finished text. The first three go to the information box, the last two to
// the status bar; the box's other two labels are filled by showStatusCaptions.
void TfrmMain::showBalances(const BalanceCaptions &captions)
{
    m_pointed->setText(captions.pointed);
    m_valueDate->setText(captions.valueDate);
    m_today->setText(captions.today);
    m_entryCount->setText(captions.entryCount);
    m_balance->setText(captions.balance);
}

void TfrmMain::showStatusCaptions(const QString &reconciled, const QString &modified)
{
    m_reconciled->setText(reconciled);
    m_modified->setText(modified);
}

// Empties all seven labels but leaves the title alone; showNoAccount resets that, so a full return
// to the empty state takes both calls.
void TfrmMain::clearAccountDisplay()
{
    for (QLabel *label :
         {m_reconciled, m_modified, m_pointed, m_valueDate, m_today, m_entryCount, m_balance})
        label->clear();
}

void TfrmMain::showAccountOpened(const QString &path)
{
    // completeBaseName drops the folder and only the last suffix: "/home/casa.2024.dat" gives
    // "casa.2024 - Balanzo".
    setWindowTitle(QFileInfo(path).completeBaseName() + QStringLiteral(" - Balanzo"));
}

void TfrmMain::showNoAccount()
{
    setWindowTitle(QStringLiteral("Balanzo"));
}

} // namespace balanzo
