#include "config/Folders.h"

#include "config/Config.h"
#include "config/ProgramOptions.h"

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

#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
constexpr Qt::CaseSensitivity kFolderCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kFolderCase = Qt::CaseSensitive;
#endif

bool isFolder(const QString &path)
{
    // An empty path is refused first; a path naming a plain file is refused too.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString existingFolderOrEmpty(const QString &path)
{
    return isFolder(path) ? path : QString();
}

// The path with every symbolic link, "." and ".." resolved and no trailing
// separator. The part that does not exist yet is added, cleaned, to the
// real path of its nearest existing parent.
QString realPath(const QString &path)
{
    // With only /data present, /data/a/b goes through the loop twice: missing becomes "b", then
    // "a/b", and existing ends as /data.
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString missing;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        const QString parent = info.path();
        // A root is its own parent, so an absent drive would loop for ever without this stop.
        if (parent == existing)
            break;
        missing
            = missing.isEmpty() ? info.fileName() : info.fileName() + QLatin1Char('/') + missing;
        existing = parent;
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist, which happens when the loop
    // stopped at an absent root; the cleaned path then stands in.
    const QString base = canonical.isEmpty() ? existing : canonical;
    return missing.isEmpty() ? base : QDir::cleanPath(base + QLatin1Char('/') + missing);
}

#ifdef Q_OS_WIN
// Qt's generic data folder on Windows is the local, not the roaming one, and
// it has none for all users; the environment names both.
QString windowsFolder(const char *variable, QStandardPaths::StandardLocation fallback)
{
    const QString path = qEnvironmentVariable(variable);
    // Environment values come with backslashes, while the callers append parts with "/".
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
        const QString standard = ProgramDataFolder(config) + QStringLiteral("/Cuentas");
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

    ProgramOptions stored;
    stored.copyOnCloseFolder
        = config.readString(ConfigScope::Machine, QStringLiteral("SavePath"), {});
    stored.copyOnClose
        = config.readBoolean(ConfigScope::Machine, QStringLiteral("BackupPathCheck"), false);
    stored.simulationFolder
        = config.readString(ConfigScope::Machine, QStringLiteral("SimulationPath"), {});
    stored.statementFolder
        = config.readString(ConfigScope::Machine, QStringLiteral("ReleveComptePath"), {});
    TakeOptionFolders(folders, stored);
    return folders;
}

void TakeOptionFolders(ProgramFolders &folders, const ProgramOptions &options)
{
    // The path is kept even when its folder is absent; only the flag goes off. The flag is settled
    // now, so a folder made later counts only after another call. The work, attachments and notes
    // folders are not touched.
    folders.backup = options.copyOnCloseFolder;
    folders.backupOnClose = options.copyOnClose && isFolder(folders.backup);
    folders.simulations = existingFolderOrEmpty(options.simulationFolder);
    folders.statements = existingFolderOrEmpty(options.statementFolder);
}

bool SameFolder(const QString &a, const QString &b)
{
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return false;
    return realPath(a).compare(realPath(b), kFolderCase) == 0;
}

bool FolderWithin(const QString &folder, const QString &parent)
{
    if (folder.trimmed().isEmpty() || parent.trimmed().isEmpty())
        return false;
    const QString inner = realPath(folder);
    const QString outer = realPath(parent);
    if (inner.compare(outer, kFolderCase) == 0)
        return true;
    const QString outerSlash = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
    return inner.startsWith(outerSlash, kFolderCase);
}

QString ProgramDataFolder(const TConfig &config)
{
    return userDataFolder() + QStringLiteral("/ZAV/") + config.Product;
}

QStringList FolderWarnings(FolderBox changed, const FolderBoxes &folders)
{
    QStringList details;
    // Adds the detail when the two folders are the same, despite its name. Unset boxes add
    // nothing, since SameFolder is false for them.
    const auto differ = [&](const QString &a, const QString &b, const char *detail) {
        if (SameFolder(a, b))
            details << QString::fromUtf8(detail);
    };
    // Only pairs with the changed box are compared, so a backup change can give up to three
    // details and the others one. Simulations and statements may share a folder.
    switch (changed) {
    case FolderBox::Backup:
        differ(folders.backup,
               folders.work,
               "La carpeta de copia de seguridad debe ser diferente de la carpeta de trabajo.");
        differ(folders.backup,
               folders.simulations,
               "La carpeta de copia de seguridad debe ser diferente de la carpeta de copia de "
               "simulaciones de préstamos.");
        differ(folders.backup,
               folders.statements,
               "La carpeta de copia de seguridad debe ser diferente de la carpeta de copia de "
               "extractos de cuenta.");
        break;
    case FolderBox::Statements:
        differ(folders.statements,
               folders.backup,
               "La carpeta de copia de extractos de cuenta debe ser diferente de la carpeta de "
               "copia de seguridad.");
        break;
    case FolderBox::Simulations:
        differ(folders.simulations,
               folders.backup,
               "La carpeta de copia de simulaciones de préstamos debe ser diferente de la "
               "carpeta de copia de seguridad.");
        break;
    }
    return details;
}

} // namespace balanzo
