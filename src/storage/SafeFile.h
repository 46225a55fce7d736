// Files are written to a temporary file in the same folder and renamed over
// the target, so a crash or a full disk never leaves a half-written file.
#pragma once

#include <QString>

#include <functional>
#include <stdexcept>
#include <string>

class QFileDevice;
class QIODevice;

namespace balanzo {

class UserMessages;

// A file could not be read or written; the message is for the user (UTF-8).
class FileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// True when the file exists and the user may not write it: no owner write
// permission (the read-only attribute on Windows) or no access.
bool isReadOnlyFile(const QString &path);

// When the file may not be written: the program's error box (the heading,
// when there is one, then the file name and how to lift the read-only
// attribute) and true.
bool RefuseReadOnlyFile(const QString &path, const QString &heading, UserMessages &messages);

// Calls write with a device on a temporary file, then renames it over path.
// Throws FileError when anything fails; the target is then unchanged.
void writeFileSafely(const QString &path, const std::function<void(QIODevice &)> &write);
void writeFileSafely(const QString &path, const std::string &bytes);

// Copies a file in blocks through writeFileSafely: the target is replaced
// only once every byte is written. Throws FileError.
void copyFileSafely(const QString &source, const QString &target);

// Why a write failed, for the user: "No queda espacio en el disco" for a
// full disk, else the system's text.
QString WriteFailureReason(const QFileDevice &file);

// writeFileSafely for the exports and the other files the user asks for by
// name: false after the error box "Imposible guardar el archivo" when the
// file could not be written (the previous one is then as it was).
bool WriteFileOrSay(const QString &path, const std::string &bytes, UserMessages &messages);

// The whole file; throws FileError.
std::string readWholeFile(const QString &path);

} // namespace balanzo
