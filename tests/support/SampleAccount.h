// A small account that touches every kind of value the account file holds.
#pragma once

#include "model/DataObject.h"

#include <QString>

namespace balanzo::test {

// The account whose bytes are tests/fixtures/golden-account.lgr.
void fillSampleAccount(TDataObject &document);

QString fixturePath(const char *name);

} // namespace balanzo::test
