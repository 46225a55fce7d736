// The INI files shared with the Windows version: what a line means, the two
// encodings and line ends, what a rewrite keeps, and safe saving.
#include "config/IniFile.h"

#include "support/ScopedHome.h"

#include <QDir>

#include <gtest/gtest.h>

#include <optional>

namespace balanzo {
namespace {

using test::fileBytes;
using test::ScopedHome;
using test::writeBytes;

// Reads the tables' char pointers as UTF-8, accents and euro sign included.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// One small file as text, the key to look up in it, and what should come back.
struct LookupCase
{
    const char *name;
    const char *text;
    const char *section;
    const char *key;
    // Kept apart from an empty string on purpose: "Vacio=" is a key whose value is "", while a
    // comment line holds no key at all.
    std::optional<const char *> expected; // nothing: the key is not there
};

TEST(IniFileTest, ReadsLinesAsTheWindowsVersionWritesThem)
{
    // The first equals sign ends the key, so "Formula=a=b+c" has the value a=b+c. Spaces are
    // trimmed around keys, values and section names but kept inside them. A semicolon opens a
    // comment only at the start of a line, so "uno; dos" stays whole. The comment cases look for
    // ";k" and "# k", the keys those lines would have if they were read as ordinary ones.
    const LookupCase cases[] = {
        {"slash in key", "[Filtros]\r\nS/categorie=Hogar\r\n", "Filtros", "S/categorie", "Hogar"},
        {"spaces in key", "[A]\r\nMi clave=1\r\n", "A", "Mi clave", "1"},
        {"equals in value", "[A]\r\nFormula=a=b+c\r\n", "A", "Formula", "a=b+c"},
        {"semicolon and spaces in value",
         "[A]\r\nTexto =  uno; dos  tres  \r\n",
         "A",
         "Texto",
         "uno; dos  tres"},
        {"empty value", "[A]\r\nVacio=\r\n", "A", "Vacio", ""},
        {"key case ignored", "[A]\r\nS/Categorie=x\r\n", "A", "s/CATEGORIE", "x"},
        {"section case ignored", "[Importation]\r\nk=v\r\n", "IMPORTATION", "k", "v"},
        {"indented key", "[A]\r\n   k   = v\r\n", "A", "k", "v"},
        {"spaces in section header", "[ Param ]\r\nk=v\r\n", "Param", "k", "v"},
        {"semicolon comment", "[A]\r\n;k=v\r\n", "A", ";k", std::nullopt},
        {"hash comment", "[A]\r\n# k=v\r\n", "A", "# k", std::nullopt},
        {"line without equals", "[A]\r\nsuelto\r\n", "A", "suelto", std::nullopt},
        {"key before any section", "k=v\r\n[A]\r\n", "", "k", std::nullopt},
        {"same key twice: first wins", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "1"},
        {"section twice reads as one", "[A]\r\nx=1\r\n[B]\r\n[a]\r\ny=2\r\n", "A", "y", "2"},
        {"other section", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n", "B", "k", "2"},
    };
    for (const LookupCase &c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile ini = IniFile::fromBytes(QByteArray(c.text));
        const QString section = u8(c.section), key = u8(c.key);
        EXPECT_EQ(ini.hasKey(section, key), c.expected.has_value());
        // "<falta>" is in none of the texts, so it can come only from the default, and an empty
        // value must not bring it back.
        EXPECT_EQ(ini.value(section, key, QStringLiteral("<falta>")),
                  c.expected ? u8(*c.expected) : QStringLiteral("<falta>"));
    }
}

TEST(IniFileTest, CrLfAndLfFilesReadAlike)
{
    // The first text has no line end after "c=3", so the last line has to count without one.
    const IniFile crlf = IniFile::fromBytes("[Uno]\r\na=1\r\nb = x ; y\r\n[Dos]\r\nc=3");
    const IniFile lf = IniFile::fromBytes("[Uno]\na=1\nb = x ; y\n[Dos]\nc=3\n");
    for (const IniFile *ini : {&crlf, &lf}) {
        EXPECT_EQ(ini->sections(), QStringList({QStringLiteral("Uno"), QStringLiteral("Dos")}));
        EXPECT_EQ(ini->keys(QStringLiteral("Uno")),
                  QStringList({QStringLiteral("a"), QStringLiteral("b")}));
        EXPECT_EQ(ini->value(QStringLiteral("Uno"), QStringLiteral("b")), QStringLiteral("x ; y"));
        EXPECT_EQ(ini->value(QStringLiteral("Dos"), QStringLiteral("c")), QStringLiteral("3"));
    }
    // Either way the file is written back with CR LF.
    EXPECT_EQ(lf.toBytes(), QByteArray("[Uno]\r\na=1\r\nb=x ; y\r\n[Dos]\r\nc=3\r\n"));
}

TEST(IniFileTest, ReadsWindows1252AndUtf8Text)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // The same text three times. In Windows-1252 é is the single byte E9, which in UTF-8 would
    // open a longer sequence; the space after it cannot continue one, so the bytes are not UTF-8
    // and are read in the code page. The euro sign is 80 there and E2 82 AC in UTF-8.
    const Case cases[] = {
        {"Windows-1252", QByteArray("[Cuentas]\r\nTitular=Jos\xE9 Mu\xF1oz \x80\r\n")},
        {"UTF-8", QByteArray("[Cuentas]\r\nTitular=Jos\xC3\xA9 Mu\xC3\xB1oz \xE2\x82\xAC\r\n")},
        {"UTF-8 with BOM",
         QByteArray("\xEF\xBB\xBF[Cuentas]\r\nTitular=Jos\xC3\xA9 Mu\xC3\xB1oz \xE2\x82\xAC\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile ini = IniFile::fromBytes(c.bytes);
        // The BOM must not end up in the first section's name.
        EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("Cuentas")});
        EXPECT_EQ(ini.value(QStringLiteral("Cuentas"), QStringLiteral("Titular")),
                  u8("José Muñoz €"));
    }
}

// The last character of a file is never held back as the start of a
// sequence, and only the first BOM is taken as one.
TEST(IniFileTest, TheEndAndTheStartOfAFileAreReadWhole)
{
    // E1 would open a three-byte sequence and C2, below, a two-byte one. Both files end right
    // there, so the bytes are read as the Windows-1252 letters á and Â.
    const IniFile cut = IniFile::fromBytes(QByteArray("[Cuenta]\r\nNombre=Ahorro mam\xE1"));
    EXPECT_EQ(cut.value(QStringLiteral("Cuenta"), QStringLiteral("Nombre")), u8("Ahorro mamá"))
        << "a lone Windows-1252 letter at the end";
    EXPECT_EQ(IniFile::fromBytes(QByteArray("[A]\r\nk=\xC2"))
                  .value(QStringLiteral("A"), QStringLiteral("k")),
              u8("Â"));

    // The first mark is dropped and the second is part of the text. Writing must not lose it, or
    // the file would change its meaning on the next read; hence the comparison of the sections
    // before and after.
    const IniFile twoBoms
        = IniFile::fromBytes(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[a]\r\nx=1\r\n"));
    const IniFile again = IniFile::fromBytes(twoBoms.toBytes());
    EXPECT_EQ(again.sections(), twoBoms.sections()) << "read back as it was read";
}

TEST(IniFileTest, WritesWindows1252UnlessACharacterDoesNotFit)
{
    struct Case
    {
        const char *name;
        const char *value;
        QByteArray expected;
    };
    // The encoding is chosen for the whole file: ó would fit the code page, but Ł and ź do not, so
    // everything is written as UTF-8 with a BOM. The d is written \x64 because a plain d after
    // \xB3 would be taken as one more hexadecimal digit.
    const Case cases[] = {
        {"ASCII", "Hola", QByteArray("[A]\r\nk=Hola\r\n")},
        {"accents and euro sign", "Año 5 €", QByteArray("[A]\r\nk=A\xF1o 5 \x80\r\n")},
        {"outside the code page",
         "Łódź",
         QByteArray("\xEF\xBB\xBF[A]\r\nk=\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini;
        ini.setValue(QStringLiteral("A"), QStringLiteral("k"), u8(c.value));
        EXPECT_EQ(ini.toBytes(), c.expected);
        EXPECT_EQ(IniFile::fromBytes(ini.toBytes()).value(QStringLiteral("A"), QStringLiteral("k")),
                  u8(c.value));
    }
}

TEST(IniFileTest, RewriteKeepsOrderAndComments)
{
    IniFile ini = IniFile::fromBytes("; Balanzo\r\n"
                                     "[Zeta]\r\n"
                                     "z=1\r\n"
                                     "; nota\r\n"
                                     "a=2\r\n"
                                     "\r\n"
                                     "[Alfa]\r\n"
                                     "m=3\r\n");
    // Both names match whatever their case, and the file keeps its own spelling: "a=20" stays
    // under [Zeta], in its old place.
    ini.setValue(QStringLiteral("ZETA"), QStringLiteral("A"), QStringLiteral("20"));
    // A new key goes right after the section's last key, before the blank line, which goes on
    // separating it from [Alfa].
    ini.setValue(QStringLiteral("Zeta"), QStringLiteral("nueva"), QStringLiteral("4"));
    // A section not yet in the file is added at the end.
    ini.setValue(QStringLiteral("Beta"), QStringLiteral("b"), QStringLiteral("5"));
    EXPECT_EQ(ini.toBytes(),
              QByteArray("; Balanzo\r\n"
                         "[Zeta]\r\n"
                         "z=1\r\n"
                         "; nota\r\n"
                         "a=20\r\n"
                         "nueva=4\r\n"
                         "\r\n"
                         "[Alfa]\r\n"
                         "m=3\r\n"
                         "[Beta]\r\n"
                         "b=5\r\n"));
}

TEST(IniFileTest, EraseSectionRemovesItAndItsLinesOnly)
{
    IniFile ini
        = IniFile::fromBytes("[A]\r\nx=1\r\n[Lista]\r\n0=a\r\n; c\r\n1=b\r\n[B]\r\ny=2\r\n");
    // The comment between the two entries belongs to the section and goes with it, while [A] and
    // [B] keep their lines.
    ini.eraseSection(QStringLiteral("lista"));
    EXPECT_FALSE(ini.hasSection(QStringLiteral("Lista")));
    EXPECT_TRUE(ini.keys(QStringLiteral("Lista")).isEmpty());
    EXPECT_EQ(ini.toBytes(), QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n"));
    // Erasing a section that is not there does nothing and raises no error.
    ini.eraseSection(QStringLiteral("No existe"));
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

TEST(IniFileTest, ValuesThatALineCannotHold)
{
    IniFile ini;
    // Each CR and each LF becomes a space and the ends are trimmed, so the CR LF between the words
    // leaves two spaces and the final line end leaves none.
    ini.setValue(QStringLiteral("A"), QStringLiteral("nota"), QStringLiteral("  uno\r\ndos\n  "));
    EXPECT_EQ(ini.toBytes(), QByteArray("[A]\r\nnota=uno  dos\r\n"));

    // Each of these would read back as something else, or inject lines.
    const char *badKeys[] = {"", " k", "k ", "a=b", "a\nb=c", "[B]", ";k", "#k"};
    for (const char *key : badKeys) {
        SCOPED_TRACE(key);
        EXPECT_THROW(ini.setValue(QStringLiteral("A"), u8(key), QStringLiteral("v")),
                     std::invalid_argument);
    }
    // A bracket would close the header too early, a line end would split it, and the leading space
    // would be trimmed on reading, giving another section.
    const char *badSections[] = {"a]b", "a\r\nb", " A"};
    for (const char *section : badSections) {
        SCOPED_TRACE(section);
        EXPECT_THROW(ini.setValue(u8(section), QStringLiteral("k"), QStringLiteral("v")),
                     std::invalid_argument);
    }
    // The rejected calls left nothing behind, not even an empty section: the names are refused
    // before anything changes.
    EXPECT_EQ(ini.toBytes(), QByteArray("[A]\r\nnota=uno  dos\r\n"));
}

TEST(IniFileTest, SaveAndLoad)
{
    ScopedHome home;
    const QString path = home.filePath(QStringLiteral("Balanzo.imp"));
    IniFile ini;
    ini.setValue(QStringLiteral("Importation"), QStringLiteral("S/categorie"), u8("Año; a=b"));
    // Saved twice, so the second save has to replace a file that already exists.
    ini.save(path);
    ini.setValue(QStringLiteral("Importation"), QStringLiteral("Otra"), QStringLiteral("1"));
    ini.save(path);

    // The temporary file is gone once renamed over the target.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Balanzo.imp")});
    IniFile read;
    ASSERT_TRUE(read.load(path));
    EXPECT_EQ(read.value(QStringLiteral("importation"), QStringLiteral("s/categorie")),
              u8("Año; a=b"));
    EXPECT_EQ(read.keys(QStringLiteral("Importation")).size(), 2);
}

TEST(IniFileTest, LoadingMissingOrUnreadableFiles)
{
    ScopedHome home;
    // Starts with contents, so load has to clear them even when it reads nothing. Otherwise the
    // old settings would pass for those of the new file.
    IniFile ini = IniFile::fromBytes("[A]\r\nk=v\r\n");
    // A missing file is a success with no settings, the normal state before the first save.
    EXPECT_TRUE(ini.load(home.filePath(QStringLiteral("no-existe.ini"))));
    EXPECT_TRUE(ini.isEmpty());

    ini = IniFile::fromBytes("[A]\r\nk=v\r\n");
    // A folder under that name exists but cannot be read as a file. The false tells this apart
    // from a missing file, and a caller about to save needs the difference.
    QDir(home.path()).mkdir(QStringLiteral("carpeta.ini"));
    EXPECT_FALSE(ini.load(home.filePath(QStringLiteral("carpeta.ini"))));
    EXPECT_TRUE(ini.isEmpty());
}

TEST(IniFileTest, SaveFailureSaysWhichFile)
{
    ScopedHome home;
    // A regular file where the folder should be: no user, root included, can
    // write there.
    const QString blocker = home.filePath(QStringLiteral("archivo"));
    // With this file in the way, MainData.ini has no folder to go into.
    writeBytes(blocker, "x");
    const QString path = blocker + QStringLiteral("/MainData.ini");
    IniFile ini;
    ini.setValue(QStringLiteral("1.0"), QStringLiteral("k-int"), QStringLiteral("1"));
    try {
        ini.save(path);
        FAIL() << "no error";
    } catch (const IniFileError &error) {
        const QString message = QString::fromUtf8(error.what());
        EXPECT_TRUE(message.startsWith(u8("No se puede guardar el archivo de configuración <")))
            << error.what();
        // The full path is in the message, so the user can tell which of the settings files
        // failed.
        EXPECT_TRUE(message.contains(path)) << error.what();
    }
    // The failed save must leave what was already on disk as it was.
    EXPECT_EQ(fileBytes(blocker), QByteArray("x"));
}

} // namespace
} // namespace balanzo
