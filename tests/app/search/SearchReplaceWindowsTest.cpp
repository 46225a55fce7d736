// The search and replace windows over the real entries grid, driven as a
// user would: the grid's order and filter decide which entry comes next,
// the found row is focused, a search that reaches the end starts again, and
// replacing changes whole fields, split lines and nothing else.
#include "app/ui/entries/EntriesPage.h"
#include "app/ui/search/ReplaceWindow.h"
#include "app/ui/search/SearchWindow.h"
#include "model/FixedTexts.h"
#include "support/ScriptedMessages.h"
#include "support/Utf8Texts.h"
#include "support/WindowPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Amounts are texts with a decimal comma, like the texts the tests search for, and an empty one
// leaves that side of the entry blank.
struct EntryValues
{
    const char *payee;
    const char *category;
    const char *debit;
    const char *credit;
};

class SearchReplaceWindowsTest : public ::testing::Test
{
protected:
    // The seven entries are dated 1 to 7 March 2026 in the order they are added, so a date
    // identifies a row: super is the 2nd and SUPER the 4th. The page is built once the list is
    // full, so its model needs no notice of the entries.
    void SetUp() override
    {
        add({"Mercadona", "Comida", "112,50", ""});
        add({"super", "Comida", "12,00", ""});
        add({"Super Sol", "Comida", "8,25", ""});
        add({"SUPER", "Ocio", "", "20,00"});
        // The entry's own category is the split marker and the real categories sit in its lines,
        // whose 40,00 and 20,00 add up to the debit of 60,00. A search for Casa or Fruta can reach
        // this entry through those lines alone.
        TApunte &split = add({"Hipercor", "", "60,00", ""});
        split.CAT = kSplitCategory;
        split.Splits = {{"Comida", "Fruta", "40,00"}, {"Casa", "Limpieza", "20,00"}};
        add({"Mercado Central", "Casa", "5,00", ""});
        add({"Gasolinera", "Coche", "50,00", ""});
        page = std::make_unique<EntriesPage>(document);
        page->resize(900, 400);
        page->show();
    }

    TApunte &add(const EntryValues &values)
    {
        auto entry = std::make_unique<TApunte>();
        // The entry is not in the list yet when its date is made, so the first one gets 0 + 1, the
        // 1st of March, and the seventh gets the 7th.
        entry->DATE = encodeDate(2026, 3, document.Apuntes.count() + 1);
        entry->DATEVALUE = entry->DATE;
        entry->TIERS = values.payee;
        entry->CAT = values.category;
        entry->DEBIT = values.debit;
        entry->CREDIT = values.credit;
        return document.AppendEntry(std::move(entry));
    }

    // The comparison keeps upper and lower case apart, which tells super from SUPER. A payee that
    // is not there throws, so the test fails at that point instead of checking some other entry.
    TApunte &entryOf(const char *payee)
    {
        for (TApunte &entry : document.Apuntes)
            if (entry.TIERS == payee)
                return entry;
        throw std::runtime_error(payee);
    }

    // With no row focused the result is an empty text, so a comparison with a payee fails instead
    // of reading through a null pointer.
    QString focusedPayee() const
    {
        const TApunte *entry = page->focusedEntry();
        return entry ? ansiToQString(entry->TIERS) : QString();
    }

    // Sets the search window's criteria as the user types and picks them.
    static void criteria(TForm_Search &window, const char *text, const char *field, bool exact)
    {
        // Selecting first makes the typed keys replace the text of the previous case instead of
        // adding to it.
        window.textEdit()->selectAll();
        QTest::keyClicks(window.textEdit(), q(text));
        // findText gives -1 for a caption the combo lacks, which would leave no field chosen, so
        // the names in the tests must match the captions, accents included.
        window.fieldCombo()->setCurrentIndex(window.fieldCombo()->findText(q(field)));
        window.exactCheck()->setChecked(exact);
    }

