// "Balanzo.xmf", the file every account shares: payees, categories,
// operation types and notes.
#pragma once

#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "storage/CopyOnClose.h"

#include <QString>

namespace balanzo {

class UserMessages;

// Replaces the payees, types, notes and the category tree with the file's.
// When the file cannot be read the default categories and types are
// installed, payees and notes stay empty, and the error (FileError or
// XmlError) is passed on.
void LoadSharedFile(const QString &path, TDataObject &document, TCategoryTree &categories);

// The bytes of the shared file.
std::string SharedFileBytes(const TDataObject &document, const TCategoryTree &categories);

// Writes the file through a temporary file, then makes the copy on close.
// A file the user may not write gets the read-only message (false). Other
// failures throw FileError.
bool SaveSharedFile(const QString &path,
                    const TDataObject &document,
                    const TCategoryTree &categories,
                    UserMessages &messages,
                    const CopyOnCloseSettings &copy);

// The shared file for a whole run of the program: loaded at the start
// (defaults when it is missing or damaged) and saved at the end. A file that
// could not be read is never written over: it is set aside under a name
// that says it is damaged, and the user is told once where it is.
class SharedFileKeeper
{
public:
    explicit SharedFileKeeper(QString path)
        : m_path(std::move(path))
    {
    }

    // Never throws: a missing file installs the defaults, a damaged one too.
    void Load(TDataObject &document, TCategoryTree &categories);
    bool Save(const TDataObject &document,
              const TCategoryTree &categories,
              UserMessages &messages,
              const CopyOnCloseSettings &copy);

    const QString &path() const { return m_path; }
    bool loadFailed() const { return !m_loadError.isEmpty(); }
    const QString &loadError() const { return m_loadError; }

private:
    QString m_path;
    QString m_loadError;
};

// Where a damaged shared file is set aside: beside it, with the date and
// time in the name ("Balanzo.xmf" -> "Balanzo-dañado-20261216-093000.xmf").
QString DamagedSharedFilePath(const QString &path, const QDateTime &when);

} // namespace balanzo
