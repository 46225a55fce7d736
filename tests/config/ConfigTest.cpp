// The settings store: typed values under their suffixes, the two scopes, the
// lists, the registry stand-in and the window bounds, all in a temporary
// BALANZO_HOME.
#include "config/Config.h"

#include "support/ScopedHome.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace balanzo {

// Readable failures.
void PrintTo(const ConfigValue &value, std::ostream *out)
{
    // The names are indexed by the number of the ConfigType, so their order has to follow the
    // enumerators: a type inserted or moved there needs the same change here. With six names, the
    // number must lie between 0 and 5.
    static const char *const names[] = {"none", "integer", "string", "currency", "date", "boolean"};
    *out << names[int(value.type())] << ' ';
    // Only the accessor that belongs to the value's own type is called, so a mismatch in type
    // shows up in the printed name before the value is even compared.
    switch (value.type()) {
    case ConfigType::Integer:
        *out << value.toInteger();
        break;
    case ConfigType::String:
        *out << '"' << value.toString().toStdString() << '"';
        break;
    // Amounts count ten-thousandths: the value built with currency(123456789) stands in the file
    // as 12345,6789.
    case ConfigType::Currency:
        *out << value.toCurrency();
        break;
    // A date prints as its day number, with the time as the fraction: 06:00 on a recent day ends
    // in .25.
    case ConfigType::Date:
        *out << value.toDate();
        break;
    case ConfigType::Boolean:
        *out << value.toBoolean();
        break;
    // Nothing follows the name, since a value without a type holds nothing to print.
    case ConfigType::None:
        break;
    }
}

// GoogleTest finds both PrintTo functions by looking in the namespace of the printed type. They
// must therefore stay in balanzo itself; inside the unnamed namespace below they would not be
// found that way. A normal window prints as {10,20,640,480}, one that only has its flag as
// {0,0,0,0 maximized no bounds}.
void PrintTo(const FormBounds &b, std::ostream *out)
{
    *out << '{' << b.top << ',' << b.left << ',' << b.width << ',' << b.height
         << (b.maximized ? " maximized" : "") << (b.hasBounds ? "" : " no bounds") << '}';
}

namespace {

using test::fileBytes;
using test::ScopedHome;
using test::writeBytes;

// The tables below hold plain char pointers, and this turns them into QString where they are used.
// It reads them as UTF-8, so "Crédito" or "máquina" arrives with its accents.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// A TDateTime counts days, so the milliseconds since midnight are divided by the 86400000 in a day
// and added as a fraction. Half past eight and 250 ms is 30600250 ms, about 0.35417 of a day.
TDateTime dateTime(int year, int month, int day, qint64 milliseconds)
{
    return encodeDate(year, month, day) + double(milliseconds) / 86400000.0;
}

// Gives each test a fresh temporary home and a fresh TConfig, so no setting carries over from one
// test to the next. Tests write through config and then check either what config reads back or the
// files themselves.
class ConfigTest : public ::testing::Test
{
protected:
    // Declared before config because members are built in this order: the temporary home is in
    // place when TConfig is constructed, and it outlives it.
    ScopedHome home;
    TConfig config;