    // Both texts go in as key presses, so the limits the edits put on typing apply here too.
    static void replaceCriteria(TFormReplace &window,
                                const char *text,
                                const char *replacement,
                                const char *field)
    {
        window.textEdit()->selectAll();
        QTest::keyClicks(window.textEdit(), q(text));
        window.replacementEdit()->selectAll();
        QTest::keyClicks(window.replacementEdit(), q(replacement));
        window.fieldCombo()->setCurrentIndex(window.fieldCombo()->findText(q(field)));
    }

    std::unique_ptr<TFormReplace> makeReplace()
    {
        auto window = std::make_unique<TFormReplace>(GridOf(*page), document, messages);
        // Each signal adds one item, so the size of refreshes counts the signals and each value
        // tells whether sorting was asked for. The lambda holds the fixture, so the window must
        // not outlive it.
        QObject::connect(window.get(), &TFormReplace::balancesChanged, [this](bool sortFirst) {
            refreshes.push_back(sortFirst);
        });
        return window;
    }

    // Members are destroyed in reverse order, so the page goes before the document it was built
    // on.
    TDataObject document;
    ScriptedMessages messages;
    std::unique_ptr<EntriesPage> page;
    std::vector<bool> refreshes;
};

} // namespace

// Each case clicks through its expected matches and then once more. That last click must miss and
// put the position back to 0, which lets the next case start from the first row in the same
// window.
TEST_F(SearchReplaceWindowsTest, SearchFocusesEachMatchInTurnThenSaysThereIsNoMore)
{
    struct Case
    {
        const char *text;
        const char *field;
        bool exact;
        QStringList found; // the payees focused, in turn
    };
    // Without the exact option a part of the field is enough: 12,5 is found inside 112,50 but not
    // in 12,00. With it the whole field must match, in upper or lower case, so super finds super
    // and SUPER but not Super Sol. Split lines count for their entry, so casa finds Hipercor,
    // while 20,00 as Ingreso passes over Hipercor's line of 20,00 because that entry is a debit.
    const Case cases[] = {
        {"mer", "Tercero", false, {q("Mercadona"), q("Mercado Central")}},
        {"mer", "Tercero", true, {}},
        {"12,5", "Gasto", false, {q("Mercadona")}},
        {"super", "Tercero", true, {q("super"), q("SUPER")}},
        {"fruta", "Subcategoría", false, {q("Hipercor")}},
        {"casa", "Categoría", true, {q("Hipercor"), q("Mercado Central")}},
        {"20,00", "Ingreso", true, {q("SUPER")}},
        {"03/03/2026", "Fecha", true, {q("Super Sol")}},
    };
    TForm_Search window(GridOf(*page), messages);
    window.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.field);
        criteria(window, c.text, c.field, c.exact);
        for (const QString &payee : c.found) {
            // Cleared before each click, so that an empty list speaks for this click and not for
            // an earlier one.
            messages.shown.clear();
            QTest::mouseClick(window.findButton(), Qt::LeftButton);
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(focusedPayee(), payee);
            EXPECT_EQ(window.resultLabel()->text(),
                      QStringLiteral("Encontrado el:  ")
                          + ansiToQString(ShortDateText(page->focusedEntry()->DATE)));
        }
        messages.shown.clear();
        QTest::mouseClick(window.findButton(), Qt::LeftButton);
        // A wrong count has to stop the test here, since the next line reads the first message.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Registro no encontrado"));
        EXPECT_EQ(window.resultLabel()->text(), QString());
        EXPECT_EQ(window.position(), 0);
    }
    grabFor(window, "search");
}

