#include "config/ProgramOptions.h"

#include "config/Config.h"
#include "config/ServiceAddress.h"
#include "config/UpdateKey.h"

#include <QFileInfo>

#include <algorithm>

namespace balanzo {

namespace {

// Key of the one option stored as a list of "code=name" lines. visitOptions does not pass it, so
// OptionTexts does not return it either.
const QString kN43List = QStringLiteral("N43c");

// An integer option's range, and what a stored value outside it reads as:
// the nearest end, or the default.
struct Range
{
    // Both ends belong to the range.
    int min;
    int max;
    // Matters only for stored values; TextWriter refuses a number outside the range whatever this
    // says.
    bool clamp;
};

// A text option that takes one of a few values.
struct Choice
{
    // Compared whatever the case, but kept in the spelling given here. An empty string cannot be
    // one of them, since chosen() returns empty for no match.
    QStringList values;
};

// A web address option (ServiceAddress: https, or http to this machine).
struct WebAddress
{
};

// The key updates are checked against (UpdatePublicKey: 64 hexadecimal
// digits, or empty).
struct PublicKey
{
};

// A text that is stored but never shown nor taken as text (the service's
// shared text).
struct Secret
{
};

// Every option once: its key, scope, field and rule, so reading, writing
// and the text forms can never disagree on a name or a range.
template<class Visitor, class Options>
void visitOptions(Visitor &&visit, Options &options)
{
    using enum ConfigScope;
    visit(Machine, "Ok_Solde", options.showBalancesOnWelcome);
    visit(Machine, "Ok_ModifAlert", options.warnBeforeModifyingReconciled);
    visit(Machine, "Ok_CompletList", options.completeLists);
    visit(Machine, "NoteValue", options.noteReminderDays, Range{0, 90, true});
    visit(User, "ConfirmExit", options.confirmExit);
    visit(Machine, "IdPrec", options.chequeDigits, Range{0, 16, true});
    visit(Machine, "Ok_AfficheCat", options.hideEmptyData);
    visit(Machine, "GraphiquesGroupData", options.groupChartData);
    visit(Machine, "GraphiquesGroupDataPercent", options.groupChartPercent, Range{0, 100, false});
    visit(User, "WelcomeScreen", options.welcomeScreen);
    visit(Machine, "BackupPathCheck", options.copyOnClose);
    visit(Machine, "SavePath", options.copyOnCloseFolder);
    visit(Machine, "SimulationPath", options.simulationFolder);
    visit(Machine, "ReleveComptePath", options.statementFolder);
    visit(Machine, "WavFile", options.startSound);
    visit(Machine, "Ok_Wave", options.eventSounds);
    visit(User, "ColorDegraDeb", options.chartGradientStart);
    visit(User, "ColorDegraFin", options.chartGradientEnd);
    visit(User, "GradianGraph", options.chartGradient);
    visit(Machine, "Ok_Line", options.gridLines);
    visit(User, "LookNativo", options.nativeLook);
    visit(User, "LookType", options.lookType, Range{0, 3, false});
    visit(User, "ColorScheme", options.colourScheme, Choice{ColourSchemeNames()});
    visit(Machine, "ServiceAddress", options.serviceAddress, WebAddress{});
    visit(Machine, "ServiceSharedText", options.serviceSharedText, Secret{});
    visit(Machine, "UpdatePublicKey", options.updatePublicKey, PublicKey{});
}

// With the range 0 to 16 and clamping, 20 gives 16 and -3 gives 0; with 0 to 3 and no clamping, 7
// gives defaultValue.
int fitRange(int value, const Range &range, int defaultValue)
{
    if (value >= range.min && value <= range.max)
        return value;
    return range.clamp ? std::clamp(value, range.min, range.max) : defaultValue;
}

// The value of the choice that matches whatever its case; empty for none.
QString chosen(const QString &value, const Choice &choice)
{
    // Returns the list's own spelling, so "blue" comes out as "Blue" and later code can compare
    // exactly.
    for (const QString &allowed : choice.values) {
        if (value.compare(allowed, Qt::CaseInsensitive) == 0)
            return allowed;
    }
    return {};
}

struct Reader
{
    const TConfig &config;

