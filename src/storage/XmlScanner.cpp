#include "storage/XmlScanner.h"

#include "model/AnsiText.h"
#include "storage/SafeFile.h"

#include <QFile>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace balanzo {

XmlError::XmlError(const std::string &message, std::uint64_t offset, int line)
    : std::runtime_error(message)
    , m_offset(offset)
    , m_line(line)
{
}

namespace {

constexpr size_t kChunkSize = 256 * 1024;
// A tag, a name or a short text is scanned in place when this many bytes
// are in the buffer: the stream keeps at least that many ahead of the
// reader (or the rest of the file), so only a name longer than this ever
// straddles two reads.
constexpr size_t kLookAhead = 4096;
// Limits the elements open at once, so that endless nesting cannot grow the stack of open names
// without bound.
constexpr size_t kMaxDepth = 512;
// Lies outside 0 to 255, so it cannot be mistaken for a byte returned by peek or get.
constexpr int kEnd = -1;

// Bytes from a file in chunks, or from memory.
class ByteStream
{
public:
    explicit ByteStream(QFile *file)
        : m_file(file)
        , m_buffer(kChunkSize)
    {
    }
    // m_eof is set from the start, so refill never touches m_file, which is null here. The bytes
    // are not copied and must outlive the stream.
    explicit ByteStream(std::string_view bytes)
        : m_data(bytes.data())
        , m_end(bytes.size())
        , m_eof(true)
    {
    }

    int peek()
    {
        if (m_pos == m_end && !fill(1))
            return kEnd;
        return static_cast<unsigned char>(m_data[m_pos]);
    }
    int get()
    {
        const int c = peek();
        if (c != kEnd)
            ++m_pos;
        return c;
    }
    // The bytes available without another read (at least one unless at the end).
    std::string_view available()
    {
        if (m_pos == m_end)
            fill(1);
        return {m_data + m_pos, m_end - m_pos};
    }
    // At least kLookAhead bytes, or all the file has left; a view taken
    // before is no longer valid.
    std::string_view ahead()
    {
        if (m_end - m_pos < kLookAhead)
            fill(kLookAhead);
        return {m_data + m_pos, m_end - m_pos};
    }
    // Whether the bytes available are the last of the input.
    bool atLastBytes() const { return m_eof; }
    void skip(size_t count) { m_pos += count; }
    std::uint64_t offset() const { return m_consumed + m_pos; }

private:
    // Keeps the bytes not yet read at the start of the buffer and reads
    // after them until `want` bytes are there or the file ends. Out of line,
    // so that peeking, which every byte of markup does, stays small.
    [[gnu::noinline]] bool fill(size_t want)
    {
        if (m_eof)
            return m_end > m_pos;
        const size_t rest = m_end - m_pos;
        if (m_pos > 0) {
            std::memmove(m_buffer.data(), m_buffer.data() + m_pos, rest);
            m_consumed += m_pos;
            m_pos = 0;
            m_end = rest;
        }
        m_data = m_buffer.data();
        while (m_end < want) {
            const qint64 read
                = m_file->read(m_buffer.data() + m_end, qint64(m_buffer.size() - m_end));
            if (read < 0)
                throw FileError(
                    QString(QStringLiteral("No se puede leer el archivo: ") + m_file->errorString())
                        .toUtf8()
                        .toStdString());
            if (read == 0) {
                m_eof = true;
                break;
            }
            m_end += size_t(read);
        }
        return m_end > m_pos;
    }

    QFile *m_file = nullptr;
    std::vector<char> m_buffer;
    const char *m_data = nullptr;
    size_t m_pos = 0;
    size_t m_end = 0;
    std::uint64_t m_consumed = 0;
    bool m_eof = false;
};

bool isSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// What each byte may be, looked up once rather than tested in turn: names
// and texts are scanned a byte at a time and are most of the file.
enum ByteClass : std::uint8_t {
    NameStartByte = 1,
    NameByte = 2,
    TextStopByte = 4,     // ends a plain run of text in any encoding
    Utf8TextStopByte = 8, // and in UTF-8
};

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        std::uint8_t bits = 0;
        const bool start
            = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
        if (start)
            bits |= NameStartByte | NameByte;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            bits |= NameByte;
        if (c == '<' || c == '&' || c == '\r')
            bits |= TextStopByte | Utf8TextStopByte;
        if (c >= 0x80)
            bits |= Utf8TextStopByte;
        classes[size_t(c)] = bits;
    }
    return classes;
}();

