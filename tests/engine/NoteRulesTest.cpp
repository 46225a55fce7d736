// The note list's rules: unique descriptions ignoring case, what the note
// form stores, and the deletion question.
#include "engine/NoteRules.h"

#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Each test starts with an empty document and adds the notes it needs.
class NoteRulesTest : public ::testing::Test
{
protected:
    TDataObject document;

    // Appends without sorting or cleaning, so the order and the names are exactly those given
    // until a rule under test changes them. The reference points into the document's own list.
    TNota &addNote(const char *name, const char *memo = "")
    {
        TNota &note = document.Notas.add();
        note.NAME = ansi(name);
        note.MEMO = ansi(memo);
        return note;
    }

    // Keeps the list order, so comparing the result checks sorting as well as content.
    std::vector<std::string> names() const
    {
        std::vector<std::string> list;
        for (const TNota &note : document.Notas)
            list.push_back(ansiToUtf8(note.NAME));
        return list;
    }
};

TEST_F(NoteRulesTest, DescriptionIsTakenByAnotherNoteIgnoringCase)
{
    TNota &renta = addNote("Declaración de la renta");
    addNote("Seguro del coche");

    struct Case
    {
        const char *typed;
        // The note being modified is recognised by its address, not by its name; null stands for a
        // new note.
        const TNota *editing;
        bool taken;
    };
    const Case cases[] = {
        {"declaración DE LA RENTA", nullptr, true},
        {"  Seguro del coche  ", nullptr, true},
        {"Seguro de la casa", nullptr, false},
        // The note being modified does not count against itself.
        {"DECLARACIÓN de la renta", &renta, false},
        {"seguro del coche", &renta, true},
        // Compared as stored: the reserved character becomes a space,
        // which trimming drops.
        {"Seguro del coche;", nullptr, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteDescriptionTaken(document.Notas, ansi(c.typed), c.editing), c.taken)
            << c.typed;

    // The "&" turns into a space between the two already there, giving the three spaces of the
    // stored name.
    addNote("Luz   agua");
    EXPECT_TRUE(NoteDescriptionTaken(document.Notas, ansi("Luz & agua"), nullptr));
}

// A null note means a new one. The ";" becomes a space beside the existing one, hence two spaces
// inside "Médico  revisión", and the ends are trimmed. The payee is stored as given, with its
// final space.
TEST_F(NoteRulesTest, SavingANewNoteAppendsItWithAnEmptyTextInNameOrder)
{
    addNote("Banco");
    addNote("Zapatero");

    TNota &saved
        = SaveNote(document,
                   nullptr,
                   {ansi("  Médico; revisión  "), encodeDate(2026, 3, 2), ansi("Clínica ")});

    EXPECT_EQ(ansiToUtf8(saved.NAME), "Médico  revisión");
    EXPECT_EQ(saved.DATE, encodeDate(2026, 3, 2));
    EXPECT_EQ(ansiToUtf8(saved.TERCERO), "Clínica ");
    EXPECT_TRUE(saved.MEMO.empty());
    EXPECT_EQ(names(), (std::vector<std::string>{"Banco", "Médico  revisión", "Zapatero"}));
}

// The form carries no text, so the MEMO already stored must survive the save.
TEST_F(NoteRulesTest, SavingAnExistingNoteKeepsItsTextAndResorts)
{
    TNota &first = addNote("Alquiler", "20260101120000000.rvf");
    addNote("Gas");

    TNota &saved = SaveNote(document, &first, {ansi("Vacaciones"), NoDate, ""});

    // The same object must come back even though the new name moves it behind "Gas".
    EXPECT_EQ(&saved, &first);
    EXPECT_EQ(saved.MEMO, "20260101120000000.rvf");
    EXPECT_EQ(saved.DATE, NoDate);
    EXPECT_EQ(document.Notas.count(), 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"Gas", "Vacaciones"}));
}

TEST_F(NoteRulesTest, DeletingAsksWithTheDescriptionAndRemovesOnlyOnYes)
{
    TNota &gas = addNote("Gas");
    addNote("Luz");
    ScriptedMessages messages;

    // Refusing must leave the note in place, since the same reference is used again for the second
    // question.
    messages.answers = {false};
    EXPECT_FALSE(DeleteNote(document, gas, messages));
    EXPECT_EQ(document.Notas.count(), 2);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Ask"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Eliminar"));
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("¿Eliminar la nota siguiente?"));
    EXPECT_EQ(messages.shown[0].detail, QStringLiteral("Gas"));

    messages.answers = {true};
    EXPECT_TRUE(DeleteNote(document, gas, messages));
    EXPECT_EQ(names(), (std::vector<std::string>{"Luz"}));
}

// A note counts as listed by identity. The answer is set to yes, so a question asked by mistake
// would show in the messages.
TEST_F(NoteRulesTest, DeletingANoteThatIsNotInTheListAsksNothing)
{
    addNote("Luz");
    TNota stranger;
    ScriptedMessages messages;
    messages.answers = {true};
    EXPECT_FALSE(DeleteNote(document, stranger, messages));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(document.Notas.count(), 1);
}

} // namespace
