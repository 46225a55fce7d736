// "Parámetros de la cuenta": the header values the account's parameters
// dialog and `balanzo-cli params` edit, named by their tags in the account
// file. They are loaded from the header with the corrections made on
// opening, checked on "Aceptar" and stored back into the header; the
// caller then saves at once when the group changed.
#pragma once

#include "model/Records.h"
#include "ports/AppErrors.h"

#include <QString>

namespace balanzo {

class UserMessages;

// The days checked for unpaid scheduled entries ("Verificar los
// vencimientos no pagados los ... dias anteriores").
inline constexpr int kMinScheduleDays = 31;
inline constexpr int kMaxScheduleDays = 1000;
inline constexpr int kDefaultScheduleDays = 61;

// The countervalue operation ("&Dividir", "&Multiplicar").
inline constexpr int kCountervalueDivide = 0;
inline constexpr int kCountervalueMultiply = 1;

struct AccountParameters
{
    // "General". DATECREATION and SOLDEINITIAL are shown, never stored.
    double DECOUVERTAUTORISE = 0;
    double MONTANTMAX = 0;
    // "Personal"
    AnsiString NAME;    // "Apellidos"
    AnsiString SURNAME; // "Nombre"
    AnsiString ADRESS1;
    AnsiString ADRESS2;
    AnsiString CODEP;
    AnsiString CITY;
    // "Banco"
    AnsiString BANK;
    AnsiString ADRESSBANK1;
    AnsiString ADRESSBANK2;
    AnsiString CODEBANK;
    AnsiString CITYBANK;
    AnsiString TELBANK;
    AnsiString FAXBANK;
    AnsiString SITEBANK;
    AnsiString IDRIB;
    AnsiString IDGUICHET;
    AnsiString IDCLERIB;
    AnsiString IDCOMPTE;
    AnsiString IDIBAN;
    AnsiString IDBIC;
    // "Vencimientos"
    int ECHEANCEDAYMIN = kDefaultScheduleDays;
    bool ECHEANCEINSERT = true;
    bool ECHEANCED = true;
    // "Conversión"
    bool CONTREVALEUR = false;
    int CONTREOPP = kCountervalueDivide;
    double CONTRETAUX = 0;
    AnsiString CONTREMONEY;
    bool AUTOEXCHANGE = false;
    AnsiString EXCHANGEFROM;
    AnsiString EXCHANGETO;
    // "Varios"
    AnsiString CURRENCYSTRING;
    AnsiString GROUP;
    bool SOLDEAUTORISE = true;
    bool CRYPT = true;
    // The two password boxes, as typed.
    QString password;
    QString confirmation;
    // "Alertas"
    bool ALERTEDECAUTORISE = false;
    bool ALERTEMONTANTMAX = false;
    bool ALERTEECHEANCES = false;
    bool ALERTEBUDGET = false;
    bool ALERTEBUDGETDETAIL = true;
};

// The header's values as the dialog opens on them. An operation the choice
// cannot show becomes "&Dividir", and the countervalue is switched off with
// it; so it is without a countervalue symbol. Days out of the range the
// field takes are brought into it. Both password boxes hold the password.
AccountParameters LoadAccountParameters(const TCuenta &header);

// "Parámetros por defecto" of "Vencimientos": 61 days, both boxes checked.
void DefaultScheduleParameters(AccountParameters &values);

// The heading the errors of "Aceptar" are shown under.
QString ParametersErrorHeading();

// The inputs an error points the user to (widgets in the program).
struct AccountParameterControls
{
    QObject *password = nullptr;
    QObject *confirmation = nullptr;
    QObject *overdraft = nullptr;
    QObject *maximum = nullptr;
};

// Step 1 of "Aceptar": the password boxes (a missing confirmation reads
// "La contraseña no ha sido introducida"; a password longer than an account
// keeps is refused, never cut), and amounts beyond what an amount can hold,
// which every sum would count as 0. True when nothing was added.
bool ValidateAccountParameters(const AccountParameters &values,
                               TAppErrors &errors,
                               const AccountParameterControls &controls = {});

// Step 2: true when the four parts of the bank account code check, or when
// the user goes on past the warning "Atención, el número de CCC no es
// válido." with OK; false for Cancel.
bool AcceptParametersBankCode(const AccountParameters &values, UserMessages &messages);

struct StoredParameters
{
    // The account is saved at once and the account lists refreshed.
    bool groupChanged = false;
};

// Step 3: the values go into the header. Texts lose the reserved
// characters and are cut to their fields' widths; the amounts are written
// "%.2f"; the group is trimmed and cleaned. A non-empty currency symbol
// becomes the account's and at once the program's money symbol. The
// countervalue stays on only with a symbol and a rate above 0 (a rate that
// is not a finite number is not stored). The password is stored only when
// it fits the header's field (ValidateAccountParameters refuses a longer
// one): it is never cut.
StoredParameters StoreAccountParameters(TCuenta &header, const AccountParameters &values);

// The rate "Conversión automática" puts in the rate field once "A" has been
// chosen: rate of "De" ÷ rate of "A". A rate that cannot be had (0) or a
// quotient that is not a finite number above 0 leaves the current rate, so
// no such rate reaches the account file.
double CountervalueRate(double fromRate, double toRate, double currentRate);

// The group "Datos sobre el archivo de la cuenta".
struct AccountFileData
{
    QString lastModified; // "Ultimas modificaciones: " and the file's date
    QString records;      // "Número de registros: %d"
    QString size;         // "Tamaño del archivo: %d Kb (%d bytes)"
    QString path;         // the full path
};

AccountFileData DescribeAccountFile(const QString &path, int entryCount);
// Kb are thousands of bytes, rounded down: 2 500 bytes read "2 Kb (2500 bytes)".
QString FileSizeText(qint64 bytes);

// The bank's "Sitio web" as the browser gets it: an address typed without
// its scheme ("www.banco.es") is taken as "https://" and that address. The
// caller opens it through OpenWebPage, which refuses anything but a web
// address: the text comes from the account file, which is outside input.
QString BankSiteAddress(std::string_view site);

} // namespace balanzo
