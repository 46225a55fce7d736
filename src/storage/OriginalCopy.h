// The copy of an account file kept before the program writes over a file it
// could not read whole: "Cuenta.lgr.bak" beside it, or "Cuenta.lgr.2.bak"
// and so on when an earlier copy is there. An earlier copy is never written
// over, so a later save of a healthy file cannot destroy it.
#pragma once

#include <QString>

namespace balanzo {

// The name the copy would take now (the first free one), without a folder.
QString OriginalCopyName(const QString &path);

// Copies the file under that name with its permissions and returns the
// copy's full path; empty when the copy could not be made (then nothing was
// written).
QString KeepOriginalCopy(const QString &path);

} // namespace balanzo
