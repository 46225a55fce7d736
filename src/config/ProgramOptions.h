// The program's options: what the options dialog edits and the rest of the
// program reads. The main window reads them all once at creation and writes
// them all back when it is destroyed; a stored value out of its range reads
// as the range's nearest sensible value, as noted per field.
#pragma once

#include <QString>

namespace balanzo {

class TConfig;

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
    QString colourScheme = QStringLiteral("Blue"); // "ColorScheme"

    bool operator==(const ProgramOptions &) const = default;
};

ProgramOptions ReadProgramOptions(const TConfig &config);
void WriteProgramOptions(TConfig &config, const ProgramOptions &options);

} // namespace balanzo
