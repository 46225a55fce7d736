/*
 * Finds the plain files that make up a backup, adds up their sizes and copies a chosen part of
 * them to another folder. ListBackupSet gives names relative to the folder, and CopyBackupFiles
 * joins the same names to both source and destination. The copy runs in three passes over the
 * names: check, keep what would be replaced, write. The helpers report an obstacle by throwing
 * FileError, which CopyBackupFiles catches and turns into the failure text of its result.
 */
#include "storage/Backup.h"

#include "model/AnsiText.h"
#include "model/Formats.h"
#include "ports/Progress.h"
#include "storage/SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace balanzo {
namespace {

// These two serve both as the folder to look into and as the prefix of the relative names, so a
// copy lands in a subfolder of the same name.
const QString kAttachments = QStringLiteral("Adjuntos");
const QString kNotes = QStringLiteral("Notas");
const QString kSharedFile = QStringLiteral("Balanzo.xmf");
const QString kGroupsFile = QStringLiteral("Grupos.txt");

// Qt reports Windows directory junctions apart from symbolic links, so both have to be asked for.
bool isLink(const QFileInfo &info)
{
    return info.isSymLink() || info.isJunction();
}

// The plain files of a folder whose names pass `wanted`, sorted ignoring
// case, as `prefix` + name. A folder that is a link is not looked into.
void addPlainFiles(std::vector<BackupFile> &set,
                   const QString &folder,
                   const QString &prefix,
                   const std::function<bool(const QString &)> &wanted)
{
    // A missing subfolder simply adds nothing to the set.
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir() || isLink(folderInfo))
        return;
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                                     QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        // Asked again for each entry because the System filter can also let through things that
        // are not regular files, such as devices.
        if (entry.isFile() && !isLink(entry) && wanted(entry.fileName()))
            set.push_back({prefix + entry.fileName(), entry.size()});
    }
}

void addIfPlainFile(std::vector<BackupFile> &set, const QString &folder, const QString &name)
{
    const QFileInfo info(QDir(folder).filePath(name));
    if (info.isFile() && !isLink(info))
        set.push_back({name, info.size()});
}

QString sizeText(const char *pattern, double value)
{
    return ansiToQString(Format(pattern, {value}));
}

// The reason travels as UTF-8 inside the exception and is decoded with fromUtf8 in
// CopyBackupFiles; both ends must keep to that encoding.
[[noreturn]] void refuse(const QString &reason)
{
    throw FileError(reason.toUtf8().toStdString());
}

// What stands in the way of writing `path`, checked before anything is
// written: a folder or device, a link (the copy would land wherever it
// points), a file the user may not write.
void checkDestination(const QString &path)
{
    const QFileInfo info(path);
    // Must come before exists(), which follows a link: one whose target is gone would look like a
    // free name and pass.
    if (isLink(info))
        refuse(QString::fromUtf8("es un enlace simbólico, que no se sigue"));
    if (!info.exists())
        return;
    if (!info.isFile())
        refuse(QString::fromUtf8("no es un archivo sino una carpeta o un dispositivo"));
    if (isReadOnlyFile(path))
        refuse(QString::fromUtf8("el archivo está en modo solo lectura"));
}

// The subfolder of a name ("Adjuntos" of "Adjuntos/x.pdf"), empty for none.
QString subfolderOf(const QString &name)
{
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : name.left(slash);
}

// A subfolder that is not there yet passes; makeFolder creates it once writing begins.
void checkSubfolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (isLink(info))
        refuse(QString::fromUtf8("la carpeta %1 es un enlace simbólico, que no se sigue")
                   .arg(QDir::toNativeSeparators(folder)));
    if (info.exists() && !info.isDir())
        refuse(QString::fromUtf8("%1 no es una carpeta").arg(QDir::toNativeSeparators(folder)));
}

void makeFolder(const QString &folder)
{
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        refuse(QString::fromUtf8("no se ha podido crear la carpeta %1")
                   .arg(QDir::toNativeSeparators(folder)));
}

} // namespace

std::vector<BackupFile> ListBackupSet(const QString &folder)
{
    std::vector<BackupFile> set;
    // An empty path would make QDir stand for the current directory and list whatever lies there.
    if (folder.isEmpty())
        return set;
    const QDir base(folder);
    addPlainFiles(set, folder, QString(), [](const QString &name) {
        return name.endsWith(QStringLiteral(".lgr"), Qt::CaseInsensitive);
    });
    addPlainFiles(set, base.filePath(kAttachments), kAttachments + QLatin1Char('/'), [](auto &) {
        return true;
    });
    addPlainFiles(set, base.filePath(kNotes), kNotes + QLatin1Char('/'), [](const QString &name) {
        return name.endsWith(QStringLiteral(".rvf"), Qt::CaseInsensitive);
    });
    addIfPlainFile(set, folder, kSharedFile);
    addIfPlainFile(set, folder, kGroupsFile);
    return set;
}

// Names are compared exactly, including letter case, and a name that is not in the set adds
// nothing.
qint64 BackupSize(const std::vector<BackupFile> &set, const QStringList &names)
{
    qint64 total = 0;
    for (const BackupFile &file : set) {
        if (names.contains(file.name))
            total += file.size;
    }
    return total;
}

