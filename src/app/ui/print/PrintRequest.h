// What the print command prints for the page shown: a listing made for the
// printer's paper, or, for the entries page, the listing "Imprimir la
// cuenta" chooses.
#pragma once

#include "print/EntryListings.h"
#include "print/PageModel.h"

#include <QString>

#include <functional>

namespace balanzo {

// Makes the listing for a paper; called again whenever the paper changes,
// since the rows a page holds depend on its height.
using JobMaker = std::function<PrintJob(const PaperSize &paper)>;

struct EntriesPrintChoices;

struct PrintRequest
{
    // The page's listing; empty for the entries page.
    JobMaker listing;
    // The entries page: the listing of the choices made in "Imprimir la
    // cuenta".
    std::function<JobMaker(const EntriesPrintChoices &)> entries;
    // The name "PDF" proposes for the file, without its extension.
    QString documentName;
};

} // namespace balanzo
