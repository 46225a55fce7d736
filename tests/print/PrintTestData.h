// What the print tests share: the small account the golden dumps are made
// from, and readings of a job's pages.
#pragma once

#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "print/PageModel.h"

#include <string>
#include <vector>

namespace balanzo::test {

// Five entries from January to March 2026 (one before and one after
// February), three payees, two categories, three types, two scheduled
// entries and two budget lines.
void fillPrintAccount(TDataObject &document);
void fillPrintCategories(TCategoryTree &tree);

// The texts of a page in drawing order, in UTF-8.
std::vector<std::string> pageTexts(const PrintPage &page);
// The texts of a page that hold `part`.
int countTexts(const PrintPage &page, const std::string &part);

// The lowest point any item of the job reaches, in millimetres from the
// paper's top: a text's top plus its line's depth, a rule plus its pen.
double lowestPoint(const PrintJob &job);

} // namespace balanzo::test