    // Loads the user's file from disk at each call, so a test sees what was really saved and not
    // something config might remember. A file that does not exist yet gives an empty IniFile.
    IniFile userIni() const
    {
        IniFile ini;
        ini.load(config.userIniFile());
        return ini;
    }
};

// Follows one name, "Vista", through the version section and the "main" section of the user file.
TEST_F(ConfigTest, ProgramDefaultsAndFilePlaces)
{
    // These defaults make up the paths below: company and product are the two folder levels, and
    // the version is the section, not part of the path.
    EXPECT_EQ(config.Company, QStringLiteral("ZAV"));
    EXPECT_EQ(config.Product, QStringLiteral("Balanzo"));
    EXPECT_TRUE(config.UseAppVersion);
    EXPECT_EQ(config.Section(), QStringLiteral("1.0"));
    EXPECT_EQ(config.machineIniFile(),
              home.path() + QStringLiteral("/common/ZAV/Balanzo/MainData.ini"));
    EXPECT_EQ(config.userIniFile(), home.path() + QStringLiteral("/user/ZAV/Balanzo/MainData.ini"));

    // The same name goes to both scopes with different numbers. The user file must then hold a
    // single section, named after the version.
    config.WriteMachineValue(QStringLiteral("Vista"), ConfigValue::integer(1));
    config.WriteUserValue(QStringLiteral("Vista"), ConfigValue::integer(2));
    EXPECT_TRUE(QFileInfo::exists(config.machineIniFile()));
    EXPECT_EQ(userIni().sections(), QStringList{QStringLiteral("1.0")});

    // Switching the section moves nothing: the 2 written under [1.0] stays there, so the name is
    // missing under [main] until 3 is written.
    config.UseAppVersion = false;
    EXPECT_EQ(config.Section(), QStringLiteral("main"));
    EXPECT_TRUE(config.ReadUserValue(QStringLiteral("Vista")).isNone());
    config.WriteUserValue(QStringLiteral("Vista"), ConfigValue::integer(3));
    // Writing to [main] must leave [1.0] in the file, since one file serves both sections.
    EXPECT_EQ(userIni().sections(), QStringList({QStringLiteral("1.0"), QStringLiteral("main")}));
}

TEST_F(ConfigTest, BalanzoHomeMovesBothScopes)
{
    // config was built while the fixture's home was in force, and this second home replaces it
    // afterwards. The test passes only if the paths are worked out at each use and not kept from
    // construction.
    ScopedHome other;
    config.WriteMachineValue(QStringLiteral("Vista"), ConfigValue::integer(7));
    config.WriteUserValue(QStringLiteral("Vista"), ConfigValue::integer(8));
    EXPECT_TRUE(
        QFileInfo::exists(other.filePath(QStringLiteral("common/ZAV/Balanzo/MainData.ini"))));
    EXPECT_TRUE(QFileInfo::exists(other.filePath(QStringLiteral("user/ZAV/Balanzo/MainData.ini"))));
    // The first home stays without folders, which also shows that building a TConfig makes none.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("common"))));
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("user"))));
}

TEST_F(ConfigTest, ScopesAreKeptApart)
{
    // One name with two texts: if both scopes shared a file, the second write would replace the
    // first and the machine read would return "usuario".
    config.WriteMachineValue(QStringLiteral("Vista"),
                             ConfigValue::string(QStringLiteral("máquina")));
    config.WriteUserValue(QStringLiteral("Vista"), ConfigValue::string(QStringLiteral("usuario")));
    EXPECT_EQ(config.ReadMachineValue(QStringLiteral("Vista")).toString(), u8("máquina"));
    EXPECT_EQ(config.ReadUserValue(QStringLiteral("Vista")).toString(), QStringLiteral("usuario"));
    EXPECT_EQ(config.readString(ConfigScope::Machine, QStringLiteral("Vista"), {}), u8("máquina"));

    // The last argument picks the scope of a list: false is the machine, true the user.
    config.WriteStringList(QStringLiteral("Recientes"), {QStringLiteral("m")}, false);
    config.WriteStringList(
        QStringLiteral("Recientes"), {QStringLiteral("u1"), QStringLiteral("u2")}, true);
    // The same list is passed to both reads, so each must replace its contents. Appending would
    // give m, u1, u2 the second time.
    QStringList list;
    config.ReadStringList(QStringLiteral("Recientes"), list, false);
    EXPECT_EQ(list, QStringList{QStringLiteral("m")});
    config.ReadStringList(QStringLiteral("Recientes"), list, true);
    EXPECT_EQ(list, QStringList({QStringLiteral("u1"), QStringLiteral("u2")}));
}

