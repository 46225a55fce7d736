// A bank statement in the AEB 43 layout (Norma 43): records of 80 characters
// cut at fixed places. Reading shows nothing: the texts the import window and
// the command line show come back in the result.
#pragma once

#include "model/AnsiText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace balanzo {

inline constexpr int kN43RecordLength = 80;

// The table "N43c": "code=concept" lines, the first line of a code wins.
class N43Concepts
{
public:
    explicit N43Concepts(const QStringList &lines);
    // The concept of `code`, or "Concepto no encontrado (code)".
    AnsiString name(std::string_view code) const;

private:
    std::vector<std::pair<AnsiString, AnsiString>> m_lines;
};

// One record 11 of the file: the holder's name shown in the list of accounts.
struct N43Account
{
    AnsiString holder;
    size_t line = 0; // 0-based
};

// One movement as the grid shows it; the texts as they will be stored.
struct N43Movement
{
    AnsiString operationField; // YYMMDD as in the file
    AnsiString valueField;
    AnsiString operationDate; // dd/mm/yy with the user's date separator
    AnsiString valueDate;
    AnsiString conceptText;
    bool debit = false; // "Debe", else "Haber"
    AnsiString amount;  // as the account keeps amounts: "1,50"
    AnsiString payee;
    AnsiString reference;
    int line = 0; // 1-based line of its record 22
};

// "Datos del archivo" of the account chosen.
struct N43Details
{
    AnsiString bank;
    AnsiString office;
    AnsiString account;
    AnsiString startDate;
    AnsiString endDate;
    AnsiString client;
    AnsiString balance;
};

struct N43Reading
{
    N43Details details;
    std::vector<N43Movement> movements;
    // The account's record 33 is missing: what the user is told.
    QString warning;
    // The account's records cannot be read: why (no movements then).
    QString error;
};

class N43File
{
public:
    // False with `error` set when the file cannot be read or is not in the
    // layout (a line longer than 80 characters that is not blank beyond).
    bool load(const QString &path, QString &error);
    bool read(const QByteArray &bytes, QString &error);

    // The record 11 lines, in file order.
    const std::vector<N43Account> &accounts() const { return m_accounts; }
    int replacedCharacters() const { return m_replacedCharacters; }

    // The movements of the account-th record 11, from it to its record 33;
    // the payee is the payeePosition-th text (1 to 9) of each movement's
    // texts, the rest make its reference. Another record 11 ends the
    // account too, with a warning, and so does the end of the file.
    N43Reading fill(size_t account, int payeePosition, const N43Concepts &concepts) const;

private:
    std::vector<AnsiString> m_lines; // each padded to 80 characters
    std::vector<N43Account> m_accounts;
    int m_replacedCharacters = 0;
};

// The date field YYMMDD as dd/mm/yy with the user's date separator; an empty
// field stays empty.
AnsiString N43DateText(std::string_view field);
// The amount field, twelve integer and two decimal digits, as the account
// keeps amounts ("00000000000150" gives "1,50").
AnsiString N43AmountText(std::string_view field);

} // namespace balanzo
