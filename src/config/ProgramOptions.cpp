#include "config/ProgramOptions.h"

#include "config/Config.h"

#include <algorithm>

namespace balanzo {

namespace {

// Every option once: its key, scope and field, so reading and writing can
// never disagree on a name.
template<class Visitor>
void visitOptions(Visitor &&visit, auto &options)
{
    using enum ConfigScope;
    visit(Machine, "Ok_Solde", options.showBalancesOnWelcome);
    visit(Machine, "Ok_ModifAlert", options.warnBeforeModifyingReconciled);
    visit(Machine, "Ok_CompletList", options.completeLists);
    visit(Machine, "NoteValue", options.noteReminderDays);
    visit(User, "ConfirmExit", options.confirmExit);
    visit(Machine, "IdPrec", options.chequeDigits);
    visit(Machine, "Ok_AfficheCat", options.hideEmptyData);
    visit(Machine, "GraphiquesGroupData", options.groupChartData);
    visit(Machine, "GraphiquesGroupDataPercent", options.groupChartPercent);
    visit(User, "WelcomeScreen", options.welcomeScreen);
    visit(Machine, "BackupPathCheck", options.copyOnClose);
    visit(Machine, "SavePath", options.copyOnCloseFolder);
    visit(Machine, "SimulationPath", options.simulationFolder);
    visit(Machine, "ReleveComptePath", options.statementFolder);
    visit(Machine, "WavFile", options.startSound);
    visit(Machine, "Ok_Wave", options.eventSounds);
    visit(User, "ColorDegraDeb", options.chartGradientStart.value);
    visit(User, "ColorDegraFin", options.chartGradientEnd.value);
    visit(User, "GradianGraph", options.chartGradient);
    visit(Machine, "Ok_Line", options.gridLines);
    visit(User, "LookNativo", options.nativeLook);
    visit(User, "LookType", options.lookType);
    visit(User, "ColorScheme", options.colourScheme);
}

struct Reader
{
    const TConfig &config;

    void operator()(ConfigScope scope, const char *key, bool &value) const
    {
        value = config.readBoolean(scope, QString::fromLatin1(key), value);
    }
    void operator()(ConfigScope scope, const char *key, int &value) const
    {
        value = config.readInteger(scope, QString::fromLatin1(key), value);
    }
    void operator()(ConfigScope scope, const char *key, QString &value) const
    {
        value = config.readString(scope, QString::fromLatin1(key), value);
    }
};

struct Writer
{
    TConfig &config;

    void write(ConfigScope scope, const char *key, const ConfigValue &value) const
    {
        if (scope == ConfigScope::Machine)
            config.WriteMachineValue(QString::fromLatin1(key), value);
        else
            config.WriteUserValue(QString::fromLatin1(key), value);
    }
    void operator()(ConfigScope scope, const char *key, bool value) const
    {
        write(scope, key, ConfigValue::boolean(value));
    }
    void operator()(ConfigScope scope, const char *key, int value) const
    {
        write(scope, key, ConfigValue::integer(value));
    }
    void operator()(ConfigScope scope, const char *key, const QString &value) const
    {
        write(scope, key, ConfigValue::string(value));
    }
};

} // namespace

ProgramOptions ReadProgramOptions(const TConfig &config)
{
    ProgramOptions options;
    visitOptions(Reader{config}, options);
    options.noteReminderDays = std::clamp(options.noteReminderDays, 0, 90);
    options.chequeDigits = std::clamp(options.chequeDigits, 0, 16);
    if (options.groupChartPercent < 0 || options.groupChartPercent > 100)
        options.groupChartPercent = 5;
    if (options.lookType < 0 || options.lookType > 3)
        options.lookType = ProgramOptions{}.lookType;
    return options;
}

void WriteProgramOptions(TConfig &config, const ProgramOptions &options)
{
    visitOptions(Writer{config}, options);
}

} // namespace balanzo
