// The accounts of the work folder: AccountNames, AccountPath and AccountName
// live with the account files in storage, where the analysis reads them too.
#pragma once

#include "storage/AccountFolder.h"
