// A new version of the program resets what the user customised in the
// layout of the bars, once: the stored "Version" says which version ran
// last.
#pragma once

#include <QString>

namespace balanzo {

class TConfig;

// "major.minor.patch.0" of this build.
QString RunningVersion();
// Any version text as four numbers joined by ".": missing parts are 0
// ("1.2" -> "1.2.0.0").
QString FourPartVersion(const QString &version);

struct VersionChange
{
    bool changed = false;
    QString previous; // empty on the very first run
    QString current;
};

// Compares the stored user string "Version" with the running version; when
// they differ the running one is stored, so the change is reported once.
VersionChange CheckVersionChange(TConfig &config, const QString &running = RunningVersion());

} // namespace balanzo
