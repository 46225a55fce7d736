/*
 * Checks words against a Hunspell dictionary and underlines the misspelt ones in a text document.
 * SpellHighlighter splits each block into words and asks SpellChecker about them; the checker
 * converts a word to the dictionary's encoding, asks Hunspell and remembers the answer. When no
 * dictionary could be loaded, each word counts as correct and there are no suggestions.
 */
#include "app/ui/notes/SpellChecker.h"

#include <hunspell.hxx>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCharFormat>

namespace balanzo {

namespace {

// `base` is the path without extension; Hunspell needs the affix rules and the word list together.
bool dictionaryExists(const QString &base)
{
    return QFileInfo::exists(base + QStringLiteral(".aff"))
           && QFileInfo::exists(base + QStringLiteral(".dic"));
}

// The encoding the .aff file declares on its SET line; Hunspell's own
// default when it declares none.
QString affixEncoding(const QString &affix)
{
    // The first SET line wins: "SET UTF-8" gives "UTF-8". A file that can't be opened also falls
    // through to the default.
    QFile file(affix);
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (line.startsWith("SET ") || line.startsWith("SET\t"))
                return QString::fromLatin1(line.mid(4).trimmed());
        }
    }
    return QStringLiteral("ISO8859-1");
}

// Hunspell's names for the encodings Qt knows under another spelling.
QString qtEncodingName(const QString &name)
{
    // "ISO8859-" has 8 characters, so mid(8) keeps the part number: "ISO8859-15" becomes
    // "ISO-8859-15". Other names, such as UTF-8, pass unchanged.
    const QString upper = name.toUpper();
    if (upper == QStringLiteral("ISO8859-1"))
        return QStringLiteral("ISO-8859-1");
    if (upper.startsWith(QStringLiteral("ISO8859-")))
        return QStringLiteral("ISO-8859-") + upper.mid(8);
    return name;
}

} // namespace

SpellChecker::SpellChecker(const QString &dictionary)
    : m_dictionary(dictionary)
{
    if (!dictionaryExists(dictionary))
        return;
    const QString affix = dictionary + QStringLiteral(".aff");
    m_encoding = qtEncodingName(affixEncoding(affix));
    // Without a usable converter no word could reach Hunspell, so m_hunspell stays null, the state
    // the other methods test for.
    if (!QStringEncoder(m_encoding.toLatin1().constData()).isValid())
        return;
    m_hunspell = std::make_unique<Hunspell>(
        QFile::encodeName(affix).constData(),
        QFile::encodeName(dictionary + QStringLiteral(".dic")).constData());
}

SpellChecker::~SpellChecker() = default;

// Takes the first candidate with both files, preferring the one beside the program. If none exists
// it still returns the system path, and a checker built from it stays without Hunspell.
QString SpellChecker::spanishDictionary()
{
    const QString system = QStringLiteral("/usr/share/hunspell/es_ES");
    const QStringList candidates{
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("dictionaries/es_ES")),
        system,
        QStringLiteral("/usr/share/myspell/es_ES"),
    };
    for (const QString &candidate : candidates) {
        if (dictionaryExists(candidate))
            return candidate;
    }
    return system;
}

// Returns false and leaves `bytes` untouched when the word has a character the dictionary's
// encoding lacks, such as a Cyrillic letter in ISO-8859-1.
bool SpellChecker::encode(const QString &word, std::string &bytes) const
{
    QStringEncoder encoder(m_encoding.toLatin1().constData(), QStringConverter::Flag::Stateless);
    const QByteArray encoded = encoder.encode(word);
    if (encoder.hasError())
        return false;
    bytes.assign(encoded.constData(), size_t(encoded.size()));
    return true;
}

bool SpellChecker::isCorrect(const QString &word) const
{
    if (!m_hunspell || word.isEmpty())
        return true;
    // Blocks are checked again as they are edited, so answers are kept by exact spelling: "Casa"
    // and "casa" are separate entries.
    const auto known = m_known.constFind(word);
    if (known != m_known.cend())
        return *known;
    std::string bytes;
    // A word that can't be encoded counts as correct, and the short circuit keeps Hunspell from
    // being asked with empty bytes.
    const bool correct = !encode(word, bytes) || m_hunspell->spell(bytes);
    m_known.insert(word, correct);
    return correct;
}

QStringList SpellChecker::suggestions(const QString &word) const
{
    QStringList list;
    std::string bytes;
    if (!m_hunspell || word.isEmpty() || !encode(word, bytes))
        return list;
    // Hunspell answers in the dictionary's encoding, so each proposal is converted back.
    QStringDecoder decoder(m_encoding.toLatin1().constData());
    for (const std::string &suggestion : m_hunspell->suggest(bytes))
        list << decoder.decode(QByteArrayView(suggestion.data(), qsizetype(suggestion.size())));
    return list;
}

SpellHighlighter::SpellHighlighter(QTextDocument *document, const SpellChecker &checker)
    : QSyntaxHighlighter(document)
    , m_checker(checker)
{
}

// Returns start and length pairs in QString positions, as setFormat() takes them: "pago 12ab luz"
// gives (0, 4) and (10, 3). Including \p{M} keeps a letter and its combining accent in one word.
QList<std::pair<int, int>> SpellHighlighter::words(const QString &text)
{
    // Letters only: numbers, amounts and codes are not words to check.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{M}]+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QList<std::pair<int, int>> list;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype end = match.capturedEnd();
        // A word glued to a digit ("12ab", "IVA21") is a code.
        if ((match.capturedStart() > 0 && text.at(match.capturedStart() - 1).isDigit())
            || (end < text.size() && text.at(end).isDigit()))
            continue;
        list.append({int(match.capturedStart()), int(match.capturedLength())});
    }
    return list;
}

// Qt calls this for each block that needs highlighting. setFormat() changes only how the layout is
// drawn, so the red waves never become part of the note's own formatting.
void SpellHighlighter::highlightBlock(const QString &text)
{
    if (!m_checker.isAvailable())
        return;
    QTextCharFormat misspelt;
    misspelt.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    misspelt.setUnderlineColor(Qt::red);
    for (const auto &[start, length] : words(text)) {
        if (!m_checker.isCorrect(text.mid(start, length)))
            setFormat(start, length, misspelt);
    }
}

} // namespace balanzo
