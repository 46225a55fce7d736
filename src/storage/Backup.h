// The backup of every account: the set of files that make the user's work
// (accounts, attachments, notes, the shared file, the groups file), their
// sizes, and the copy of that set from one folder to another. A backup is a
// plain copy under the same relative names; there is no archive and no
// index file.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace balanzo {

class Progress;

// One file of a backup set: its name relative to the set's folder, with "/"
// between a subfolder and the file ("Adjuntos/factura.pdf"), and its size.
struct BackupFile
{
    QString name;
    qint64 size = 0;
};

// The set of a folder, in this order: the accounts (names ending in ".lgr",
// any letter case), every file of "Adjuntos", the note files of "Notas"
// (".rvf"), then "Balanzo.xmf" and "Grupos.txt" when they are there. Each
// group is sorted by name ignoring case. Only plain files count: folders,
// symbolic links (and a subfolder that is one) and devices are left out, so
// a copy never reads or writes through a link.
std::vector<BackupFile> ListBackupSet(const QString &folder);

// The total size of the named files of the set.
qint64 BackupSize(const std::vector<BackupFile> &set, const QStringList &names);

// The size of every file of the set found in another folder, added up:
// what a new copy there takes the place of.
qint64 SizeInFolder(const std::vector<BackupFile> &set, const QString &folder);

// A size for the user: "1 byte", "512 bytes", "12 KB", "1,5 MB", "2,0 GB",
// in the user's number format; with exactCount and at least 1 024 bytes the
// exact count follows in brackets ("1,0 MB (1.048.576 bytes)"). Empty for a
// negative size.
QString FormatByteSize(qint64 bytes, bool exactCount);

// How a copy of the set went.
struct BackupCopyResult
{
    QStringList copied; // the names written, in order
    QStringList kept;   // the names whose earlier file went to keptFolder
    QString keptFolder; // empty when no file was replaced or none kept
    QString failedName; // the file that stopped the copy (empty: none did)
    QString failure;    // why the copy stopped, for the user; empty when done
    bool done() const { return failure.isEmpty(); }
};

// Copies the named files from one folder to the other, creating the
// subfolders they need. Every destination is checked before anything is
// written (a read-only file, a folder or a link in the way stops the copy
// with nothing changed); with keepFolder, every file about to be replaced
// is first copied there under its own name (the folder is made; a copy that
// fails stops everything before a file is replaced). Each file is written
// through a temporary file beside it and renamed, so a failure leaves the
// file it was writing as it was and only whole files elsewhere. The bar of
// `progress` (bar 0) goes from 0 to the number of names.
BackupCopyResult CopyBackupFiles(const QString &source,
                                 const QString &destination,
                                 const QStringList &names,
                                 Progress &progress,
                                 const QString &keepFolder = {});

} // namespace balanzo
