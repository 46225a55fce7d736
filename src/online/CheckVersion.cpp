/*
 * Decides whether a newer version is on offer, lets a dialog download its installer and, on
 * Windows, starts that installer as the program ends. AutoCheck and CheckNow both lead to Check,
 * which stores its answer in members; ShowDialog copies those into the dialog's state and hands it
 * a callback to download. A successful download leaves its signature and path behind, and
 * StartRequestedInstaller needs both later. AskInstall only records consent and asks the program
 * to close, so nothing starts while the program is still in use.
 */
#include "online/CheckVersion.h"

#include "config/Config.h"
#include "config/UpdateKey.h"
#include "model/Dates.h"
#include "online/NetworkHttp.h"
#include "ports/AccountView.h"
#include "ports/UserMessages.h"
#include "session/VersionChange.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>

#ifdef Q_OS_WIN
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#define NOMINMAX
#include <windows.h>

#include <shellapi.h>
#endif

namespace balanzo {

namespace {

constexpr qint64 kMillisecondsPerDay = 86400000;
constexpr qint64 kDaysBetweenChecks = 7;

// Whole days plus the time of day as a fraction: 18:00 is 64800000 / 86400000, so it adds 0.75.
TDateTime dateTimeValue(const QDateTime &moment)
{
    return fromQDate(moment.date())
           + double(moment.time().msecsSinceStartOfDay()) / double(kMillisecondsPerDay);
}

#ifdef Q_OS_WIN
// The installer's bytes checked in memory, then written into a folder of
// this user's own and started from there: what runs is what was checked.
bool startCheckedInstaller(const QString &path,
                           const QByteArray &signature,
                           const QString &publicKey)
{
    const std::optional<QByteArray> key = UpdatePublicKeyBytes(publicKey);
    QFile file(path);
    // The size is tested before readAll, so an oversized file is never loaded into memory.
    if (!key || !file.open(QIODevice::ReadOnly) || file.size() > kMaxInstallerBytes)
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()
        || !SignatureIsValid(
            {reinterpret_cast<const unsigned char *>(bytes.data()), size_t(bytes.size())},
            signature,
            *key))
        return false;
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("balanzo-instalador-XXXXXX")));
    // Otherwise the folder would be deleted when this function returns, under the installer just
    // started from it.
    folder.setAutoRemove(false);
    QFile copy(folder.filePath(QFileInfo(path).fileName()));
    if (!folder.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size()
        || !copy.flush())
        return false;
    // Windows can refuse to run a file that is still open for writing.
    copy.close();
    const std::wstring program = QDir::toNativeSeparators(copy.fileName()).toStdWString();
    // ShellExecuteW reports success with a value above 32; smaller ones are error codes.
    return reinterpret_cast<INT_PTR>(
               ShellExecuteW(nullptr, L"open", program.c_str(), nullptr, nullptr, SW_SHOWNORMAL))
           > 32;
}
#endif

} // namespace

// m_version reads m_setup, not the parameter already moved from, so m_setup must stay declared
// before m_version. The ports are plain pointers, not owned, and must outlive this object.
TCheckVersion::TCheckVersion(int programId, UpdateCheckSetup setup, UpdateCheckPorts ports)
    : m_programId(programId)
    , m_setup(std::move(setup))
    , m_ports(ports)
    , m_version(m_setup.runningVersion.isEmpty() ? RunningVersion() : m_setup.runningVersion)
{
}

std::unique_ptr<HttpPort> TCheckVersion::http() const
{
    return m_setup.http ? m_setup.http() : std::make_unique<NetworkHttp>();
}

QDateTime TCheckVersion::now() const
{
    return m_setup.now ? m_setup.now() : QDateTime::currentDateTime();
}

// The pointer is kept even when automatic checks are off, because ShowDialog reads and writes the
// same setting through it. It must stay valid as long as this object uses it.
void TCheckVersion::AutoCheck(TConfig *settings)
{
    m_settings = settings;
    if (m_settings && m_settings->readBoolean(ConfigScope::Machine, kAutoCheckKey, true))
        CheckIfDue();
}

bool TCheckVersion::CheckIfDue()
{
    if (!m_settings)
        return false;
    const TDateTime moment = dateTimeValue(now());
    // With no date recorded, 8 days ago is assumed, which makes the first check due at once.
    const TDateTime last = m_settings->readDate(ConfigScope::Machine, kLastCheckedKey, moment - 8);
    // Counted in whole milliseconds, as the settings keep the time: a time
    // read back must not make 8 days 7.99999.
    const qint64 elapsed = std::llround(std::fabs(moment - last) * double(kMillisecondsPerDay));
    // The division drops the part day: 7 days 23 hours is 687600000 ms, giving 7 and no check,
    // while 691200000 ms gives 8 and a check.
    if (elapsed / kMillisecondsPerDay <= kDaysBetweenChecks)
        return false;
    // Written first: a check that fails still waits its week.
    m_settings->WriteMachineValue(kLastCheckedKey, ConfigValue::date(moment));
    Check();
    // A start without news stays silent, even when the connection failed; ConnectionError still
    // holds that result.
    if (UpdateAvailable)
        ShowDialog();
    return true;
}

