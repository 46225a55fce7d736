/*
 * Keeps a note's formatted text in its own file and ties the two together through MEMO, which
 * holds either the file's name or the plain text itself. Loading and saving both check the name
 * first and then the start of the file's content, so a foreign file under a matching name is
 * neither shown as HTML nor overwritten.
 */
#include "storage/NoteFiles.h"

#include "storage/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace balanzo {

QString NoteFileName(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".rvf");
}

bool isNoteFileName(std::string_view text)
{
    constexpr std::string_view extension = ".rvf";
    // The extension alone, ".rvf", is not a name; at least one character must precede it.
    if (text.size() <= extension.size())
        return false;
    if (!ansiSameText(text.substr(text.size() - extension.size()), extension))
        return false;
    // The colon is refused along with both slashes, since it can introduce a drive on Windows.
    return text.find_first_of("/\\:") == std::string_view::npos;
}

bool isNoteDocument(const QByteArray &bytes)
{
    QByteArray start = bytes.left(512);
    // The byte order mark has to go before trimming, which would not remove it, or the tag
    // comparison would fail.
    if (start.startsWith("\xEF\xBB\xBF"))
        start.remove(0, 3);
    start = start.trimmed().toLower();
    return start.startsWith("<!doctype html") || start.startsWith("<html");
}

namespace {

QString filePath(const QString &folder, std::string_view name)
{
    return QDir(folder).filePath(ansiToQString(name));
}

// The file of the note when it exists and is one of ours, else empty.
QByteArray readOwnFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    return isNoteDocument(bytes) ? bytes : QByteArray();
}

bool startsAsOwnFile(const QString &path)
{
    QFile file(path);
    // 512 bytes are enough, as isNoteDocument looks no further.
    return file.open(QIODevice::ReadOnly) && isNoteDocument(file.read(512));
}

} // namespace

NoteText LoadNoteText(const QString &notesFolder, const TNota &note)
{
    if (isNoteFileName(note.MEMO)) {
        const QByteArray bytes = readOwnFile(filePath(notesFolder, note.MEMO));
        if (!bytes.isEmpty())
            return {true, QString::fromUtf8(bytes)};
    }
    return {false, ansiToQString(note.MEMO)};
}

bool SaveNoteText(const QString &notesFolder,
                  TNota &note,
                  const QString &html,
                  const QDateTime &now)
{
    QString name;
    if (isNoteFileName(note.MEMO)) {
        const QString path = filePath(notesFolder, note.MEMO);
        // A name whose file is missing is used again; one whose file is foreign leaves name empty,
        // so a new one is made below.
        if (!QFileInfo::exists(path) || startsAsOwnFile(path))
            name = ansiToQString(note.MEMO);
    }
    if (name.isEmpty()) {
        QDateTime moment = now;
        name = NoteFileName(moment);
        // Two notes saved in the same millisecond would collide: if the name ending in 123.rvf
        // exists, 124 is tried next.
        while (QFileInfo::exists(QDir(notesFolder).filePath(name))) {
            moment = moment.addMSecs(1);
            name = NoteFileName(moment);
        }
    }
    try {
        QDir().mkpath(notesFolder);
        writeFileSafely(QDir(notesFolder).filePath(name), html.toUtf8().toStdString());
    } catch (const FileError &) {
        return false;
    }
    note.MEMO = qstringToAnsi(name);
    return true;
}

} // namespace balanzo