TEST_F(SearchReplaceWindowsTest, SearchFollowsTheGridsOrderAndFilter)
{
    // The filter leaves super, Super Sol and SUPER, and the sort puts the newest first: SUPER of
    // the 4th, Super Sol of the 3rd, super of the 2nd. The text "s" matches all three, so the
    // order of focus shows which row order the search follows.
    page->filter().setFilterText(ApunteTerceroCol, QStringLiteral("*super*"));
    page->view().sortByColumn(ApunteFechaCol, Qt::DescendingOrder);
    TForm_Search window(GridOf(*page), messages);
    window.show();

    criteria(window, "s", "Tercero", false);
    QTest::mouseClick(window.findButton(), Qt::LeftButton);
    EXPECT_EQ(focusedPayee(), QStringLiteral("SUPER"));
    QTest::mouseClick(window.findButton(), Qt::LeftButton);
    EXPECT_EQ(focusedPayee(), QStringLiteral("Super Sol"));

    // Entries the filter hides are not found.
    criteria(window, "mer", "Tercero", false);
    QTest::mouseClick(window.findButton(), Qt::LeftButton);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Registro no encontrado"));
    // A miss leaves the focus where the last match put it.
    EXPECT_EQ(focusedPayee(), QStringLiteral("Super Sol"));
}