bool hasClass(int c, ByteClass bits)
{
    return c >= 0 && (kByteClasses[size_t(c)] & bits) != 0;
}
bool isNameStart(int c)
{
    return hasClass(c, NameStartByte);
}
// The length of the run of name bytes at the start of text.
size_t nameLength(std::string_view text)
{
    size_t length = 0;
    while (length < text.size()
           && (kByteClasses[static_cast<unsigned char>(text[length])] & NameByte) != 0)
        ++length;
    return length;
}

// The length of the plain text at the start of text: up to the first "<",
// "&", CR or, in UTF-8, byte of a multi-byte character. Sixteen bytes a step
// where the processor has SSE2 (every x86-64 one), as most values fit in one.
size_t textRunLength(std::string_view text, bool utf8)
{
    size_t run = 0;
#if defined(__SSE2__)
    const __m128i lessThan = _mm_set1_epi8('<');
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    while (run + 16 <= text.size()) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + run));
        const __m128i stops = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, lessThan), _mm_cmpeq_epi8(bytes, ampersand)),
            _mm_cmpeq_epi8(bytes, carriageReturn));
        unsigned mask = unsigned(_mm_movemask_epi8(stops));
        if (utf8)
            mask |= unsigned(_mm_movemask_epi8(bytes)); // the high bit of each byte
        if (mask != 0)
            return run + size_t(__builtin_ctz(mask));
        run += 16;
    }
#endif
    const ByteClass stop = utf8 ? Utf8TextStopByte : TextStopByte;
    while (run < text.size() && (kByteClasses[static_cast<unsigned char>(text[run])] & stop) == 0)
        ++run;
    return run;
}

class Parser
{
public:
    Parser(ByteStream &in, XmlHandler &handler)
        : m_in(in)
        , m_handler(handler)
    {
    }

    void parseDocument()
    {
        // The mark has to go first, since the declaration is looked for only at the position right
        // after it.
        skipByteOrderMark();
        if (startsWith("<?xml"))
            parseDeclaration();
        bool sawRoot = false;
        bool sawDoctype = false;
        while (true) {
            skipSpaces();
            const int c = m_in.peek();
            if (c == kEnd)
                break;
            if (c != '<')
                fail(sawRoot ? "hay texto después del elemento raíz"
                             : "hay texto antes del elemento raíz");
            m_in.get();
            const int next = m_in.peek();
            if (next == '?') {
                skipProcessingInstruction();
            } else if (next == '!') {
                m_in.get();
                if (consume("--")) {
                    skipComment();
                } else if (!sawRoot && !sawDoctype && consume("DOCTYPE")) {
                    // One DOCTYPE is allowed, and only before the root; a second or a late one
                    // falls through to the error below.
                    skipDoctype();
                    sawDoctype = true;
                } else {
                    fail("declaración no permitida");
                }
            } else {
                if (sawRoot)
                    fail("hay más de un elemento raíz");
                parseElementTree();
                sawRoot = true;
            }
        }
        if (!sawRoot)
            fail("el documento no tiene ningún elemento");
    }

private:
    [[noreturn]] void fail(const char *what)
    {
        throw XmlError(std::string("XML mal formado: ") + what, m_in.offset());
    }

    bool startsWith(std::string_view text)
    {
        // Only used at the very start of the document, where the first chunk
        // holds the whole prefix.
        const std::string_view head = m_in.available();
        return head.substr(0, text.size()) == text;
    }

    bool consume(std::string_view text)
    {
        // Inside one chunk a mismatch consumes nothing, so a caller can try one text after
        // another.
        const std::string_view head = m_in.available();
        if (head.size() >= text.size()) {
            if (head.substr(0, text.size()) != text)
                return false;
            m_in.skip(text.size());
            return true;
        }
        // Near a chunk boundary: byte by byte. A partial match consumed here
        // is an error for every caller anyway.
        for (char c : text) {
            if (m_in.peek() != static_cast<unsigned char>(c))
                return false;
            m_in.get();
        }
        return true;
    }

