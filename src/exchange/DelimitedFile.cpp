/*
 * Reads a bank's text file in stages: ReadImportFile gets the bytes, DecodeDelimitedBytes brings
 * them to the code page, and SplitDelimitedText cuts them into cleaned rows of equal width. The
 * splitter passes one position `p` through its helpers, each leaving it where the next must start.
 * The counts of replaced characters and unread lines travel in the result until
 * DelimitedFileWarnings turns them into texts. The AEB 43 reader uses the reading, decoding and
 * cell cleaning stages too.
 */
#include "exchange/DelimitedFile.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace balanzo {

namespace {

constexpr unsigned char kNoBreakSpace = 0xA0;

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The cast matters where char is signed: a byte such as 0xF1 would be negative and pass as a
// blank.
bool isBlankChar(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == kNoBreakSpace;
}

// Moves past one line end (CR LF, LF or CR) at `p`.
size_t skipLineEnd(std::string_view text, size_t p)
{
    if (p < text.size() && text[p] == '\r') {
        ++p;
        if (p < text.size() && text[p] == '\n')
            ++p;
    } else if (p < text.size() && text[p] == '\n') {
        ++p;
    }
    return p;
}

size_t lineEndFrom(std::string_view text, size_t p)
{
    while (p < text.size() && !isLineEnd(text[p]))
        ++p;
    return p;
}

// An empty line counts as blank, and so does one made only of tabs, even when the tab is the
// delimiter; ";;" does not.
bool blankLine(std::string_view text, size_t begin, size_t end)
{
    return std::all_of(text.begin() + begin, text.begin() + end, isBlankChar);
}

// The closing quote of a quoted field whose opening quote is at `open`, or
// npos when the text ends first.
size_t closingQuote(std::string_view text, size_t open)
{
    size_t i = open + 1;
    for (;;) {
        const size_t quote = text.find('"', i);
        if (quote == std::string_view::npos)
            return quote;
        // Two quotes together are one quote of text, so the search resumes after both. In "a""b"
        // the quote after b is the closing one.
        if (quote + 1 < text.size() && text[quote + 1] == '"') {
            i = quote + 2;
            continue;
        }
        return quote;
    }
}

// One field from `p`; leaves `p` on the delimiter, the line end or the end.
AnsiString readField(std::string_view text, size_t &p, char delimiter)
{
    AnsiString field;
    size_t start = p;
    // Spaces before an opening quote are passed over, but only `start` moves: without a quote the
    // field is read from `p`, spaces included. When the space is the delimiter, skipping it would
    // run into the next field.
    while (start < text.size() && text[start] == ' ' && delimiter != ' ')
        ++start;
    if (start < text.size() && text[start] == '"') {
        const size_t close = closingQuote(text, start);
        // With no closing quote `p` has not moved, so the loop below reads the field as plain text
        // up to the next delimiter or line end. This keeps one stray quote from swallowing the
        // rest of the file.
        if (close != std::string_view::npos) {
            for (size_t i = start + 1; i < close; ++i) {
                // Any quote met before `close` is the first of a pair, as closingQuote() would
                // have stopped at a single one.
                field += text[i];
                if (text[i] == '"')
                    ++i; // "" is one quote
            }
            p = close + 1;
        }
    }
    // Plain text, or what follows a closing quote up to the delimiter.
    while (p < text.size() && text[p] != delimiter && !isLineEnd(text[p]))
        field += text[p++];
    return field;
}

// Counts physical lines without looking at quotes, so a quoted field with a line break inside
// counts as two.
int countNonBlankLines(std::string_view text, size_t p)
{
    int count = 0;
    while (p < text.size()) {
        const size_t end = lineEndFrom(text, p);
        if (!blankLine(text, p, end))
            ++count;
        p = skipLineEnd(text, end);
    }
    return count;
}

AnsiString toAnsiCounting(const QString &text, int &replaced)
{
    AnsiString result;
    result.reserve(size_t(text.size()));
    // Going through whole code points makes a character outside the basic plane one "?" and one
    // replacement instead of two.
    const auto ucs4 = text.toUcs4();
    for (char32_t cp : ucs4) {
        const int byte = unicodeToAnsiChar(cp);
        if (byte < 0) {
            result += '?';
            ++replaced;
        } else {
            result += static_cast<char>(byte);
        }
    }
    return result;
}

} // namespace

char DelimiterOfIndex(int index)
{
    switch (index) {
    case 0:
        return '\t';
    case 1:
        return ';';
    case 2:
        return ',';
    case 3:
        return '.';
    default:
        return 0;
    }
}

// Replacing comes before trimming, so a non-breaking space at either end is removed as well. A tab
// inside the cell stays.
AnsiString CleanCellText(std::string_view text)
{
    AnsiString cell(text);
    for (char &c : cell) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == kNoBreakSpace || (byte < ' ' && c != '\t'))
            c = ' ';
    }
    return AnsiString(trimmed(cell));
}