// Checks each value three ways: the generic read, the exact text in the file, and the typed helper
// for its suffix. A change to any stored text would make existing settings files unreadable, so
// the texts are spelled out.
TEST_F(ConfigTest, EachTypeRoundTripsUnderItsSuffix)
{
    struct Case
    {
        const char *name;
        ConfigValue value;
        const char *stored; // the key and text in the file
    };
    // Amounts use a decimal comma and drop trailing zeros: -5000 ten-thousandths is -0,5. A date
    // at midnight has no time part, and milliseconds appear only when there are some. Before day
    // zero, 30/12/1899, the fraction counts away from zero: a quarter of a day subtracted from
    // 29/12/1899 is 06:00 of that same day, not 18:00 of the day before.
    const Case cases[] = {
        {"Entero", ConfigValue::integer(-42), "Entero-int=-42"},
        {"Texto", ConfigValue::string(u8("Crédito; a=b / c")), "Texto-str=Crédito; a=b / c"},
        {"Importe", ConfigValue::currency(123456789), "Importe-cur=12345,6789"},
        {"Negativo", ConfigValue::currency(-5000), "Negativo-cur=-0,5"},
        {"Fecha", ConfigValue::date(encodeDate(2024, 2, 29)), "Fecha-dat=29/02/2024"},
        {"Momento",
         ConfigValue::date(dateTime(2024, 12, 25, (8 * 3600 + 30 * 60) * 1000 + 250)),
         "Momento-dat=25/12/2024 08:30:00.250"},
        {"Antiguo",
         ConfigValue::date(dateTime(1899, 12, 29, 0) - 0.25),
         "Antiguo-dat=29/12/1899 06:00:00"},
        {"SinFecha", ConfigValue::date(NoDate), "SinFecha-dat="},
        {"Activo", ConfigValue::boolean(true), "Activo-bol=1"},
        {"Inactivo", ConfigValue::boolean(false), "Inactivo-bol=0"},
    };
    // All values are written before any is checked, so a write that damaged an earlier entry would
    // show.
    for (const Case &c : cases)
        config.WriteUserValue(u8(c.name), c.value);

    const QString text = userIni().toText();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = u8(c.name);
        EXPECT_EQ(config.ReadUserValue(name), c.value);
        // The line end is part of the search, so a longer text such as -0,5000 would not pass for
        // -0,5.
        EXPECT_TRUE(text.contains(u8(c.stored) + QStringLiteral("\r\n"))) << text.toStdString();
        switch (c.value.type()) {
        case ConfigType::Integer:
            // The default differs from the stored number, so a missed key cannot look like a good
            // read. The other typed reads choose their defaults the same way.
            EXPECT_EQ(config.readInteger(ConfigScope::User, name, 0), c.value.toInteger());
            break;
        case ConfigType::String:
            EXPECT_EQ(config.readString(ConfigScope::User, name, {}), c.value.toString());
            break;
        case ConfigType::Currency:
            EXPECT_EQ(config.readCurrency(ConfigScope::User, name, 0), c.value.toCurrency());
            break;
        case ConfigType::Date:
            // For "SinFecha" the stored text is empty, and that must read as NoDate. Getting 1.0
            // back would mean the empty text was taken for a missing value.
            EXPECT_EQ(config.readDate(ConfigScope::User, name, 1.0), c.value.toDate());
            break;
        case ConfigType::Boolean:
            // The default is the opposite of the stored value, the only choice that can tell a
            // read from a miss with two possible answers.
            EXPECT_EQ(config.readBoolean(ConfigScope::User, name, !c.value.toBoolean()),
                      c.value.toBoolean());
            break;
        case ConfigType::None:
            break;
        }
    }
}

// One name may hold several types at once, each under its own suffix, and a read that does not
// name a type has to choose among them. The pairs fix that integer goes before string, string
// before date, and both currency and date before boolean.
TEST_F(ConfigTest, GenericReadTakesTheFirstSuffixInOrder)
{
    struct Case
    {
        const char *name;
        std::vector<ConfigValue> written;
        ConfigValue expected;
    };
    // In each pair the expected winner is written second. New keys go to the end of their section,
    // so neither the first line in the file nor the order of writing by itself could explain the
    // choice.
    const Case cases[] = {
        {"EnteroYTexto",
         {ConfigValue::string(QStringLiteral("doce")), ConfigValue::integer(12)},
         ConfigValue::integer(12)},
        {"TextoYFecha",
         {ConfigValue::date(encodeDate(2020, 1, 1)), ConfigValue::string(QStringLiteral("t"))},
         ConfigValue::string(QStringLiteral("t"))},
        {"ImporteYLogico",
         {ConfigValue::boolean(true), ConfigValue::currency(10000)},
         ConfigValue::currency(10000)},
        {"FechaYLogico",
         {ConfigValue::boolean(false), ConfigValue::date(encodeDate(2021, 5, 6))},
         ConfigValue::date(encodeDate(2021, 5, 6))},
        {"SoloLogico", {ConfigValue::boolean(true)}, ConfigValue::boolean(true)},
    };
    for (const Case &c : cases) {
        // Writing one type must not remove the name's other suffixes, or no pair would be left to
        // choose from.
        for (const ConfigValue &value : c.written)
            config.WriteUserValue(u8(c.name), value);
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -1, so getting it back means that nothing was found.
        EXPECT_EQ(config.ReadUserValue(u8(c.name), ConfigValue::integer(-1)), c.expected);
    }
    // The typed helpers look at their own suffix only.
    EXPECT_EQ(config.readString(ConfigScope::User, QStringLiteral("EnteroYTexto"), {}),
              QStringLiteral("doce"));
    // "TextoYFecha" has a string and a date but no integer, and the helper does not try to convert
    // either of them.
    EXPECT_EQ(config.readInteger(ConfigScope::User, QStringLiteral("TextoYFecha"), -1), -1);
}