qint64 SizeInFolder(const std::vector<BackupFile> &set, const QString &folder)
{
    qint64 total = 0;
    for (const BackupFile &file : set) {
        // Takes the size now on disk in the other folder and not file.size, which belongs to the
        // listed folder. An absent file counts as nothing.
        const QFileInfo there(QDir(folder).filePath(file.name));
        if (there.isFile())
            total += there.size();
    }
    return total;
}

QString FormatByteSize(qint64 bytes, bool exactCount)
{
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = kKilo * 1024;
    constexpr qint64 kGiga = kMega * 1024;
    if (bytes < 0)
        return {};
    QString text;
    // Zero is caught here too and gives "0 byte".
    if (bytes <= 1)
        text = QString::number(bytes) + QStringLiteral(" byte");
    else if (bytes < kKilo)
        text = sizeText("%.0n bytes", double(bytes));
    else if (bytes < kMega)
        text = sizeText("%.0n KB", double(bytes) / double(kKilo));
    else if (bytes < kGiga)
        text = sizeText("%.1n MB", double(bytes) / double(kMega));
    else
        text = sizeText("%.1n GB", double(bytes) / double(kGiga));
    // The unit above is chosen from the byte count before rounding. 1572864 bytes are at least
    // kMega, so they give 1572864 / 1048576 = 1.5 MB, and the exact count is added here on
    // request. Below 1024 the text already is the exact count.
    if (exactCount && bytes >= kKilo)
        text += QStringLiteral(" (") + sizeText("%.0n bytes", double(bytes)) + QLatin1Char(')');
    return text;
}

BackupCopyResult CopyBackupFiles(const QString &source,
                                 const QString &destination,
                                 const QStringList &names,
                                 Progress &progress,
                                 const QString &keepFolder)
{
    BackupCopyResult result;
    const QDir from(source);
    const QDir to(destination);
    // Holds the name being worked on in whichever pass is running, so the handler can tell which
    // file stopped the copy.
    QString current;
    // Returns the result as filled so far: the names already kept or copied stay listed beside the
    // failure. The bar is moved to its end here as well.
    const auto failed = [&](const std::exception &error) {
        result.failedName = current;
        result.failure = QString::fromUtf8(error.what());
        progress.setPosition(0, int(names.size()));
        return result;
    };

    progress.setMaximum(0, int(names.size()));
    progress.setPosition(0, 0);
    // Everything that would stop the copy half-way is looked at first.
    QStringList replaced;
    try {
        // First pass, which writes nothing. "Adjuntos/x.pdf" passes with its single slash, while
        // "a/b/c" has two and is refused. cleanPath would change "Adjuntos/../x", so that fails
        // the comparison, but it leaves "../x" as it is, hence the separate test for that start.
        for (const QString &name : names) {
            current = name;
            // Names come from a listing; one that climbs out of its folder
            // is nobody's file.
            if (name.isEmpty() || QDir::isAbsolutePath(name) || QDir::cleanPath(name) != name
                || name.startsWith(QStringLiteral("../")) || name.count(QLatin1Char('/')) > 1)
                refuse(QString::fromUtf8("el nombre no es el de un archivo de la copia"));
            // Looked at again because the file may have gone or changed since the listing was
            // made.
            const QFileInfo original(from.filePath(name));
            if (!original.isFile() || isLink(original))
                refuse(QString::fromUtf8("el archivo no existe en la carpeta de origen"));
            const QString subfolder = subfolderOf(name);
            if (!subfolder.isEmpty())
                checkSubfolder(to.filePath(subfolder));
            checkDestination(to.filePath(name));
            if (QFileInfo::exists(to.filePath(name)))
                replaced << name;
        }
        // The files about to be replaced are kept before any is touched.
        if (!keepFolder.isEmpty() && !replaced.isEmpty()) {
            // Runs after all checks have passed and before the first replacement, so a failure
            // here leaves the destination as it was.
            for (const QString &name : replaced) {
                current = name;
                const QString kept = QDir(keepFolder).filePath(name);
                // For "Adjuntos/x.pdf" this makes the subfolder inside keepFolder, along with
                // keepFolder itself if needed.
                makeFolder(QFileInfo(kept).absolutePath());
                copyFileSafely(to.filePath(name), kept);
                result.kept << name;
            }
            result.keptFolder = keepFolder;
        }
        for (qsizetype i = 0; i < names.size(); ++i) {
            current = names[i];
            // The position is the number of files already finished: 0 while the first one is being
            // copied.
            progress.setPosition(0, int(i));
            progress.processEvents();
            const QString subfolder = subfolderOf(current);
            if (!subfolder.isEmpty())
                makeFolder(to.filePath(subfolder));
            copyFileSafely(from.filePath(current), to.filePath(current));
            // Added only after copyFileSafely has returned. If the third of five names fails, the
            // list holds the first two.
            result.copied << current;
        }
    } catch (const std::exception &error) {
        return failed(error);
    }
    progress.setPosition(0, int(names.size()));
    return result;
}

} // namespace balanzo
