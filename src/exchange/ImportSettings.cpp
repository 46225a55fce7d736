/*
 * Keeps the choices of an import (delimiter, date layout, first line, column of each field) in one
 * section of an INI file and checks the columns against the file to import. LoadImportSettings and
 * SaveImportSettings handle the file and leave the keys to ReadImportSettings and
 * WriteImportSettings, which share one key table. A bad value costs a warning and falls back,
 * while a file that cannot be loaded is an error. BuildImportRows calls MappingRefusal before it
 * reads any cell.
 */
#include "exchange/ImportSettings.h"

namespace balanzo {

// Indexed by the number of the field, like kColumnKeys and settings.columns, so the order has to
// follow ImportField in all three.
const std::array<const char *, kImportFieldCount> kImportFieldNames = {
    "Fecha",
    "Fecha valor",
    "Tipo",
    "Tercero",
    "Categoría",
    "Subcategoría",
    "Nota",
    "Gasto",
    "Ingreso",
};

namespace {

// The section and the keys below are the format of saved settings; renaming one makes its old
// values read as absent.
const QString kSection = QStringLiteral("Importation");

// The keys of the columns, in the order of the fields.
const std::array<const char *, kImportFieldCount> kColumnKeys = {
    "Date",
    "DateValue",
    "Type",
    "Tiers",
    "Categorie",
    "S/categorie",
    "Note",
    "Debit",
    "Credit",
};

// An absent or empty value takes the default silently. One that is no number or out of range also
// adds a warning: a "Line" of 0 gives 1.
int readNumber(const IniFile &file,
               const char *key,
               int lowest,
               int highest,
               int defaultValue,
               QStringList &warnings)
{
    const QString text = file.value(kSection, QString::fromLatin1(key));
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok && value >= lowest && value <= highest)
        return value;
    warnings << QString::fromUtf8("\"%1\": el valor \"%2\" no es válido, se toma %3")
                    .arg(QString::fromLatin1(key), text)
                    .arg(defaultValue);
    return defaultValue;
}

} // namespace

ImportSettings ReadImportSettings(const IniFile &file, QStringList &warnings)
{
    ImportSettings settings;
    settings.delimiter = readNumber(file, "Delimiteur", 0, 3, 1, warnings);
    // 12 is the last index of kImportDateFormats, so a further layout needs a higher bound here.
    settings.dateFormat = readNumber(file, "FormatDate", 0, 12, 0, warnings);
    settings.firstLine = readNumber(file, "Line", 1, 100, 1, warnings);
    for (int field = 0; field < kImportFieldCount; ++field) {
        const QString key = QString::fromLatin1(kColumnKeys[size_t(field)]);
        const QString text = file.value(kSection, key);
        if (text.isEmpty())
            continue;
        bool ok = false;
        const int column = text.toInt(&ok);
        // There is no upper bound because the number of columns depends on the file to import;
        // MappingRefusal checks that.
        if (ok && column >= 0)
            settings.columns[size_t(field)] = column;
        else
            warnings << QString::fromUtf8(
                            "\"%1\": el valor \"%2\" no es válido, se deja sin columna")
                            .arg(key, text);
    }
    return settings;
}

void WriteImportSettings(const ImportSettings &settings, IniFile &file)
{
    file.setValue(kSection, QStringLiteral("Delimiteur"), QString::number(settings.delimiter));
    file.setValue(kSection, QStringLiteral("FormatDate"), QString::number(settings.dateFormat));
    file.setValue(kSection, QStringLiteral("Line"), QString::number(settings.firstLine));
    for (int field = 0; field < kImportFieldCount; ++field) {
        const int column = settings.columns[size_t(field)];
        // A field without a column is written as an empty value, which ReadImportSettings skips,
        // so it comes back unmapped.
        file.setValue(kSection,
                      QString::fromLatin1(kColumnKeys[size_t(field)]),
                      column == kNoColumn ? QString() : QString::number(column));
    }
}

bool LoadImportSettings(const QString &path,
                        ImportSettings &settings,
                        QStringList &warnings,
                        QString &error)
{
    IniFile file;
    // On failure the caller's settings stay as they were.
    if (!file.load(path)) {
        error = QString::fromUtf8("No se puede leer el archivo \"%1\"").arg(path);
        return false;
    }
    settings = ReadImportSettings(file, warnings);
    return true;
}

void SaveImportSettings(const QString &path, const ImportSettings &settings)
{
    // Starts from an empty IniFile without loading the one at path, so just the keys of this
    // section are handed to save.
    IniFile file;
    WriteImportSettings(settings, file);
    file.save(path);
}

QString MappingRefusal(const ImportSettings &settings, int columnCount)
{
    if (settings.column(ImportField::Fecha) == kNoColumn)
        return QString::fromUtf8(
            "¡La primera columna es imprescindible!\r\rImportación abandonada");
    for (int field = 0; field < kImportFieldCount; ++field) {
        const int column = settings.columns[size_t(field)];
        // Columns count from 0: with five columns, 0 to 4 pass and 5 is refused. The first
        // offending field is the one reported.
        if (column != kNoColumn && column >= columnCount)
            return QString::fromUtf8("El archivo no tiene la columna %1 asignada a \"%2\"\r"
                                     "Importación abandonada")
                .arg(column)
                .arg(QString::fromUtf8(kImportFieldNames[size_t(field)]));
    }
    // An empty text means the mapping is accepted.
    return {};
}

} // namespace balanzo
