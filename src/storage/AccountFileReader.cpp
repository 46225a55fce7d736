/*
 * Reads an account file in two stages: the XML is parsed whole into a ParsedAccountFile, then the
 * Read* methods of AccountFileReader move the staged values into the document. ReadInfos has to
 * come first, because it sets the version and the CRYPT flag that decide how dates and personal
 * values are read. ReadEntries has to follow ReadPrivate, since the opening entry overrides two
 * header values. What cannot be read as it stands is replaced by a fallback and usually noted in a
 * shared ReadProblems list, while a bad Version, CRYPT or OKSOLDE throws. ReadAccountSummary is a
 * separate, shorter path that reads header values only and tries the start of the file first.
 */
#include "storage/AccountFileReader.h"

#include "model/FixedTexts.h"
#include "ports/Progress.h"
#include "ports/RateProvider.h"
#include "ports/UserMessages.h"
#include "storage/FileValues.h"
#include "storage/ReadProblems.h"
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
    // ReadPrivate starts its search for repeated values here, so Version and CRYPT must stay ahead
    // of this one; readInfoValues has already refused a file that repeats either.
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
    // Gives the size of kHeaderNames and the end of the loop in ReadPrivate, so new values go
    // before it.
    H_Count
};

// The values index both kScheduleNames and the staged record, so a field added here needs its name
// at the same place there.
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

// Same pairing as for the schedule: stageEntry picks values by these numbers and names them from
// kEntryNames.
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

// Each name stands at the index of its HeaderId. An initialiser too many does not compile, but one
// too few does: the last place would then hold a null pointer, and two names swapped would
// silently swap two values.
constexpr std::array<const char *, H_Count> kHeaderNames{"Version",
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
                                                         "ALERTEBUDGETDETAIL"};

constexpr std::array<const char *, S_Count> kScheduleNames{"DATEDEB",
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
                                                           "PREVECH"};

constexpr std::array<const char *, B_Count> kBudgetNames{
    "TYPEOP", "PERIODEBUD", "DATEDBUD", "DATEFBUD", "CATBUD", "SCATBUD", "MONTBUD"};

constexpr std::array<const char *, E_Count> kEntryNames{"DATE",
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
                                                        "ATTACHMENT"};

// The sections: elements that only hold others.
enum LayoutId : std::uint8_t {
    // Same order as the list given to setLayoutElements in the constructor, because entrySections
    // asks for a count by this number.
    L_INFOSDATA,
    L_RESERVEDATA,
    L_PRIVATEDATA,
    L_RESERVE,
    L_ECHEANCESDATA,
    L_BUDGETDATA,
    L_COMPTEDATA,
    L_Count
};

// The record kinds in the order they are added to the reader.
enum RecordKindId : std::uint16_t { K_Schedule, K_Budget, K_Entry };

// One value per field id, each with its text and the number of times the element occurred in the
// record.
template<size_t N>
using RawRecord = std::array<XmlValue, N>;

QString shownValue(std::string_view text)
{
    // Counted in bytes of the file's text, before conversion: a value of 41 bytes shows its first
    // 40 and an ellipsis, one of 40 is shown whole. This keeps a damaged file from filling the
    // problem list with long texts.
    constexpr size_t kShown = 40;
    QString shown = ansiToQString(AnsiString(text.substr(0, kShown)));
    if (text.size() > kShown)
        shown += QString::fromUtf8("…");
    return QString::fromUtf8("«%1»").arg(shown);
}

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

struct RawDates
{
    // A position in the staged entries, not the record's number in the file. When the first record
    // is dropped, the second one has SequenceNumber 1 but index 0.
    size_t entryIndex;
    std::string date, dateValue, dateP;
};