DecodedText DecodeDelimitedBytes(const QByteArray &bytes)
{
    DecodedText decoded;
    const auto utf16 = [&](QStringDecoder::Encoding encoding) {
        QStringDecoder decoder(encoding);
        const QString text = decoder.decode(bytes.sliced(2));
        decoded.text = toAnsiCounting(text, decoded.replacedCharacters);
    };
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(bytes.sliced(3));
        decoded.text = toAnsiCounting(text, decoded.replacedCharacters);
    } else if (bytes.startsWith("\xFF\xFE")) {
        utf16(QStringDecoder::Utf16LE);
    } else if (bytes.startsWith("\xFE\xFF")) {
        utf16(QStringDecoder::Utf16BE);
    } else {
        // Pure ASCII reads the same either way and needs no trial decoding. Otherwise the bytes
        // count as UTF-8 only if they decode without error: a lone 0xF1 followed by a plain letter
        // is not valid UTF-8, so that file is kept byte for byte.
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80;
        });
        if (!ascii) {
            QStringDecoder decoder(QStringDecoder::Utf8);
            const QString text = decoder.decode(bytes);
            if (!decoder.hasError()) {
                decoded.text = toAnsiCounting(text, decoded.replacedCharacters);
                return decoded;
            }
        }
        decoded.text.assign(bytes.constData(), size_t(bytes.size()));
    }
    return decoded;
}

DelimitedFile SplitDelimitedText(std::string_view text, char delimiter)
{
    DelimitedFile file;
    size_t widest = 0;
    size_t p = 0;
    bool started = false;
    while (p < text.size()) {
        const size_t end = lineEndFrom(text, p);
        if (blankLine(text, p, end)) {
            // Blank lines before the first line of data are only spacing.
            p = skipLineEnd(text, end);
            // The first blank line after data ends the reading, so totals or notes below it do not
            // become rows; they are only counted.
            if (started) {
                file.linesLeftOut = countNonBlankLines(text, p);
                break;
            }
            continue;
        }
        started = true;
        std::vector<AnsiString> cells;
        for (;;) {
            // A quoted field may contain line breaks and carry `p` beyond `end`, so `end` must not
            // be used from here on.
            cells.push_back(CleanCellText(readField(text, p, delimiter)));
            // After a delimiter another field is always read, even at the end of the text: "a;b;"
            // gives three cells, the last one empty.
            if (p < text.size() && text[p] == delimiter) {
                ++p;
                continue;
            }
            break;
        }
        p = skipLineEnd(text, p);
        widest = std::max(widest, cells.size());
        file.rows.push_back(std::move(cells));
    }
    // A column empty on every line is still a column: a statement of
    // expenses only must keep its empty "Ingreso" column for the mapping.
    for (auto &row : file.rows)
        row.resize(widest);
    file.columnCount = int(widest);
    return file;
}

DelimitedFile ReadDelimitedBytes(const QByteArray &bytes, char delimiter)
{
    const DecodedText decoded = DecodeDelimitedBytes(bytes);
    DelimitedFile file = SplitDelimitedText(decoded.text, delimiter);
    // The splitter sees only decoded text, so the count has to be carried over from the decoding.
    file.replacedCharacters = decoded.replacedCharacters;
    return file;
}

bool ReadImportFile(const QString &path, QByteArray &bytes, QString &error)
{
    QFile input(path);
    if (input.open(QIODevice::ReadOnly)) {
        bytes = input.readAll();
        // readAll() returns what it got even when reading fails midway, so only error() tells a
        // complete file from a cut one. Both failures share the message below.
        if (input.error() == QFileDevice::NoError)
            return true;
    }
    error = QString::fromUtf8("No se puede leer el archivo \"%1\"").arg(path);
    return false;
}

bool LoadDelimitedFile(const QString &path, char delimiter, DelimitedFile &file, QString &error)
{
    QByteArray bytes;
    if (!ReadImportFile(path, bytes, error))
        return false;
    file = ReadDelimitedBytes(bytes, delimiter);
    return true;
}

QString ReplacedCharactersWarning(int count)
{
    return QString::fromUtf8("%1 carácter(es) del archivo no existen en el juego de caracteres "
                             "de la cuenta y se han sustituido por \"?\"")
        .arg(count);
}

QStringList DelimitedFileWarnings(const DelimitedFile &file)
{
    QStringList warnings;
    if (file.replacedCharacters > 0)
        warnings << ReplacedCharactersWarning(file.replacedCharacters);
    if (file.linesLeftOut > 0)
        warnings << QString::fromUtf8("La lectura se ha detenido en la primera línea en blanco: "
                                      "%1 línea(s) posterior(es) no se han leído")
                        .arg(file.linesLeftOut);
    return warnings;
}

} // namespace balanzo
