// The rules of the operation-type list: what the type form loads and saves,
// the name that must stay unique, which day fields a value-date mode uses,
// and deleting.
#pragma once

#include "model/DataObject.h"

#include <QStringList>

namespace balanzo {

class UserMessages;

// The value-date modes as the form lists and stores them, in list order.
QStringList ValueDateModes();

// What the type form edits, as the fields hold it.
struct TypeFormValues
{
    AnsiString name;
    AnsiString comment;
    int kind = 0;         // 0 "Gasto", 1 "Ingreso"
    AnsiString valueMode; // one of ValueDateModes(), or empty for none
    int day = 1;          // 1 to 31
    int closingDay = 1;   // 1 to 31
};

// The day fields a value-date mode enables: the day for "El", "Antes del"
// and "Después del", the closing day for "El" only.
struct TypeDayFields
{
    bool day = false;
    bool closingDay = false;
};
TypeDayFields DayFieldsFor(std::string_view valueMode);

// The form's fields for an existing type. "Antes" and "Después" load as
// "Antes del" and "Después del", any other mode the list does not hold as
// none; a day that is not a number from 1 to 31 loads as 1.
TypeFormValues TypeValues(const TTipo &type);

// The name as it is stored: reserved characters replaced, blanks trimmed.
AnsiString CleanTypeName(std::string_view name);

// Index of a type other than `editing` whose name is `name` once cleaned,
// ignoring case; -1 when there is none.
int FindOtherType(const TTiposList &types, std::string_view name, const TTipo *editing);

// False, after the warning "Ese nombre de tipo ya existe", when another type
// has that name.
bool CheckTypeName(const TTiposList &types,
                   std::string_view name,
                   const TTipo *editing,
                   UserMessages &messages);

// Stores the form's values in the type, the texts cleaned.
void SaveType(TTipo &type, const TypeFormValues &values);

// Asks "Eliminar tipo" and, on Yes, removes the type at that index. Entries
// naming the type keep their text. True when it was removed.
bool DeleteType(TTiposList &types, int index, UserMessages &messages);

} // namespace balanzo
