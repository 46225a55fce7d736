/*
 * Keeps typed settings as text in INI files, for the machine and for the user. The type of a
 * ConfigValue picks the key's suffix, and parseValue and valueText convert between the value and
 * its text. Each TConfig call works out a path from the public fields, loads that file and, for a
 * write, changes the loaded copy and saves it whole, so nothing is cached between calls. Reads go
 * through loadForReading, which ignores a failed load; writes go through loadForWriting, which
 * throws on one. Money and date texts follow the current format settings.
 */
#include "config/Config.h"

#include "config/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <stdexcept>

namespace balanzo {
namespace {

const QString kIniName = QStringLiteral("MainData.ini");
const QString kRegistryName = QStringLiteral("Registry.ini");
const QString kFormsSection = QStringLiteral("Forms");
// 24 * 3600 * 1000. A TDateTime counts days, so the fraction of a day times this is its time of
// day.
constexpr qint64 kMillisecondsPerDay = 86400000;

// In ConfigType order, which is also the order a generic read tries them.
const QString &suffixOf(ConfigType type)
{
    // Indexed by the enum's number: None (0) has no suffix, Integer (1) has "-int". A type added
    // to ConfigType needs its entry at the same position here, or the index picks the wrong suffix
    // or runs past the end.
    static const QString suffixes[] = {QString(),
                                       QStringLiteral("-int"),
                                       QStringLiteral("-str"),
                                       QStringLiteral("-cur"),
                                       QStringLiteral("-dat"),
                                       QStringLiteral("-bol")};
    return suffixes[int(type)];
}

// The order decides when a name is stored under several suffixes: with both "x-int" and "x-str"
// the integer wins, unless its text does not convert. None is left out because no key stands for
// it.
constexpr ConfigType kReadOrder[] = {ConfigType::Integer,
                                     ConfigType::String,
                                     ConfigType::Currency,
                                     ConfigType::Date,
                                     ConfigType::Boolean};

// Values stored under another version's section are not found by the reads below, which then give
// the default.
QString versionSection()
{
    return QString::number(BALANZO_VERSION_MAJOR) + u'.' + QString::number(BALANZO_VERSION_MINOR);
}

// Settings files are opened only once their folder exists; a folder that
// cannot be made shows up when the file is saved.
void makeFolderOf(const QString &file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
}

// What cannot be read counts as empty: reading settings never stops the
// program.
IniFile loadForReading(const QString &path)
{
    // Even a read creates the folder when it is missing.
    makeFolderOf(path);
    IniFile ini;
    ini.load(path);
    return ini;
}

// A file that exists but cannot be read must not be replaced by the one
// value being written.
IniFile loadForWriting(const QString &path)
{
    makeFolderOf(path);
    IniFile ini;
    // Throws before anything is changed or saved, so the file on disk stays as it was.
    if (!ini.load(path))
        throw IniFileError(
            (QStringLiteral("No se puede leer el archivo de configuración <") + path + u'>')
                .toUtf8()
                .toStdString());
    return ini;
}

// Spaces around the number are accepted; other text or a number beyond int fails. On failure value
// is set to 0, which readFormBounds relies on when it ignores the result.
bool tryParseInteger(const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

// The stored text as a value of that type; None when it does not convert.
ConfigValue parseValue(ConfigType type, const QString &text)
{
    switch (type) {
    case ConfigType::Integer: {
        int value = 0;
        return tryParseInteger(text, value) ? ConfigValue::integer(value) : ConfigValue();
    }
    // Text always converts, even when empty, so in a generic read a "-str" key ends the search and
    // the suffixes after it are not tried.
    case ConfigType::String:
        return ConfigValue::string(text);
    case ConfigType::Currency: {
        Currency value = 0;
        return tryParseCurrencyConfigText(text, value) ? ConfigValue::currency(value)
                                                       : ConfigValue();
    }
    // An empty text converts to NoDate, which is a value of type Date and not None: a date stored
    // as empty does not fall back to the default.
    case ConfigType::Date: {
        TDateTime value = NoDate;
        return tryParseDateConfigText(text, value) ? ConfigValue::date(value) : ConfigValue();
    }
    case ConfigType::Boolean: {
        int value = 0;
        // "7" reads as true, while a word such as "true" is not an integer and gives None.
        return tryParseInteger(text, value) ? ConfigValue::boolean(value != 0) : ConfigValue();
    }
    case ConfigType::None:
        break;
    }
    return ConfigValue();
}

QString valueText(const ConfigValue &value)
{
    switch (value.type()) {
    case ConfigType::Integer:
        return QString::number(value.toInteger());
    case ConfigType::String:
        return value.toString();
    case ConfigType::Currency:
        return currencyConfigText(value.toCurrency());
    case ConfigType::Date:
        return dateConfigText(value.toDate());
    case ConfigType::Boolean:
        return value.toBoolean() ? QStringLiteral("1") : QStringLiteral("0");
    case ConfigType::None:
        break;
    }
    // Only None gets here. writeValue asks for the text before it opens the file, so this error
    // leaves the disk untouched.
    throw std::invalid_argument("TConfig: a setting needs a value to be written");
}

ConfigValue
readTyped(const IniFile &ini, const QString &section, const QString &name, ConfigType type)
{
    const QString key = name + suffixOf(type);
    // A missing key must be told apart here, because parseValue makes a value of any text for a
    // string: without this test a missing "-str" key would never give the default.
    if (!ini.hasKey(section, key))
        return ConfigValue();
    return parseValue(type, ini.value(section, key));
}

QString separatorText(char separator)
{
    // The separator is one byte of the ANSI character set. The cast to unsigned char keeps a byte
    // of 128 or more from turning negative before the conversion.
    return QString(QChar(char16_t(ansiCharToUnicode(static_cast<unsigned char>(separator)))));
}

QString zeroPadded(qint64 value, int digits)
{
    // The width is a minimum: 5 in two digits gives "05", and a longer number is not cut.
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

// Digits from text[pos]; false when there are none or more than maxDigits.
bool readDigits(QStringView text, qsizetype &pos, int maxDigits, int &value, int &count)
{
    value = 0;
    count = 0;
    // isDigit also accepts the digits of other scripts, for which subtracting '0' would give a
    // wrong number, hence the limit to ASCII.
    while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 0x80) {
        // One digit too many is a failure, not a place to stop: "083" with a maximum of 2 fails at
        // the "3". The limit also keeps value far from overflowing.
        if (++count > maxDigits)
            return false;
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
    }
    return count > 0;
}

// "hh:nn:ss" with the time separator, optionally ".zzz"; milliseconds since
// midnight.
bool tryParseTimeText(QStringView text, const QString &separator, qint64 &milliseconds)
{
    qsizetype pos = 0;
    int parts[3] = {0, 0, 0};
    int digits = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // The separator must follow at once, with no spaces before it. Hours, minutes and
            // seconds are all required, so "08:30" fails here on the third turn.
            if (!text.mid(pos).startsWith(separator))
                return false;
            pos += separator.size();
        }
        if (!readDigits(text, pos, 2, parts[i], digits))
            return false;
    }
    int fraction = 0;
    // The fraction may start with a point or a comma, whatever the format settings say, but the
    // digits must then reach the end of the text.
    if (pos < text.size()) {
        if (text[pos] != u'.' && text[pos] != u',')
            return false;
        ++pos;
        if (!readDigits(text, pos, 3, fraction, digits) || pos != text.size())
            return false;
        // digits holds how many were read, so a short fraction is scaled up to milliseconds: ".5"
        // becomes 500 and ".25" becomes 250.
        for (; digits < 3; ++digits)
            fraction *= 10;
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return false;
    // For "08:30:00.250": (8 * 60 + 30) * 60 = 30600 seconds, so 30600250 milliseconds.
    milliseconds = ((qint64(parts[0]) * 60 + parts[1]) * 60 + parts[2]) * 1000 + fraction;
    return true;
}

} // namespace

// ConfigValue

ConfigValue ConfigValue::integer(int value)
{
    return of<ConfigType::Integer>(value);
}
ConfigValue ConfigValue::string(const QString &value)
{
    return of<ConfigType::String>(value);
}
ConfigValue ConfigValue::currency(Currency value)
{
    return of<ConfigType::Currency>(value);
}
ConfigValue ConfigValue::date(TDateTime value)
{
    return of<ConfigType::Date>(value);
}
ConfigValue ConfigValue::boolean(bool value)
{
    return of<ConfigType::Boolean>(value);
}

// get_if gives null when another type is held, so a mismatch returns 0 where std::get would throw.
// The other conversions below work the same way with their own empty value.
int ConfigValue::toInteger() const
{
    const auto *value = std::get_if<int(ConfigType::Integer)>(&m_value);
    return value ? *value : 0;
}

QString ConfigValue::toString() const
{
    const auto *value = std::get_if<int(ConfigType::String)>(&m_value);
    return value ? *value : QString();
}

Currency ConfigValue::toCurrency() const
{
    const auto *value = std::get_if<int(ConfigType::Currency)>(&m_value);
    return value ? *value : 0;
}

TDateTime ConfigValue::toDate() const
{
    const auto *value = std::get_if<int(ConfigType::Date)>(&m_value);
    return value ? *value : NoDate;
}

bool ConfigValue::toBoolean() const
{
    const auto *value = std::get_if<int(ConfigType::Boolean)>(&m_value);
    return value ? *value : false;
}

// Value texts

QString currencyConfigText(Currency value)
{
    return ansiToQString(FloatToStr(currencyToDouble(value)));
}

bool tryParseCurrencyConfigText(const QString &text, Currency &value)
{
    double number = 0;
    // Blank text is refused before any conversion, so an empty "-cur" key gives the default and
    // not zero. On failure value is left as it was.
    if (text.trimmed().isEmpty() || !TryStrToFloat(qstringToAnsi(text), number))
        return false;
    value = doubleToCurrency(number);
    return true;
}

QString dateConfigText(TDateTime value)
{
    if (!hasDate(value))
        return QString();
    // Negative day numbers count the time of day forwards too, as the
    // classic date-time type does: -1.25 is 29/12/1899 06:00.
    double day = std::trunc(value);
    // The fraction of a double is seldom exact, so it is rounded to the nearest millisecond;
    // cutting it could lose one. A fraction of 0.25 gives 21600000, which is 06:00.
    qint64 milliseconds = std::llround(std::fabs(value - day) * double(kMillisecondsPerDay));
    // Rounding can reach a full day, which would print as 24:00:00 and not read back. It is
    // carried away from zero instead: 1.9999999999 becomes day 2 at midnight, and -1.9999999999
    // becomes day -2.
    if (milliseconds >= kMillisecondsPerDay) {
        milliseconds -= kMillisecondsPerDay;
        day += value < 0 ? -1 : 1;
    }

    const TFormatSettings &settings = formatSettings();
    const DateParts parts = decodeDate(day);
    QString order;
    // Takes the order in which d, m and y first appear and ignores repeats and other characters:
    // "yyyy-MM-dd" gives "ymd".
    for (char c : settings.ShortDateFormat) {
        const QChar lower = QChar(char16_t(static_cast<unsigned char>(c))).toLower();
        if ((lower == u'd' || lower == u'm' || lower == u'y') && !order.contains(lower))
            order += lower;
    }
    // A format that lacks one of the three would lose part of the date, so day, month, year is
    // used instead.
    if (order.size() != 3)
        order = QStringLiteral("dmy");

    const QString dateSeparator = separatorText(settings.DateSeparator);
    QString text;
    for (const QChar field : std::as_const(order)) {
        if (!text.isEmpty())
            text += dateSeparator;
        if (field == u'd')
            text += zeroPadded(parts.day, 2);
        else if (field == u'm')
            text += zeroPadded(parts.month, 2);
        else
            text += zeroPadded(parts.year, 4);
    }
    // Midnight is written as the date alone; tryParseDateConfigText takes a missing time as zero
    // milliseconds.
    if (milliseconds == 0)
        return text;

    const QString timeSeparator = separatorText(settings.TimeSeparator);
    const qint64 seconds = milliseconds / 1000;
    // With 30600 seconds: 30600 / 3600 = 8, 30600 / 60 % 60 = 510 % 60 = 30, and 30600 % 60 = 0,
    // so "08:30:00".
    text += u' ' + zeroPadded(seconds / 3600, 2) + timeSeparator + zeroPadded(seconds / 60 % 60, 2)
            + timeSeparator + zeroPadded(seconds % 60, 2);
    if (milliseconds % 1000 != 0)
        text += u'.' + zeroPadded(milliseconds % 1000, 3);
    return text;
}

bool tryParseDateConfigText(const QString &text, TDateTime &value)
{
    const QString whole = text.trimmed();
    if (whole.isEmpty()) {
        value = NoDate;
        return true;
    }
    // The first space parts the date from the time. Without one the whole text is the date.
    const qsizetype space = whole.indexOf(u' ');
    TDateTime day = NoDate;
    if (!tryParseShortDate(qstringToAnsi(QStringView(whole).left(space < 0 ? whole.size() : space)),
                           formatSettings(),
                           day))
        return false;
    qint64 milliseconds = 0;
    if (space >= 0
        && !tryParseTimeText(QStringView(whole).mid(space + 1).trimmed(),
                             separatorText(formatSettings().TimeSeparator),
                             milliseconds))
        return false;
    const double fraction = double(milliseconds) / double(kMillisecondsPerDay);
    // Mirrors the split in dateConfigText: for a negative day the time moves the number further
    // from zero, so day -1 at 06:00 gives -1.25 and not -0.75. value is set only once both parts
    // have converted.
    value = day < 0 ? day - fraction : day + fraction;
    return true;
}

// TConfig

QString TConfig::machineFolder() const
{
    return commonDataFolder() + u'/' + Company + u'/' + Product;
}

QString TConfig::userFolder() const
{
    return userDataFolder() + u'/' + Company + u'/' + Product;
}

QString TConfig::machineIniFile() const
{
    return machineFolder() + u'/' + kIniName;
}

QString TConfig::userIniFile() const
{
    // LocalIniFile moves this file only: registryFile is built from the user folder, so the window
    // positions stay there.
    if (LocalIniFile.isEmpty())
        return userFolder() + u'/' + kIniName;
    const QString programFolder
        = ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : ProgramFolder;
    // absoluteFilePath returns an absolute LocalIniFile unchanged and puts a relative one under
    // the program's folder; cleanPath then resolves any "..".
    return QDir::cleanPath(QDir(programFolder).absoluteFilePath(LocalIniFile));
}

// Applies to the suffixed values only. String lists have sections of their own, and the registry
// strings use the version even when UseAppVersion is off.
QString TConfig::Section() const
{
    return UseAppVersion ? versionSection() : QStringLiteral("main");
}

QString TConfig::iniFile(ConfigScope scope) const
{
    return scope == ConfigScope::Machine ? machineIniFile() : userIniFile();
}

QString TConfig::folder(ConfigScope scope) const
{
    return scope == ConfigScope::Machine ? machineFolder() : userFolder();
}

QString TConfig::registryFile(ConfigScope scope) const
{
    return folder(scope) + u'/' + kRegistryName;
}

ConfigValue
TConfig::readValue(ConfigScope scope, const QString &name, const ConfigValue &defaultValue) const
{
    // Loaded once for all the tries, so they all look at the same contents.
    const IniFile ini = loadForReading(iniFile(scope));
    const QString section = Section();
    for (const ConfigType type : kReadOrder) {
        ConfigValue value = readTyped(ini, section, name, type);
        if (!value.isNone())
            return value;
    }
    return defaultValue;
}

void TConfig::writeValue(ConfigScope scope, const QString &name, const ConfigValue &value)
{
    // The order matters: a value without text must throw before the file is touched. The file is
    // then loaded in full and saved in full, so the other keys have to be in memory before the
    // save.
    const QString text = valueText(value);
    const QString path = iniFile(scope);
    IniFile ini = loadForWriting(path);
    ini.setValue(Section(), name + suffixOf(value.type()), text);
    ini.save(path);
}

ConfigValue TConfig::ReadMachineValue(const QString &name, const ConfigValue &defaultValue) const
{
    return readValue(ConfigScope::Machine, name, defaultValue);
}

ConfigValue TConfig::ReadUserValue(const QString &name, const ConfigValue &defaultValue) const
{
    return readValue(ConfigScope::User, name, defaultValue);
}

void TConfig::WriteMachineValue(const QString &name, const ConfigValue &value)
{
    writeValue(ConfigScope::Machine, name, value);
}

void TConfig::WriteUserValue(const QString &name, const ConfigValue &value)
{
    writeValue(ConfigScope::User, name, value);
}

int TConfig::readInteger(ConfigScope scope, const QString &name, int defaultValue) const
{
    // The default depends on None and not on the value, so a stored 0 is returned as 0. The typed
    // reads below make the same test, so a stored empty text or false also wins over the default.
    const ConfigValue value
        = readTyped(loadForReading(iniFile(scope)), Section(), name, ConfigType::Integer);
    return value.isNone() ? defaultValue : value.toInteger();
}

QString
TConfig::readString(ConfigScope scope, const QString &name, const QString &defaultValue) const
{
    const ConfigValue value
        = readTyped(loadForReading(iniFile(scope)), Section(), name, ConfigType::String);
    return value.isNone() ? defaultValue : value.toString();
}

Currency TConfig::readCurrency(ConfigScope scope, const QString &name, Currency defaultValue) const
{
    const ConfigValue value
        = readTyped(loadForReading(iniFile(scope)), Section(), name, ConfigType::Currency);
    return value.isNone() ? defaultValue : value.toCurrency();
}

TDateTime TConfig::readDate(ConfigScope scope, const QString &name, TDateTime defaultValue) const
{
    const ConfigValue value
        = readTyped(loadForReading(iniFile(scope)), Section(), name, ConfigType::Date);
    return value.isNone() ? defaultValue : value.toDate();
}

bool TConfig::readBoolean(ConfigScope scope, const QString &name, bool defaultValue) const
{
    const ConfigValue value
        = readTyped(loadForReading(iniFile(scope)), Section(), name, ConfigType::Boolean);
    return value.isNone() ? defaultValue : value.toBoolean();
}

void TConfig::ReadStringList(const QString &name, QStringList &list, bool userScope) const
{
    // Cleared first, so a missing section gives an empty list and not the caller's old items.
    list.clear();
    const IniFile ini
        = loadForReading(iniFile(userScope ? ConfigScope::User : ConfigScope::Machine));
    // The keys must run from "0" without gaps: with "0", "1" and "3" stored, only two items are
    // read.
    for (int index = 0;; ++index) {
        const QString key = QString::number(index);
        if (!ini.hasKey(name, key))
            break;
        list << ini.value(name, key);
    }
}

void TConfig::WriteStringList(const QString &name, const QStringList &list, bool userScope)
{
    const QString path = iniFile(userScope ? ConfigScope::User : ConfigScope::Machine);
    IniFile ini = loadForWriting(path);
    // Without this, replacing three items by one would leave keys "1" and "2", and the next read
    // would still return them. The whole section goes, so a list must not be named like Section(),
    // where the other settings live.
    ini.eraseSection(name);
    for (qsizetype index = 0; index < list.size(); ++index)
        ini.setValue(name, QString::number(index), list[index]);
    ini.save(path);
}

QString TConfig::ReadMachineRegistryString(const QString &name, const QString &defaultValue) const
{
    return loadForReading(registryFile(ConfigScope::Machine))
        .value(versionSection(), name, defaultValue);
}

void TConfig::WriteMachineRegistryString(const QString &name, const QString &value)
{
    const QString path = registryFile(ConfigScope::Machine);
    IniFile ini = loadForWriting(path);
    ini.setValue(versionSection(), name, value);
    ini.save(path);
}

std::optional<FormBounds> TConfig::readFormBounds(const QString &formName) const
{
    const IniFile ini = loadForReading(registryFile(ConfigScope::User));
    const auto number = [&](const char *field) {
        int value = 0;
        // The result is ignored on purpose: text that does not convert leaves 0.
        tryParseInteger(ini.value(kFormsSection, formName + QLatin1String(field)), value);
        return value;
    };
    const QString maximizedKey = formName + QStringLiteral("Maximized");
    // "Left" stands for all four numbers, because writeFormBounds sets them together.
    const bool hasBounds = ini.hasKey(kFormsSection, formName + QStringLiteral("Left"));
    // Nothing stored is told apart from bounds that are all zero, so the caller can choose its own
    // starting position.
    if (!hasBounds && !ini.hasKey(kFormsSection, maximizedKey))
        return std::nullopt;

    FormBounds bounds;
    bounds.hasBounds = hasBounds;
    if (hasBounds) {
        bounds.top = number("Top");
        bounds.left = number("Left");
        bounds.width = number("Width");
        bounds.height = number("Height");
    }
    bounds.maximized = number("Maximized") != 0;
    return bounds;
}

void TConfig::writeFormBounds(const QString &formName, const FormBounds &bounds)
{
    const QString path = registryFile(ConfigScope::User);
    IniFile ini = loadForWriting(path);
    const auto set = [&](const char *field, int value) {
        ini.setValue(kFormsSection, formName + QLatin1String(field), QString::number(value));
    };
    // A window stored at Left 100 and later closed maximised still reads back Left 100, with
    // maximized true. The other branch must write the 0, or an earlier 1 would stay and the window
    // would read as maximised.
    if (bounds.maximized) {
        set("Maximized", 1);
    } else {
        set("Top", bounds.top);
        set("Left", bounds.left);
        set("Width", bounds.width);
        set("Height", bounds.height);
        set("Maximized", 0);
    }
    ini.save(path);
}

} // namespace balanzo
