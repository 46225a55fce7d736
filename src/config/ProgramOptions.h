// The program's options: what the options dialog edits and the rest of the
// program reads. The main window reads them all once at creation and writes
// them all back when it is destroyed; a stored value out of its range reads
// as the range's nearest sensible value, as noted per field.
//
// The program password ("Password") is not among them: it is stored hashed
// the moment the options dialog accepts it (session/ProgramPassword.h), and
// the window keeps only what was typed at start.
#pragma once

#include "config/Config.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace balanzo {

// A colour as the Windows settings keep it: 0x00BBGGRR.
struct StoredColour
{
    int value = 0;

    static constexpr StoredColour fromRgb(int red, int green, int blue)
    {
        return StoredColour{red | (green << 8) | (blue << 16)};
    }
    constexpr int red() const { return value & 0xFF; }
    constexpr int green() const { return (value >> 8) & 0xFF; }
    constexpr int blue() const { return (value >> 16) & 0xFF; }
    bool operator==(const StoredColour &) const = default;
};

// The concepts of the AEB 43 standard's common codes ("01=Talones -
// Reintegros" ... "99=Varios"): what a first installation starts with, so
// the first bank statement imported names its operations.
QStringList DefaultN43Concepts();

// The ribbon's colour schemes as stored, in the order of the window's list
// ("Azul", "Negro", "Plateado").
QStringList ColourSchemeNames();

struct ProgramOptions
{
    // "General"
    bool showBalancesOnWelcome = true;         // "Ok_Solde"
    bool warnBeforeModifyingReconciled = true; // "Ok_ModifAlert"
    bool completeLists = true;                 // "Ok_CompletList"
    int noteReminderDays = 31;                 // "NoteValue", 0 to 90
    bool confirmExit = true;                   // "ConfirmExit" (user)
    int chequeDigits = 7;                      // "IdPrec", at most 16
    bool hideEmptyData = false;                // "Ok_AfficheCat"
    bool groupChartData = false;               // "GraphiquesGroupData"
    int groupChartPercent = 5;                 // "GraphiquesGroupDataPercent", 0 to 100, else 5
    bool welcomeScreen = true;                 // "WelcomeScreen" (user)
    // Folders
    bool copyOnClose = false;  // "BackupPathCheck"
    QString copyOnCloseFolder; // "SavePath"
    QString simulationFolder;  // "SimulationPath"
    QString statementFolder;   // "ReleveComptePath"
    // Sounds
    QString startSound;      // "WavFile"
    bool eventSounds = true; // "Ok_Wave"
    // Look (user, except the grid lines)
    StoredColour chartGradientStart = StoredColour::fromRgb(166, 202, 240); // "ColorDegraDeb"
    StoredColour chartGradientEnd = StoredColour::fromRgb(234, 237, 244);   // "ColorDegraFin"
    bool chartGradient = true;                                              // "GradianGraph"
    bool gridLines = true;                                                  // "Ok_Line" (machine)
    bool nativeLook = false;                                                // "LookNativo"
    int lookType = 3; // "LookType": 1 standard, 0 flat, 2 ultra-flat, 3 coloured
    QString colourScheme = QStringLiteral("Blue"); // "ColorScheme": "Blue", "Black", "Silver"
    // "N43c" (machine string list): "code=concept" lines. Nothing stored
    // reads as empty, except on a first installation (no machine settings
    // yet), which starts with the standard's concepts.
    QStringList n43Concepts = DefaultN43Concepts();
    // The maker's web service (machine, not in the window): its address and
    // the text it shares with the program for the proof code. Both empty by
    // default, and then nothing is ever sent. The shared text is never
    // shown nor taken on the command line.
    QString serviceAddress;    // "ServiceAddress"
    QString serviceSharedText; // "ServiceSharedText"
    // The public key a downloaded update must be signed with (machine, 64
    // hexadecimal digits); empty by default, and then nothing is
    // downloaded.
    QString updatePublicKey; // "UpdatePublicKey"

    bool operator==(const ProgramOptions &) const = default;
};

ProgramOptions ReadProgramOptions(const TConfig &config);
void WriteProgramOptions(TConfig &config, const ProgramOptions &options);

// "Parámetros por defecto" of the options window's "General" page: the five
// switches on, the notes 31 days ahead, cheque numbers of 7 digits.
void RestoreGeneralDefaults(ProgramOptions &options);
// The same of its "Apariencia" page: the chart's two colours, its gradient
// and the grid lines.
void RestoreAppearanceDefaults(ProgramOptions &options);

// The options as text, for the command line: every option of the table in
// the window's order but the password, the concepts and the service's shared
// text, booleans "True" /
// "False", colours "r,g,b".
struct OptionText
{
    QString key;
    ConfigScope scope;
    QString value;
};
QList<OptionText> OptionTexts(const ProgramOptions &options);

// Sets one option from its text form, under the ranges the window allows
// (NoteValue 0-90, IdPrec 0-16, GraphiquesGroupDataPercent 0-100, LookType
// 0-3, ColorScheme one of the three, colours r,g,b of 0-255, booleans
// True/False in any case, ServiceAddress https or this machine's http,
// UpdatePublicKey 64 hexadecimal digits).
// "N43c" takes "code=concept": the concept of that
// code, added or replaced, or removed when the concept is empty. False with
// the reason (in Spanish) for an unknown key or a value out of its rules;
// the options are then unchanged.
bool SetOptionText(ProgramOptions &options,
                   const QString &key,
                   const QString &value,
                   QString &error);

// One "code=concept" line of the concepts, split at its first "=". A line
// without one is a code without a concept.
struct N43Concept
{
    QString code;
    QString name;
};
N43Concept SplitN43Concept(const QString &line);
// The lines of the concepts' grid: rows with neither code nor concept are
// left out; codes and concepts lose the spaces at their ends (a settings line
// would not keep them).
QStringList N43ConceptLines(const QList<N43Concept> &rows);
// What is wrong with a row of the grid (in Spanish), empty when nothing is:
// a concept without its code, or a code with "=" (it would end the code).
QString N43ConceptError(const N43Concept &row);

} // namespace balanzo
