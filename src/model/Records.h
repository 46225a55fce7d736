// The records of an account: header, entries and their split lines, scheduled
// entries, budget lines, and the shared payees, operation types and notes.
// Amounts are decimal texts as the user typed them ("%.2f" with the user's
// decimal separator); dates are day numbers (NoDate when absent).
#pragma once

#include "model/Dates.h"
#include "model/Formats.h"
#include "model/ShortText.h"

#include <cstdint>
#include <vector>

namespace balanzo {

// The account header. ResetHeader sets the fields up to GROUP back to their
// initial values; the ones after it keep theirs, and reading an account file
// always sets them.
struct TCuenta
{
    ShortText<40> NAME;    // owner's family name ("Apellidos")
    ShortText<40> SURNAME; // owner's given name ("Nombre")
    ShortText<40> ADRESS1;
    ShortText<40> ADRESS2;
    ShortText<10> CODEP;
    ShortText<40> CITY;
    ShortText<40> BANK;
    ShortText<40> ADRESSBANK1;
    ShortText<40> ADRESSBANK2;
    ShortText<10> CODEBANK;
    ShortText<40> CITYBANK;
    ShortText<20> TELBANK;
    ShortText<20> FAXBANK;
    ShortText<120> SITEBANK;
    ShortText<20> IDRIB;     // bank code ("Banco")
    ShortText<20> IDGUICHET; // branch code ("Oficina")
    ShortText<20> IDCLERIB;  // check digits ("DC")
    ShortText<20> IDCOMPTE;  // account number
    ShortText<40> IDIBAN;
    ShortText<20> IDBIC;
    // As the user typed it; the file keeps only a check value of it.
    ShortText<10> Password;
    ShortText<4> CURRENCYSTRING = "\x80";
    TDateTime PRECEDENT = NoDate; // last change ("Modificada el")
    TDateTime RAPP = NoDate;      // last reconciliation ("Conciliada el")
    bool ECHEANCED = true;
    bool ECHEANCEINSERT = true;
    std::int32_t ECHEANCEDAYMIN = 61;
    bool SOLDEAUTORISE = true;
    bool CRYPT = true;
    bool CONTREVALEUR = false;
    std::int32_t CONTREOPP = 0; // 0 divide, 1 multiply
    double CONTRETAUX = 6.55957;
    ShortText<4> CONTREMONEY;
    ShortText<40> GROUP;
    // Kept across a reset:
    bool AUTOEXCHANGE = false;
    ShortText<3> EXCHANGEFROM;
    ShortText<3> EXCHANGETO;
    Currency StoredBalance = 0; // last computed total (INFOSDATA/SOLDE)
    AnsiString SOLDEINITIAL;
    TDateTime DATECREATION = NoDate;
    AnsiString DECOUVERTAUTORISE;
    AnsiString MONTANTMAX;
    bool ALERTEDECAUTORISE = false;
    bool ALERTEMONTANTMAX = false;
    bool ALERTEECHEANCES = false;
    bool ALERTEBUDGET = false;
    bool ALERTEBUDGETDETAIL = false;

    void ResetHeader();
};

// One split line of an entry.
struct TDesglose
{
    ShortText<30> Category;
    ShortText<30> Subcategory;
    ShortText<15> Amount; // an amount text
};

// One entry.
struct TApunte
{
    // Position of the record in the file when read, or the entry count minus
    // one when appended; never renumbered. Breaks ties between equal dates.
    std::int32_t SequenceNumber = 0;
    TDateTime DATE = NoDate;
    TDateTime DATEVALUE = NoDate;
    AnsiString TYPE; // type name, optionally a space and a cheque number
    AnsiString TIERS;
    AnsiString CAT;
    AnsiString SCAT;
    std::vector<TDesglose> Splits; // VENTILECAT; empty when not split
    AnsiString NOTES;
    AnsiString DEBIT;
    AnsiString CREDIT;
    AnsiString P; // "", "P" pointed or "R" reconciled
    // Cumulative balance after this entry in list order; shown, like every
    // amount, rounded to two decimals.
    double RunningBalance = 0;
    TDateTime DATEP = NoDate;
    AnsiString LIAISON; // linked account of a transfer
    AnsiString ID_LIEN; // link identifier shared with the counterpart
    AnsiString ATTACHMENT;
    std::uint8_t AccountIndex = 0; // multi-account pool only

    // Entries come by the hundred thousand: they live in a pool of their own.
    static void *operator new(std::size_t size);
    static void operator delete(void *entry, std::size_t size) noexcept;
};

// One scheduled entry.
struct TVencimiento
{
    TDateTime DATEDEB = NoDate;
    TDateTime DATEFIN = NoDate;
    AnsiString TYPEECH;
    AnsiString TIERSECH;
    AnsiString MONTECH;
    AnsiString CATECH;
    AnsiString SCATECH;
    AnsiString NOTEECH;
    AnsiString PERIODE;
    std::uint8_t OPERATIONECH = 0; // 1 income, 0 expense
    AnsiString LIAISONECH;
    bool PREVECH = false;
};

// One budget line.
struct TPresupuesto
{
    std::uint8_t TYPEOP = 0; // 0 expense line, 1 income line
    AnsiString PERIODEBUD;
    TDateTime DATEDBUD = NoDate;
    TDateTime DATEFBUD = NoDate;
    AnsiString CATBUD;
    AnsiString SCATBUD;
    AnsiString MONTBUD;
};

// One payee of the shared list.
struct TTercero
{
    AnsiString NAMETIERS;
    AnsiString TELTIERS;
    AnsiString COMMENTTIERS;
    AnsiString CATTIERS;
    AnsiString SCATTIERS;
    AnsiString NOTETIERS;
    AnsiString MONTTIERS;
    bool AUTOCOMPLETETIERS = false;
    AnsiString DIRTIERS;
    AnsiString POBTIERS;
    AnsiString BANCOTIERS;
    AnsiString CODBANCOTIERS;
    AnsiString OFICINATIERS;
    AnsiString DCTIERS;
    AnsiString CUENTATIERS;
};

// One operation type of the shared list.
struct TTipo
{
    AnsiString NAME;
    AnsiString COMMENT;
    std::uint8_t OPERATIONTYPE = 0; // 1 income, 0 expense
    AnsiString MODEVALUE;           // "Ninguno", "El", "Antes del", "Después del"
    AnsiString JOURVALUE;           // days, or a day of the month
    AnsiString ARRETEVALUE;         // closing day of the month
};

// One note of the shared list.
struct TNota
{
    AnsiString NAME;
    TDateTime DATE = NoDate;
    AnsiString MEMO;
    AnsiString TERCERO;
};

// "Ingreso" for an income type, "Gasto" otherwise.
AnsiString TypeKindText(std::uint8_t operationType);

} // namespace balanzo