    void expect(int c, const char *what)
    {
        if (m_in.get() != c)
            fail(what);
    }

    void skipSpaces()
    {
        while (isSpace(m_in.peek()))
            m_in.get();
    }

    void skipByteOrderMark()
    {
        if (startsWith("\xEF\xBB\xBF")) {
            m_in.skip(3);
            // The mark means UTF-8, so parseDeclaration refuses a single-byte encoding declared
            // after it.
            m_byteOrderMark = true;
        }
    }

    // A name, in place in the buffer: valid until the stream reads again,
    // which peeking at the byte right after it never makes it do. Only a
    // name longer than the look-ahead is put together piece by piece.
    std::string_view readName()
    {
        std::string_view chunk = m_in.ahead();
        if (chunk.empty() || !isNameStart(static_cast<unsigned char>(chunk[0])))
            fail("nombre de elemento no válido");
        size_t length = nameLength(chunk);
        m_in.skip(length);
        if (length < chunk.size() || m_in.atLastBytes())
            return chunk.substr(0, length);
        m_longName.assign(chunk.data(), length);
        while (true) {
            chunk = m_in.available();
            length = nameLength(chunk);
            m_longName.append(chunk.data(), length);
            m_in.skip(length);
            if (length < chunk.size() || chunk.empty())
                return m_longName;
        }
    }
    void readName(std::string &name) { name.assign(readName()); }

    // Reads an attribute value into value, decoding references.
    void readAttributeValue(std::string &value)
    {
        // The quote that opened the value has to close it; the other kind is ordinary text inside.
        const int quote = m_in.get();
        if (quote != '"' && quote != '\'')
            fail("falta la comilla de un atributo");
        value.clear();
        while (true) {
            const int c = m_in.get();
            if (c == kEnd)
                fail("atributo sin terminar");
            if (c == quote)
                return;
            if (c == '<')
                fail("\"<\" dentro de un atributo");
            if (c == '&')
                readReference(value);
            else
                value += char(c);
        }
    }

    void parseDeclaration()
    {
        // Steps over the "<?xml" that startsWith saw but did not consume.
        m_in.skip(5);
        std::string name, value;
        bool sawVersion = false;
        while (true) {
            skipSpaces();
            if (consume("?>"))
                break;
            readName(name);
            skipSpaces();
            expect('=', "falta \"=\" en la declaración XML");
            skipSpaces();
            readAttributeValue(value);
            if (name == "version") {
                sawVersion = true;
            } else if (name == "encoding") {
                // Compared in upper case, so "utf-8" is accepted as well.
                const AnsiString encoding = ansiUpperCase(value);
                if (encoding == "UTF-8" || encoding == "UTF8") {
                    m_utf8 = true;
                } else if (encoding == "ISO-8859-1" || encoding == "ISO8859-1"
                           || encoding == "LATIN1" || encoding == "WINDOWS-1252"
                           || encoding == "CP1252" || encoding == "US-ASCII"
                           || encoding == "ASCII") {
                    if (m_byteOrderMark)
                        fail("la codificación declarada no es la del archivo");
                    // The single-byte encodings share one treatment: their bytes go to the handler
                    // unchanged, those from 0x80 up included.
                    m_utf8 = false;
                } else {
                    throw XmlError("Codificación de caracteres no admitida: " + value,
                                   m_in.offset());
                }
            }
        }
        if (!sawVersion)
            fail("a la declaración XML le falta la versión");
    }

    void skipComment()
    {
        // After "<!--": up to "-->".
        int dashes = 0;
        while (true) {
            const int c = m_in.get();
            if (c == kEnd)
                fail("comentario sin terminar");
            // At least two dashes, so "--->" closes too. The count starts at zero after the
            // opening "<!--", whose own dashes therefore cannot help to close the comment.
            if (c == '>' && dashes >= 2)
                return;
            dashes = c == '-' ? dashes + 1 : 0;
        }
    }

    void skipProcessingInstruction()
    {
        // After "<": "?" target ... "?>".
        m_in.get();
        // Starts at 0 so that the opening "?" is not used twice: "<?>" does not end the
        // instruction.
        int previous = 0;
        while (true) {
            const int c = m_in.get();
            if (c == kEnd)
                fail("instrucción de proceso sin terminar");
            if (c == '>' && previous == '?')
                return;
            previous = c;
        }
    }

