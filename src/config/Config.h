// The program's settings: one INI file for the machine and one for the user,
// as the Windows version keeps them in INI mode.
//
// Every value lives in the section named after the program version
// ("1.0"), or "main" when UseAppVersion is off, under its name plus a suffix
// for its type:
//   "-int" integer            "12"
//   "-str" text               as typed
//   "-cur" money              a decimal number with the user's decimal
//                             separator, "1234,5"
//   "-dat" date and time      the user's short date order and separator with
//                             a two-digit day and month and a four-digit year
//                             (so a "dd/mm/yy" format still reads back the
//                             same century), then " hh:nn:ss" with the time
//                             separator when there is a time of day, then
//                             ".zzz" when there are milliseconds:
//                             "25/12/2024", "25/12/2024 08:30:00.250";
//                             empty for NoDate. It reads back to the
//                             millisecond under the same format settings.
//   "-bol" boolean            "1" / "0" (any other integer reads as true)
// Each write goes to disk at once, so a crash loses nothing. A missing file,
// section or key, or a value that does not convert, gives the default without
// a word; a file that cannot be written throws IniFileError.
#pragma once

#include "config/IniFile.h"
#include "model/Formats.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace balanzo {

enum class ConfigScope { Machine, User };

enum class ConfigType { None, Integer, String, Currency, Date, Boolean };

// One typed setting. Currency and TDateTime are plain integer and double
// types, so values are made through the named constructors, never implicitly.
class ConfigValue
{
public:
    ConfigValue() = default; // None: "no value"
    static ConfigValue integer(int value);
    static ConfigValue string(const QString &value);
    static ConfigValue currency(Currency value);
    static ConfigValue date(TDateTime value);
    static ConfigValue boolean(bool value);

    ConfigType type() const { return ConfigType(m_value.index()); }
    bool isNone() const { return type() == ConfigType::None; }

    // The value when it has that type, otherwise 0, empty, NoDate or false.
    int toInteger() const;
    QString toString() const;
    Currency toCurrency() const;
    TDateTime toDate() const;
    bool toBoolean() const;

    bool operator==(const ConfigValue &) const = default;

private:
    // Currency and TDateTime share their types with int64 and double, so the
    // alternative is chosen by position, never by the value's type.
    template<ConfigType Type, class Value>
    static ConfigValue of(const Value &value)
    {
        ConfigValue v;
        v.m_value.template emplace<int(Type)>(value);
        return v;
    }

    // Index order is ConfigType's.
    std::variant<std::monostate, int, QString, Currency, TDateTime, bool> m_value;
};

// Where a window was, as the windows store it: no widgets here.
struct FormBounds
{
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
    // False when only the maximised state is stored (a window that was
    // maximised the first time it closed): the four numbers mean nothing.
    bool hasBounds = true;

    bool operator==(const FormBounds &) const = default;
};

class TConfig
{
public:
    QString Company = QStringLiteral("ZAV");
    QString Product = QStringLiteral("Balanzo");
    bool UseAppVersion = true;
    // The user-scope file when not empty; a relative name is relative to
    // ProgramFolder.
    QString LocalIniFile;
    // Empty: the folder of the running program.
    QString ProgramFolder;

    // <common data>/Company/Product and <user data>/Company/Product.
    QString machineFolder() const;
    QString userFolder() const;
    QString machineIniFile() const;
    QString userIniFile() const;
    // "major.minor" of the program, or "main".
    QString Section() const;

    // The first of name-int, name-str, name-cur, name-dat, name-bol that holds
    // a value of its type; the default when none does.
    ConfigValue ReadMachineValue(const QString &name,
                                 const ConfigValue &defaultValue = ConfigValue()) const;
    ConfigValue ReadUserValue(const QString &name,
                              const ConfigValue &defaultValue = ConfigValue()) const;
    // Under the suffix of the value's type; the other suffixes of the name
    // stay as they are. A None value throws std::invalid_argument.
    void WriteMachineValue(const QString &name, const ConfigValue &value);
    void WriteUserValue(const QString &name, const ConfigValue &value);

    // Only the key of their own type.
    int readInteger(ConfigScope scope, const QString &name, int defaultValue) const;
    QString readString(ConfigScope scope, const QString &name, const QString &defaultValue) const;
    Currency readCurrency(ConfigScope scope, const QString &name, Currency defaultValue) const;
    TDateTime readDate(ConfigScope scope, const QString &name, TDateTime defaultValue) const;
    bool readBoolean(ConfigScope scope, const QString &name, bool defaultValue) const;

    // A list is a section of its own named after it, keys "0", "1", ... in
    // order. Reading stops at the first missing key; writing replaces the
    // whole section, so items removed since disappear.
    void ReadStringList(const QString &name, QStringList &list, bool userScope) const;
    void WriteStringList(const QString &name, const QStringList &list, bool userScope);

    // The values the Windows version keeps in the machine's registry: here
    // "Registry.ini" in the machine folder, section "major.minor", the name
    // as the key.
    QString ReadMachineRegistryString(const QString &name, const QString &defaultValue) const;
    void WriteMachineRegistryString(const QString &name, const QString &value);

    // "Registry.ini" in the user folder, section "Forms", keys formName +
    // "Top", "Left", "Width", "Height", "Maximized". A maximised window
    // writes only its flag, keeping the bounds it had before. Nothing when
    // neither "Left" nor "Maximized" is stored.
    std::optional<FormBounds> readFormBounds(const QString &formName) const;
    void writeFormBounds(const QString &formName, const FormBounds &bounds);

private:
    QString iniFile(ConfigScope scope) const;
    QString folder(ConfigScope scope) const;
    QString registryFile(ConfigScope scope) const;
    ConfigValue readValue(ConfigScope scope, const QString &name, const ConfigValue &def) const;
    void writeValue(ConfigScope scope, const QString &name, const ConfigValue &value);
    QString readText(ConfigScope scope, const QString &key, bool &found) const;
};

// The text forms of the "-cur" and "-dat" values; false when the text does
// not convert.
QString currencyConfigText(Currency value);
bool tryParseCurrencyConfigText(const QString &text, Currency &value);
QString dateConfigText(TDateTime value);
bool tryParseDateConfigText(const QString &text, TDateTime &value);

} // namespace balanzo
