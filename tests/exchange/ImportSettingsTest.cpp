/*
 * Checks the file in which a bank's import layout is kept: separator, date format, first line and
 * the column of each field. SaveImportSettings and LoadImportSettings work on disk, while most
 * reading rules are tried through ReadImportSettings on text in memory. A wrong value is replaced
 * by its default with a warning, and only a file that can't be opened is an error. MappingRefusal
 * is a later check, made once the number of columns in the bank file is known.
 */
#include "exchange/ImportSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

// Separator, date format and first line all differ from their defaults of 1, 0 and 1, so reading
// back can't succeed by accident. Gasto and Ingreso share column 4, which must be kept as it is.
ImportSettings bankSettings()
{
    ImportSettings settings;
    settings.delimiter = 0;
    settings.dateFormat = 3;
    settings.firstLine = 3;
    settings.setColumn(ImportField::Fecha, 0);
    settings.setColumn(ImportField::FechaValor, 1);
    settings.setColumn(ImportField::Subcategoria, 2);
    settings.setColumn(ImportField::Gasto, 4);
    settings.setColumn(ImportField::Ingreso, 4);
    return settings;
}

ImportSettings readText(const char *text, QStringList &warnings)
{
    return ReadImportSettings(IniFile::fromText(QString::fromUtf8(text)), warnings);
}

} // namespace

TEST(ImportSettings, SavedFileHasTheKeysInOrderAndReadsBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("banco.imp"));
    SaveImportSettings(path, bankSettings());

    QFile saved(path);
    // Opened without text mode, so the carriage returns reach the comparison below.
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Fixes the file byte by byte. Fields without a column are written with an empty value, not
    // left out, and reading takes that as no column again.
    EXPECT_EQ(saved.readAll(),
              QByteArray("[Importation]\r\nDelimiteur=0\r\nFormatDate=3\r\nLine=3\r\nDate=0\r\n"
                         "DateValue=1\r\nType=\r\nTiers=\r\nCategorie=\r\nS/categorie=2\r\n"
                         "Note=\r\nDebit=4\r\nCredit=4\r\n"));

    ImportSettings loaded;
    QStringList warnings;
    QString error;
    ASSERT_TRUE(LoadImportSettings(path, loaded, warnings, error));
    EXPECT_EQ(loaded, bankSettings());
    EXPECT_EQ(loaded.firstLine, 3);
    EXPECT_TRUE(warnings.isEmpty());
}

TEST(ImportSettings, MissingValuesTakeTheDefaultsSilently)
{
    QStringList warnings;
    EXPECT_EQ(readText("", warnings), ImportSettings());
    // A key with nothing after it counts as missing, which is why it brings no warning.
    EXPECT_EQ(readText("[Importation]\nLine=\nDate=\n", warnings), ImportSettings());
    EXPECT_TRUE(warnings.isEmpty());
}

TEST(ImportSettings, WrongValuesTakeTheDefaultsWithAWarning)
{
    struct Case
    {
        const char *text;
        const char *warning;
    };
    // Each row steps outside a range: 0 to 3 for the separator, 0 to 12 for the date format, 1 to
    // 100 for the first line. A wrong column isn't replaced by another number, as that could
    // import the wrong data; the field is left without one.
    const Case cases[] = {
        {"[Importation]\nDelimiteur=4\n", "\"Delimiteur\": el valor \"4\" no es válido, se toma 1"},
        {"[Importation]\nDelimiteur=-1\n",
         "\"Delimiteur\": el valor \"-1\" no es válido, se toma 1"},
        {"[Importation]\nFormatDate=13\n",
         "\"FormatDate\": el valor \"13\" no es válido, se toma 0"},
        {"[Importation]\nFormatDate=dd/mm\n",
         "\"FormatDate\": el valor \"dd/mm\" no es válido, se toma 0"},
        {"[Importation]\nLine=0\n", "\"Line\": el valor \"0\" no es válido, se toma 1"},
        {"[Importation]\nLine=101\n", "\"Line\": el valor \"101\" no es válido, se toma 1"},
        {"[Importation]\nDate=A\n", "\"Date\": el valor \"A\" no es válido, se deja sin columna"},
        {"[Importation]\nCredit=-2\n",
         "\"Credit\": el valor \"-2\" no es válido, se deja sin columna"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QStringList warnings;
        EXPECT_EQ(readText(c.text, warnings), ImportSettings());
        // Compares the whole list, so a second warning for the same value would fail too.
        EXPECT_EQ(warnings, QStringList{QString::fromUtf8(c.warning)});
    }
}

TEST(ImportSettings, ValuesWithinTheirRangesAreKept)
{
    QStringList warnings;
    const ImportSettings settings
        = readText("[importation]\nDelimiteur=3\nFormatDate=12\nLine=100\n"
                   "Tiers=7\nNote=0\n",
                   warnings);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(settings.delimiter, 3);
    EXPECT_EQ(settings.dateFormat, 12);
    EXPECT_EQ(settings.firstLine, 100);
    EXPECT_EQ(settings.column(ImportField::Tercero), 7);
    // Column 0 is a real column, the first, and must not be confused with kNoColumn.
    EXPECT_EQ(settings.column(ImportField::Nota), 0);
    EXPECT_EQ(settings.column(ImportField::Fecha), kNoColumn);
}

TEST(ImportSettings, AFileThatCannotBeReadIsAnError)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ImportSettings settings = bankSettings();
    QStringList warnings;
    QString error;
    // A folder exists but cannot be read as a file.
    EXPECT_FALSE(LoadImportSettings(folder.path(), settings, warnings, error));
    EXPECT_EQ(error, QString::fromUtf8("No se puede leer el archivo \"%1\"").arg(folder.path()));
}

TEST(ImportSettings, MappingRefusals)
{
    ImportSettings settings;
    // Without a date column the mapping is refused, whatever the number of columns.
    EXPECT_EQ(
        MappingRefusal(settings, 5),
        QString::fromUtf8("¡La primera columna es imprescindible!\r\rImportación abandonada"));
    settings = bankSettings();
    // An empty text means the mapping is accepted. Five columns are numbered 0 to 4, so the shared
    // column 4 just fits.
    EXPECT_EQ(MappingRefusal(settings, 5), QString());
    // With four columns the last is 3. Gasto and Ingreso both point past it, but only Gasto is
    // named, so the check reports one field and not a list.
    EXPECT_EQ(MappingRefusal(settings, 4),
              QString::fromUtf8("El archivo no tiene la columna 4 asignada a \"Gasto\"\r"
                                "Importación abandonada"));
    // The message uses the Spanish label with its accent, not the key "S/categorie" of the file.
    settings.setColumn(ImportField::Subcategoria, 9);
    EXPECT_EQ(MappingRefusal(settings, 5),
              QString::fromUtf8("El archivo no tiene la columna 9 asignada a \"Subcategoría\"\r"
                                "Importación abandonada"));
}