// VENTILECAT: one line per "|"; category ";" subcategory ";" amount.
std::vector<TDesglose> parseSplits(std::string_view text)
{
    std::vector<TDesglose> splits;
    // Only lines closed by "|" count, so text after the last one is ignored and an empty value
    // gives no splits. "Casa;Luz;10|Coche;;5|" gives two.
    const size_t lines = size_t(std::count(text.begin(), text.end(), '|'));
    splits.reserve(lines);
    // Returns the text before the separator and removes it, separator included, from the front of
    // the view. Without a separator it takes all that is left.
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
        // The three parts must be taken in this order, as each call shortens the line.
        // "Casa;Luz;10" gives "Casa", then "Luz", and leaves "10" as the amount.
        split.Category = part(';');
        // With a single ";" left out, the rest is the amount and not a subcategory: "Ocio;20"
        // leaves "20" after the category, finds no further ";" and so keeps an empty subcategory
        // and the amount "20".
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
    // The parser has already turned references into characters, and this puts them back so that
    // unscrambling starts from the stored form: "a&b" becomes "a&amp;b" again. The carriage return
    // needs its reference because an XML parser turns a bare one into a line feed. Quotes are left
    // alone, as element content does not need them escaped.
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
struct ParsedAccountFile final : XmlReadObserver
{
    // With headerOnly the records, the sections and the observer are not set up, so only the
    // header values are of use and no problem is reported while parsing.
    explicit ParsedAccountFile(bool headerOnly);

    std::vector<RawRecord<S_Count>> schedule;
    std::vector<RawRecord<B_Count>> budget;
    // Held by pointer so that ReadEntries can hand each entry to the document without copying it.
    std::vector<std::unique_ptr<TApunte>> entries;
    std::vector<RawDates> rawDates; // entries whose dates wait for the version
    // Stays at -1 until an entry is staged after a usable Version; from then on it is the version
    // that entry dates are read with during parsing.
    std::int32_t earlyVersion = -1; // version the staged dates were read with
    XmlRecordReader xml;
    ReadProblems problems;

    // Valid while parsing too, but then it tells only what has been seen so far; earlyVersionKnown
    // depends on that.
    const XmlValue &header(HeaderId id) const { return xml.documentValue(id); }
    const std::string &headerText(HeaderId id) const { return header(id).text; }

    // Each reports what it could not read as it stood. The place is a text
    // or what makes it: an entry's label is only worth making for a problem.
    template<typename Where>
    TDateTime
    readDate(std::string_view text, std::int32_t version, const Where &where, const char *name);
    template<typename Where>
    void checkAmount(std::string_view text, const Where &where, const char *name);
    // The default for except is N, which no index reaches, so every value is checked.
    template<size_t N>
    void checkDuplicates(const std::array<XmlValue, N> &values,
                         const std::array<const char *, N> &names,
                         const QString &where,
                         size_t except = N);
    template<typename Where>
    void checkSplits(const TApunte &entry, const Where &where);
    // A value kept byte for byte while reading, once it turns out to be
    // plain text: control characters become spaces, reported.
    AnsiString plainText(std::string_view bytes, const char *name);

    void unknownElement(std::string_view name, std::uint16_t openRecord) override;
    void controlCharacters(std::string_view element, std::uint16_t openRecord, int count) override;

    // Records by their place in the file, counted from 0.
    static QString entryLabel(std::int32_t number)
    {
        return QStringLiteral("Apunte %1").arg(number + 1);
    }
    static QString scheduleLabel(int number)
    {
        return QStringLiteral("Vencimiento %1").arg(number + 1);
    }
    static QString budgetLabel(int number)
    {
        return QString::fromUtf8("Presupuesto, línea %1").arg(number + 1);
    }
    // Names the record being read at the moment the observer is called, for problems found before
    // that record is staged.
    QString openRecordLabel(std::uint16_t openRecord) const;

private:
    void stageEntry(std::vector<XmlValue> &values);
    bool earlyVersionKnown();

    // Number of the next entry in the file. It also moves on for dropped entries, so it can run
    // ahead of the size of entries.
    std::int32_t m_entryNumber = 0;
};

namespace {

// Lets the checks take either a finished text or a function that makes it. A QString picks this
// overload over the template because a plain function wins when both fit equally well. Both have
// to be declared before the templates below that call them.
const QString &placeText(const QString &where)
{
    return where;
}
template<typename Where>
QString placeText(const Where &where)
{
    return where();
}

} // namespace

template<typename Where>
TDateTime ParsedAccountFile::readDate(std::string_view text,
                                      std::int32_t version,
                                      const Where &where,
                                      const char *name)
{
    const TDateTime date = ParseFileDate(text, version);
    // An empty text and "0000-00-00" both mean that no date was given, so they pass without a
    // report. Anything else that gives no date is reported, and the entry or header value simply
    // goes on without one.
    if (!hasDate(date) && !text.empty() && text != "0000-00-00")
        problems.add(ReadProblemKind::UnreadableDate,
                     QString::fromUtf8("%1: la fecha %2 %3 no es válida y se lee sin fecha")
                         .arg(placeText(where), latin(name), shownValue(text)));
    return date;
}

// Only reports. The text itself is left as it is, so callers store what the file held even when it
// counts as 0.
template<typename Where>
void ParsedAccountFile::checkAmount(std::string_view text, const Where &where, const char *name)
{
    if (!AmountReadable(text))
        problems.add(ReadProblemKind::UnreadableAmount,
                     QString::fromUtf8("%1: el importe %2 %3 no se puede leer o está fuera de "
                                       "rango y cuenta como 0")
                         .arg(placeText(where), latin(name), shownValue(text)));
}

// Must run before the values are moved into the document, though it looks only at the counts, so
// that problems come out in file order ahead of those of the amounts and dates.
template<size_t N>
void ParsedAccountFile::checkDuplicates(const std::array<XmlValue, N> &values,
                                        const std::array<const char *, N> &names,
                                        const QString &where,
                                        size_t except)
{
    for (size_t i = 0; i < N; ++i) {
        if (values[i].count > 1 && i != except)
            problems.add(ReadProblemKind::DuplicatedValue,
                         QString::fromUtf8("%1: el valor %2 aparece %3 veces y se lee vacío")
                             .arg(where, latin(names[i]))
                             .arg(values[i].count));
    }
}

// The report names the whole value, not the split line, but it shows the amount that could not be
// read.
template<typename Where>
void ParsedAccountFile::checkSplits(const TApunte &entry, const Where &where)
{
    for (const TDesglose &split : entry.Splits)
        checkAmount(split.Amount, where, "VENTILECAT");
}

// One report covers the whole value with the number of characters replaced, and it goes out
// through controlCharacters so that it reads like those found while parsing.
AnsiString ParsedAccountFile::plainText(std::string_view bytes, const char *name)
{
    AnsiString text(bytes);
    int replaced = 0;
    for (char &c : text) {
        if (IsForbiddenControl(c)) {
            c = ' ';
            ++replaced;
        }
    }
    if (replaced > 0)
        controlCharacters(name, XmlRecordReader::kNoRecord, replaced);
    return text;
}

// The number of records already staged is the index of the open one, because each is staged when
// it ends: with two schedule records stored, the open one is labelled 3. Entries need their own
// counter, since a dropped entry is never stored.
QString ParsedAccountFile::openRecordLabel(std::uint16_t openRecord) const
{
    switch (openRecord) {
    case K_Schedule:
        return scheduleLabel(int(schedule.size()));
    case K_Budget:
        return budgetLabel(int(budget.size()));
    case K_Entry:
        return entryLabel(m_entryNumber);
    default:
        return QStringLiteral("Archivo");
    }
}

void ParsedAccountFile::unknownElement(std::string_view name, std::uint16_t openRecord)
{
    const QString where = openRecordLabel(openRecord);
    // The name comes from the file and may have any length, so only its first 40 bytes are shown.
    problems.add(ReadProblemKind::UnknownElement,
                 QString::fromUtf8("%1: el elemento desconocido <%2> se ha ignorado con su "
                                   "contenido")
                     .arg(where, ansiToQString(AnsiString(name.substr(0, 40)))));
}

void ParsedAccountFile::controlCharacters(std::string_view element,
                                          std::uint16_t openRecord,
                                          int count)
{
    // Outside a record the values belong to the header, hence a label of their own here instead of
    // the general one openRecordLabel would give.
    const QString where = openRecord == XmlRecordReader::kNoRecord ? QStringLiteral("Cabecera")
                                                                   : openRecordLabel(openRecord);
    const QString detail
        = count == 1
              ? QString::fromUtf8("%1: 1 carácter de control en %2 sustituido por un espacio")
                    .arg(where, ansiToQString(AnsiString(element)))
              : QString::fromUtf8("%1: %2 caracteres de control en %3 sustituidos por "
                                  "espacios")
                    .arg(where)
                    .arg(count)
                    .arg(ansiToQString(AnsiString(element)));
    problems.add(ReadProblemKind::ControlCharacters, detail, count);
}

namespace {

// The vector must not hold more than N values, as all of it is copied into an array of fixed size.
// The callers keep to this by using the count that belongs to the list of names registered for the
// record.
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
    // Registered in both modes and in HeaderId order, because header() looks values up by that
    // number.
    xml.setDocumentValues(kHeaderNames);
    // Scrambled when CRYPT is on; a plain one has its control characters
    // replaced when it is read (ReadPrivate).
    xml.keepControlCharacters(
        {"IDC",         "SOLDE",    "NAME",         "SURNAME",      "ADRESS1",
         "ADRESS2",     "CODEP",    "CITY",         "BANK",         "ADRESSBANK1",
         "ADRESSBANK2", "CODEBANK", "CITYBANK",     "TELBANK",      "FAXBANK",
         "SITEBANK",    "IDRIB",    "IDGUICHET",    "IDCLERIB",     "IDCOMPTE",
         "IDIBAN",      "IDBIC",    "SOLDEINITIAL", "DATECREATION", "DECOUVERTAUTORISE",
         "MONTANTMAX"});
    if (headerOnly)
        return;
    // Same order as LayoutId. Naming the sections also keeps them apart from the unknown elements
    // that are reported.
    xml.setLayoutElements({"INFOSDATA",
                           "RESERVEDATA",
                           "PRIVATEDATA",
                           "RESERVE",
                           "ECHEANCESDATA",
                           "BUDGETDATA",
                           "COMPTEDATA"});
    // The reader keeps the address of this object, and so do the callbacks below, so it must not
    // move while parsing. It is made on the heap or as a local that stays put, and moving an
    // AccountFileReader moves only the pointer to it.
    xml.setObserver(this);
    // The records are added in the order of RecordKindId, which openRecordLabel relies on to tell
    // the kinds apart. Both this callback and the next one only stage a copy; checks wait for
    // ReadSchedule and ReadBudget.
    xml.addRecord("RECORDECHEANCES", kScheduleNames, [this](std::vector<XmlValue> &values) {
        schedule.push_back(copyRecord<S_Count>(values));
    });
    xml.addRecord("RECORDBUDGET", kBudgetNames, [this](std::vector<XmlValue> &values) {
        budget.push_back(copyRecord<B_Count>(values));
    });
    xml.addRecord(
        "RECORDCOMPTE", kEntryNames, [this](std::vector<XmlValue> &values) { stageEntry(values); });
}

// Turns one finished record into a TApunte while the file is still being parsed, so that the raw
// values of a large account need not all be kept. Schedule and budget records, by contrast, stay
// raw until their Read* step.
void ParsedAccountFile::stageEntry(std::vector<XmlValue> &values)
{
    // Records without a date are dropped but keep their number.
    const std::int32_t number = m_entryNumber++;
    const auto where = [number] {
        return entryLabel(number);
    };
    // A date that occurs more than once reads as empty too, so the count tells the two cases apart
    // for the message. The return comes before the other checks: a dropped entry gives one
    // problem, not several.
    if (values[E_DATE].text.empty()) {
        const int dates = values[E_DATE].count;
        problems.add(ReadProblemKind::DroppedEntry,
                     dates > 1 ? QString::fromUtf8("%1: descartado, la fecha aparece %2 veces")
                                     .arg(where())
                                     .arg(dates)
                               : QString::fromUtf8("%1: descartado, no tiene fecha").arg(where()));
        return;
    }
    // The same test as checkDuplicates, written out here because the values come in a vector and
    // the label is built only when something is repeated.
    for (size_t i = 0; i < E_Count; ++i) {
        if (values[i].count > 1)
            problems.add(ReadProblemKind::DuplicatedValue,
                         QString::fromUtf8("%1: el valor %2 aparece %3 veces y se lee vacío")
                             .arg(where(), latin(kEntryNames[i]))
                             .arg(values[i].count));
    }
    // Both amounts are checked before take empties their texts further down.
    checkAmount(values[E_DEBIT].text, where, "DEBIT");
    checkAmount(values[E_CREDIT].text, where, "CREDIT");
    auto entry = std::make_unique<TApunte>();
    entry->SequenceNumber = number;
    // Moves the text out of the reader's values, so each id may be taken once, and after any check
    // that needs its text.
    const auto take = [&](EntryId id) {
        return std::move(values[id].text);
    };
    entry->TYPE = take(E_TYPE);
    entry->TIERS = take(E_TIERS);
    entry->CAT = take(E_CAT);
    entry->SCAT = take(E_SCAT);
    entry->Splits = parseSplits(values[E_VENTILECAT].text);
    checkSplits(*entry, where);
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
        entry->DATE = readDate(values[E_DATE].text, earlyVersion, where, "DATE");
        entry->DATEVALUE = readDate(values[E_DATEVALUE].text, earlyVersion, where, "DATEVALUE");
        entry->DATEP = readDate(values[E_DATEP].text, earlyVersion, where, "DATEP");
    } else {
        // The size is the index this entry is about to get, so the line has to run before the
        // push_back below. ReadEntries uses it to find the entry and give it its dates.
        rawDates.push_back({entries.size(), take(E_DATE), take(E_DATEVALUE), take(E_DATEP)});
    }
    entries.push_back(std::move(entry));
}