// Gasolinera is the seventh and last row. The second click starts with no rows left below it and
// must come round to the same entry without the message that a miss gives.
TEST_F(SearchReplaceWindowsTest, AMatchInTheLastRowIsFoundAgain)
{
    TForm_Search window(GridOf(*page), messages);
    window.show();
    criteria(window, "gasol", "Tercero", false);
    for (int time = 0; time < 2; ++time) {
        QTest::mouseClick(window.findButton(), Qt::LeftButton);
        EXPECT_EQ(focusedPayee(), QStringLiteral("Gasolinera"));
        EXPECT_EQ(window.resultLabel()->text(), QStringLiteral("Encontrado el:  07/03/2026"));
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SearchReplaceWindowsTest, ShowingTheSearchAgainStartsFromTheFirstRow)
{
    TForm_Search window(GridOf(*page), messages);
    EXPECT_FALSE(window.findButton()->isEnabled());
    window.show();
    EXPECT_EQ(window.fieldCombo()->currentText(), QStringLiteral("Fecha"));
    EXPECT_EQ(window.fieldCombo()->count(), 8);
    criteria(window, "mer", "Tercero", false);
    EXPECT_TRUE(window.findButton()->isEnabled());
    QTest::mouseClick(window.findButton(), Qt::LeftButton);
    // The position is the row where the next search begins: Mercadona is row 0, so it is 1 after
    // this match.
    EXPECT_EQ(window.position(), 1);
    window.close();
    EXPECT_FALSE(window.isOpen());

    window.show();
    EXPECT_TRUE(window.isOpen());
    EXPECT_EQ(window.resultLabel()->text(), QString());
    EXPECT_EQ(window.position(), 0);
    // The text and field stay.
    EXPECT_EQ(window.textEdit()->text(), QStringLiteral("mer"));
    // Had the position stayed at 1, this click would have focused Mercado Central.
    QTest::mouseClick(window.findButton(), Qt::LeftButton);
    EXPECT_EQ(focusedPayee(), QStringLiteral("Mercadona"));

    window.textEdit()->clear();
    EXPECT_FALSE(window.findButton()->isEnabled());
}

TEST_F(SearchReplaceWindowsTest, ReplaceChangesExactMatchesOneAtATime)
{
    auto window = makeReplace();
    window->show();
    replaceCriteria(*window, "super", "Supermercado", "Tercero");
    grabFor(*window, "replace");

    QTest::mouseClick(window->replaceButton(), Qt::LeftButton);
    EXPECT_EQ(focusedPayee(), QStringLiteral("Supermercado"));
    // Both replaced entries end up with the same payee, so the date tells them apart: the 2nd of
    // March was super and the 4th was SUPER.
    EXPECT_EQ(page->focusedEntry()->DATE, encodeDate(2026, 3, 2));
    EXPECT_EQ(refreshes, std::vector<bool>{false});
    EXPECT_TRUE(document.AccountModified);
    QTest::mouseClick(window->replaceButton(), Qt::LeftButton);
    EXPECT_EQ(page->focusedEntry()->DATE, encodeDate(2026, 3, 4));
    EXPECT_EQ(ansiToQString(page->focusedEntry()->TIERS), QStringLiteral("Supermercado"));
    EXPECT_TRUE(messages.shown.empty());

    QTest::mouseClick(window->replaceButton(), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Registro no encontrado"));
    // The miss sends no signal, so the count stays at the two replacements made.
    EXPECT_EQ(refreshes.size(), 2u);
    EXPECT_EQ(window->position(), 0);
    // Only the whole field, in any case, was replaced.
    EXPECT_EQ(entryOf("Super Sol").TIERS, "Super Sol");
    EXPECT_EQ(entryOf("Mercadona").TIERS, "Mercadona");
}

TEST_F(SearchReplaceWindowsTest, ReplaceAllChangesSplitLinesAndFieldsThenRefreshesSorted)
{
    auto window = makeReplace();
    window->show();
    // Casa is the category of Hipercor's second line and of Mercado Central, so one click has to
    // change a split line and a plain field and still send a single signal.
    replaceCriteria(*window, "casa", "Hogar", "Categoría");

    QTest::mouseClick(window->replaceAllButton(), Qt::LeftButton);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Reemplazo terminado"));
    EXPECT_EQ(refreshes, std::vector<bool>{true});
    const TApunte &split = entryOf("Hipercor");
    EXPECT_EQ(split.CAT, kSplitCategory);
    EXPECT_EQ(split.Splits[0].Category.str(), "Comida");
    EXPECT_EQ(split.Splits[1].Category.str(), "Hogar");
    EXPECT_EQ(entryOf("Mercado Central").CAT, "Hogar");
    EXPECT_EQ(entryOf("Mercadona").CAT, "Comida");

    // Nothing left to replace.
    messages.shown.clear();
    QTest::mouseClick(window->replaceAllButton(), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Registro no encontrado"));
    EXPECT_EQ(refreshes.size(), 1u);
}

TEST_F(SearchReplaceWindowsTest, TheReplacementIsCleanedAndTheSplitMarkerRefused)
{
    auto window = makeReplace();
    window->show();
    replaceCriteria(*window, "ocio", "Ocio;Cine", "Categoría");
    QTest::mouseClick(window->replaceAllButton(), Qt::LeftButton);
    // The semicolon has become a space in the stored category.
    EXPECT_EQ(entryOf("SUPER").CAT, "Ocio Cine");

    messages.shown.clear();
    refreshes.clear();
    replaceCriteria(*window, "comida", "x", "Categoría");
    window->replacementEdit()->setText(ansiToQString(kSplitCategory));
    QTest::mouseClick(window->replaceAllButton(), Qt::LeftButton);
    // Both buttons are tried, and each must answer with one message while the entries stay as they
    // were and no signal is sent.
    QTest::mouseClick(window->replaceButton(), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text,
              q("El valor [Operación desglosada] es ua palabra reservada de Balanzo"));
    EXPECT_TRUE(refreshes.empty());
    EXPECT_EQ(entryOf("Mercadona").CAT, "Comida");
}

TEST_F(SearchReplaceWindowsTest, TheReplaceFieldsAsTheUserTypesThem)
{
    auto window = makeReplace();
    window->show();
    EXPECT_EQ(window->fieldCombo()->currentText(), QStringLiteral("Tipo"));
    EXPECT_EQ(window->fieldCombo()->count(), 5);
    EXPECT_FALSE(window->replaceButton()->isEnabled());
    EXPECT_FALSE(window->replaceAllButton()->isEnabled());
    // A text to look for is enough to enable both buttons; the replacement is still empty at this
    // point.
    QTest::keyClicks(window->textEdit(), QStringLiteral("x"));
    EXPECT_TRUE(window->replaceButton()->isEnabled());
    EXPECT_TRUE(window->replaceAllButton()->isEnabled());

    // No space in front, at most 50 characters.
    QTest::keyClicks(window->replacementEdit(), QStringLiteral(" Hola mundo"));
    EXPECT_EQ(window->replacementEdit()->text(), QStringLiteral("Hola mundo"));
    window->replacementEdit()->clear();
    QTest::keyClicks(window->replacementEdit(), QString(60, QLatin1Char('a')));
    EXPECT_EQ(window->replacementEdit()->text().size(), 50);
}