    void operator()(ConfigScope scope, const char *key, bool &value) const
    {
        value = config.readBoolean(scope, QString::fromLatin1(key), value);
    }
    void operator()(ConfigScope scope, const char *key, int &value, const Range &range) const
    {
        value = fitRange(config.readInteger(scope, QString::fromLatin1(key), value), range, value);
    }
    void operator()(ConfigScope scope, const char *key, StoredColour &value) const
    {
        value.value = config.readInteger(scope, QString::fromLatin1(key), value.value) & 0xFFFFFF;
    }
    void operator()(ConfigScope scope, const char *key, QString &value) const
    {
        value = config.readString(scope, QString::fromLatin1(key), value);
    }
    void operator()(ConfigScope scope, const char *key, QString &value, const Choice &choice) const
    {
        const QString stored
            = chosen(config.readString(scope, QString::fromLatin1(key), value), choice);
        if (!stored.isEmpty())
            value = stored;
    }
    template<class Tag>
    void operator()(ConfigScope scope, const char *key, QString &value, Tag) const
    {
        (*this)(scope, key, value);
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
    void operator()(ConfigScope scope, const char *key, int value, const Range &) const
    {
        write(scope, key, ConfigValue::integer(value));
    }
    void operator()(ConfigScope scope, const char *key, StoredColour value) const
    {
        write(scope, key, ConfigValue::integer(value.value));
    }
    void
    operator()(ConfigScope scope, const char *key, const QString &value, const Choice & = {}) const
    {
        write(scope, key, ConfigValue::string(value));
    }
    template<class Tag>
    void operator()(ConfigScope scope, const char *key, const QString &value, Tag) const
    {
        write(scope, key, ConfigValue::string(value));
    }
};

bool hasControlCharacters(const QString &text)
{
    // Covers tabs as well as line breaks.
    return std::any_of(
        text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString colourText(StoredColour colour)
{
    // Gives the form TextWriter reads back, such as "255,0,128".
    return QStringLiteral("%1,%2,%3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

struct TextReader
{
    QList<OptionText> &texts;

    void operator()(ConfigScope scope, const char *key, bool value) const
    {
        texts.append({QString::fromLatin1(key), scope, booleanText(value)});
    }
    void operator()(ConfigScope scope, const char *key, int value, const Range &) const
    {
        texts.append({QString::fromLatin1(key), scope, QString::number(value)});
    }
    void operator()(ConfigScope scope, const char *key, StoredColour value) const
    {
        texts.append({QString::fromLatin1(key), scope, colourText(value)});
    }
    void
    operator()(ConfigScope scope, const char *key, const QString &value, const Choice & = {}) const
    {
        texts.append({QString::fromLatin1(key), scope, value});
    }
    void operator()(ConfigScope scope, const char *key, const QString &value, WebAddress) const
    {
        texts.append({QString::fromLatin1(key), scope, value});
    }
    void operator()(ConfigScope scope, const char *key, const QString &value, PublicKey) const
    {
        texts.append({QString::fromLatin1(key), scope, value});
    }
    void operator()(ConfigScope, const char *, const QString &, Secret) const {}
};

// Sets the option of one key from its text; the others pass by.
struct TextWriter
{
    // The members are references, so the const operators can still report through error and found.
    // It must be run over the whole table, since only the matching key acts.
    const QString &key;
    const QString &text;
    QString &error;
    bool &found;

    bool mine(const char *name) const
    {
        // Keys are compared exactly here, case included.
        if (key != QString::fromLatin1(name))
            return false;
        // Set before the value is judged, so that a known key with a bad value is not reported as
        // unknown.
        found = true;
        return true;
    }
    void refuse(const QString &rule) const
    {
        // The three-argument arg() fills all places in one pass; chained calls would also replace
        // a "%2" typed by the user in the text.
        error = QString::fromUtf8("Valor no válido para %1: «%2» (%3)").arg(key, text, rule);
    }

    void operator()(ConfigScope, const char *name, bool &value) const
    {
        if (!mine(name))
            return;
        if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            value = true;
        else if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            value = false;
        else
            refuse(QStringLiteral("True o False"));
    }
    void operator()(ConfigScope, const char *name, int &value, const Range &range) const
    {
        if (!mine(name))
            return;
        bool ok = false;
        const int number = text.toInt(&ok);
        if (ok && number >= range.min && number <= range.max)
            value = number;
        else
            refuse(QStringLiteral("de %1 a %2").arg(range.min).arg(range.max));
    }
    void operator()(ConfigScope, const char *name, StoredColour &value) const
    {
        if (!mine(name))
            return;
        const QStringList parts = text.split(QLatin1Char(','));
        int channels[3] = {};
        bool ok = parts.size() == 3;
        for (int i = 0; ok && i < 3; ++i) {
            channels[i] = parts[i].trimmed().toInt(&ok);
            ok = ok && channels[i] >= 0 && channels[i] <= 255;
        }
        if (ok)
            value = StoredColour::fromRgb(channels[0], channels[1], channels[2]);
        else
            refuse(QString::fromUtf8("rojo,verde,azul, cada uno de 0 a 255"));
    }
    void operator()(ConfigScope, const char *name, QString &value) const
    {
        if (!mine(name))
            return;
        // A settings line keeps neither line breaks nor other control
        // characters: refused rather than changed.
        if (hasControlCharacters(text))
            refuse(QString::fromUtf8("sin caracteres de control"));
        else
            value = text;
    }
    void operator()(ConfigScope, const char *name, QString &value, const Choice &choice) const
    {
        if (!mine(name))
            return;
        const QString match = chosen(text, choice);
        if (match.isEmpty())
            refuse(choice.values.join(QStringLiteral(", ")));
        else
            value = match;
    }
    void operator()(ConfigScope, const char *name, QString &value, WebAddress) const
    {
        if (!mine(name))
            return;
        const QString problem = ServiceAddressProblem(text);
        if (!problem.isEmpty())
            refuse(problem);
        else
            value = text;
    }
    void operator()(ConfigScope, const char *name, QString &value, PublicKey) const
    {
        if (!mine(name))
            return;
        const QString problem = UpdatePublicKeyProblem(text);
        if (!problem.isEmpty())
            refuse(problem);
        else
            value = text.trimmed();
    }
    // The value would stay in the shell's history and be seen by every
    // user in the process list: it is written into the settings file only.
    void operator()(ConfigScope, const char *name, QString &, Secret) const
    {
        if (mine(name))
            error = QString::fromUtf8("%1 no se toma de la línea de órdenes: escríbalo en el "
                                      "archivo de configuración del equipo")
                        .arg(key);
    }
};

} // namespace

QStringList DefaultN43Concepts()
{
    // Each line has the form SplitN43Concept takes apart. Codes are compared as text, so the
    // leading zero counts: "1" is not "01". The accented lines go through fromUtf8 and need this
    // source saved as UTF-8.
    return {
        QStringLiteral("01=Talones - Reintegros"),
        QString::fromUtf8("02=Abonarés - Entregas - Ingresos"),
        QStringLiteral("03=Domiciliados - Recibos - Letras - Pagos por su cuenta"),
        QStringLiteral("04=Giros - Transferencias - Traspasos - Cheques"),
        QString::fromUtf8("05=Amortizaciones de préstamos, créditos, etc."),
        QStringLiteral("06=Remesas de efectos"),
        QStringLiteral("07=Suscripciones - Dividendos pasivos - Canjes"),
        QStringLiteral("08=Dividendos - Cupones - Prima junta - Amortizaciones"),
        QStringLiteral("09=Operaciones de bolsa y compra-venta de valores"),
        QStringLiteral("10=Cheques de gasolina"),
        QString::fromUtf8("11=Cajero automático"),
        QString::fromUtf8("12=Tarjetas de crédito - Tarjetas de débito"),
        QStringLiteral("13=Operaciones con el extranjero"),
        QStringLiteral("14=Devoluciones e impagados"),
        QString::fromUtf8("15=Nóminas - Seguros sociales"),
        QString::fromUtf8("16=Timbres - Corretaje - Póliza"),
        QStringLiteral("17=Intereses - Comisiones - Custodia - Gastos e impuestos"),
        QStringLiteral("98=Anulaciones - Correcciones de asiento"),
        QStringLiteral("99=Varios"),
    };
}

QStringList ColourSchemeNames()
{
    return {QStringLiteral("Blue"), QStringLiteral("Black"), QStringLiteral("Silver")};
}

ProgramOptions ReadProgramOptions(const TConfig &config)
{
    // Starts with the defaults, which Reader falls back on.
    ProgramOptions options;
    // Before anything is read: the settings file is made by the first
    // write, and only a machine that never had one starts with the
    // standard's concepts. A list the user emptied stays empty.
    const bool firstInstallation = !QFileInfo::exists(config.machineIniFile());
    visitOptions(Reader{config}, options);
    QStringList concepts;
    config.ReadStringList(kN43List, concepts, false);
    // An empty list is taken only when the settings file exists. Without the file, the concepts
    // the object was made with remain.
    if (!concepts.isEmpty() || !firstInstallation)
        options.n43Concepts = concepts;
    return options;
}

void WriteProgramOptions(TConfig &config, const ProgramOptions &options)
{
    // Writes every option in the table, changed or not. The file then exists, which ends the first
    // installation as ReadProgramOptions sees it.
    visitOptions(Writer{config}, options);
    config.WriteStringList(kN43List, options.n43Concepts, false);
}

void RestoreGeneralDefaults(ProgramOptions &options)
{
    // The group is listed by hand, not taken from visitOptions: an option added to it needs its
    // line here too. Other fields keep their values.
    const ProgramOptions defaults;
    options.showBalancesOnWelcome = defaults.showBalancesOnWelcome;
    options.warnBeforeModifyingReconciled = defaults.warnBeforeModifyingReconciled;
    options.completeLists = defaults.completeLists;
    options.confirmExit = defaults.confirmExit;
    options.welcomeScreen = defaults.welcomeScreen;
    options.noteReminderDays = defaults.noteReminderDays;
    options.chequeDigits = defaults.chequeDigits;
}

void RestoreAppearanceDefaults(ProgramOptions &options)
{
    // Works on the object alone, as above. The look and colour scheme fields are left as they are.
    const ProgramOptions defaults;
    options.chartGradientStart = defaults.chartGradientStart;
    options.chartGradientEnd = defaults.chartGradientEnd;
    options.chartGradient = defaults.chartGradient;
    options.gridLines = defaults.gridLines;
}

QList<OptionText> OptionTexts(const ProgramOptions &options)
{
    QList<OptionText> texts;
    visitOptions(TextReader{texts}, options);
    return texts;
}

bool SetOptionText(ProgramOptions &options,
                   const QString &key,
                   const QString &value,
                   QString &error)
{
    // An empty error is what later means success, so a message left by an earlier call must go.
    error.clear();
    if (key == kN43List) {
        const N43Concept row = SplitN43Concept(value);
        const N43Concept cleaned{row.code.trimmed(), row.name.trimmed()};
        // The sign is required because "05" alone would split into a code with no name, which
        // below means removal.
        if (!value.contains(QLatin1Char('=')) || cleaned.code.isEmpty()
            || hasControlCharacters(value)) {
            error
                = QString::fromUtf8("Valor no válido para N43c: «%1» (código=concepto)").arg(value);
            return false;
        }
        QStringList lines = options.n43Concepts;
        // Finds the first line with this code, ignoring spaces around it; a later duplicate stays.
        const auto same = std::find_if(lines.begin(), lines.end(), [&](const QString &line) {
            return SplitN43Concept(line).code.trimmed() == cleaned.code;
        });
        // "05=" removes the concept and succeeds even when there is none; "05=Varios" replaces the
        // line in its place, or adds it at the end for a new code.
        if (cleaned.name.isEmpty()) {
            if (same != lines.end())
                lines.erase(same);
        } else if (same != lines.end()) {
            *same = cleaned.code + QLatin1Char('=') + cleaned.name;
        } else {
            lines << cleaned.code + QLatin1Char('=') + cleaned.name;
        }
        options.n43Concepts = lines;
        return true;
    }
    // The visitor works on a copy, so a refused value leaves the caller's options untouched.
    ProgramOptions changed = options;
    bool found = false;
    visitOptions(TextWriter{key, value, error, found}, changed);
    if (!found)
        error = QString::fromUtf8("Opción desconocida: %1").arg(key);
    if (!error.isEmpty())
        return false;
    options = changed;
    return true;
}

N43Concept SplitN43Concept(const QString &line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Without the sign the whole line is the code and the name is empty. Otherwise the first sign
    // splits, so a name may contain "=" but a code may not.
    if (equals < 0)
        return {line, {}};
    return {line.left(equals), line.mid(equals + 1)};
}

QStringList N43ConceptLines(const QList<N43Concept> &rows)
{
    QStringList lines;
    for (const N43Concept &row : rows) {
        const QString code = row.code.trimmed();
        const QString name = row.name.trimmed();
        // Only wholly empty rows are dropped. A name without a code still gives "=name", so rows
        // should pass N43ConceptError first.
        if (code.isEmpty() && name.isEmpty())
            continue;
        lines << code + QLatin1Char('=') + name;
    }
    return lines;
}

QString N43ConceptError(const N43Concept &row)
{
    const QString code = row.code.trimmed();
    // A wholly empty row is no error, as N43ConceptLines skips it; a code without a name is
    // accepted too.
    if (code.isEmpty() && !row.name.trimmed().isEmpty())
        return QString::fromUtf8("El concepto «%1» no tiene código").arg(row.name.trimmed());
    // The code "a=b" with the name "c" would be stored as "a=b=c" and read back as "a" and "b=c".
    if (code.contains(QLatin1Char('=')))
        return QString::fromUtf8("El código «%1» no puede llevar el signo «=»").arg(code);
    return {};
}

} // namespace balanzo