    void skipDoctype()
    {
        // A ">" ends the declaration only outside quotes and brackets, so those inside an internal
        // subset are passed over. Nothing declared there is kept: a reference to an entity defined
        // in it fails in readReference.
        int depth = 0;
        int quote = 0;
        while (true) {
            const int c = m_in.get();
            if (c == kEnd)
                fail("declaración DOCTYPE sin terminar");
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if (c == '>' && depth <= 0) {
                return;
            }
        }
    }

    // After "&": appends the referenced character as Windows-1252.
    void readReference(std::string &out)
    {
        // Up to twelve characters fit before the ";", and "#x10FFFF" takes eight. A thirteenth, a
        // space, "<" or "&" is taken as the sign of an ampersand that starts no reference.
        char name[12];
        size_t length = 0;
        while (true) {
            const int c = m_in.get();
            if (c == ';')
                break;
            if (c == kEnd || length == sizeof name || isSpace(c) || c == '<' || c == '&')
                fail("referencia sin terminar");
            name[length++] = char(c);
        }
        const std::string_view ref(name, length);
        if (ref == "lt")
            out += '<';
        else if (ref == "gt")
            out += '>';
        else if (ref == "amp")
            out += '&';
        else if (ref == "quot")
            out += '"';
        else if (ref == "apos")
            out += '\'';
        else if (ref.size() >= 2 && ref[0] == '#')
            appendCodePoint(out, parseCharacterReference(ref.substr(1)));
        else
            fail("entidad no definida");
    }

    char32_t parseCharacterReference(std::string_view digits)
    {
        int base = 10;
        // There is a first character to look at because readReference asks for at least one after
        // "#". A lone "x" leaves no digits and fails just below.
        if (digits[0] == 'x') {
            base = 16;
            digits.remove_prefix(1);
        }
        if (digits.empty())
            fail("referencia de carácter vacía");
        std::uint32_t value = 0;
        for (char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                fail("referencia de carácter no válida");
            value = value * std::uint32_t(base) + std::uint32_t(digit);
            // Checked after each digit, so value is at most 0x10FFFF before the next
            // multiplication and cannot overflow 32 bits. "xE9" gives 14, then 14 * 16 + 9 = 233.
            if (value > 0x10FFFF)
                fail("referencia de carácter fuera de rango");
        }
        return value;
    }

    static void appendCodePoint(std::string &out, char32_t cp)
    {
        // Code points up to 0xFF are the byte of the same value (so the C1
        // range keeps the bytes a Latin-1 file holds); beyond, the code page's
        // character or "?".
        if (cp <= 0xFF) {
            out += char(cp);
            return;
        }
        const int byte = unicodeToAnsiChar(cp);
        out += byte < 0 ? '?' : char(byte);
    }

