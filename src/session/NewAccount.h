// A new account as the new-account wizard collects it: the checks made
// when the user finishes, the document built from it (header and the
// opening entry) and its first file in the work folder.
#pragma once

#include "model/DataObject.h"
#include "ports/AppErrors.h"

#include <QString>

namespace balanzo {

struct NewAccount
{
    AnsiString name;                 // the file name without ".lgr"
    TDateTime creationDate = NoDate; // NoDate while the field is empty
    double openingBalance = 0;
    AnsiString currency; // empty: the program's currency symbol
    double overdraft = 0;
    double maximum = 0;
    AnsiString ownerGivenName;  // "Nombre"
    AnsiString ownerFamilyName; // "Apellidos"
    AnsiString address1;
    AnsiString address2;
    AnsiString postcode;
    AnsiString city;
    AnsiString bankName;
    AnsiString bankCode;      // "Banco"
    AnsiString branchCode;    // "Oficina"
    AnsiString checkDigits;   // "DC"
    AnsiString accountNumber; // "Nº de cuenta"
    AnsiString group;
};

// The fields an error points the user to (widgets in the program).
struct NewAccountControls
{
    QObject *name = nullptr;
    QObject *creationDate = nullptr;
};

// The account's file: the work folder, the trimmed name and ".lgr".
QString NewAccountPath(const QString &workFolder, const NewAccount &account);

// Adds one error per wrong value, in the order of the fields: an empty
// name, a name a file cannot carry (characters the name field refuses,
// or a device name), an existing file, a work folder that cannot be
// written, an empty creation date. True when nothing was added.
bool ValidateNewAccount(const NewAccount &account,
                        const QString &workFolder,
                        TAppErrors &errors,
                        const NewAccountControls &controls = {});

// Fills the header of an empty document and appends the opening entry
// ("Creación de la cuenta", income, the opening balance as its credit even
// when it is negative or zero). Texts lose the reserved characters and are
// cut to their fields' widths.
void FillNewAccount(TDataObject &document, const NewAccount &account);

// Builds the document and writes its file, which must not exist yet.
// Returns the path. Throws FileError (a message for the user) when the
// file exists or cannot be written; no file is left behind then.
QString WriteNewAccount(const NewAccount &account, const QString &workFolder);

} // namespace balanzo
