/*
 * Builds and takes apart the stored names of attached documents, and carries out on saving what
 * the entry form decided. AttachmentChanges only records a choice or a removal;
 * ApplyAttachmentChanges later acts on its flags and updates the entry. Names become folder paths
 * through AttachmentPath, whose empty result the callers treat as no usable document.
 */
#include "engine/Attachments.h"

#include "model/AnsiText.h"
#include "ports/UserMessages.h"
#include "storage/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace balanzo {
namespace {

constexpr std::size_t kStampLength = 18; // "yyyymmddhhnnsszzz-"
constexpr qsizetype kCaptionLength = 36;

// The target is replaced only once every byte is written; empty when done,
// else why not.
QString copyWhole(const QString &source, const QString &target)
{
    try {
        copyFileSafely(source, target);
        return {};
    } catch (const FileError &error) {
        return QString::fromUtf8(error.what());
    }
}

} // namespace

AnsiString AttachmentStoredName(const QDateTime &when, const QString &sourcePath)
{
    const QString name = when.toString(QStringLiteral("yyyyMMddHHmmsszzz")) + QLatin1Char('-')
                         + QFileInfo(sourcePath).fileName();
    return qstringToAnsi(name);
}

AnsiString AttachmentOwnName(std::string_view storedName)
{
    // "20240131093005123-factura.pdf" gives "factura.pdf". The comparison is strict, so a name of
    // exactly 18 characters comes back whole rather than empty.
    return AnsiString(storedName.size() > kStampLength ? storedName.substr(kStampLength)
                                                       : storedName);
}

QString AttachmentCaption(std::string_view storedName)
{
    // Only the last extension goes, before the cut: "factura.enero.pdf" shows "factura.enero".
    return QFileInfo(ansiToQString(AttachmentOwnName(storedName)))
        .completeBaseName()
        .left(kCaptionLength);
}

QString AttachmentPath(const QString &folder, std::string_view storedName)
{
    const QString name = ansiToQString(storedName);
    // An empty name must be refused too, since it would resolve to the folder itself.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return {};
    return QDir(folder).filePath(name);
}

void AttachmentChanges::choose(const QString &path, const QDateTime &when)
{
    storedName = AttachmentStoredName(when, path);
    sourcePath = path;
    copyPending = true;
}

void AttachmentChanges::remove(bool entryHasDocument)
{
    storedName.clear();
    sourcePath.clear();
    copyPending = false;
    // An earlier removal is kept: after remove(true), choose and remove(false), the entry's
    // document still goes on saving.
    removalPending = removalPending || entryHasDocument;
}

QString AttachmentChanges::fileToOpen(const QString &folder) const
{
    const QString stored = AttachmentPath(folder, storedName);
    // A newly chosen document is not in the folder until the entry is saved, so it opens from its
    // source.
    if (!stored.isEmpty() && QFileInfo::exists(stored))
        return stored;
    return copyPending ? sourcePath : QString();
}

void ApplyAttachmentChanges(TApunte &entry,
                            AttachmentChanges &changes,
                            const QString &folder,
                            UserMessages &messages)
{
    // The removal must come first: it reads the old name from ATTACHMENT, which the copy
    // overwrites.
    if (changes.removalPending) {
        const QString current = AttachmentPath(folder, entry.ATTACHMENT);
        if (!current.isEmpty() && QFileInfo(current).isFile())
            QFile::remove(current);
        entry.ATTACHMENT.clear();
        changes.removalPending = false;
    }
    if (!changes.copyPending)
        return;
    changes.copyPending = false;
    const QString target = AttachmentPath(folder, changes.storedName);
    // The existence test matters because copyWhole would replace a file already there. The folder
    // is created only once the name has passed both tests.
    const bool copied = !target.isEmpty() && !QFileInfo::exists(target) && QDir().mkpath(folder)
                        && copyWhole(changes.sourcePath, target).isEmpty();
    if (copied) {
        entry.ATTACHMENT = changes.storedName;
        return;
    }
    entry.ATTACHMENT.clear();
    messages.ShowMessageBox(QString::fromUtf8("No se ha podido copiar el archivo adjunto ")
                                + QFileInfo(changes.sourcePath).fileName(),
                            MessageKind::Error,
                            MessageButtons::Ok);
}

QString SaveAttachmentAs(const QString &folder, std::string_view storedName, const QString &target)
{
    const QString source = AttachmentPath(folder, storedName);
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return QString::fromUtf8("El documento no está en la carpeta de los adjuntos");
    return copyWhole(source, target);
}

} // namespace balanzo
