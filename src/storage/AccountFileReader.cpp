#include "storage/AccountFileReader.h"

#include "model/FixedTexts.h"
#include "ports/Progress.h"
#include "ports/RateProvider.h"
#include "ports/UserMessages.h"
#include "storage/FileValues.h"
#include "storage/SafeFile.h"
#include "storage/Scramble.h"
#include "storage/XmlRecords.h"

#include <QFile>

#include <array>

namespace balanzo {
namespace {

// Header values, wherever they stand in the file.
enum HeaderId : std::uint8_t {
    H_Version,
    H_CRYPT,
    H_IDC,
    H_GROUP,
    H_OKSOLDE,
    H_SOLDE,
    H_NAME,
    H_SURNAME,
    H_ADRESS1,
    H_ADRESS2,
    H_CODEP,
    H_CITY,
    H_BANK,
    H_ADRESSBANK1,
    H_ADRESSBANK2,
    H_CODEBANK,
    H_CITYBANK,
    H_TELBANK,
    H_FAXBANK,
    H_SITEBANK,
    H_IDRIB,
    H_IDGUICHET,
    H_IDCLERIB,
    H_IDCOMPTE,
    H_IDIBAN,
    H_IDBIC,
    H_SOLDEINITIAL,
    H_DATECREATION,
    H_DECOUVERTAUTORISE,
    H_MONTANTMAX,
    H_CURRENCYSTRING,
    H_PRECEDENT,
    H_RAPP,
    H_ECHEANCED,
    H_ECHEANCEINSERT,
    H_ECHEANCEDAYMIN,
    H_SOLDEAUTORISE,
    H_CONTREVALEUR,
    H_CONTREOPP,
    H_CONTRETAUX,
    H_CONTREMONEY,
    H_AUTOEXCHANGE,
    H_EXCHANGEFROM,
    H_EXCHANGETO,
    H_ALERTEDECAUTORISE,
    H_ALERTEMONTANTMAX,
    H_ALERTEECHEANCES,
    H_ALERTEBUDGET,
    H_ALERTEBUDGETDETAIL,
    H_Count
};

enum ScheduleId : std::uint8_t {
    S_DATEDEB,
    S_DATEFIN,
    S_TYPEECH,
    S_TIERSECH,
    S_MONTECH,
    S_CATECH,
    S_SCATECH,
    S_NOTEECH,
    S_PERIODE,
    S_OPERATIONECH,
    S_LIAISONECH,
    S_PREVECH,
    S_Count
};

enum BudgetId : std::uint8_t {
    B_TYPEOP,
    B_PERIODEBUD,
    B_DATEDBUD,
    B_DATEFBUD,
    B_CATBUD,
    B_SCATBUD,
    B_MONTBUD,
    B_Count
};

enum EntryId : std::uint8_t {
    E_DATE,
    E_DATEVALUE,
    E_TYPE,
    E_TIERS,
    E_CAT,
    E_SCAT,
    E_VENTILECAT,
    E_NOTES,
    E_DEBIT,
    E_CREDIT,
    E_P,
    E_DATEP,
    E_LIAISON,
    E_ID_LIEN,
    E_ATTACHMENT,
    E_Count
};

template<size_t N>
using RawRecord = std::array<XmlValue, N>;

struct RawDates
{
    size_t entryIndex;
    std::string date, dateValue, dateP;
};

// VENTILECAT: one line per "|"; category ";" subcategory ";" amount.
std::vector<TDesglose> parseSplits(std::string_view text)
{
    std::vector<TDesglose> splits;
    const size_t lines = size_t(std::count(text.begin(), text.end(), '|'));
    splits.reserve(lines);
    const auto takeUntil = [&](char separator) {
        const size_t at = text.find(separator);
        const std::string_view part = text.substr(0, at);
        text.remove_prefix(at == std::string_view::npos ? text.size() : at + 1);
        return part;
    };
    for (size_t i = 0; i < lines; ++i) {
        // Each part stops at its separator but never beyond the line's "|".
        std::string_view line = takeUntil('|');
        const auto part = [&](char separator) {
            const size_t at = line.find(separator);
            const std::string_view value = line.substr(0, at);
            line.remove_prefix(at == std::string_view::npos ? line.size() : at + 1);
            return value;
        };
        TDesglose split;
        split.Category = part(';');
        split.Subcategory
            = line.find(';') == std::string_view::npos ? std::string_view() : part(';');
        split.Amount = line;
        splits.push_back(std::move(split));
    }
    return splits;
}

// The text as the element's content was serialised by version 0 writers:
// markup characters escaped, every other byte as it stands.
std::string serialisedText(std::string_view text)
{
    std::string result;
    for (char c : text) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '\r':
            result += "&#xD;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

} // namespace

// The whole file read and checked, its records staged until the Read* steps
// take them.
struct ParsedAccountFile
{
    explicit ParsedAccountFile(bool headerOnly);

