/*
 * Turns an account document into the XML of its file, under the root ZAV_LX_V5: first INFOSDATA,
 * then private data, schedule, budget and entries. The parts share one XmlWriter passed by
 * reference, so the order of the calls is the order in the file. An account with its password at
 * hand goes through writeAccount, which has the password hashed; one read without being opened
 * supplies its stored check value instead. Both roads meet in writeParts, so the remaining
 * sections come out alike. The result is either returned as bytes or streamed to a file.
 */
#include "storage/AccountFileWriter.h"

#include "ports/UserMessages.h"
#include "storage/AccountFileReader.h"
#include "storage/FileValues.h"
#include "storage/PasswordHash.h"
#include "storage/SafeFile.h"
#include "storage/Scramble.h"
#include "storage/XmlWriter.h"

#include <QFileInfo>
#include <QIODevice>

namespace balanzo {
namespace {

// Expects idc as the finished check value: WriteInfos makes it from a password, while the overload
// taking AccountInfos hands over the stored one. Nothing is hashed here.
void writeInfosElement(XmlWriter &w,
                       std::string_view idc,
                       bool okSolde,
                       bool crypt,
                       std::string_view group,
                       std::string_view soldeText)
{
    w.start("INFOSDATA");
    w.element("Version", "2");
    // This flag describes how SOLDE below and the personal fields of PRIVATEDATA are written. IDC
    // goes through scrambledElement whatever the flag says.
    w.element("CRYPT", BooleanText(crypt));
    // Stored as read: an earlier password form keeps the password itself,
    // scrambled, and must come back byte for byte.
    w.scrambledElement("IDC", idc);
    w.element("GROUP", group);
    w.element("OKSOLDE", BooleanText(okSolde));
    // The balance switch is tested before crypt: with okSolde false the element stays in the file
    // but empty, and soldeText is dropped even if the caller filled it.
    if (!okSolde)
        w.element("SOLDE", "");
    else if (crypt)
        w.scrambledElement("SOLDE", ScrambleText(soldeText));
    else
        w.element("SOLDE", soldeText);
    w.element("RESERVEDATA", "");
    w.end("INFOSDATA");
}

// Packs the splits of an entry into one text. The splits (Casa, Luz, 30.00) and (Casa, Agua,
// 12.50) give "Casa;Luz;30.00|Casa;Agua;12.50|": the bar ends a split and does not merely separate
// two, so the last one has it too. An entry without splits gives an empty text.
AnsiString splitText(const TApunte &entry)
{
    AnsiString text;
    for (const TDesglose &split : entry.Splits) {
        text += split.Category.str();
        text += ';';
        text += split.Subcategory.str();
        text += ';';
        text += split.Amount.str();
        text += '|';
    }
    return text;
}

// The date for PRECEDENT is a parameter because the callers choose it; c.PRECEDENT is not read
// here.
void writePrivate(XmlWriter &w, const TCuenta &c, TDateTime precedent)
{
    // Decides field by field between scrambled and plain text from c.CRYPT, the same flag that
    // INFOSDATA records. A new personal field must go through this helper, or it would be readable
    // in a file marked as scrambled.
    const auto personal = [&](const char *name, std::string_view text) {
        if (c.CRYPT)
            w.scrambledElement(name, ScrambleText(text));
        else
            w.element(name, text);
    };
    w.start("PRIVATEDATA");
    personal("NAME", c.NAME);
    personal("SURNAME", c.SURNAME);
    personal("ADRESS1", c.ADRESS1);
    personal("ADRESS2", c.ADRESS2);
    personal("CODEP", c.CODEP);
    personal("CITY", c.CITY);
    personal("BANK", c.BANK);
    personal("ADRESSBANK1", c.ADRESSBANK1);
    personal("ADRESSBANK2", c.ADRESSBANK2);
    personal("CODEBANK", c.CODEBANK);
    personal("CITYBANK", c.CITYBANK);
    personal("TELBANK", c.TELBANK);
    personal("FAXBANK", c.FAXBANK);
    personal("SITEBANK", c.SITEBANK);
    personal("IDRIB", c.IDRIB);
    personal("IDGUICHET", c.IDGUICHET);
    personal("IDCLERIB", c.IDCLERIB);
    personal("IDCOMPTE", c.IDCOMPTE);
    personal("IDIBAN", c.IDIBAN);
    personal("IDBIC", c.IDBIC);
    personal("SOLDEINITIAL", c.SOLDEINITIAL);
    // The date becomes text first, so that it can be scrambled like the other personal fields.
    personal("DATECREATION", isoDateText(c.DATECREATION));
    personal("DECOUVERTAUTORISE", c.DECOUVERTAUTORISE);
    personal("MONTANTMAX", c.MONTANTMAX);
    // From here on the settings are written plain, whatever CRYPT says.
    w.element("CURRENCYSTRING", c.CURRENCYSTRING);
    w.element("PRECEDENT", isoDateText(precedent));
    w.element("RAPP", isoDateText(c.RAPP));
    w.element("ECHEANCED", BooleanText(c.ECHEANCED));
    w.element("ECHEANCEINSERT", BooleanText(c.ECHEANCEINSERT));
    w.element("ECHEANCEDAYMIN", std::to_string(c.ECHEANCEDAYMIN));
    w.element("SOLDEAUTORISE", BooleanText(c.SOLDEAUTORISE));
    w.element("CONTREVALEUR", BooleanText(c.CONTREVALEUR));
    w.element("CONTREOPP", std::to_string(c.CONTREOPP));
    w.element("CONTRETAUX", FloatToStr(c.CONTRETAUX));
    w.element("CONTREMONEY", c.CONTREMONEY);
    w.element("AUTOEXCHANGE", BooleanText(c.AUTOEXCHANGE));
    w.element("EXCHANGEFROM", c.EXCHANGEFROM);
    w.element("EXCHANGETO", c.EXCHANGETO);
    w.element("ALERTEDECAUTORISE", BooleanText(c.ALERTEDECAUTORISE));
    w.element("ALERTEMONTANTMAX", BooleanText(c.ALERTEMONTANTMAX));
    w.element("ALERTEECHEANCES", BooleanText(c.ALERTEECHEANCES));
    w.element("ALERTEBUDGET", BooleanText(c.ALERTEBUDGET));
    w.element("ALERTEBUDGETDETAIL", BooleanText(c.ALERTEBUDGETDETAIL));
    w.element("RESERVE", "");
    w.end("PRIVATEDATA");
}

// The outer element is written even for an empty schedule, so the section is present in the file
// either way. writeBudget and writeEntries do the same.
void writeSchedule(XmlWriter &w, const TVencList &schedule)
{
    w.start("ECHEANCESDATA");
    for (const TVencimiento &s : schedule) {
        w.start("RECORDECHEANCES");
        w.element("DATEDEB", isoDateText(s.DATEDEB));
        w.element("DATEFIN", isoDateText(s.DATEFIN));
        w.element("TYPEECH", s.TYPEECH);
        w.element("TIERSECH", s.TIERSECH);
        w.element("MONTECH", s.MONTECH);
        w.element("CATECH", s.CATECH);
        w.element("SCATECH", s.SCATECH);
        w.element("NOTEECH", s.NOTEECH);
        w.element("PERIODE", s.PERIODE);
        w.element("OPERATIONECH", std::to_string(s.OPERATIONECH));
        w.element("LIAISONECH", s.LIAISONECH);
        w.element("PREVECH", BooleanText(s.PREVECH));
        w.end("RECORDECHEANCES");
    }
    w.end("ECHEANCESDATA");
}

void writeBudget(XmlWriter &w, const TPresupList &budget)
{
    w.start("BUDGETDATA");
    for (const TPresupuesto &b : budget) {
        w.start("RECORDBUDGET");
        w.element("TYPEOP", std::to_string(b.TYPEOP));
        w.element("PERIODEBUD", b.PERIODEBUD);
        w.element("DATEDBUD", isoDateText(b.DATEDBUD));
        w.element("DATEFBUD", isoDateText(b.DATEFBUD));
        w.element("CATBUD", b.CATBUD);
        w.element("SCATBUD", b.SCATBUD);
        w.element("MONTBUD", b.MONTBUD);
        w.end("RECORDBUDGET");
    }
    w.end("BUDGETDATA");
}

// The text of the date written last: the entries come in date order and
// their value date is mostly the same day, so most dates are written once.
class LastDateText
{
public:
    // Returns a reference to the stored text, which the next call with a different date
    // overwrites; use it before calling again. For the dates 3, 3 and 4 May in a row, isoDateText
    // runs twice.
    const AnsiString &operator()(TDateTime date)
    {
        if (!m_known || date != m_date) {
            m_text = isoDateText(date);
            m_date = date;
            m_known = true;
        }
        return m_text;
    }

private:
    // Needed because m_date starts as NoDate: without the flag, a first call with NoDate would
    // count as a repeat and return the still empty m_text.
    bool m_known = false;
    TDateTime m_date = NoDate;
    AnsiString m_text;
};

void writeEntries(XmlWriter &w, const TApuntesList &entries)
{
    // DATE and DATEVALUE share one memory since they are mostly equal. DATEP has its own, because
    // a different day there would otherwise push out the entry date and force it to be converted
    // again for the next record.
    LastDateText dateText;
    LastDateText pointedText;
    w.start("COMPTEDATA");
    for (const TApunte &e : entries) {
        w.start("RECORDCOMPTE");
        w.element("DATE", dateText(e.DATE));
        w.element("DATEVALUE", dateText(e.DATEVALUE));
        w.element("TYPE", e.TYPE);
        w.element("TIERS", e.TIERS);
        w.element("CAT", e.CAT);
        w.element("SCAT", e.SCAT);
        w.element("VENTILECAT", splitText(e));
        w.element("NOTES", e.NOTES);
        w.element("DEBIT", e.DEBIT);
        w.element("CREDIT", e.CREDIT);
        w.element("P", e.P);
        w.element("DATEP", pointedText(e.DATEP));
        w.element("LIAISON", e.LIAISON);
        w.element("ID_LIEN", e.ID_LIEN);
        w.element("ATTACHMENT", e.ATTACHMENT);
        w.end("RECORDCOMPTE");
    }
    w.end("COMPTEDATA");
}

// Writes what follows INFOSDATA, in the fixed section order; precedent is only passed on to the
// private data.
void writeParts(XmlWriter &w, const TDataObject &document, TDateTime precedent)
{
    writePrivate(w, document.Cuenta, precedent);
    writeSchedule(w, document.Vencimientos);
    writeBudget(w, document.Presupuestos);
    writeEntries(w, document.Apuntes);
}

void writeAccount(XmlWriter &w, const TDataObject &document, TDateTime today)
{
    const TCuenta &c = document.Cuenta;
    w.declaration();
    w.start("ZAV_LX_V5");
    // The balance is the StoredBalance of the header, not a sum over the entries. It is formatted
    // in any case and discarded further down when SOLDEAUTORISE is off.
    WriteInfos(w,
               c.Password,
               c.SOLDEAUTORISE,
               c.CRYPT,
               c.GROUP,
               Format("%m", {currencyToDouble(c.StoredBalance)}));
    // Saving an unmodified account keeps its earlier date; only a modified one moves to today.
    writeParts(w, document, document.AccountModified ? today : c.PRECEDENT);
    w.end("ZAV_LX_V5");
    w.finish();
}

} // namespace

void WriteInfos(XmlWriter &w,
                std::string_view password,
                bool okSolde,
                bool crypt,
                std::string_view group,
                std::string_view soldeText)
{
    // An empty password gives an empty check value and not the hash of an empty text. The
    // temporary string lives until the whole call has ended, so the view passed as idc stays
    // valid.
    writeInfosElement(w,
                      password.empty() ? AnsiString() : HashPassword(password),
                      okSolde,
                      crypt,
                      group,
                      soldeText);
}

std::string AccountFileBytes(const TDataObject &document, TDateTime today)
{
    XmlWriter writer;
    // About 370 bytes per entry in practice; growing by doubling would copy
    // and fault in the buffer again and again.
    writer.reserve(4096 + size_t(document.Apuntes.count()) * 400);
    writeAccount(writer, document, today);
    return writer.takeBytes();
}

std::string AccountFileBytes(const TDataObject &document, const AccountInfos &infos)
{
    XmlWriter w;
    // For 1000 entries this reserves 4096 + 400000 = 404096 bytes. The count is cast first so that
    // the product is computed as size_t.
    w.reserve(4096 + size_t(document.Apuntes.count()) * 400);
    w.declaration();
    w.start("ZAV_LX_V5");
    // Calls writeInfosElement directly: WriteInfos would take infos.idc for a password and hash
    // it.
    writeInfosElement(w, infos.idc, infos.okSolde, infos.crypt, infos.group, infos.solde);
    // AccountModified is not consulted on this road, so the date stays even if the flag is set.
    writeParts(w, document, document.Cuenta.PRECEDENT);
    w.end("ZAV_LX_V5");
    w.finish();
    return w.takeBytes();
}

bool SaveAccountFile(const TDataObject &document, const QString &path, UserMessages &messages)
{
    // Comes before any writing, so a refusal leaves the file untouched.
    if (RefuseReadOnlyFile(path, QStringLiteral("Imposible guardar la cuenta:"), messages))
        return false;
    const TDateTime now = today();
    // The writer works straight on the device it is given, so the whole file is not first built as
    // a string here. An exception passes through to the caller; true is returned only after the
    // writing has finished.
    writeFileSafely(path, [&](QIODevice &device) {
        XmlWriter writer(&device);
        writeAccount(writer, document, now);
    });
    return true;
}

} // namespace balanzo