TEST_F(ConfigTest, TextsThatDoNotConvertCountAsMissing)
{
    // Written as raw bytes because these texts would not come out of the Write methods: a word as
    // a number, two decimal points, 31 February, "si" as a boolean, hour 24, and a time without
    // seconds.
    writeBytes(config.userIniFile(),
               "[1.0]\r\n"
               "A-int=doce\r\n"
               "A-str=doce\r\n"
               "B-cur=1.2.3\r\n"
               "B-dat=31/02/2024\r\n"
               "B-bol=si\r\n"
               "C-dat=25/12/2024 24:00:00\r\n"
               "D-dat=25/12/2024 10:00\r\n");
    // A-int does not convert, so the search goes on to A-str instead of stopping with the default.
    EXPECT_EQ(config.ReadUserValue(QStringLiteral("A")),
              ConfigValue::string(QStringLiteral("doce")));
    EXPECT_EQ(config.readInteger(ConfigScope::User, QStringLiteral("A"), 5), 5);
    // None of the three B entries converts, so the caller's default comes back as it is, even
    // though nothing under B is an integer.
    EXPECT_EQ(config.ReadUserValue(QStringLiteral("B"), ConfigValue::integer(9)),
              ConfigValue::integer(9));
    EXPECT_EQ(config.readCurrency(ConfigScope::User, QStringLiteral("B"), 7), 7);
    EXPECT_EQ(config.readBoolean(ConfigScope::User, QStringLiteral("B"), true), true);
    EXPECT_EQ(config.readDate(ConfigScope::User, QStringLiteral("C"), 3.0), 3.0);
    EXPECT_EQ(config.readDate(ConfigScope::User, QStringLiteral("D"), 3.0), 3.0);
}

