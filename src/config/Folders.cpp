#include "config/Folders.h"

#include "config/Config.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace balanzo {
namespace {

QString homeOverride()
{
    const QString home = qEnvironmentVariable("BALANZO_HOME");
    return home.isEmpty() ? QString() : QDir::cleanPath(home);
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString existingFolderOrEmpty(const QString &path)
{
    return isFolder(path) ? path : QString();
}

#ifdef Q_OS_WIN
// Qt's generic data folder on Windows is the local, not the roaming one, and
// it has none for all users; the environment names both.
QString windowsFolder(const char *variable, QStandardPaths::StandardLocation fallback)
{
    const QString path = qEnvironmentVariable(variable);
    return path.isEmpty() ? QStandardPaths::writableLocation(fallback)
                          : QDir::fromNativeSeparators(path);
}
#endif

} // namespace

QString commonDataFolder()
{
    const QString home = homeOverride();
    if (!home.isEmpty())
        return home + QStringLiteral("/common");
#ifdef Q_OS_WIN
    return windowsFolder("ProgramData", QStandardPaths::GenericDataLocation);
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
}

QString userDataFolder()
{
    const QString home = homeOverride();
    if (!home.isEmpty())
        return home + QStringLiteral("/user");
#ifdef Q_OS_WIN
    return windowsFolder("APPDATA", QStandardPaths::GenericDataLocation);
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

ProgramFolders ResolveFolders(const TConfig &config, const QString &programFolder)
{
    QString defaultWork = QDir(programFolder).filePath(QStringLiteral("Cuentas"));
    if (programFolder.isEmpty() || !isFolder(defaultWork)) {
        const QString standard = userDataFolder() + QStringLiteral("/ZAV/") + config.Product
                                 + QStringLiteral("/Cuentas");
        defaultWork = config.ReadMachineRegistryString(QStringLiteral("DataLocation"), standard);
        if (defaultWork.isEmpty())
            defaultWork = standard;
    }
    QDir().mkpath(defaultWork);

    ProgramFolders folders;
    const QString dataPath = config.readString(ConfigScope::User, QStringLiteral("DataPath"), {});
    folders.work = isFolder(dataPath) ? dataPath : defaultWork;
    folders.attachments = folders.work + QStringLiteral("/Adjuntos");
    folders.notes = folders.work + QStringLiteral("/Notas");
    QDir().mkpath(folders.attachments);
    QDir().mkpath(folders.notes);

    folders.backup = config.readString(ConfigScope::Machine, QStringLiteral("SavePath"), {});
    folders.backupOnClose
        = config.readBoolean(ConfigScope::Machine, QStringLiteral("BackupPathCheck"), false)
          && isFolder(folders.backup);
    folders.simulations = existingFolderOrEmpty(
        config.readString(ConfigScope::Machine, QStringLiteral("SimulationPath"), {}));
    folders.statements = existingFolderOrEmpty(
        config.readString(ConfigScope::Machine, QStringLiteral("ReleveComptePath"), {}));
    return folders;
}

} // namespace balanzo