void TCheckVersion::Check()
{
    TZAVFeedback client(
        m_programId, m_version, m_setup.programName, m_setup.service, http(), m_setup.timeouts);
    m_configured = client.configured();
    NewVersion = client.GetNewVersion();
    // m_offer is what the dialog shows and download fetches, and UpdateAvailable just mirrors it.
    // Both are replaced on each check, so an offer from an earlier one does not linger.
    m_offer = OfferOf(NewVersion, m_version, m_setup.service.usableAddress(), m_setup.publicKey);
    UpdateAvailable = m_offer.has_value();
    ConnectionError = NewVersion.Error;
}

void TCheckVersion::CheckNow()
{
    {
        // The inner block ends the busy state before the modal dialog opens. This path leaves the
        // last checked date alone, so it does not postpone the weekly check.
        std::optional<BusyScope> busy;
        if (m_ports.busy)
            busy.emplace(*m_ports.busy);
        Check();
    }
    ShowDialog();
}

void TCheckVersion::ShowDialog()
{
    if (!m_ports.dialog)
        return;
    UpdateDialogState state;
    state.runningVersion = m_version;
    state.serviceConfigured = m_configured;
    state.updateAvailable = UpdateAvailable;
    state.connectionError = ConnectionError;
    state.offer = m_offer;
    state.showAutoCheck = m_settings != nullptr;
    if (m_settings)
        state.autoCheck = m_settings->readBoolean(ConfigScope::Machine, kAutoCheckKey, true);
    const UpdateDialogResult result
        = m_ports.dialog->ShowDialog(state, [this](const QString &target, const HttpProgress &p) {
              return download(target, p);
          });
    if (m_settings)
        m_settings->WriteMachineValue(kAutoCheckKey, ConfigValue::boolean(result.autoCheck));
    if (result.downloadedPath.isEmpty())
        return;
    InstallerPath = result.downloadedPath;
    if (m_setup.installerMayRun) {
        // Set before asking, since AskInstall only ever clears it; set afterwards, it would undo a
        // No.
        InstallRequested = true;
        AskInstall();
    } else if (m_ports.messages) {
        m_ports.messages->Inform(
            QStringLiteral("Actualizaciones"),
            QString::fromUtf8("Se ha descargado la versión %1 y su firma es correcta.")
                .arg(m_offer ? m_offer->version : QString()),
            QString::fromUtf8("El instalador está en %1.")
                .arg(QDir::toNativeSeparators(InstallerPath)));
    }
}

DownloadOutcome TCheckVersion::download(const QString &target, const HttpProgress &progress)
{
    if (!m_offer)
        return {false, {}, QString::fromUtf8("No hay ninguna versión nueva."), {}};
    const std::unique_ptr<HttpPort> client = http();
    DownloadOutcome outcome
        = DownloadUpdate(*client,
                         ServiceUserAgent(m_setup.programName, m_version).toUtf8(),
                         *m_offer,
                         m_setup.publicKey,
                         target,
                         m_setup.download,
                         progress);
    // Replaced only on success, because StartRequestedInstaller checks the file against this
    // signature again.
    if (outcome.ok)
        m_signature = outcome.signature;
    return outcome;
}

// Without a messages port the answer counts as No, so nothing is installed unasked.
void TCheckVersion::AskInstall()
{
    const bool yes
        = m_ports.messages
          && m_ports.messages->Ask(
              QString::fromUtf8("Instalar actualización"),
              QString::fromUtf8("¿Desea instalar la actualización que acaba de descargar?"),
              QString::fromUtf8("El programa se cerrará y deberá guardar su trabajo."));
    if (!yes) {
        InstallRequested = false;
        return;
    }
    if (OnCloseRequest)
        OnCloseRequest();
    else
        QCoreApplication::quit();
}

void TCheckVersion::StartRequestedInstaller()
{
    if (!InstallRequested || !m_setup.installerMayRun)
        return;
    // Cleared before the attempt, so a second call does nothing even if the start failed.
    InstallRequested = false;
#ifdef Q_OS_WIN
    if (startCheckedInstaller(InstallerPath, m_signature, m_setup.publicKey))
        return;
    if (m_ports.messages)
        m_ports.messages->ShowError(
            QString::fromUtf8("No se ha iniciado la actualización"),
            QString::fromUtf8("El instalador %1 no ha superado la comprobación de su firma "
                              "o no se ha podido abrir.")
                .arg(QDir::toNativeSeparators(InstallerPath)));
#endif
}

} // namespace balanzo
