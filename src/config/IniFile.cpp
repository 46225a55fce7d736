/*
 * Turns INI text into sections of lines and back, keeping what it does not understand. Loading
 * goes from bytes to text to lines, with the encoding guessed on the way; saving runs the other
 * way and picks the encoding from the characters present. Between the two, lookups and setValue
 * work on the line lists in memory, and nothing reaches the disk until save is called. Pointers
 * from findSection and findLine point into vectors, so they hold only until a section or line is
 * added or removed.
 */
#include "config/IniFile.h"

#include "model/AnsiText.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace balanzo {
namespace {

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Expects text already trimmed; with leading spaces a comment would not be recognised.
bool isComment(QStringView trimmedLine)
{
    return trimmedLine.startsWith(u';') || trimmedLine.startsWith(u'#');
}

bool hasLineBreak(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

bool fitsCodePage(QStringView text)
{
    // A character beyond the 16-bit range arrives as two surrogates, which no single-byte code
    // page can hold. A negative result from unicodeToAnsiChar counts as no equivalent.
    for (const QChar c : text) {
        if (c.isSurrogate() || unicodeToAnsiChar(c.unicode()) < 0)
            return false;
    }
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

[[noreturn]] void failSave(const QString &path, const QString &reason)
{
    // The exception carries bytes, so the text is turned into UTF-8; a caller showing it must
    // decode it as such.
    throw IniFileError((QStringLiteral("No se puede guardar el archivo de configuración <") + path
                        + QStringLiteral(">: ") + reason)
                           .toUtf8()
                           .toStdString());
}

} // namespace

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    // Stateless: a sequence cut short at the very end is an error, not
    // something held back for more bytes that never come (the last
    // character would be lost). After the BOM we stripped, another one is
    // text and is kept.
    if (bytes.startsWith(kUtf8Bom)) {
        // The BOM settles the encoding, so this path does not fall back to the code page.
        QStringDecoder afterBom(QStringDecoder::Utf8,
                                QStringDecoder::Flag::Stateless
                                    | QStringDecoder::Flag::ConvertInitialBom);
        return fromText(afterBom.decode(bytes.mid(kUtf8Bom.size())));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a proxy that converts only when assigned to a QString. With auto here,
    // hasError() would be asked before any byte was decoded.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return fromText(text);
    // A lone byte E9 before a line end, an "é" in Windows-1252, is not valid UTF-8 and brings the
    // text here. Plain ASCII never does.
    return fromText(ansiToQString(std::string_view(bytes.constData(), size_t(bytes.size()))));
}

IniFile IniFile::fromText(const QString &text)
{
    IniFile ini;
    // Points into m_sections, which may move when it grows; it is therefore set again right after
    // each push_back.
    Section *current = nullptr;
    QStringList lines = text.split(u'\n');
    // The line break after the last line does not start another one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString line : std::as_const(lines)) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmedLine = line.trimmed();
        if (trimmedLine.startsWith(u'[')) {
            // "[A]" has its end at 2 and gives "A"; "[Foo", without a bracket, takes the whole
            // rest, "Foo". Text after the bracket is not kept.
            qsizetype end = trimmedLine.indexOf(u']');
            if (end < 0)
                end = trimmedLine.size();
            const QString name = trimmedLine.mid(1, end - 1).trimmed();
            // A repeated header goes back to the first section, so its lines join that one and the
            // second header is not written again.
            current = ini.findSection(name);
            if (!current) {
                ini.m_sections.push_back(Section{name, {}});
                current = &ini.m_sections.back();
            }
            continue;
        }
        Line parsed;
        // Must be above 0: "=x" has no key and is kept as raw text. "a=b=c" splits into "a" and
        // "b=c".
        const qsizetype equals = trimmedLine.indexOf(u'=');
        if (!isComment(trimmedLine) && equals > 0) {
            parsed.isEntry = true;
            parsed.key = trimmedLine.left(equals).trimmed();
            parsed.value = trimmedLine.mid(equals + 1).trimmed();
        } else {
            parsed.raw = line;
        }
        // Before the first header even a key=value line is stored as plain text: it is written
        // back, but value() cannot find it.
        if (current)
            current->lines.push_back(std::move(parsed));
        else
            ini.m_preamble.push_back(line);
    }
    return ini;
}

QString IniFile::toText() const
{
    static const QString kLineEnd = QStringLiteral("\r\n");
    QString text;
    for (const QString &line : m_preamble)
        text += line + kLineEnd;
    for (const Section &section : m_sections) {
        text += u'[' + section.name + u']' + kLineEnd;
        for (const Line &line : section.lines) {
            // Entries are rebuilt from their parts, so "a = 1" is written as "a=1"; other lines
            // keep their inner and outer spaces.
            if (line.isEntry)
                text += line.key + u'=' + line.value + kLineEnd;
            else
                text += line.raw + kLineEnd;
        }
    }
    return text;
}

QByteArray IniFile::toBytes() const
{
    const QString text = toText();
    // The whole text decides: one character outside the code page switches the entire file to
    // UTF-8.
    if (fitsCodePage(text)) {
        const AnsiString bytes = qstringToAnsi(text);
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    }
    return kUtf8Bom + text.toUtf8();
}

bool IniFile::load(const QString &path)
{
    // Cleared first, so that a failed read leaves no settings of an earlier file behind.
    clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got before a failure, so the error must be checked or half a file
    // would pass as complete.
    if (file.error() != QFileDevice::NoError)
        return false;
    *this = fromBytes(bytes);
    return true;
}

void IniFile::save(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failSave(path, file.errorString());
    const QByteArray bytes = toBytes();
    if (file.write(bytes) != bytes.size()) {
        // Taken before cancelWriting(), so the message describes the failed write.
        const QString reason = file.errorString();
        file.cancelWriting();
        failSave(path, reason);
    }
    // The target keeps its old contents until this succeeds.
    if (!file.commit())
        failSave(path, file.errorString());
}

void IniFile::clear()
{
    m_preamble.clear();
    m_sections.clear();
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    for (const Section &section : m_sections) {
        if (sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    // Casting const away is valid because this object is not const here.
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

const IniFile::Line *IniFile::findLine(const Section &section, const QString &key)
{
    for (const Line &line : section.lines) {
        if (line.isEntry && sameName(line.key, key))
            return &line;
    }
    return nullptr;
}

QString
IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Section *found = findSection(section);
    const Line *line = found ? findLine(*found, key) : nullptr;
    // A key present with an empty value returns that empty value, not the default.
    return line ? line->value : defaultValue;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString trimmedKey = key.trimmed();
    // All checks come before any change, so a throw leaves the contents as they were. The
    // comparison with the trimmed key goes first because the tests on the first character need a
    // key without leading spaces.
    if (trimmedKey.isEmpty() || trimmedKey != key || key.contains(u'=') || hasLineBreak(key)
        || key.startsWith(u'[') || isComment(key))
        throw std::invalid_argument("IniFile: key cannot be written: " + key.toStdString());
    if (section.trimmed() != section || section.contains(u']') || hasLineBreak(section))
        throw std::invalid_argument("IniFile: section cannot be written: " + section.toStdString());

    QString flat = value;
    // Each character is replaced by itself, so a CR LF pair leaves two spaces.
    flat.replace(u'\r', u' ').replace(u'\n', u' ');
    flat = flat.trimmed();

    Section *target = findSection(section);
    if (!target) {
        m_sections.push_back(Section{section, {}});
        target = &m_sections.back();
    }
    // An existing entry keeps its place and the spelling of its key; of two equal keys the first
    // changes, the one value() reads.
    if (Line *line = const_cast<Line *>(findLine(*target, key))) {
        line->value = flat;
        return;
    }
    // Before the blank lines that close the section, so they keep separating
    // it from the next one.
    auto at = target->lines.end();
    // For "x=1" and two blank lines, it steps back over both and inserts right after "x=1". A
    // comment stops it.
    while (at != target->lines.begin() && !std::prev(at)->isEntry
           && std::prev(at)->raw.trimmed().isEmpty())
        --at;
    target->lines.insert(at, Line{true, key, flat, QString()});
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    const Section *found = findSection(section);
    return found && findLine(*found, key);
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section &section : m_sections)
        names << section.name;
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    if (const Section *found = findSection(section)) {
        for (const Line &line : found->lines) {
            // A key repeated in the section is listed each time.
            if (line.isEntry)
                names << line.key;
        }
    }
    return names;
}

void IniFile::eraseSection(const QString &section)
{
    // The section's comments and blank lines go with it; an unknown name changes nothing.
    std::erase_if(m_sections, [&](const Section &s) { return sameName(s.name, section); });
}

} // namespace balanzo
