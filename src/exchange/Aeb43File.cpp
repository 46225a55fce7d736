/*
 * Turns the bytes of a statement into fixed-width records, then one account's records into
 * movements ready to show and import. read() must come first: it decodes and splits the text, pads
 * the lines and notes where each record 11 stands. fill() starts at one of those places and walks
 * forward without changing the object, so it can be repeated with another payee position. A
 * movement's texts are spread over its record 22 and the 23s that follow, so fill() gathers them
 * and complete() shares them out once another record type or the end of the file arrives.
 */
#include "exchange/Aeb43File.h"

#include "exchange/DelimitedFile.h"
#include "exchange/ImportAmount.h"
#include "exchange/ImportedEntries.h"
#include "model/FormatSettings.h"

#include <algorithm>

namespace balanzo {

namespace {

// Positions are 1-based and inclusive, as the layout's tables give them.
std::string_view cut(const AnsiString &record, size_t first, size_t last)
{
    // The result is a view into `record`, which must outlive it. Columns 29 to 42 become
    // substr(28, 14).
    return std::string_view(record).substr(first - 1, last - first + 1);
}

// A blank field comes back empty and a partly blank one can come back shorter than its columns, so
// code that tests the length must allow for that.
AnsiString field(const AnsiString &record, size_t first, size_t last)
{
    return CleanCellText(cut(record, first, last));
}

// A text the counterparty wrote, as the account will keep it.
AnsiString storedText(const AnsiString &record, size_t first, size_t last)
{
    return StoredImportText(cut(record, first, last));
}

// Reads two characters without a length check, which the padding in read() makes possible. A line
// that does not start with two digits, a blank one included, gives 0 and falls to the default case
// of fill().
int recordType(const AnsiString &record)
{
    const char a = record[0];
    const char b = record[1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return 0;
    return (a - '0') * 10 + (b - '0');
}

// True for an empty text as well; the amount passed by fill() is always 14 characters, so blanks
// there fail the test.
bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

QString refusal(const QString &reason)
{
    return reason + QString::fromUtf8("\rImportación abandonada");
}

// The texts of a movement end: the payee's taken out, the others added to
// the reference unless empty or already in it.
void complete(N43Movement &movement, std::vector<AnsiString> &texts, int payeePosition)
{
    // With the texts A, B, C and position 2, the payee is B and the reference "A/C". Position 0 or
    // one beyond the texts leaves the payee empty and every text goes to the reference; a negative
    // one becomes a huge size_t and ends the same way.
    const size_t position = size_t(payeePosition);
    if (position >= 1 && texts.size() >= position) {
        movement.payee = texts[position - 1];
        texts.erase(texts.begin() + std::ptrdiff_t(position - 1));
    }
    for (const AnsiString &text : texts) {
        // This looks for a substring, not a whole part: with "RECIBO 123" already in the
        // reference, a later "123" is left out.
        if (text.empty() || movement.reference.find(text) != AnsiString::npos)
            continue;
        if (!movement.reference.empty())
            movement.reference += '/';
        movement.reference += text;
    }
    texts.clear();
}

} // namespace

N43Concepts::N43Concepts(const QStringList &lines)
{
    for (const QString &line : lines) {
        // Only the first "=" separates, so "02=A=B" gives the code "02" and the concept "A=B".
        // Lines without one are skipped.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        m_lines.emplace_back(qstringToAnsi(line.left(equals).trimmed()),
                             qstringToAnsi(line.mid(equals + 1)));
    }
}

AnsiString N43Concepts::name(std::string_view code) const
{
    for (const auto &[lineCode, lineConcept] : m_lines) {
        if (ansiSameText(lineCode, code))
            return StoredImportText(lineConcept);
    }
    // The code is the counterparty's text too.
    return "Concepto no encontrado (" + StoredImportText(code) + ")";
}

AnsiString N43DateText(std::string_view field)
{
    // A field of another length, such as one trimmed empty, is returned as it is. With "/" as
    // separator "240131" gives "31/01/24"; the digits themselves are not checked here.
    if (field.size() != 6)
        return AnsiString(field);
    const char separator = formatSettings().DateSeparator;
    AnsiString text(field.substr(4, 2));
    text += separator;
    text += field.substr(2, 2);
    text += separator;
    text += field.substr(0, 2);
    return text;
}

AnsiString N43AmountText(std::string_view field)
{
    if (field.size() != 14)
        return AnsiString(field);
    std::string_view units = field.substr(0, 12);
    // Stops at the last digit so that amounts below one keep their zero: "00000000000005" gives
    // "0,05" when the decimal separator is a comma.
    while (units.size() > 1 && units.front() == '0')
        units.remove_prefix(1);
    AnsiString text(units);
    text += formatSettings().DecimalSeparator;
    text += field.substr(12, 2);
    return text;
}

bool N43File::load(const QString &path, QString &error)
{
    QByteArray bytes;
    return ReadImportFile(path, bytes, error) && read(bytes, error);
}

bool N43File::read(const QByteArray &bytes, QString &error)
{
    m_lines.clear();
    m_accounts.clear();
    const DecodedText decoded = DecodeDelimitedBytes(bytes);
    m_replacedCharacters = decoded.replacedCharacters;
    const std::string_view text = decoded.text;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        // The last line may lack a line end. `end` is then the text's size, a position compare()
        // still accepts, and `start` moves past it and ends the loop.
        if (end == std::string_view::npos)
            end = text.size();
        AnsiString line(text.substr(start, end - start));
        // A mail program or an editor may have cut the trailing blanks, or
        // added some: only blanks may go beyond the 80 characters.
        if (line.size() > size_t(kN43RecordLength)) {
            if (!trimmed(std::string_view(line).substr(size_t(kN43RecordLength))).empty()) {
                error = QString::fromUtf8("El archivo no tiene el formato AEB 43: la línea %1 "
                                          "tiene más de 80 caracteres")
                            .arg(m_lines.size() + 1);
                m_lines.clear();
                return false;
            }
            line.resize(size_t(kN43RecordLength));
        }
        // Short lines are filled with blanks, and empty lines are kept as blank records, so every
        // column can be cut and an index in m_lines plus one is the line number in messages.
        line.resize(size_t(kN43RecordLength), ' ');
        // Done before the line is pushed: m_lines.size() is still this line's own index, and
        // `line` has not been moved from yet.
        if (recordType(line) == 11)
            m_accounts.push_back({field(line, 52, 77), m_lines.size()});
        m_lines.push_back(std::move(line));
        // CR LF is one line break.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return true;
}

N43Reading N43File::fill(size_t account, int payeePosition, const N43Concepts &concepts) const
{
    N43Reading reading;
    // An account outside the list gives an empty reading with neither warning nor error.
    if (account >= m_accounts.size())
        return reading;
    const size_t first = m_accounts[account].line;
    std::vector<AnsiString> texts;
    bool open = false; // a movement waits for its texts
    bool closed = false;
    for (size_t i = first; i < m_lines.size() && !closed; ++i) {
        const AnsiString &record = m_lines[i];
        const int type = recordType(record);
        // The movement must be completed before the switch: a new record 22 appends to
        // `movements`, and back() would then be the wrong one. Any type but 23 ends it, even one
        // the switch ignores.
        if (open && type != 23) {
            complete(reading.movements.back(), texts, payeePosition);
            open = false;
        }
        switch (type) {
        case 11:
            if (i != first) {
                // The next account's movements must never go into this one.
                reading.warning = QString::fromUtf8("Falta el registro final (33) de la cuenta: "
                                                    "la lectura se ha detenido en la línea %1, "
                                                    "donde empieza otra cuenta")
                                      .arg(i + 1);
                closed = true;
                break;
            }
            reading.details.bank = field(record, 3, 6);
            reading.details.office = field(record, 7, 10);
            reading.details.account = field(record, 11, 20);
            reading.details.startDate = N43DateText(field(record, 21, 26));
            reading.details.endDate = N43DateText(field(record, 27, 32));
            reading.details.client = field(record, 52, 77);
            break;
        case 22: {
            N43Movement movement;
            movement.line = int(i + 1);
            const std::string_view key = cut(record, 28, 28);
            // "1" is a debit and "2" a credit. The breaks in this case leave only the switch; the
            // error test after it ends the reading.
            if (key != "1" && key != "2") {
                reading.error = refusal(
                    QString::fromUtf8("Clave de debe/haber no válida \"%1\" en la línea %2")
                        .arg(ansiToQString(key))
                        .arg(i + 1));
                break;
            }
            // Cut without trimming, so the amount keeps the 14 characters N43AmountText needs.
            const std::string_view amount = cut(record, 29, 42);
            if (!allDigits(amount)) {
                reading.error = InvalidAmountMessage(amount);
                break;
            }
            movement.operationField = field(record, 11, 16);
            movement.valueField = field(record, 17, 22);
            movement.operationDate = N43DateText(movement.operationField);
            movement.valueDate = N43DateText(movement.valueField);
            movement.conceptText = concepts.name(field(record, 23, 24));
            movement.debit = key == "1";
            movement.amount = N43AmountText(amount);
            reading.movements.push_back(std::move(movement));
            // Text 1 comes from the record 22 itself and each 23 adds two more, so position 3 is
            // columns 43 to 80 of the first 23. Blank texts are added too, otherwise the later
            // positions would shift.
            texts.assign({storedText(record, 65, 80)});
            open = true;
            break;
        }
        case 23:
            // A record 23 with no movement waiting belongs to nothing and is ignored.
            if (open) {
                texts.push_back(storedText(record, 5, 42));
                texts.push_back(storedText(record, 43, 80));
            }
            break;
        case 33: {
            // Here the field is trimmed, so a blank balance stays empty. Column 59 holds the sign,
            // "1" being negative.
            const AnsiString balance = N43AmountText(field(record, 60, 73));
            reading.details.balance = cut(record, 59, 59) == "1" ? "-" + balance : balance;
            closed = true;
            break;
        }
        default:
            break;
        }
        // One bad record discards the movements already read, so the caller cannot import part of
        // an account.
        if (!reading.error.isEmpty()) {
            reading.movements.clear();
            return reading;
        }
    }
    // The file ended right after a movement's records, so nothing in the loop has completed it.
    if (open)
        complete(reading.movements.back(), texts, payeePosition);
    // A second record 11 also sets `closed`, which keeps its more precise warning from being
    // overwritten here.
    if (!closed)
        reading.warning = QString::fromUtf8("Falta el registro final (33) de la cuenta: "
                                            "el archivo puede estar incompleto");
    return reading;
}

} // namespace balanzo