    // After a UTF-8 lead byte: the rest of the sequence, as one character.
    void appendUtf8Sequence(std::string &out, int lead)
    {
        int length = 0;
        char32_t cp = 0;
        // The top bits of the lead byte give the length, its low bits the first part of the
        // character. For C3 A9, 0xC3 & 0x1F is 3 and (3 << 6) | 0x29 is 0xE9, which
        // appendCodePoint stores as one byte.
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = char32_t(lead & 0x1F);
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = char32_t(lead & 0x0F);
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = char32_t(lead & 0x07);
        } else {
            out += char(lead); // not UTF-8 after all: keep the byte
            return;
        }
        for (int k = 1; k < length; ++k) {
            // Only looked at, so a byte that breaks the sequence, perhaps a "<", is left for the
            // caller to read.
            const int next = m_in.peek();
            if (next == kEnd || (next & 0xC0) != 0x80) {
                out += char(lead);
                return;
            }
            cp = (cp << 6) | char32_t(m_in.get() & 0x3F);
        }
        appendCodePoint(out, cp);
    }

    void flushText(std::string &text)
    {
        // With nothing decoded the handler is not called, so it gets no empty pieces from here.
        if (!text.empty()) {
            m_handler.characters(text);
            text.clear();
        }
    }

    // Text up to the next "<": plain runs go to the handler straight from the
    // buffer; references, CR and UTF-8 sequences go through a small buffer.
    void readText()
    {
        std::string &decoded = m_scratch;
        decoded.clear();
        while (true) {
            const std::string_view chunk = m_in.available();
            if (chunk.empty())
                fail("fin de archivo dentro de un elemento");
            const size_t run = textRunLength(chunk, m_utf8);
            if (run > 0) {
                flushText(decoded);
                m_handler.characters(chunk.substr(0, run));
                m_in.skip(run);
                // The usual value: one plain run up to its end tag.
                if (run < chunk.size() && chunk[run] == '<')
                    return;
                continue;
            }
            const int c = m_in.peek();
            if (c == '<') {
                flushText(decoded);
                return;
            }
            m_in.get();
            if (c == '&') {
                readReference(decoded);
            } else if (c == '\r') {
                if (m_in.peek() == '\n')
                    m_in.get();
                decoded += '\n';
            } else {
                appendUtf8Sequence(decoded, c);
            }
        }
    }

    void readCData()
    {
        // The buffer is shared with readText, which is possible because each of the two sends its
        // text out before it returns. References are not decoded here: "&amp;" stays five
        // characters.
        std::string &text = m_scratch;
        text.clear();
        int closing = 0; // "]" seen just before
        while (true) {
            int c = m_in.get();
            if (c == kEnd)
                fail("sección CDATA sin terminar");
            if (c == '>' && closing >= 2) {
                // The two brackets of "]]>" were already added as text and are taken off again:
                // "x]]]>" leaves "x]".
                text.resize(text.size() - 2);
                break;
            }
            closing = c == ']' ? closing + 1 : 0;
            if (c == '\r') {
                if (m_in.peek() == '\n')
                    m_in.get();
                c = '\n';
            }
            if (m_utf8 && c >= 0x80)
                appendUtf8Sequence(text, c);
            else
                text += char(c);
        }
        flushText(text);
    }

    // Start tag after "<": name, attributes, ">" or "/>". False when empty.
    // The name stays in the buffer for a bare tag, the usual one; a tag
    // that goes on keeps a copy, as reading on may move the buffer.
    bool readStartTag(std::string_view &name)
    {
        name = readName();
        if (m_in.peek() == '>') {
            m_in.get();
            return true;
        }
        m_tagName.assign(name);
        name = m_tagName;
        std::string attribute, value;
        while (true) {
            const bool spaced = isSpace(m_in.peek());
            skipSpaces();
            const int c = m_in.peek();
            if (c == '>') {
                m_in.get();
                return true;
            }
            if (c == '/') {
                m_in.get();
                expect('>', "falta \">\" tras \"/\"");
                return false;
            }
            if (!spaced)
                fail("falta un espacio antes de un atributo");
            readName(attribute);
            skipSpaces();
            expect('=', "falta \"=\" en un atributo");
            skipSpaces();
            readAttributeValue(value);
        }
    }

    // A value as the program writes it, "<NAME>plain text</NAME>", handed
    // over whole when it is all in the buffer: nothing to keep open, one
    // look at its name. Returns its length, or 0 for anything else (then
    // read the long way, from the same place).
    size_t plainValueLength(std::string_view tag)
    {
        if (tag.size() < 2 || !isNameStart(static_cast<unsigned char>(tag[1])))
            return 0;
        const std::string_view rest = tag.substr(1);
        const size_t nameEnd = nameLength(rest);
        if (nameEnd >= rest.size() || rest[nameEnd] != '>')
            return 0;
        const std::string_view name = rest.substr(0, nameEnd);
        const std::string_view after = rest.substr(nameEnd + 1);
        const size_t run = textRunLength(after, m_utf8);
        // "</" name ">" after the text.
        if (after.size() < run + name.size() + 3 || after[run] != '<' || after[run + 1] != '/'
            || std::memcmp(after.data() + run + 2, name.data(), name.size()) != 0
            || after[run + 2 + name.size()] != '>')
            return 0;
        m_handler.value(name, after.substr(0, run));
        return 1 + nameEnd + 1 + run + 2 + name.size() + 1;
    }

    void parseElementTree()
    {
        // The open elements' names, one after the other in one buffer.
        std::string openNames;
        std::vector<size_t> openStarts;
        const auto open = [&](std::string_view name) {
            if (openStarts.size() >= kMaxDepth)
                fail("demasiados niveles de elementos");
            openStarts.push_back(openNames.size());
            openNames += name;
        };
        std::string_view name;
        const bool hasContent = readStartTag(name);
        m_handler.startElement(name);
        if (!hasContent) {
            m_handler.endElement();
            return;
        }
        open(name);
        while (!openStarts.empty()) {
            if (m_in.peek() != '<') {
                readText();
                continue;
            }
            const std::string_view tag = m_in.ahead();
            // The usual end tag: exactly the open element's name and ">".
            const size_t openLength = openNames.size() - openStarts.back();
            if (tag.size() > openLength + 2 && tag[1] == '/'
                && std::memcmp(tag.data() + 2, openNames.data() + openStarts.back(), openLength)
                       == 0
                && tag[openLength + 2] == '>') {
                m_in.skip(openLength + 3);
                openNames.resize(openStarts.back());
                openStarts.pop_back();
                m_handler.endElement();
                continue;
            }
            // A value deeper than the limit is refused below, as any element.
            const size_t value = openStarts.size() < kMaxDepth ? plainValueLength(tag) : 0;
            if (value > 0) {
                m_in.skip(value);
                continue;
            }
            m_in.get();
            const int c = m_in.peek();
            if (c == '/') {
                m_in.get();
                name = readName();
                if (m_in.peek() == '>') {
                    m_in.get();
                } else {
                    m_tagName.assign(name);
                    name = m_tagName;
                    skipSpaces();
                    expect('>', "falta \">\" en una etiqueta de cierre");
                }
                if (std::string_view(openNames).substr(openStarts.back()) != name)
                    fail("la etiqueta de cierre no corresponde a la de apertura");
                openNames.resize(openStarts.back());
                openStarts.pop_back();
                m_handler.endElement();
            } else if (c == '!') {
                m_in.get();
                if (consume("--"))
                    skipComment();
                else if (consume("[CDATA["))
                    readCData();
                else
                    fail("declaración no permitida dentro de un elemento");
            } else if (c == '?') {
                skipProcessingInstruction();
            } else {
                const bool elementHasContent = readStartTag(name);
                m_handler.startElement(name);
                if (elementHasContent)
                    open(name);
                else
                    m_handler.endElement();
            }
        }
    }

    ByteStream &m_in;
    XmlHandler &m_handler;
    bool m_utf8 = true; // XML's default without a declaration
    bool m_byteOrderMark = false;
    std::string m_scratch;
    std::string m_longName;
    std::string m_tagName;
};

