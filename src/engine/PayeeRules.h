// The rules of the payee list: what the payee form loads and saves, the name
// that must stay unique, the bank code check, deleting and searching. The
// form and the payees page only show these values and pass the answers on.
#pragma once

#include "model/DataObject.h"

#include <QString>

namespace balanzo {

class UserMessages;

// What the payee form edits, as the fields hold it.
struct PayeeFormValues
{
    AnsiString name;
    AnsiString phone;
    AnsiString comment;
    AnsiString address;
    AnsiString town;
    AnsiString bank;
    AnsiString bankCode;
    AnsiString branch;
    AnsiString checkDigits;
    AnsiString accountNumber;
    // The memorised operation ("Operación" page).
    bool memorise = false;
    AnsiString category;
    AnsiString subcategory;
    AnsiString note;
    double amount = 0;
};

// The operation an entry form hands over to be memorised for its payee.
struct PayeeOperation
{
    AnsiString payee;
    AnsiString category;
    AnsiString subcategory;
    AnsiString note;
    double amount = 0;
};

// The entry's payee, category, subcategory, note and amount (its debit, or
// its credit when it has no debit).
PayeeOperation OperationOf(const TApunte &entry);

// The form's fields for an existing payee.
PayeeFormValues PayeeValues(const TTercero &payee);

// The memorise mode: the payee's values with its operation replaced by the
// entry's and memorising on. A payee whose memorised category is the split
// category keeps it: a category cannot stand for split lines.
PayeeFormValues MemorisedValues(const TTercero &payee, const PayeeOperation &operation);

// The name as it is stored: reserved characters replaced, blanks trimmed.
AnsiString CleanPayeeName(std::string_view name);

// Index of a payee other than `editing` whose name is `name` once cleaned,
// ignoring case; -1 when there is none.
int FindOtherPayee(const TTercerosList &payees, std::string_view name, const TTercero *editing);

// False, after the warning "Este tercero ya existe en la lista", when another
// payee has that name.
bool CheckPayeeName(const TTercerosList &payees,
                    std::string_view name,
                    const TTercero *editing,
                    UserMessages &messages);

// False, after the bank code warning, when the four parts of the CCC do not
// check. The payee is saved as typed all the same.
bool CheckPayeeBankCode(const PayeeFormValues &values, UserMessages &messages);

// Stores the form's values in the payee, every text cleaned. Without
// memorising, the memorised operation is emptied; with it, a category that
// is the split category leaves the stored one as it was.
void SavePayee(TTercero &payee, const PayeeFormValues &values);

// Asks "Eliminar tercero" and, on Yes, removes the payee at that index.
// Entries naming the payee keep their text. True when it was removed.
bool DeletePayee(TTercerosList &payees, int index, UserMessages &messages);

// The payee search of the payees page: committing a text starts at the first
// row; each match moves the start to the row after it.
class PayeeSearch
{
public:
    // A new search text: the next search starts at the first row.
    void commit(const QString &text);
    // The row of the first payee from the search position on whose name
    // contains the text ignoring case, or -1 (the position stays). An empty
    // text finds nothing.
    int findNext(const TTercerosList &payees);

    int position() const { return m_position; }
    const QString &text() const { return m_text; }

private:
    QString m_text;
    int m_position = 0;
};

} // namespace balanzo
