// TCheckVersion: whether the maker has a newer version, asked about once a
// week at start and on demand ("&Comprobar si &existe una actualización"),
// and the download of its installer. The window it shows is behind
// UpdateDialog (TfrmCheckVersion in the program), so the whole check runs
// without one in the tests and on the command line.
//
// A downloaded installer is never run unchecked: on Linux it is never run
// nor opened at all (the user is told where it is); a Windows build starts
// it when the program ends, the user having agreed, and only once the very
// bytes it starts pass the signature check again.
#pragma once

#include "online/UpdateDownload.h"
#include "online/UpdateOffer.h"
#include "online/ZAVFeedback.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace balanzo {

class BusyIndicator;
class TConfig;
class UserMessages;

// Whether this build may start an installer at all.
#ifdef Q_OS_WIN
inline constexpr bool kInstallerMayRun = true;
#else
inline constexpr bool kInstallerMayRun = false;
#endif

// What the update dialog shows.
struct UpdateDialogState
{
    QString runningVersion;
    bool serviceConfigured = false;
    bool updateAvailable = false;
    bool connectionError = false;
    // The newer version, when there is one.
    std::optional<UpdateOffer> offer;
    // "Buscar actualizaciones periódicamente": shown only with settings.
    bool showAutoCheck = false;
    bool autoCheck = true;
};

struct UpdateDialogResult
{
    bool autoCheck = true;
    // The checked installer "Descargar" saved (empty: none).
    QString downloadedPath;
};

// "Descargar" once the user has chosen where: the whole download, checked.
using UpdateDownloader
    = std::function<DownloadOutcome(const QString &target, const HttpProgress &progress)>;

class UpdateDialog
{
public:
    virtual ~UpdateDialog() = default;
    // Modal; returns once it is closed.
    virtual UpdateDialogResult ShowDialog(const UpdateDialogState &state,
                                          const UpdateDownloader &download)
        = 0;
};

// What the check works with: the service, the key, and what tests replace.
struct UpdateCheckSetup
{
    ServiceSettings service;
    // "UpdatePublicKey" as the settings keep it.
    QString publicKey;
    // Empty: the program's own, in four parts.
    QString runningVersion;
    QString programName = QStringLiteral("Balanzo");
    ServiceTimeouts timeouts;
    DownloadSetup download;
    // Each request's HTTP client; none: the network's.
    std::function<std::unique_ptr<HttpPort>()> http;
    // None: the clock.
    std::function<QDateTime()> now;
    // Whether AskInstall is reached after a download (tests on Linux set
    // it; nothing is ever started where the build may not).
    bool installerMayRun = kInstallerMayRun;
};

struct UpdateCheckPorts
{
    UpdateDialog *dialog = nullptr;
    UserMessages *messages = nullptr;
    BusyIndicator *busy = nullptr;
};

class TCheckVersion
{
public:
    static inline const QString kAutoCheckKey = QStringLiteral("AutoCheckForUpdates");
    static inline const QString kLastCheckedKey = QStringLiteral("LastCheckedForUpdates");

    TCheckVersion(int programId, UpdateCheckSetup setup, UpdateCheckPorts ports);

    // The start's check: remembers the settings, and when
    // "AutoCheckForUpdates" is on runs CheckIfDue.
    void AutoCheck(TConfig *settings);
    // The menu command: the check, then the dialog whatever it found.
    void CheckNow();
    // Only with settings: more than 7 whole days since
    // "LastCheckedForUpdates" (either way) writes the time now, then
    // checks, and shows the dialog when a newer version exists. True when
    // the check ran.
    bool CheckIfDue();
    void Check();
    void ShowDialog();
    // "Instalar actualización": No forgets the request; Yes asks the
    // program to close (OnCloseRequest), the installer starting as it ends.
    void AskInstall();
    // When the main window is destroyed: a Windows build starts the
    // installer the user agreed to, once its bytes pass the check again;
    // elsewhere nothing.
    void StartRequestedInstaller();

    bool UpdateAvailable = false;
    bool ConnectionError = false;
    bool InstallRequested = false;
    QString InstallerPath;
    // The last check's answer, as the service gave it.
    TNewVersion NewVersion;
    std::function<void()> OnCloseRequest;

    const std::optional<UpdateOffer> &offer() const { return m_offer; }
    const QString &runningVersion() const { return m_version; }

private:
    std::unique_ptr<HttpPort> http() const;
    QDateTime now() const;
    DownloadOutcome download(const QString &target, const HttpProgress &progress);

    int m_programId;
    UpdateCheckSetup m_setup;
    UpdateCheckPorts m_ports;
    QString m_version;
    TConfig *m_settings = nullptr;
    bool m_configured = false;
    std::optional<UpdateOffer> m_offer;
    QByteArray m_signature;
};

} // namespace balanzo
