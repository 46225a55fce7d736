// Another account's file changed without opening that account: read whole,
// changed in memory, written back. Only the changed records and the stored
// balance differ afterwards; the password check value, the group and the
// last-modification date stay as they were, since the user neither opened
// nor edited that account.
#pragma once

#include "storage/AccountFileReader.h"

#include <QString>

#include <memory>

namespace balanzo {

struct ClosedAccountFile
{
    // As read; solde (plain) is what the file gets back.
    AccountInfos infos;
    TDataObject document;
    // What the reading could not take as it stood, and how many COMPTEDATA
    // sections the file has: a file to be written back needs neither
    // losses nor anything but one.
    ReadProblems problems;
    int entrySections = 0;
};

// Reads every part of the file without asking anything (older versions are
// taken as they are). Throws FileError or XmlError for a file that cannot be
// read or is not well-formed, AccountFileError for one that is not an
// account, one of a newer version, or one whose parts do not read.
std::unique_ptr<ClosedAccountFile> ReadClosedAccountFile(const QString &path);

// Writes it back through a temporary file renamed over path; throws
// FileError, leaving the file as it was.
void WriteClosedAccountFile(const ClosedAccountFile &account, const QString &path);

} // namespace balanzo
