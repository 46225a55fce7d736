// Writes an account to its ".lgr" file in the exact layout the program has
// always written (root ZAV_LX_V5, version 2).
#pragma once

#include "model/DataObject.h"

#include <QString>

namespace balanzo {

class UserMessages;
class XmlWriter;
struct AccountInfos;

// The whole account file as bytes. PRECEDENT is written as `today` when the
// account was modified.
std::string AccountFileBytes(const TDataObject &document, TDateTime today);

// The file of an account that was read but not opened, written back with
// the INFOSDATA it was read with: the password check value as stored (its
// password need not be known), the group, the balance switch and the
// balance text (plain; scrambled here when crypt). PRECEDENT stays as the
// header holds it, since nobody edited the account itself.
std::string AccountFileBytes(const TDataObject &document, const AccountInfos &infos);

// One INFOSDATA element. The password is hashed (a new salt each time); the
// balance text is written only when okSolde, scrambled when crypt.
void WriteInfos(XmlWriter &writer,
                std::string_view password,
                bool okSolde,
                bool crypt,
                std::string_view group,
                std::string_view soldeText);

// Writes the account to path through a temporary file. A file the user may
// not write gets the read-only message and is left alone (false). Other
// failures throw FileError and leave the file as it was.
bool SaveAccountFile(const TDataObject &document, const QString &path, UserMessages &messages);

} // namespace balanzo
