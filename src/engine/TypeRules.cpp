/*
 * Moves an operation type between its stored texts and the values of the type form, and guards the
 * list's names. TypeValues brings stored values into the form's ranges on loading, and SaveType
 * writes them back with the texts cleaned. CheckTypeName only reports a duplicate and SaveType
 * does not look for one, so the check has to come before the save.
 */
#include "engine/TypeRules.h"

#include "model/ReservedChars.h"
#include "ports/UserMessages.h"

#include <charconv>

namespace balanzo {
namespace {

int dayOf(std::string_view text)
{
    text = trimmed(text);
    int day = 0;
    // The number must use up the whole trimmed text: " 15 " gives 15, while "15a", an empty text,
    // "0" and "32" all give 1.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
    if (error != std::errc() || end != text.data() + text.size() || day < 1 || day > 31)
        return 1;
    return day;
}

} // namespace

QStringList ValueDateModes()
{
    return {QStringLiteral("Ninguno"),
            QStringLiteral("El"),
            QStringLiteral("Antes del"),
            QString::fromUtf8("Después del")};
}

TypeDayFields DayFieldsFor(std::string_view valueMode)
{
    const QString mode = ansiToQString(valueMode);
    const QStringList modes = ValueDateModes();
    // Relies on the order of ValueDateModes: index 0 is the mode without a date and index 1 is
    // "El", the only one with a closing day.
    const bool dated = mode == modes[1] || mode == modes[2] || mode == modes[3];
    return {dated, mode == modes[1]};
}

TypeFormValues TypeValues(const TTipo &type)
{
    TypeFormValues values;
    values.name = type.NAME;
    values.comment = type.COMMENT;
    values.kind = type.OPERATIONTYPE == 1 ? 1 : 0;
    // Older files keep the last two modes without their "del".
    const QStringList modes = ValueDateModes();
    // A mode that matches neither the list nor the two short forms leaves valueMode empty.
    const QString mode = ansiToQString(type.MODEVALUE);
    if (modes.contains(mode))
        values.valueMode = type.MODEVALUE;
    else if (mode == QStringLiteral("Antes") || mode == QString::fromUtf8("Después"))
        values.valueMode = qstringToAnsi(QString(mode + QStringLiteral(" del")));
    values.day = dayOf(type.JOURVALUE);
    values.closingDay = dayOf(type.ARRETEVALUE);
    return values;
}

AnsiString CleanTypeName(std::string_view name)
{
    return AnsiString(trimmed(ReplaceReservedChars(name)));
}

int FindOtherType(const TTiposList &types, std::string_view name, const TTipo *editing)
{
    const AnsiString cleaned = CleanTypeName(name);
    for (int i = 0; i < types.count(); ++i) {
        const TTipo &type = types.at(i);
        // The type being edited is recognised by its address, so `editing` must point into this
        // list and not to a copy, or the type would clash with itself. Null, for a new type,
        // leaves nothing out.
        if (&type != editing && ansiSameText(trimmed(type.NAME), cleaned))
            return i;
    }
    return -1;
}

bool CheckTypeName(const TTiposList &types,
                   std::string_view name,
                   const TTipo *editing,
                   UserMessages &messages)
{
    if (FindOtherType(types, name, editing) < 0)
        return true;
    messages.Warn(QStringLiteral("Ese nombre de tipo ya existe"),
                  ansiToQString(CleanTypeName(name)));
    return false;
}

void SaveType(TTipo &type, const TypeFormValues &values)
{
    type.NAME = CleanTypeName(values.name);
    type.COMMENT = ReplaceReservedChars(values.comment);
    type.OPERATIONTYPE = values.kind == 1 ? 1 : 0;
    type.MODEVALUE = values.valueMode;
    type.JOURVALUE = std::to_string(values.day);
    type.ARRETEVALUE = std::to_string(values.closingDay);
}

bool DeleteType(TTiposList &types, int index, UserMessages &messages)
{
    // An index outside the list, such as -1 for no selection, ends here without a question.
    if (index < 0 || index >= types.count())
        return false;
    const QString name = ansiToQString(types.at(index).NAME);
    if (!messages.Ask(QStringLiteral("Eliminar tipo"),
                      QString::fromUtf8("¿Está seguro?"),
                      QString::fromUtf8("Eliminará el tipo %1.").arg(name)))
        return false;
    types.remove(index);
    return true;
}

} // namespace balanzo
