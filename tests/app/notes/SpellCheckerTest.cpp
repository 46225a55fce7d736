// Spanish spelling through Hunspell: what is flagged, what is proposed, and
// a missing dictionary that turns the check off without failing.
#include "app/ui/notes/SpellChecker.h"

#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

// A local static, so the dictionary is loaded once, on the first call, and the checker outlives
// the highlighters that are given a reference to it.
const SpellChecker &spanish()
{
    static const SpellChecker checker(SpellChecker::spanishDictionary());
    return checker;
}

TEST(SpellChecker, JudgesSpanishWords)
{
    // Without a dictionary isCorrect() accepts every word, so the correct words below would pass
    // for the wrong reason. Stop here and print the path that was tried.
    ASSERT_TRUE(spanish().isAvailable()) << spanish().dictionary().toStdString();
    struct Case
    {
        const char *word;
        bool correct;
    };
    // "canción" and "cancion" differ only in the accent: a lost accent counts as a misspelling.
    const Case cases[] = {
        {"canción", true},
        {"Cuenta", true},
        {"año", true},
        {"vergüenza", true},
        {"cancion", false},
        {"ayer", true},
        {"ajier", false},
        {"qwzrtx", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(spanish().isCorrect(QString::fromUtf8(c.word)), c.correct) << c.word;
}

TEST(SpellChecker, ProposesTheWordMeant)
{
    // Only membership is checked, as the order and number of proposals depend on the installed
    // dictionary.
    const QStringList proposals = spanish().suggestions(QStringLiteral("cancion"));
    EXPECT_TRUE(proposals.contains(QStringLiteral("canción")))
        << proposals.join(u',').toStdString();
}

TEST(SpellChecker, WithoutADictionaryItIsOffAndFailsNothing)
{
    QTemporaryDir empty;
    const SpellChecker missing(empty.filePath(QStringLiteral("es_ES")));
    EXPECT_FALSE(missing.isAvailable());
    EXPECT_TRUE(missing.isCorrect(QStringLiteral("qwzrtx")));
    EXPECT_TRUE(missing.suggestions(QStringLiteral("cancion")).isEmpty());

    // The checker that flags nothing must also leave the highlighter with nothing to draw, even
    // for words the Spanish dictionary rejects.
    QTextDocument document(QStringLiteral("qwzrtx cancion"));
    SpellHighlighter highlighter(&document, missing);
    highlighter.rehighlight();
    EXPECT_TRUE(document.firstBlock().layout()->formats().isEmpty());
}

TEST(SpellHighlighter, UnderlinesOnlyTheMisspeltWordsInRed)
{
    // Only "ajier" may be marked: the amount and the euro sign hold no letters, and the letters of
    // "3ab" touch a digit.
    QTextDocument document(QString::fromUtf8("La canción de ajier costó 12,50 € y 3ab"));
    SpellHighlighter highlighter(&document, spanish());
    highlighter.rehighlight();

    const QList<QTextLayout::FormatRange> ranges = document.firstBlock().layout()->formats();
    // Must be fatal, since ranges[0] is read next.
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(document.firstBlock().text().mid(ranges[0].start, ranges[0].length),
              QStringLiteral("ajier"));
    EXPECT_EQ(ranges[0].format.underlineStyle(), QTextCharFormat::WaveUnderline);
    EXPECT_EQ(ranges[0].format.underlineColor(), QColor(Qt::red));
}

TEST(SpellHighlighter, WordsAreRunsOfLettersNotGluedToDigits)
{
    // "IVA21" is dropped whole, not cut down to "IVA", and the punctuation around "Pagó" and after
    // "3" belongs to no word.
    const QString text = QString::fromUtf8("¡Pagó IVA21 el día 3!");
    QStringList words;
    for (const auto &[start, length] : SpellHighlighter::words(text))
        words << text.mid(start, length);
    EXPECT_EQ(
        words,
        (QStringList{QString::fromUtf8("Pagó"), QStringLiteral("el"), QString::fromUtf8("día")}));
}

} // namespace
