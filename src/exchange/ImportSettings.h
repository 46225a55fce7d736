// The choices of a delimited import that a bank's files share: delimiter,
// date layout, first line and the column of each field, kept in an ".imp"
// settings file so they are set up once per bank.
#pragma once

#include "config/IniFile.h"

#include <QString>
#include <QStringList>

#include <array>

namespace balanzo {

// The fields of the mapping table, in its order.
enum class ImportField {
    Fecha,
    FechaValor,
    Tipo,
    Tercero,
    Categoria,
    Subcategoria,
    Nota,
    Gasto,
    Ingreso,
};
inline constexpr int kImportFieldCount = 9;
// Their names in the table (UTF-8).
extern const std::array<const char *, kImportFieldCount> kImportFieldNames;

inline constexpr int kNoColumn = -1;

struct ImportSettings
{
    int delimiter = 1;  // "Delimitador de campos", 0 to 3
    int dateFormat = 0; // "Formato de las fechas", 0 to 12
    int firstLine = 1;  // "Empezar la importación en la línea", 1 to 100
    std::array<int, kImportFieldCount> columns = {kNoColumn,
                                                  kNoColumn,
                                                  kNoColumn,
                                                  kNoColumn,
                                                  kNoColumn,
                                                  kNoColumn,
                                                  kNoColumn,
                                                  kNoColumn,
                                                  kNoColumn};

    int column(ImportField field) const { return columns[size_t(field)]; }
    void setColumn(ImportField field, int column) { columns[size_t(field)] = column; }

    bool operator==(const ImportSettings &) const = default;
};

// The "Importation" section. A missing or empty value takes its default; a
// value that is not a number or is out of range takes it too, and the user
// is told in `warnings`.
ImportSettings ReadImportSettings(const IniFile &file, QStringList &warnings);
// The section's keys in their order, a field without a column as an empty
// value.
void WriteImportSettings(const ImportSettings &settings, IniFile &file);

// False with `error` when the file exists and cannot be read.
bool LoadImportSettings(const QString &path,
                        ImportSettings &settings,
                        QStringList &warnings,
                        QString &error);
// A new file holding only the section. Throws IniFileError.
void SaveImportSettings(const QString &path, const ImportSettings &settings);

// Why the mapping cannot be used on a file of `columnCount` columns, or
// empty: "Fecha" must have a column, and every column must exist.
QString MappingRefusal(const ImportSettings &settings, int columnCount);

} // namespace balanzo
