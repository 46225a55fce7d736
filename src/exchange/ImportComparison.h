// The lines of a bank file as the rows of the comparison list, and their
// comparison with the entries already in the account.
#pragma once

#include "config/Config.h"
#include "exchange/DelimitedFile.h"
#include "exchange/ImportSettings.h"
#include "model/DataObject.h"

#include <QString>

#include <vector>

namespace balanzo {

// One line of the file as it would be stored: texts through
// ReplaceReservedChars, amounts as the account keeps them.
struct ImportRow
{
    TDateTime date = NoDate;
    TDateTime valueDate = NoDate; // NoDate when not mapped or not a date
    AnsiString type;
    AnsiString payee;
    AnsiString category;
    AnsiString subcategory;
    AnsiString note;
    AnsiString expense; // DEBIT
    AnsiString income;  // CREDIT
    bool isNew = false; // the mark: true "1" new, false "0" present
};

// The first line used: `firstLine` when it is a line of the file, else 1.
int UsedFirstLine(int firstLine, int rowCount);

// The rows from the first line used to the last one, all marked present. A
// refused mapping, a date that is not one of the chosen layout or an amount
// that cannot be read stops it: false with the message in `error` and no
// rows. A value date that is not a date is no value date.
bool BuildImportRows(const DelimitedFile &file,
                     const ImportSettings &settings,
                     std::vector<ImportRow> &rows,
                     QString &error);

// "Comparar las operaciones por :"; the default compares the month together
// with the amounts, as the month alone marks every line of a month with any
// entry as present.
struct CompareOptions
{
    bool date = true;         // "Fecha (Mes/Año)"
    bool type = false;        // "Tipo"
    bool payee = false;       // "Terceros"
    bool category = false;    // "Categoría"
    bool subcategory = false; // "SubCategoría"
    bool note = false;        // "Nota"
    bool amounts = true;      // "Débito/Crédito"

    bool any() const { return date || type || payee || category || subcategory || note || amounts; }
};

// The options as the machine's settings keep them ("ImportReleve_LX_Date"
// ... "ImportReleve_LX_DebCred", Boolean values), read when the dialog opens
// and written when it closes.
CompareOptions ReadCompareOptions(const TConfig &config);
void WriteCompareOptions(TConfig &config, const CompareOptions &options);

// Marks each dated row new when no entry matches it on every option ticked,
// present otherwise; entries are not consumed, so several rows may match one
// entry. With no option ticked the marks stay as they are.
void CompareWithAccount(std::vector<ImportRow> &rows,
                        const TDataObject &document,
                        const CompareOptions &options);

// The rows marked new, in order.
std::vector<ImportRow> BuildFinalList(const std::vector<ImportRow> &rows);

// When the final list would be empty.
QString NothingNewMessage();

} // namespace balanzo
