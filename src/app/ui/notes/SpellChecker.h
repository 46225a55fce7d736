// Spanish spelling for the note editor, through Hunspell and the system's
// dictionary. Without a dictionary the checker is unavailable and takes
// every word as correct, so nothing else depends on it being there.
#pragma once

#include <QHash>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QSyntaxHighlighter>

#include <memory>

class Hunspell;

namespace balanzo {

class SpellChecker final
{
public:
    // The dictionary's path without its ".aff"/".dic" extension.
    explicit SpellChecker(const QString &dictionary);
    ~SpellChecker();
    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    // The Spanish dictionary: beside the program first ("dictionaries/es_ES"),
    // then the system's (Debian's hunspell-es). The system's path when
    // neither is there.
    static QString spanishDictionary();

    bool isAvailable() const { return m_hunspell != nullptr; }
    QString dictionary() const { return m_dictionary; }

    // True for a correct word, and for any word when unavailable.
    bool isCorrect(const QString &word) const;
    // The dictionary's proposals for a word, best first.
    QStringList suggestions(const QString &word) const;

private:
    // The word in the dictionary's encoding; false when it cannot be
    // written in it (such a word is not judged).
    bool encode(const QString &word, std::string &bytes) const;

    QString m_dictionary;
    std::unique_ptr<Hunspell> m_hunspell;
    QString m_encoding;
    mutable QHash<QString, bool> m_known;
};

// Underlines the words the checker does not know with a red wavy line. The
// underline is the highlighter's, not the text's: it is never saved.
class SpellHighlighter final : public QSyntaxHighlighter
{
public:
    SpellHighlighter(QTextDocument *document, const SpellChecker &checker);

    // The words of a text as the highlighter sees them: start and length.
    static QList<std::pair<int, int>> words(const QString &text);

protected:
    void highlightBlock(const QString &text) override;

private:
    const SpellChecker &m_checker;
};

} // namespace balanzo