bool ParsedAccountFile::earlyVersionKnown()
{
    // Asked again for each entry: a second Version later in the file turns the answer to no, and
    // readInfoValues then refuses the file.
    if (header(H_Version).count != 1)
        return false;
    // The text is parsed until it gives a version from 0 to 2, and the number is kept for later
    // entries. Any other version leaves the dates as raw text.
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

// Missing, repeated and unreadable values all end in the same error, since the rest of the file
// cannot be interpreted without them.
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
    // Brings any number into the range of the narrower type without making it look supported: -7
    // becomes -1 and 5000000000 becomes 1000, both outside 0 to 2. A plain cast could wrap a large
    // number round to a valid version.
    infos.version = std::int32_t(std::clamp<std::int64_t>(version, -1, 1000));
    infos.crypt = requiredBoolean(file, H_CRYPT, "CRYPT");
    infos.okSolde = requiredBoolean(file, H_OKSOLDE, "OKSOLDE");
    infos.idc = file.headerText(H_IDC);
    infos.group = file.headerText(H_GROUP);
    if (infos.crypt) {
        // The balance follows the CRYPT flag just read, so this can come only after
        // requiredBoolean has accepted it.
        infos.solde = UnscrambleText(file.headerText(H_SOLDE));
    } else {
        // Plain text after all: written back, its control characters would
        // be spaces, so they are spaces now.
        infos.solde = file.headerText(H_SOLDE);
        std::replace_if(infos.solde.begin(), infos.solde.end(), IsForbiddenControl, ' ');
    }
    return infos;
}

} // namespace