int lineOfOffset(const QString &path, std::uint64_t offset)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    int line = 1;
    std::uint64_t seen = 0;
    std::vector<char> buffer(kChunkSize);
    while (seen < offset) {
        const qint64 read = file.read(buffer.data(), qint64(buffer.size()));
        if (read <= 0)
            break;
        // The last chunk may run past the offset; only the bytes before it are counted.
        const size_t useful = size_t(std::min<std::uint64_t>(std::uint64_t(read), offset - seen));
        line += int(std::count(buffer.begin(), buffer.begin() + std::ptrdiff_t(useful), '\n'));
        seen += std::uint64_t(read);
    }
    return line;
}

} // namespace

void parseXmlFile(const QString &path, XmlHandler &handler)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QString(QStringLiteral("No se puede leer el archivo <") + path
                                + QStringLiteral(">: ") + file.errorString())
                            .toUtf8()
                            .toStdString());
    ByteStream in(&file);
    try {
        // Errors in the XML are thrown again with the line added; a FileError from a failed read
        // is not handled here and passes on as it is.
        Parser(in, handler).parseDocument();
    } catch (const XmlError &error) {
        const int line = lineOfOffset(path, error.offset());
        throw XmlError(std::string(error.what()) + " (línea " + std::to_string(line) + ")",
                       error.offset(),
                       line);
    }
}

// With no file to read again, errors from here carry the offset but no line in their message. The
// bytes have to stay valid for the whole call.
void parseXml(std::string_view document, XmlHandler &handler)
{
    ByteStream in(document);
    Parser(in, handler).parseDocument();
}

} // namespace balanzo