    std::vector<RawRecord<S_Count>> schedule;
    std::vector<RawRecord<B_Count>> budget;
    std::vector<std::unique_ptr<TApunte>> entries;
    std::vector<RawDates> rawDates; // entries whose dates wait for the version
    std::int32_t earlyVersion = -1; // version the staged dates were read with
    XmlRecordReader xml;

    const XmlValue &header(HeaderId id) const { return xml.documentValue(id); }
    const std::string &headerText(HeaderId id) const { return header(id).text; }

private:
    void stageEntry(std::vector<XmlValue> &values);
    bool earlyVersionKnown();

    std::int32_t m_entryNumber = 0;
};

namespace {

template<size_t N>
RawRecord<N> copyRecord(const std::vector<XmlValue> &values)
{
    RawRecord<N> record;
    std::copy(values.begin(), values.end(), record.begin());
    return record;
}

} // namespace

ParsedAccountFile::ParsedAccountFile(bool headerOnly)
{
    xml.setDocumentValues({"Version",
                           "CRYPT",
                           "IDC",
                           "GROUP",
                           "OKSOLDE",
                           "SOLDE",
                           "NAME",
                           "SURNAME",
                           "ADRESS1",
                           "ADRESS2",
                           "CODEP",
                           "CITY",
                           "BANK",
                           "ADRESSBANK1",
                           "ADRESSBANK2",
                           "CODEBANK",
                           "CITYBANK",
                           "TELBANK",
                           "FAXBANK",
                           "SITEBANK",
                           "IDRIB",
                           "IDGUICHET",
                           "IDCLERIB",
                           "IDCOMPTE",
                           "IDIBAN",
                           "IDBIC",
                           "SOLDEINITIAL",
                           "DATECREATION",
                           "DECOUVERTAUTORISE",
                           "MONTANTMAX",
                           "CURRENCYSTRING",
                           "PRECEDENT",
                           "RAPP",
                           "ECHEANCED",
                           "ECHEANCEINSERT",
                           "ECHEANCEDAYMIN",
                           "SOLDEAUTORISE",
                           "CONTREVALEUR",
                           "CONTREOPP",
                           "CONTRETAUX",
                           "CONTREMONEY",
                           "AUTOEXCHANGE",
                           "EXCHANGEFROM",
                           "EXCHANGETO",
                           "ALERTEDECAUTORISE",
                           "ALERTEMONTANTMAX",
                           "ALERTEECHEANCES",
                           "ALERTEBUDGET",
                           "ALERTEBUDGETDETAIL"});
    if (headerOnly)
        return;
    xml.addRecord(
        "RECORDECHEANCES",
        {"DATEDEB",
         "DATEFIN",
         "TYPEECH",
         "TIERSECH",
         "MONTECH",
         "CATECH",
         "SCATECH",
         "NOTEECH",
         "PERIODE",
         "OPERATIONECH",
         "LIAISONECH",
         "PREVECH"},
        [this](std::vector<XmlValue> &values) { schedule.push_back(copyRecord<S_Count>(values)); });
    xml.addRecord(
        "RECORDBUDGET",
        {"TYPEOP", "PERIODEBUD", "DATEDBUD", "DATEFBUD", "CATBUD", "SCATBUD", "MONTBUD"},
        [this](std::vector<XmlValue> &values) { budget.push_back(copyRecord<B_Count>(values)); });
    xml.addRecord("RECORDCOMPTE",
                  {"DATE",
                   "DATEVALUE",
                   "TYPE",
                   "TIERS",
                   "CAT",
                   "SCAT",
                   "VENTILECAT",
                   "NOTES",
                   "DEBIT",
                   "CREDIT",
                   "P",
                   "DATEP",
                   "LIAISON",
                   "ID_LIEN",
                   "ATTACHMENT"},
                  [this](std::vector<XmlValue> &values) { stageEntry(values); });
}

void ParsedAccountFile::stageEntry(std::vector<XmlValue> &values)
{
    // Records without a date are dropped but keep their number.
    const std::int32_t number = m_entryNumber++;
    if (values[E_DATE].text.empty())
        return;
    auto entry = std::make_unique<TApunte>();
    entry->SequenceNumber = number;
    const auto take = [&](EntryId id) {
        return std::move(values[id].text);
    };
    entry->TYPE = take(E_TYPE);
    entry->TIERS = take(E_TIERS);
    entry->CAT = take(E_CAT);
    entry->SCAT = take(E_SCAT);
    entry->Splits = parseSplits(values[E_VENTILECAT].text);
    entry->NOTES = take(E_NOTES);
    entry->DEBIT = take(E_DEBIT);
    entry->CREDIT = take(E_CREDIT);
    entry->P = take(E_P);
    entry->LIAISON = take(E_LIAISON);
    entry->ID_LIEN = take(E_ID_LIEN);
    entry->ATTACHMENT = take(E_ATTACHMENT);
    // With the version already known (it comes first in the files the
    // program writes) the dates are read now; otherwise they wait.
    if (earlyVersionKnown()) {
        entry->DATE = ParseFileDate(values[E_DATE].text, earlyVersion);
        entry->DATEVALUE = ParseFileDate(values[E_DATEVALUE].text, earlyVersion);
        entry->DATEP = ParseFileDate(values[E_DATEP].text, earlyVersion);
    } else {
        rawDates.push_back({entries.size(), take(E_DATE), take(E_DATEVALUE), take(E_DATEP)});
    }
    entries.push_back(std::move(entry));
}

bool ParsedAccountFile::earlyVersionKnown()
{
    if (header(H_Version).count != 1)
        return false;
    if (earlyVersion < 0) {
        std::int64_t version = 0;
        if (!ParseFileInteger(header(H_Version).text, version) || version < 0 || version > 2)
            return false;
        earlyVersion = std::int32_t(version);
    }
    return true;
}

namespace {

std::unique_ptr<ParsedAccountFile> parseAccountFile(const QString &path, bool headerOnly)
{
    auto parsed = std::make_unique<ParsedAccountFile>(headerOnly);
    parsed->xml.readFile(path);
    return parsed;
}

bool requiredBoolean(const ParsedAccountFile &file, HeaderId id, const char *name)
{
    bool value = false;
    if (file.header(id).count != 1 || !ParseFileBoolean(file.headerText(id), value))
        throw AccountFileError(std::string("El archivo no es una cuenta válida: falta el valor ")
                               + name + " o no es válido");
    return value;
}

// Version, CRYPT and OKSOLDE, or AccountFileError.
AccountInfos readInfoValues(const ParsedAccountFile &file)
{
    AccountInfos infos;
    std::int64_t version = 0;
    if (file.header(H_Version).count != 1 || !ParseFileInteger(file.headerText(H_Version), version))
        throw AccountFileError(
            "El archivo no es una cuenta válida: falta la versión o no es un número");
    infos.version = std::int32_t(std::clamp<std::int64_t>(version, -1, 1000));
    infos.crypt = requiredBoolean(file, H_CRYPT, "CRYPT");
    infos.okSolde = requiredBoolean(file, H_OKSOLDE, "OKSOLDE");
    infos.idc = file.headerText(H_IDC);
    infos.group = file.headerText(H_GROUP);
    infos.solde = infos.crypt ? UnscrambleText(file.headerText(H_SOLDE)) : file.headerText(H_SOLDE);
    return infos;
}

} // namespace

AccountFileReader::AccountFileReader() = default;
AccountFileReader::~AccountFileReader() = default;
AccountFileReader::AccountFileReader(AccountFileReader &&) noexcept = default;

AccountFileReader::AccountFileReader(const QString &path)
    : m_file(parseAccountFile(path, false))
{
}

AccountFileReader AccountFileReader::fromBytes(std::string_view bytes)
{
    AccountFileReader reader;
    reader.m_file = std::make_unique<ParsedAccountFile>(false);
    reader.m_file->xml.readBytes(bytes);
    return reader;
}

AccountInfos
AccountFileReader::ReadInfos(TDataObject &document, UserMessages &messages, bool silent)
{
    AccountInfos infos = readInfoValues(*m_file);
    document.FileVersion = infos.version;
    m_crypt = infos.crypt;
    if (infos.version == 2) {
        infos.versionAccepted = true;
    } else if (infos.version == 0 || infos.version == 1) {
        infos.versionAccepted
            = silent
              || messages.Ask(
                  QStringLiteral("Actualizar cuenta"),
                  QString::fromUtf8("La cuenta que desea abrir es de una versión anterior del "
                                    "programa"),
                  QString::fromUtf8(
                      "Si continúa el archivo será convertido cuando la cuenta sea guardada y no "
                      "se podrá abrir con la versión anterior de Balanzo.\rSe recomienda "
                      "encarecidamente que realice una copia de seguridad de la cuenta antes de "
                      "proceder.\r¿Desea realizar la conversión?"));
    }
    return infos;
}

bool AccountFileReader::ReadPrivate(TDataObject &document, RateProvider &rates)
{
    try {
        const ParsedAccountFile &file = *m_file;
        const std::int32_t version = document.FileVersion;
        TCuenta &c = document.Cuenta;
        const auto text = [&](HeaderId id) -> const std::string & {
            return file.headerText(id);
        };
        // Personal values are scrambled when CRYPT is on. Version 0 files kept
        // them as the element's serialised text.
        const auto personal = [&](HeaderId id) -> AnsiString {
            if (!m_crypt)
                return text(id);
            if (version == 0)
                return UnscrambleText(serialisedText(text(id)));
            return UnscrambleText(text(id));
        };
        const auto boolean = [&](HeaderId id, bool fallback) {
            bool value = fallback;
            return ParseFileBoolean(text(id), value) ? value : fallback;
        };
        const auto integer = [&](HeaderId id, std::int32_t fallback) {
            std::int64_t value = 0;
            if (!ParseFileInteger(text(id), value) || value < INT32_MIN || value > INT32_MAX)
                return fallback;
            return std::int32_t(value);
        };
        const auto amount = [&](HeaderId id) {
            AnsiString value = personal(id);
            return value.empty() ? AmountText(0) : value;
        };

        c.NAME = personal(H_NAME);
        c.SURNAME = personal(H_SURNAME);
        c.ADRESS1 = personal(H_ADRESS1);
        c.ADRESS2 = personal(H_ADRESS2);
        c.CODEP = personal(H_CODEP);
        c.CITY = personal(H_CITY);
        c.BANK = personal(H_BANK);
        c.ADRESSBANK1 = personal(H_ADRESSBANK1);
        c.ADRESSBANK2 = personal(H_ADRESSBANK2);
        c.CODEBANK = personal(H_CODEBANK);
        c.CITYBANK = personal(H_CITYBANK);
        c.TELBANK = personal(H_TELBANK);
        c.FAXBANK = personal(H_FAXBANK);
        c.SITEBANK = personal(H_SITEBANK);
        c.IDRIB = personal(H_IDRIB);
        c.IDGUICHET = personal(H_IDGUICHET);
        c.IDCLERIB = personal(H_IDCLERIB);
        c.IDCOMPTE = personal(H_IDCOMPTE);
        c.IDIBAN = personal(H_IDIBAN);
        c.IDBIC = personal(H_IDBIC);
        c.SOLDEINITIAL = amount(H_SOLDEINITIAL);
        c.DATECREATION = ParseFileDate(personal(H_DATECREATION), version);
        c.DECOUVERTAUTORISE = amount(H_DECOUVERTAUTORISE);
        c.MONTANTMAX = amount(H_MONTANTMAX);
        c.CURRENCYSTRING = text(H_CURRENCYSTRING);
        c.PRECEDENT = ParseFileDate(text(H_PRECEDENT), version);
        c.RAPP = ParseFileDate(text(H_RAPP), version);
        c.ECHEANCED = boolean(H_ECHEANCED, false);
        c.ECHEANCEINSERT = boolean(H_ECHEANCEINSERT, false);
        c.ECHEANCEDAYMIN = integer(H_ECHEANCEDAYMIN, 61);
        c.SOLDEAUTORISE = boolean(H_SOLDEAUTORISE, false);
        c.CONTREVALEUR = boolean(H_CONTREVALEUR, false);
        c.CONTREOPP = integer(H_CONTREOPP, 1);
        double rate = 0;
        c.CONTRETAUX = TryStrToFloat(text(H_CONTRETAUX), rate) ? rate : 166.386;
        c.CONTREMONEY = text(H_CONTREMONEY);
        c.AUTOEXCHANGE = boolean(H_AUTOEXCHANGE, false);
        c.EXCHANGEFROM = text(H_EXCHANGEFROM);
        c.EXCHANGETO = text(H_EXCHANGETO);
        c.ALERTEDECAUTORISE = boolean(H_ALERTEDECAUTORISE, false);
        c.ALERTEMONTANTMAX = boolean(H_ALERTEMONTANTMAX, false);
        c.ALERTEECHEANCES = boolean(H_ALERTEECHEANCES, false);
        c.ALERTEBUDGET = boolean(H_ALERTEBUDGET, false);
        c.ALERTEBUDGETDETAIL = boolean(H_ALERTEBUDGETDETAIL, true);
    } catch (const std::exception &) {
        return false;
    }
    if (document.Cuenta.AUTOEXCHANGE)
        UpdateExchangeRate(document.Cuenta, rates);
    return true;
}

namespace {

// Sets the bar's maximum (1 for no records), steps it once per record and
// fills it when there were none.
class BarSteps
{
public:
    BarSteps(Progress &progress, int bar, size_t records)
        : m_progress(progress)
        , m_bar(bar)
        , m_records(records)
    {
        m_progress.setMaximum(bar, records == 0 ? 1 : int(records));
        m_progress.setPosition(bar, 0);
    }
    void step()
    {
        m_progress.setPosition(m_bar, ++m_position);
        m_progress.processEvents();
    }
    void finish()
    {
        if (m_records == 0)
            m_progress.setPosition(m_bar, 1);
    }

private:
    Progress &m_progress;
    int m_bar;
    size_t m_records;
    int m_position = 0;
};

} // namespace

bool AccountFileReader::ReadSchedule(TDataObject &document, Progress &progress)
{
    try {
        const std::int32_t version = document.FileVersion;
        BarSteps bar(progress, ScheduleBar, m_file->schedule.size());
        for (auto &raw : m_file->schedule) {
            auto &s = document.Vencimientos.add();
            s.DATEDEB = ParseFileDate(raw[S_DATEDEB].text, version);
            s.DATEFIN = ParseFileDate(raw[S_DATEFIN].text, version);
            s.TYPEECH = std::move(raw[S_TYPEECH].text);
            s.TIERSECH = std::move(raw[S_TIERSECH].text);
            s.MONTECH = std::move(raw[S_MONTECH].text);
            s.CATECH = std::move(raw[S_CATECH].text);
            s.SCATECH = std::move(raw[S_SCATECH].text);
            s.NOTEECH = std::move(raw[S_NOTEECH].text);
            s.PERIODE = std::move(raw[S_PERIODE].text);
            s.OPERATIONECH = FileByteValue(raw[S_OPERATIONECH].text);
            s.LIAISONECH = std::move(raw[S_LIAISONECH].text);
            bool prev = false;
            s.PREVECH = ParseFileBoolean(raw[S_PREVECH].text, prev) && prev;
            bar.step();
        }
        bar.finish();
        m_file->schedule.clear();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool AccountFileReader::ReadBudget(TDataObject &document, Progress &progress)
{
    try {
        const std::int32_t version = document.FileVersion;
        BarSteps bar(progress, BudgetBar, m_file->budget.size());
        for (auto &raw : m_file->budget) {
            auto &b = document.Presupuestos.add();
            b.TYPEOP = FileByteValue(raw[B_TYPEOP].text);
            b.PERIODEBUD = std::move(raw[B_PERIODEBUD].text);
            b.DATEDBUD = ParseFileDate(raw[B_DATEDBUD].text, version);
            b.DATEFBUD = ParseFileDate(raw[B_DATEFBUD].text, version);
            b.CATBUD = std::move(raw[B_CATBUD].text);
            b.SCATBUD = std::move(raw[B_SCATBUD].text);
            b.MONTBUD = std::move(raw[B_MONTBUD].text);
            bar.step();
        }
        bar.finish();
        m_file->budget.clear();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool AccountFileReader::ReadEntries(TDataObject &document, Progress &progress)
{
    try {
        ParsedAccountFile &file = *m_file;
        const std::int32_t version = document.FileVersion;
        // Dates staged with another version than the one finally read (not
        // possible with a valid Version, but cheap to guard) are read again.
        if (file.earlyVersion >= 0 && file.earlyVersion != version)
            return false;
        for (RawDates &raw : file.rawDates) {
            TApunte &entry = *file.entries[raw.entryIndex];
            entry.DATE = ParseFileDate(raw.date, version);
            entry.DATEVALUE = ParseFileDate(raw.dateValue, version);
            entry.DATEP = ParseFileDate(raw.dateP, version);
        }
        file.rawDates.clear();

        BarSteps bar(progress, EntriesBar, file.entries.size());
        document.Apuntes.reserve(document.Apuntes.count() + int(file.entries.size()));
        for (auto &staged : file.entries) {
            TApunte &entry = document.Apuntes.add(std::move(staged));
            if (!hasDate(entry.DATEVALUE))
                entry.DATEVALUE = entry.DATE;
            if (entry.TIERS == kCreationPayee) {
                TCuenta &c = document.Cuenta;
                if (!entry.DEBIT.empty())
                    c.SOLDEINITIAL = "-" + entry.DEBIT;
                else if (!entry.CREDIT.empty())
                    c.SOLDEINITIAL = entry.CREDIT;
                if (hasDate(entry.DATE))
                    c.DATECREATION = entry.DATE;
            }
            bar.step();
        }
        bar.finish();
        file.entries.clear();
        file.entries.shrink_to_fit();
        if (document.Apuntes.DataSource)
            document.Apuntes.DataSource->DataChanged();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void UpdateExchangeRate(TCuenta &header, RateProvider &rates)
{
    if (header.EXCHANGEFROM.size() + header.EXCHANGETO.size() != 6)
        return;
    const Currency from = rates.rateOf(header.EXCHANGEFROM);
    const Currency to = rates.rateOf(header.EXCHANGETO);
    if (from != 0 && to != 0)
        header.CONTRETAUX = currencyToDouble(from) / currencyToDouble(to);
}

namespace {

// The file's start up to the end of INFOSDATA, closed as a document of its
// own; empty when INFOSDATA does not end within the first bytes. The group
// and the balance sit there in every file the program writes, and a list of
// 200 accounts must not read every entry of every account to show them.
std::string headerDocument(const QString &path)
{
    constexpr qint64 kHeadBytes = 64 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(kHeadBytes);
    static constexpr std::string_view infosEnd = "</INFOSDATA>";
    const std::string_view bytes(head.constData(), size_t(head.size()));
    const size_t end = bytes.find(infosEnd);
    if (end == std::string_view::npos)
        return {};
    // The root element: the first start tag after the declaration and any
    // comments.
    size_t at = 0;
    while ((at = bytes.find('<', at)) != std::string_view::npos && at + 1 < bytes.size()
           && (bytes[at + 1] == '?' || bytes[at + 1] == '!'))
        ++at;
    if (at == std::string_view::npos || at >= end)
        return {};
    const size_t nameEnd = bytes.find_first_of(" \t\r\n/>", at + 1);
    if (nameEnd == std::string_view::npos || nameEnd <= at + 1)
        return {};
    const std::string_view root = bytes.substr(at + 1, nameEnd - at - 1);
    std::string document(bytes.substr(0, end + infosEnd.size()));
    document += "</";
    document += root;
    document += '>';
    return document;
}

AccountSummary summaryOf(const ParsedAccountFile &file)
{
    AccountSummary summary;
    const AccountInfos infos = readInfoValues(file);
    summary.group = infos.group;
    summary.solde = infos.solde;
    const bool readable = infos.version >= 0 && infos.version <= 2;
    summary.hasBalance = readable && infos.okSolde && !infos.solde.empty();
    return summary;
}

} // namespace

AccountSummary ReadAccountSummary(const QString &path)
{
    const std::string header = headerDocument(path);
    if (!header.empty()) {
        try {
            ParsedAccountFile file(true);
            file.xml.readBytes(header);
            // Values found elsewhere, or twice, are for the whole file to
            // settle.
            bool complete = true;
            for (const HeaderId id : {H_Version, H_CRYPT, H_GROUP, H_OKSOLDE, H_SOLDE})
                complete = complete && file.header(id).count == 1;
            if (complete)
                return summaryOf(file);
        } catch (const std::exception &) {
            // Not the usual layout: the whole file decides.
        }
    }
    const auto file = parseAccountFile(path, true);
    return summaryOf(*file);
}

} // namespace balanzo