// Nothing has been written, so each kind of read has to come back with its own answer for
// "missing": none, the given default, no bounds or an empty list.
TEST_F(ConfigTest, MissingEverythingGivesDefaults)
{
    EXPECT_TRUE(config.ReadUserValue(QStringLiteral("Nada")).isNone());
    // A default given by the caller replaces the none of the read above.
    EXPECT_EQ(config.ReadMachineValue(QStringLiteral("Nada"), ConfigValue::boolean(true)),
              ConfigValue::boolean(true));
    EXPECT_EQ(config.readInteger(ConfigScope::User, QStringLiteral("Nada"), 4), 4);
    EXPECT_EQ(config.readString(ConfigScope::Machine, QStringLiteral("Nada"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(config.readCurrency(ConfigScope::User, QStringLiteral("Nada"), 123), 123);
    EXPECT_EQ(config.readDate(ConfigScope::User, QStringLiteral("Nada"), NoDate), NoDate);
    EXPECT_TRUE(config.readBoolean(ConfigScope::User, QStringLiteral("Nada"), true));
    EXPECT_EQ(config.ReadMachineRegistryString(QStringLiteral("DataLocation"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(config.readFormBounds(QStringLiteral("Principal")), std::nullopt);
    // Starts with an entry so that leaving the list untouched would fail: a missing section means
    // an empty list.
    QStringList list{QStringLiteral("viejo")};
    config.ReadStringList(QStringLiteral("Recientes"), list, true);
    EXPECT_TRUE(list.isEmpty());

    // A key in another section is not the value either.
    writeBytes(config.userIniFile(), "[main]\r\nNada-int=1\r\n");
    EXPECT_EQ(config.readInteger(ConfigScope::User, QStringLiteral("Nada"), 4), 4);

    // Reading makes the folders, never the files.
    EXPECT_TRUE(QFileInfo(config.machineFolder()).isDir());
    EXPECT_FALSE(QFileInfo::exists(config.machineIniFile()));
}

// The format decides the order of day, month and year, and DateSeparator replaces the slash in it.
// Padding and the year's length do not follow the format: "m/d/yy" with '-' gives 03-07-2024, two
// digits for day and month and four for the year.
TEST_F(ConfigTest, DateTextsFollowTheUserFormat)
{
    struct Case
    {
        const char *format;
        char separator;
        TDateTime date;
        const char *text;
    };
    // The last case is one millisecond past midnight, enough to bring in the whole time part.
    const Case cases[] = {
        {"dd/mm/yyyy", '/', encodeDate(2024, 3, 7), "07/03/2024"},
        {"m/d/yy", '-', encodeDate(2024, 3, 7), "03-07-2024"},
        // Two-digit years would read back in another century.
        {"dd/mm/yy", '/', encodeDate(1940, 1, 1), "01/01/1940"},
        {"yyyy.mm.dd", '.', dateTime(2085, 12, 31, 1), "2085.12.31 00:00:00.001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        // Each case starts again from the Spanish settings, so only the format and the separator
        // differ.
        TFormatSettings settings = TFormatSettings::spanish();
        settings.ShortDateFormat = c.format;
        settings.DateSeparator = c.separator;
        // Must live through both the writing and the parsing below, since both depend on the
        // settings in force.
        const ScopedFormatSettings scoped(settings);
        EXPECT_EQ(dateConfigText(c.date), u8(c.text));
        TDateTime read = NoDate;
        // Asserted, because comparing the date makes no sense when the parse gave none.
        ASSERT_TRUE(tryParseDateConfigText(u8(c.text), read));
        EXPECT_EQ(read, c.date);
    }
}

// A list is a section of its own, named after the list, with the entries under the keys 0, 1, 2
// and so on.
TEST_F(ConfigTest, StringListReplacesTheWholeSection)
{
    const QString name = QStringLiteral("Recientes");
    // The empty entry in the middle is stored as "1=" and must survive: an empty value is an
    // entry, a missing key is the end of the list.
    config.WriteStringList(name, {QStringLiteral("uno.lgr"), QString(), u8("tres; =.lgr")}, true);
    QStringList list;
    config.ReadStringList(name, list, true);
    EXPECT_EQ(list, QStringList({QStringLiteral("uno.lgr"), QString(), u8("tres; =.lgr")}));

    // A shorter list must take the old keys 1 and 2 away. Left behind, they would be read as the
    // second and third entries.
    config.WriteStringList(name, {QStringLiteral("solo.lgr")}, true);
    EXPECT_EQ(userIni().keys(name), QStringList{QStringLiteral("0")});
    config.ReadStringList(name, list, true);
    EXPECT_EQ(list, QStringList{QStringLiteral("solo.lgr")});

    config.WriteStringList(name, {}, true);
    // An empty list leaves no header either, so it looks the same in the file as a list never
    // written.
    EXPECT_FALSE(userIni().hasSection(name));

    // Reading stops at the first gap.
    writeBytes(config.userIniFile(), "[Recientes]\r\n1=b\r\n0=a\r\n3=d\r\n");
    // Entries are looked up by number and not taken in file order: 0 and 1 give a, b although 1
    // comes first. Key 2 is missing, so d under 3 is never reached.
    config.ReadStringList(name, list, true);
    EXPECT_EQ(list, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(ConfigTest, MachineRegistryStringsLiveInRegistryIni)
{
    // The older version's section comes first with the same key, so taking the first match in the
    // file would give /viejo.
    writeBytes(config.machineFolder() + QStringLiteral("/Registry.ini"),
               "[0.9]\r\nDataLocation=/viejo\r\n[1.0]\r\nDataLocation=/datos/Cuentas\r\n");
    EXPECT_EQ(config.ReadMachineRegistryString(QStringLiteral("DataLocation"), {}),
              QStringLiteral("/datos/Cuentas"));
    // Not a settings value: no suffix, and not in MainData.ini.
    EXPECT_TRUE(config.ReadMachineValue(QStringLiteral("DataLocation")).isNone());

    // Writing goes to Registry.ini as well, so MainData.ini still does not exist after it.
    config.WriteMachineRegistryString(QStringLiteral("Idioma"), QStringLiteral("es"));
    EXPECT_EQ(config.ReadMachineRegistryString(QStringLiteral("Idioma"), {}), QStringLiteral("es"));
    EXPECT_FALSE(QFileInfo::exists(config.machineIniFile()));
}

TEST_F(ConfigTest, FormBounds)
{
    // Window bounds live in the user's Registry.ini, in one [Forms] section shared by all windows.
    const QString registry = config.userFolder() + QStringLiteral("/Registry.ini");
    // The fields are top, left, width, height, maximized and hasBounds, in that order.
    const FormBounds normal{10, 20, 640, 480, false, true};
    config.writeFormBounds(QStringLiteral("Principal"), normal);
    EXPECT_EQ(config.readFormBounds(QStringLiteral("Principal")), normal);
    // The window's name is the prefix of each key. hasBounds has no key of its own, so reading has
    // to work it out from the others.
    EXPECT_EQ(fileBytes(registry),
              QByteArray("[Forms]\r\nPrincipalTop=10\r\nPrincipalLeft=20\r\nPrincipalWidth=640\r\n"
                         "PrincipalHeight=480\r\nPrincipalMaximized=0\r\n"));

    // Maximised keeps the bounds it had for when the window is restored.
    config.writeFormBounds(QStringLiteral("Principal"), FormBounds{0, 0, 0, 0, true, true});
    // The zeros passed in were not stored: writing a maximised window changes only its flag and
    // leaves the four numbers alone.
    EXPECT_EQ(config.readFormBounds(QStringLiteral("Principal")),
              (FormBounds{10, 20, 640, 480, true, true}));

    // Maximised the first time: only the flag is known.
    config.writeFormBounds(QStringLiteral("Apuntes"), FormBounds{1, 2, 3, 4, true, true});
    // For the same reason 1, 2, 3 and 4 are dropped here, and with no earlier numbers in the file
    // hasBounds reads as false.
    EXPECT_EQ(config.readFormBounds(QStringLiteral("Apuntes")),
              (FormBounds{0, 0, 0, 0, true, false}));

    // A window without any key gives nothing at all, which differs from one known only to be
    // maximised.
    EXPECT_EQ(config.readFormBounds(QStringLiteral("Otra")), std::nullopt);
    // Nothing of it went to the settings file.
    EXPECT_FALSE(QFileInfo::exists(config.userIniFile()));
}

// LocalIniFile, when set, takes the place of the usual user file in BALANZO_HOME.
TEST_F(ConfigTest, LocalIniFileIsRelativeToTheProgramFolder)
{
    config.ProgramFolder = home.filePath(QStringLiteral("programa"));
    config.LocalIniFile = QStringLiteral("conf/Local.ini");
    EXPECT_EQ(config.userIniFile(), home.filePath(QStringLiteral("programa/conf/Local.ini")));
    // Nothing has made programa/conf yet, so the write has to make the folders on the way to the
    // file.
    config.WriteUserValue(QStringLiteral("Vista"), ConfigValue::integer(1));
    EXPECT_TRUE(QFileInfo::exists(config.userIniFile()));

    // An absolute path is used as it stands, without ProgramFolder in front.
    config.LocalIniFile = home.filePath(QStringLiteral("absoluta.ini"));
    EXPECT_EQ(config.userIniFile(), home.filePath(QStringLiteral("absoluta.ini")));
}

TEST_F(ConfigTest, WriteFailures)
{
    // A value without a type has no suffix to be stored under. That is the caller's mistake, hence
    // a different exception from the IniFileError of a failing disk.
    EXPECT_THROW(config.WriteUserValue(QStringLiteral("Vista"), ConfigValue()),
                 std::invalid_argument);

    // A settings "file" that cannot be read is not overwritten by one value.
    QDir().mkpath(config.userIniFile());
    // A folder stands where the file should be. Reading falls back to the default without an
    // error; writing must not, because saving after a failed load would replace all the settings
    // with just one.
    EXPECT_EQ(config.readInteger(ConfigScope::User, QStringLiteral("Vista"), 6), 6);
    try {
        // Caught by hand and not with EXPECT_THROW, because the message is checked too.
        config.WriteUserValue(QStringLiteral("Vista"), ConfigValue::integer(1));
        FAIL() << "no error";
    } catch (const IniFileError &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what())
                        .startsWith(u8("No se puede leer el archivo de configuración")))
            << error.what();
    }

    // A folder that cannot be made.
    writeBytes(home.filePath(QStringLiteral("archivo")), "x");
    // The home is now a regular file, so neither "common" nor "user" can be made under it.
    ScopedHome::set(home.filePath(QStringLiteral("archivo")));
    // Even then a read gives the default, so the program can run with no settings folder; only the
    // writes below report the problem.
    EXPECT_EQ(config.readInteger(ConfigScope::Machine, QStringLiteral("Vista"), 6), 6);
    EXPECT_THROW(config.WriteMachineValue(QStringLiteral("Vista"), ConfigValue::integer(1)),
                 IniFileError);
    EXPECT_THROW(config.WriteStringList(QStringLiteral("L"), {QStringLiteral("a")}, true),
                 IniFileError);
    EXPECT_THROW(config.writeFormBounds(QStringLiteral("F"), FormBounds{}), IniFileError);
}

} // namespace
} // namespace balanzo
