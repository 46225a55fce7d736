// "balanzo-cli sample": a small work folder that looks like a real user's,
// for trying the program and for screenshots: three accounts with a year of
// entries up to the given day, the shared file and the groups list.
#pragma once

#include "model/Dates.h"

#include <QString>
#include <QStringList>

namespace balanzo {

class UserMessages;

// The files the sample writes, in the folder.
QStringList SampleFileNames();

// Writes the sample into folder (created when missing). The same day gives
// the same files, apart from the password salt the writer draws. Nothing is
// written when one of the files is already there: error names it. Throws
// FileError when the disk refuses.
bool WriteSampleFolder(const QString &folder,
                       TDateTime today,
                       UserMessages &messages,
                       QString &error);

} // namespace balanzo