// Defined here, where ParsedAccountFile is complete, because a unique_ptr needs the full type to
// delete what it holds. A reader made this way has no file yet; fromBytes fills it in at once.
AccountFileReader::AccountFileReader() = default;
AccountFileReader::~AccountFileReader() = default;
AccountFileReader::AccountFileReader(AccountFileReader &&) noexcept = default;

// Parses the whole file straight away, records included. Whether it is a valid account is decided
// only in ReadInfos.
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
    // Throws AccountFileError before the document is touched when one of the three required values
    // is wrong.
    AccountInfos infos = readInfoValues(*m_file);
    // The other Read* methods take the version from the document, so it must not be changed
    // between the calls. The CRYPT flag kept next to it does the same job for ReadPrivate.
    document.FileVersion = infos.version;
    m_crypt = infos.crypt;
    if (infos.version == 2) {
        infos.versionAccepted = true;
    } else if (infos.version == 0 || infos.version == 1) {
        // A silent opening accepts the conversion without showing the question, as the test stops
        // at the first true operand. A refusal only clears the flag: the later Read* methods do
        // not look at it, so it is for the caller to stop.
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

// Fills the header of the document from the staged values. An exception gives false and leaves the
// fields set so far in place, so a document that got false is not a complete one.
bool AccountFileReader::ReadPrivate(TDataObject &document, RateProvider &rates)
{
    try {
        ParsedAccountFile &file = *m_file;
        const std::int32_t version = document.FileVersion;
        TCuenta &c = document.Cuenta;
        const QString where = QStringLiteral("Cabecera");
        // OKSOLDE is passed over too in practice, as a repeated one has already been refused by
        // readInfoValues.
        for (size_t id = H_IDC; id < H_Count; ++id) {
            const int count = file.header(HeaderId(id)).count;
            if (count > 1)
                file.problems.add(ReadProblemKind::DuplicatedValue,
                                  QString::fromUtf8("%1: el valor %2 aparece %3 veces y se lee "
                                                    "vacío")
                                      .arg(where, latin(kHeaderNames[id]))
                                      .arg(count));
        }
        const auto text = [&](HeaderId id) -> const std::string & {
            return file.headerText(id);
        };
        // Personal values are scrambled when CRYPT is on. Version 0 files kept
        // them as the element's serialised text.
        const auto personal = [&](HeaderId id) -> AnsiString {
            if (!m_crypt)
                return file.plainText(text(id), kHeaderNames[id]);
            if (version == 0)
                return UnscrambleText(serialisedText(text(id)));
            return UnscrambleText(text(id));
        };
        const auto unreadable = [&](HeaderId id) {
            file.problems.add(ReadProblemKind::UnreadableValue,
                              QString::fromUtf8("%1: el valor %2 %3 no es válido y se toma el "
                                                "valor por omisión")
                                  .arg(where, latin(kHeaderNames[id]), shownValue(text(id))));
        };
        // An absent value takes the fallback in silence; only a text that is there and cannot be
        // read is reported.
        const auto boolean = [&](HeaderId id, bool fallback) {
            bool value = fallback;
            if (ParseFileBoolean(text(id), value))
                return value;
            if (!text(id).empty())
                unreadable(id);
            return fallback;
        };
        const auto integer = [&](HeaderId id, std::int32_t fallback) {
            std::int64_t value = 0;
            // A number that parses but does not fit 32 bits, such as 3000000000, is treated like
            // an unreadable one and gives the fallback.
            if (!ParseFileInteger(text(id), value) || value < INT32_MIN || value > INT32_MAX) {
                if (!text(id).empty())
                    unreadable(id);
                return fallback;
            }
            return std::int32_t(value);
        };
        // The check runs on the unscrambled text, as the stored one says nothing about the amount.
        // An empty amount becomes the text for 0, so the document does not get an empty one from
        // here.
        const auto amount = [&](HeaderId id) {
            AnsiString value = personal(id);
            file.checkAmount(value, where, kHeaderNames[id]);
            return value.empty() ? AmountText(0) : value;
        };
        // Takes the text as an argument because the creation date is a personal value, to be
        // unscrambled first, while PRECEDENT and RAPP are stored plain.
        const auto date = [&](HeaderId id, const AnsiString &value) {
            return file.readDate(value, version, where, kHeaderNames[id]);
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
        // This and the creation date are provisional: ReadEntries replaces them when it meets the
        // opening entry.
        c.SOLDEINITIAL = amount(H_SOLDEINITIAL);
        c.DATECREATION = date(H_DATECREATION, personal(H_DATECREATION));
        c.DECOUVERTAUTORISE = amount(H_DECOUVERTAUTORISE);
        c.MONTANTMAX = amount(H_MONTANTMAX);
        c.CURRENCYSTRING = text(H_CURRENCYSTRING);
        c.PRECEDENT = date(H_PRECEDENT, text(H_PRECEDENT));
        c.RAPP = date(H_RAPP, text(H_RAPP));
        c.ECHEANCED = boolean(H_ECHEANCED, false);
        c.ECHEANCEINSERT = boolean(H_ECHEANCEINSERT, false);
        c.ECHEANCEDAYMIN = integer(H_ECHEANCEDAYMIN, 61);
        c.SOLDEAUTORISE = boolean(H_SOLDEAUTORISE, false);
        c.CONTREVALEUR = boolean(H_CONTREVALEUR, false);
        c.CONTREOPP = integer(H_CONTREOPP, 1);
        // Read on its own because the rate is kept as a double and not as an amount text, but by
        // the same rule: silent when absent, reported when unreadable.
        double rate = 0;
        if (TryStrToFloat(text(H_CONTRETAUX), rate)) {
            c.CONTRETAUX = rate;
        } else {
            if (!text(H_CONTRETAUX).empty())
                unreadable(H_CONTRETAUX);
            c.CONTRETAUX = 166.386;
        }
        c.CONTREMONEY = text(H_CONTREMONEY);
        c.AUTOEXCHANGE = boolean(H_AUTOEXCHANGE, false);
        c.EXCHANGEFROM = text(H_EXCHANGEFROM);
        c.EXCHANGETO = text(H_EXCHANGETO);
        c.ALERTEDECAUTORISE = boolean(H_ALERTEDECAUTORISE, false);
        c.ALERTEMONTANTMAX = boolean(H_ALERTEMONTANTMAX, false);
        c.ALERTEECHEANCES = boolean(H_ALERTEECHEANCES, false);
        c.ALERTEBUDGET = boolean(H_ALERTEBUDGET, false);
        // The one flag here that is on when the file does not have it.
        c.ALERTEBUDGETDETAIL = boolean(H_ALERTEBUDGETDETAIL, true);
    } catch (const std::exception &) {
        return false;
    }
    // Done last, so that the fetched rate replaces the one read above, and outside the try block,
    // so that an exception from it is not taken for a failure to read the header.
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
        // With no records the maximum is 1, so that finish can still fill the bar: position 1 of
        // 1. With three records the steps give 1, 2 and 3 of 3, and finish has nothing to do.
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

// Appends the staged schedule records to the document, in file order. False means that an
// exception stopped the work; the records added before it stay in the document.
bool AccountFileReader::ReadSchedule(TDataObject &document, Progress &progress)
{
    try {
        const std::int32_t version = document.FileVersion;
        ParsedAccountFile &file = *m_file;
        BarSteps bar(progress, ScheduleBar, file.schedule.size());
        int number = 0;
        for (auto &raw : file.schedule) {
            const QString where = ParsedAccountFile::scheduleLabel(number++);
            // The checks on the raw record come first, since its texts are moved away below.
            file.checkDuplicates(raw, kScheduleNames, where);
            file.checkAmount(raw[S_MONTECH].text, where, "MONTECH");
            auto &s = document.Vencimientos.add();
            s.DATEDEB = file.readDate(raw[S_DATEDEB].text, version, where, "DATEDEB");
            s.DATEFIN = file.readDate(raw[S_DATEFIN].text, version, where, "DATEFIN");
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
            // Both a failed parse and a stored false give false, and neither is reported.
            s.PREVECH = ParseFileBoolean(raw[S_PREVECH].text, prev) && prev;
            bar.step();
        }
        bar.finish();
        // The moved-from records are dropped, so a second call would add nothing.
        file.schedule.clear();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Follows the same steps as ReadSchedule for the budget lines, with the same meaning of false.
bool AccountFileReader::ReadBudget(TDataObject &document, Progress &progress)
{
    try {
        const std::int32_t version = document.FileVersion;
        ParsedAccountFile &file = *m_file;
        BarSteps bar(progress, BudgetBar, file.budget.size());
        int number = 0;
        for (auto &raw : file.budget) {
            const QString where = ParsedAccountFile::budgetLabel(number++);
            file.checkDuplicates(raw, kBudgetNames, where);
            file.checkAmount(raw[B_MONTBUD].text, where, "MONTBUD");
            auto &b = document.Presupuestos.add();
            b.TYPEOP = FileByteValue(raw[B_TYPEOP].text);
            b.PERIODEBUD = std::move(raw[B_PERIODEBUD].text);
            b.DATEDBUD = file.readDate(raw[B_DATEDBUD].text, version, where, "DATEDBUD");
            b.DATEFBUD = file.readDate(raw[B_DATEFBUD].text, version, where, "DATEFBUD");
            b.CATBUD = std::move(raw[B_CATBUD].text);
            b.SCATBUD = std::move(raw[B_SCATBUD].text);
            b.MONTBUD = std::move(raw[B_MONTBUD].text);
            bar.step();
        }
        bar.finish();
        file.budget.clear();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Completes the staged entries and gives them to the document. Most of the work was done in
// stageEntry; what is left is the dates that were waiting, the opening entry and the progress bar.
bool AccountFileReader::ReadEntries(TDataObject &document, Progress &progress)
{
    try {
        ParsedAccountFile &file = *m_file;
        const std::int32_t version = document.FileVersion;
        // Dates staged with another version than the one finally read (not
        // possible with a valid Version, but cheap to guard) are read again.
        if (file.earlyVersion >= 0 && file.earlyVersion != version)
            return false;
        // These entries were staged before a usable Version had been seen. This must run before
        // the entries are moved out, as it reaches them by their index in the staged list.
        for (RawDates &raw : file.rawDates) {
            TApunte &entry = *file.entries[raw.entryIndex];
            const auto where = [&entry] {
                return ParsedAccountFile::entryLabel(entry.SequenceNumber);
            };
            entry.DATE = file.readDate(raw.date, version, where, "DATE");
            entry.DATEVALUE = file.readDate(raw.dateValue, version, where, "DATEVALUE");
            entry.DATEP = file.readDate(raw.dateP, version, where, "DATEP");
        }
        file.rawDates.clear();

        BarSteps bar(progress, EntriesBar, file.entries.size());
        // Allows for entries the document may already hold, so the list need not grow step by
        // step.
        document.Apuntes.reserve(document.Apuntes.count() + int(file.entries.size()));
        for (auto &staged : file.entries) {
            // Ownership passes to the document here and the staged pointer is left null, so the
            // code below works through the returned reference.
            TApunte &entry = document.Apuntes.add(std::move(staged));
            if (!hasDate(entry.DATEVALUE))
                entry.DATEVALUE = entry.DATE;
            // The opening entry has the last word over the header. A debit of "50" gives an
            // opening balance of "-50", while a credit is taken as it stands; with both empty the
            // header's amount remains. The debit is looked at first, and if several entries have
            // this payee the last one counts.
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
        // Told once after the whole list is in, rather than for each entry.
        if (document.Apuntes.DataSource)
            document.Apuntes.DataSource->DataChanged();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The list keeps growing while the Read* steps run, so it is complete only after the last of them.
// The reference is good as long as this reader keeps its file.
const ReadProblems &AccountFileReader::problems() const
{
    return m_file->problems;
}

// How many times the section holding the entries occurred in the file.
int AccountFileReader::entrySections() const
{
    return m_file->xml.layoutCount(L_COMPTEDATA);
}

void UpdateExchangeRate(TCuenta &header, RateProvider &rates)
{
    // Two currency codes of three letters add up to 6, as "EUR" and "USD" do. With one of them
    // empty the sum is 3 and the stored rate stays.
    if (header.EXCHANGEFROM.size() + header.EXCHANGETO.size() != 6)
        return;
    const Currency from = rates.rateOf(header.EXCHANGEFROM);
    // Without the first rate the second is of no use: a service that does
    // not answer is waited for once, not twice, while the account opens.
    if (from == 0)
        return;
    const Currency to = rates.rateOf(header.EXCHANGETO);
    // A rate of 0 stands for no answer, and testing it also keeps the division from dividing by
    // zero. With 1.2 for the first currency and 0.8 for the second the result is 1.5.
    if (to != 0)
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
    // Failures here give an empty text and not an error: the caller then tries the whole file, and
    // that attempt decides what is reported.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(kHeadBytes);
    static constexpr std::string_view infosEnd = "</INFOSDATA>";
    // A view into head, as is the root name below, so head has to live until the document is
    // built.
    const std::string_view bytes(head.constData(), size_t(head.size()));
    const size_t end = bytes.find(infosEnd);
    if (end == std::string_view::npos)
        return {};
    // The root element: the first start tag after the declaration and any
    // comments.
    size_t at = 0;
    // Steps over each "<" followed by "?" or "!", which begin the declaration and comments. In
    // "<?xml?><!-- x --><A><INFOSDATA>" it stops at the "<" of A. The size test comes before the
    // look at the next byte, which may lie past the end of what was read.
    while ((at = bytes.find('<', at)) != std::string_view::npos && at + 1 < bytes.size()
           && (bytes[at + 1] == '?' || bytes[at + 1] == '!'))
        ++at;
    if (at == std::string_view::npos || at >= end)
        return {};
    // The name ends at white space, "/" or ">", so attributes of the root are not carried into the
    // end tag. A name that is empty or cut off by the end of the bytes gives up the short way.
    const size_t nameEnd = bytes.find_first_of(" \t\r\n/>", at + 1);
    if (nameEnd == std::string_view::npos || nameEnd <= at + 1)
        return {};
    const std::string_view root = bytes.substr(at + 1, nameEnd - at - 1);
    // Keeps everything up to and including the end of INFOSDATA and adds the root's end tag:
    // "<A><INFOSDATA>...</INFOSDATA>" becomes a well-formed document with "</A>".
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
    // The balance text is passed on in any case; this flag says whether it may be shown. It needs
    // a version from 0 to 2, OKSOLDE on and a text that is not empty. The group does not depend on
    // it.
    summary.hasBalance = readable && infos.okSolde && !infos.solde.empty();
    return summary;
}

} // namespace

AccountSummary ReadAccountSummary(const QString &path)
{
    const std::string header = headerDocument(path);
    if (!header.empty()) {
        try {
            // Header-only mode is enough for both attempts, as a summary needs no records.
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
    // Outside the try block, so what goes wrong with the whole file reaches the caller as an
    // exception, whereas a failure with the short document only leads here.
    const auto file = parseAccountFile(path, true);
    return summaryOf(*file);
}

} // namespace balanzo
