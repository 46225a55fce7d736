// The open account's entries written out: delimited text (CSV or plain text
// with a chosen separator) and an HTML page, each built whole in memory and
// then written with WriteFileOrSay (a temporary file renamed over the
// target, so a failed write leaves the previous file as it was).
#pragma once

#include "exchange/ExportPeriod.h"
#include "model/DataObject.h"

#include <QString>

namespace balanzo {

// The entries an export writes: those of the period (bounds included;
// undated entries only without a period), in list order, each with the
// running balance of the whole list at that entry, whatever the grid's
// filter did to the balances it shows.
struct ExportedEntry
{
    const TApunte *entry;
    double balance;
};
std::vector<ExportedEntry> EntriesToExport(const TDataObject &document, const ExportPeriod &period);

struct DelimitedExportSettings
{
    char separator = ';';
    bool heading = true;
};

// One CR LF line per entry ("Fecha" … "Saldo"), the heading line first when
// asked, in the program's 8-bit code page.
AnsiString DelimitedExportText(const std::vector<ExportedEntry> &entries,
                               const DelimitedExportSettings &settings);

// The page of `accountName` (the file's name without folder and extension)
// made on `today`.
AnsiString HtmlExportText(const std::vector<ExportedEntry> &entries,
                          std::string_view accountName,
                          TDateTime today);

// The refusal of a field separator that is the decimal separator of the
// amounts (every amount would be split in two), or empty.
QString SeparatorRefusal(char separator);

} // namespace balanzo
