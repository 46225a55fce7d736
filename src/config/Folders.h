// Where the program keeps its settings and the user's accounts.
//
// The settings have two scopes, as on Windows: the machine's (there the
// common application data folder) and the user's (the roaming application
// data folder). Linux has no per-machine folder a normal user may write, so
// the machine scope lives in the user's configuration folder
// (~/.config/ZAV/Balanzo) and the user scope in the user's data folder
// (~/.local/share/ZAV/Balanzo): two files that never mix, even though both
// belong to the same person here.
//
// BALANZO_HOME, when set and not empty, moves everything under that folder:
// the machine scope to $BALANZO_HOME/common, the user scope to
// $BALANZO_HOME/user, and with it the default accounts folder. Tests and
// portable installs use it.
#pragma once

#include <QString>
#include <QStringList>

namespace balanzo {

class TConfig;
struct ProgramOptions;

// The common (per-machine) and the user's data folders, without the company
// and product parts.
QString commonDataFolder();
QString userDataFolder();

struct ProgramFolders
{
    QString work;        // the accounts
    QString attachments; // work + "/Adjuntos"
    QString notes;       // work + "/Notas"
    QString backup;      // copies on closing an account
    bool backupOnClose = false;
    QString simulations; // empty when there is none
    QString statements;  // bank statements; empty when there is none
};

// The folders from the settings, as the program starts:
// - the default accounts folder is "Cuentas" beside the program when there is
//   one (a portable install), otherwise the machine's "DataLocation", itself
//   defaulting to <user data>/ZAV/<Product>/Cuentas; it is made when missing;
// - the work folder is the user's "DataPath" while that folder exists,
//   otherwise the default;
// - "Adjuntos" and "Notas" in the work folder are made when missing;
// - the machine's "SavePath", "SimulationPath" and "ReleveComptePath" count
//   only while their folders exist: the copy on closing ("BackupPathCheck")
//   is off without its folder, the other two are then empty. The settings
//   themselves are left as they are.
// Folders that cannot be made are not reported here: opening or saving an
// account in them will.
ProgramFolders ResolveFolders(const TConfig &config, const QString &programFolder);

// The copy on closing, simulations and statements folders of the options,
// under the rules above: how the options window's folders reach the
// program.
void TakeOptionFolders(ProgramFolders &folders, const ProgramOptions &options);

// Whether two paths name the same folder: compared by their real paths, so
// "a/", "a/./" and a symbolic link to "a" are "a", and letter case counts
// where the file system says it does (Linux: "Copias" is not "copias").
// A folder that does not exist yet is compared through its nearest existing
// parent. An empty path is no folder and equals nothing.
bool SameFolder(const QString &a, const QString &b);

// Whether `folder` is `parent` or lies anywhere inside it, under the same
// comparison as SameFolder.
bool FolderWithin(const QString &folder, const QString &parent);

// The program's own folder in the user's data folder (<user data>/ZAV/
// <Product>), where nothing of the work folder or of a backup set lives
// unless the user put the work folder there.
QString ProgramDataFolder(const TConfig &config);

// The options window's folder boxes, and the work folder they are checked
// against.
enum class FolderBox { Backup, Simulations, Statements };
struct FolderBoxes
{
    QString work;
    QString backup;
    QString simulations;
    QString statements;
};

// The heading of the warning a folder box gives when it changes.
inline const char *const kInvalidFolderText = "Carpeta no válida";

// The details of that warning (empty: none) once `changed` took its new
// value. The copy folder must differ from the work, simulations and
// statements folders; the statements and the simulations folders from the
// copy folder. Only a warning: the value stays.
QStringList FolderWarnings(FolderBox changed, const FolderBoxes &folders);

} // namespace balanzo
