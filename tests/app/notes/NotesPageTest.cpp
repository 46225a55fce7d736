// The notes page: the list grouped by payee, the editor saving into the
// notes' files, deletion, the commands that follow the page and the caret,
// the spelling menu; and the note form's rules.
#include "app/ui/notes/NotesPage.h"
#include "app/ui/notes/NoteForm.h"
#include "app/ui/notes/SpellChecker.h"

#include "app/ui/print/PrintRequest.h"
#include "app/ui/ribbon/Ribbon.h"
#include "app/ui/widgets/DateEdit.h"
#include "storage/NoteFiles.h"
#include "support/ScopedHome.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Runs the notes page and the note form over a document in memory and a temporary notes folder,
// with scripted answers to the messages. The page tests add notes, build an active page and call
// focusNote, which brings a note into the editor; what is typed there is saved when the editor is
// left, another note is chosen or saveEditor is called. A first save turns MEMO from plain text
// into the name of a file in the folder. The form tests use the same document without a page. The
// Spanish checker is a static, so it is built once and shared.
const SpellChecker &spanish()
{
    static const SpellChecker checker(SpellChecker::spanishDictionary());
    return checker;
}

class NotesPageTest : public ::testing::Test
{
protected:
    QTemporaryDir temporary;
    // Built from temporary, so it has to stay declared after it.
    QString folder = QDir(temporary.path()).filePath(QStringLiteral("Notas"));
    TDataObject document;
    ScriptedMessages messages;
    ProgramOptions options;

    void SetUp() override { QDir().mkpath(folder); }

    // Tests keep the returned reference while adding more notes and compare its address with
    // currentNote(), so they rely on the notes staying in place when the list grows.
    TNota &addNote(const char *name, const char *memo, const char *payee = "")
    {
        TNota &note = document.Notas.add();
        note.NAME = ansi(name);
        note.MEMO = ansi(memo);
        note.TERCERO = ansi(payee);
        return note;
    }

    // The page is made active here because its commands are disabled while it is not. The caller
    // owns it.
    std::unique_ptr<NotesPage> makePage(const SpellChecker &spelling = spanish())
    {
        auto page = std::make_unique<NotesPage>(document, messages, options, folder, spelling);
        page->resize(900, 500);
        page->setActive(true);
        return page;
    }

    // Sends the focus-out event straight to the widget, so the test needs neither a shown window
    // nor real focus; sendEvent returns after the handlers have run, so a save is done by then.
    static void leave(QWidget *widget)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(widget, &out);
    }

    static void selectAll(QTextEdit *editor)
    {
        QTextCursor cursor = editor->textCursor();
        cursor.select(QTextCursor::Document);
        editor->setTextCursor(cursor);
    }

    // Flattens the tree into one text per line: the heading, then its notes indented by two spaces
    // as name|date, for example "  Cumpleaños|09/05/2026". A note without a date ends at the bar.
    QStringList rows(const NotesPage &page) const
    {
        QStringList texts;
        QTreeWidget *list = page.list();
        for (int g = 0; g < list->topLevelItemCount(); ++g) {
            QTreeWidgetItem *group = list->topLevelItem(g);
            texts << group->text(0);
            for (int i = 0; i < group->childCount(); ++i)
                texts << QStringLiteral("  ") + group->child(i)->text(0) + QLatin1Char('|')
                             + group->child(i)->text(1);
        }
        return texts;
    }
};

TEST_F(NotesPageTest, ListsTheNotesByPayeeInNameOrder)
{
    addNote("Revisión", "", "Taller");
    addNote("Avisar del cambio", "", "Banco");
    addNote("Cumpleaños", "");
    // Index 2 is Cumpleaños here because the notes are still in the order they were added; once
    // the page is built they are sorted.
    document.Notas.at(2).DATE = encodeDate(2026, 5, 9);
    addNote("Abrir cuenta", "", "banco");

    auto page = makePage();

    // Banco and banco share a group. Its heading takes the spelling of Abrir cuenta, the first of
    // its notes by name, and the notes without payee come first.
    EXPECT_EQ(rows(*page),
              (QStringList{QStringLiteral("Sin tercero"),
                           QStringLiteral("  Cumpleaños|09/05/2026"),
                           QStringLiteral("Tercero: banco"),
                           QStringLiteral("  Abrir cuenta|"),
                           QStringLiteral("  Avisar del cambio|"),
                           QStringLiteral("Tercero: Taller"),
                           QStringLiteral("  Revisión|")}));
    // Added last and now at index 0: the document's own list was put in order, not just the view.
    EXPECT_EQ(ansiToUtf8(document.Notas.at(0).NAME), "Abrir cuenta");
}

TEST_F(NotesPageTest, FormattingIsWrittenToTheNoteFileAndReadBack)
{
    TNota &note = addNote("Gas", "Pagar el gas");
    addNote("Luz", "Contrato");
    auto page = makePage();
    page->focusNote(&note);
    QTextEdit *editor = page->editor();
    ASSERT_EQ(editor->toPlainText(), QStringLiteral("Pagar el gas"));

    QTextCursor word = editor->textCursor();
    word.setPosition(0);
    // Positions 0 to 5 cover "Pagar"; the bold and the colour go to that word, the alignment to
    // its whole paragraph.
    word.setPosition(5, QTextCursor::KeepAnchor);
    editor->setTextCursor(word);
    page->boldAction()->trigger();
    page->applyTextColour(QColor(200, 0, 0));
    page->alignCentreAction()->trigger();
    ASSERT_TRUE(page->saveEditor());

    ASSERT_TRUE(isNoteFileName(note.MEMO));
    // A second page reads the note from its file, so the checks do not see formatting that lives
    // in the first editor alone.
    auto reread = makePage();
    reread->focusNote(&note);
    QTextDocument *shown = reread->editor()->document();
    EXPECT_EQ(shown->toPlainText(), QStringLiteral("Pagar el gas"));
    const QTextBlock block = shown->firstBlock();
    EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QTextCursor at(shown);
    // charFormat() tells the format of the character before the cursor: position 3 looks at the g
    // of "Pagar" and position 8 at the l of "el", outside the bold word.
    at.setPosition(3);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(200, 0, 0));
    at.setPosition(8);
    EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
    // Loading must not count as a change, or merely looking at a note would leave it marked as
    // unsaved.
    EXPECT_FALSE(reread->editor()->document()->isModified());
}

TEST_F(NotesPageTest, EditingAPlainNoteCreatesItsFileWhenTheEditorIsLeft)
{
    TNota &note = addNote("Gas", "Pagar el gas");
    auto page = makePage();
    page->focusNote(&note);
    QTextEdit *editor = page->editor();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral(" en marzo"));
    // Typing alone leaves the note as it was; the file is made when the editor loses the focus.
    EXPECT_TRUE(note.MEMO == "Pagar el gas");

    leave(editor);

    ASSERT_TRUE(isNoteFileName(note.MEMO)) << note.MEMO;
    // The name is a time stamp down to milliseconds, 17 characters and an extension of four. Its
    // length of 21 is checked, since the moment itself cannot be foreseen.
    EXPECT_EQ(note.MEMO.size(), std::string("yyyymmddhhnnsszzz.rvf").size());
    const QString path = QDir(folder).filePath(ansiToQString(note.MEMO));
    EXPECT_TRUE(isNoteDocument(fileBytes(path)));
    EXPECT_TRUE(
        QString::fromUtf8(fileBytes(path)).contains(QStringLiteral("Pagar el gas en marzo")));
    EXPECT_FALSE(editor->document()->isModified());
}

TEST_F(NotesPageTest, ChoosingAnotherNoteSavesTheOneLeft)
{
    TNota &gas = addNote("Gas", "");
    TNota &luz = addNote("Luz", "Contrato");
    auto page = makePage();
    page->focusNote(&gas);
    QTest::keyClicks(page->editor(), QStringLiteral("Llamar"));

    // Gas has to be saved before the editor takes the text of Luz, or the typed text would be
    // lost.
    page->focusNote(&luz);

    EXPECT_EQ(page->editor()->toPlainText(), QStringLiteral("Contrato"));
    ASSERT_TRUE(isNoteFileName(gas.MEMO));
    EXPECT_EQ(LoadNoteText(folder, gas).rich, true);
    // Luz was shown but not edited, so it keeps its plain text and gets no file.
    EXPECT_EQ(luz.MEMO, "Contrato");
}

TEST_F(NotesPageTest, AFailedSaveKeepsTheChangesQuietly)
{
    TNota &note = addNote("Gas", "Pagar el gas");
    // The folder gives way to a plain file of the same name, so nothing can be created inside it
    // and saving fails.
    QDir(folder).removeRecursively();
    writeBytes(folder, "no es una carpeta");
    auto page = makePage();
    page->focusNote(&note);
    QTest::keyClicks(page->editor(), QStringLiteral("Ya "));

    leave(page->editor());

    EXPECT_EQ(note.MEMO, "Pagar el gas");
    // The modified mark stays set after the failure, so the text still counts as unsaved; the
    // explicit saveEditor() below reports the failure by returning false.
    EXPECT_TRUE(page->editor()->document()->isModified());
    EXPECT_EQ(page->editor()->toPlainText(), QStringLiteral("Ya Pagar el gas"));
    EXPECT_FALSE(page->saveEditor());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NotesPageTest, DeletingAsksAndOnYesClearsTheEditorAndKeepsTheFile)
{
    writeBytes(QDir(folder).filePath(QStringLiteral("a.rvf")), "<html><body>Texto</body></html>");
    TNota &note = addNote("Gas", "a.rvf");
    addNote("Luz", "");
    auto page = makePage();
    QSignalSpy changed(page.get(), &NotesPage::listsChanged);
    page->focusNote(&note);

    // The refusal comes first: it must leave the note, the selection and the editor alone and send
    // no listsChanged.
    messages.answers = {false};
    page->deleteAction()->trigger();
    EXPECT_EQ(document.Notas.count(), 2);
    EXPECT_EQ(page->currentNote(), &note);
    EXPECT_EQ(page->editor()->toPlainText(), QStringLiteral("Texto"));
    EXPECT_EQ(changed.count(), 0);

    messages.answers = {true};
    page->deleteAction()->trigger();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QString::fromUtf8("¿Eliminar la nota siguiente?"));
    EXPECT_EQ(messages.shown[1].detail, QStringLiteral("Gas"));
    // The entry is gone from the document from here on, so the checks no longer touch the
    // reference note.
    EXPECT_EQ(document.Notas.count(), 1);
    EXPECT_EQ(page->currentNote(), nullptr);
    EXPECT_TRUE(page->editor()->toPlainText().isEmpty());
    EXPECT_TRUE(page->editor()->isReadOnly());
    EXPECT_EQ(rows(*page), (QStringList{QStringLiteral("Sin tercero"), QStringLiteral("  Luz|")}));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("a.rvf"))));
    EXPECT_EQ(changed.count(), 1);
}

// "&Imprimir" on the notes page: the selected note as the editor has it,
// under its description and payee; with no note selected, nothing.
TEST_F(NotesPageTest, PrintingNeedsASelectedNoteAndTakesTheEditorsText)
{
    TNota &note = addNote("Caldera", "Revisar la caldera", "Fontanero");
    auto page = makePage();

    EXPECT_FALSE(page->printRequest().has_value());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Inform"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Ninguna nota seleccionada"));

    page->focusNote(&note);
    // Inserted at the caret, which is at the start, and not saved beforehand: the printout has to
    // come from the editor and not from MEMO.
    page->editor()->textCursor().insertText(QString::fromUtf8("Año próximo: "));
    const std::optional<PrintRequest> request = page->printRequest();
    ASSERT_TRUE(request && request->listing);
    EXPECT_FALSE(request->entries);
    EXPECT_EQ(request->documentName, QStringLiteral("Caldera"));
    const PrintJob job = request->listing(kPaperA4);
    EXPECT_EQ(job.title, ansi("Impresión de una nota"));
    ASSERT_EQ(job.pages.size(), 1u);
    const auto &text = std::get<PrintRichText>(job.pages[0].items.at(0));
    QTextDocument printed;
    printed.setHtml(QString::fromStdString(text.html));
    EXPECT_EQ(printed.toPlainText(),
              QString::fromUtf8("Caldera\nFontanero\nAño próximo: Revisar la caldera"));
    EXPECT_EQ(printed.begin().blockFormat().headingLevel(), 1);
    EXPECT_EQ(printed.begin().next().blockFormat().headingLevel(), 2);
    // The request keeps the text it was made with.
    page->editor()->clear();
    EXPECT_EQ(request->listing(kPaperLetter).pages.size(), 1u);
    // The job is a temporary that lasts until the end of the statement, so its html is turned into
    // a QString within it.
    printed.setHtml(QString::fromStdString(
        std::get<PrintRichText>(request->listing(kPaperLetter).pages[0].items.at(0)).html));
    EXPECT_TRUE(printed.toPlainText().endsWith(QStringLiteral("Revisar la caldera")));
}

TEST_F(NotesPageTest, ANoteWithoutPayeePrintsItsDescriptionAlone)
{
    TNota &note = addNote("Seguro", "Vence en junio");
    auto page = makePage();
    page->focusNote(&note);
    const PrintJob job = page->printRequest()->listing(kPaperA4);
    QTextDocument printed;
    printed.setHtml(QString::fromStdString(std::get<PrintRichText>(job.pages[0].items[0]).html));
    // The payee line is left out altogether, with no blank line between description and text.
    EXPECT_EQ(printed.toPlainText(), QStringLiteral("Seguro\nVence en junio"));
}

TEST_F(NotesPageTest, CommandsFollowThePageAndTheSelection)
{
    TNota &note = addNote("Gas", "");
    auto page = makePage();
    EXPECT_TRUE(page->newAction()->isEnabled());
    EXPECT_FALSE(page->modifyAction()->isEnabled());
    EXPECT_FALSE(page->deleteAction()->isEnabled());
    EXPECT_FALSE(page->boldAction()->isEnabled());
    EXPECT_TRUE(page->editor()->isReadOnly());

    page->focusNote(&note);
    EXPECT_TRUE(page->modifyAction()->isEnabled());
    EXPECT_TRUE(page->deleteAction()->isEnabled());
    EXPECT_TRUE(page->boldAction()->isEnabled());
    EXPECT_EQ(page->modifyAction()->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(page->deleteAction()->shortcut(), QKeySequence(Qt::Key_F4));

    page->setActive(false);
    // The note is still selected, so it is the inactive page that disables the commands.
    for (QAction *action : page->commands())
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();

    const std::unique_ptr<QMenu> menu = page->listMenu();
    QStringList captions;
    for (QAction *action : menu->actions())
        captions << action->text();
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Nueva"),
                           QStringLiteral("&Modificar"),
                           QStringLiteral("&Eliminar")}));
}

TEST_F(NotesPageTest, TheFontListsAndButtonsFollowTheCaret)
{
    writeBytes(QDir(folder).filePath(QStringLiteral("a.rvf")),
               "<html><body><p>uno <span style=\"font-size:16pt; font-weight:700;\">dos</span>"
               "</p><ul><li>tres</li></ul></body></html>");
    TNota &note = addNote("Gas", "a.rvf");
    auto page = makePage();
    RibbonTab tab(QStringLiteral("Notas"));
    page->populateRibbon(tab);
    ASSERT_NE(tab.group(QStringLiteral("Fuente")), nullptr);
    page->focusNote(&note);
    QTextEdit *editor = page->editor();

    QTextCursor cursor = editor->textCursor();
    // The first paragraph reads "uno dos", so position 6 lies inside the bold 16 point word.
    cursor.setPosition(6);
    editor->setTextCursor(cursor);
    EXPECT_EQ(page->fontSizeList()->currentText(), QStringLiteral("16"));
    EXPECT_TRUE(page->boldAction()->isChecked());
    EXPECT_FALSE(page->bulletsAction()->isChecked());

    // One character into the last paragraph, the bulleted "tres", which is not bold.
    cursor.setPosition(editor->document()->lastBlock().position() + 1);
    editor->setTextCursor(cursor);
    EXPECT_FALSE(page->boldAction()->isChecked());
    EXPECT_TRUE(page->bulletsAction()->isChecked());

    // Choosing a size in the list applies it to the selection.
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    page->fontSizeList()->setEditText(QStringLiteral("18"));
    // setEditText() changes the text alone; textActivated is what a user's choice sends, so the
    // test emits it for the page to apply the size.
    emit page->fontSizeList()->textActivated(QStringLiteral("18"));
    QTextCursor probe(editor->document());
    probe.setPosition(2);
    EXPECT_EQ(probe.charFormat().fontPointSize(), 18);
    EXPECT_TRUE(editor->document()->isModified());
}

TEST_F(NotesPageTest, ListsAreMadeAndUnmade)
{
    TNota &note = addNote("Compras", "pan\nleche");
    auto page = makePage();
    page->focusNote(&note);
    QTextEdit *editor = page->editor();
    selectAll(editor);

    page->applyListStyle(QTextListFormat::ListDecimal, true);
    QTextBlock second = editor->document()->firstBlock().next();
    ASSERT_NE(second.textList(), nullptr);
    EXPECT_EQ(second.textList()->format().style(), QTextListFormat::ListDecimal);
    // Both paragraphs belong to a single list, so they number 1 and 2 and do not each start again.
    EXPECT_EQ(second.textList()->count(), 2);

    page->applyListStyle(QTextListFormat::ListDecimal, false);
    EXPECT_EQ(editor->document()->firstBlock().textList(), nullptr);
    EXPECT_EQ(editor->document()->firstBlock().next().textList(), nullptr);
}

TEST_F(NotesPageTest, TheEditorMenuOffersSpellingProposalsThatReplaceTheWord)
{
    TNota &note = addNote("Gas", "Una cancion bonita");
    auto page = makePage();
    page->show();
    page->focusNote(&note);
    QTextEdit *editor = page->editor();
    QTextCursor inWord(editor->document());
    // Position 7 is inside "cancion", whose letters run from 4 to 10; cursorRect turns it into a
    // point like the one a right click gives.
    inWord.setPosition(7);
    const QPoint point = editor->cursorRect(inWord).center();

    // The proposal found below is an action of this menu, so the menu is kept until it has been
    // triggered.
    const std::unique_ptr<QMenu> menu = page->editorMenu(point);
    QAction *proposal = nullptr;
    QStringList captions;
    for (QAction *action : menu->actions()) {
        captions << action->text();
        if (action->text() == QString::fromUtf8("canción"))
            proposal = action;
    }
    ASSERT_NE(proposal, nullptr) << captions.join(u',').toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("Cortar")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Pegar")));

    proposal->trigger();
    // The test did not move the editor's own caret to the word, so the proposal has to act on the
    // word under the point.
    EXPECT_EQ(editor->toPlainText(), QString::fromUtf8("Una canción bonita"));

    // A correct word gets no proposals, only the editing commands.
    QTextCursor onCorrect(editor->document());
    onCorrect.setPosition(1);
    const std::unique_ptr<QMenu> plain = page->editorMenu(editor->cursorRect(onCorrect).center());
    EXPECT_EQ(plain->actions().size(), 3);
}

TEST_F(NotesPageTest, AMissingDictionaryIsToldOnceAndTheEditorStillWorks)
{
    QTemporaryDir empty;
    const SpellChecker missing(empty.filePath(QStringLiteral("es_ES")));
    TNota &note = addNote("Gas", "Una cancion");
    auto page = makePage(missing);
    page->setActive(false);
    page->setActive(true);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Inform"));
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("No se encontró el diccionario de español."));

    page->focusNote(&note);
    QTest::keyClicks(page->editor(), QStringLiteral("Ya "));
    EXPECT_TRUE(page->saveEditor());
    EXPECT_TRUE(isNoteFileName(note.MEMO));
    QTextCursor inWord(page->editor()->document());
    // The text is now "Ya Una cancion", and position 8 falls in the misspelt word; without a
    // dictionary it gets the three editing commands and no proposals.
    inWord.setPosition(8);
    EXPECT_EQ(page->editorMenu(page->editor()->cursorRect(inWord).center())->actions().size(), 3);
}

TEST_F(NotesPageTest, NuevaAddsTheNoteSelectsItAndOpensTheEditor)
{
    addNote("Luz", "");
    auto page = makePage();
    QSignalSpy changed(page.get(), &NotesPage::listsChanged);
    // The action opens a modal form and does not return until it closes, so the timer is set
    // beforehand; it fires inside the form's event loop and fills it in.
    QTimer::singleShot(0, [] {
        auto *form = qobject_cast<TFormNote *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Añadir una nota"));
        QTest::keyClicks(form->descriptionField(), QStringLiteral("agua"));
        form->okButton()->click();
    });

    page->newAction()->trigger();

    ASSERT_EQ(document.Notas.count(), 2);
    // The first letter was made a capital, and Agua sorts before Luz, hence index 0.
    EXPECT_EQ(ansiToUtf8(document.Notas.at(0).NAME), "Agua");
    EXPECT_EQ(page->currentNote(), &document.Notas.at(0));
    EXPECT_FALSE(page->editor()->isReadOnly());
    EXPECT_EQ(changed.count(), 1);
}

// Takes over the fixture so that the form tests have the same document, messages and options,
// under a suite name of their own.
class NoteFormTest : public NotesPageTest
{
};

TEST_F(NoteFormTest, OkNeedsADescription)
{
    TFormNote form(document, messages, options, nullptr);
    EXPECT_FALSE(form.okButton()->isEnabled());
    // A space typed at the start is not taken at all, while setText() below puts blanks in without
    // typing, and they still do not count as a description.
    QTest::keyClicks(form.descriptionField(), QStringLiteral(" "));
    EXPECT_FALSE(form.okButton()->isEnabled());
    EXPECT_EQ(form.descriptionField()->text(), QString());
    form.descriptionField()->setText(QStringLiteral("  "));
    EXPECT_FALSE(form.okButton()->isEnabled());
    QTest::keyClicks(form.descriptionField(), QStringLiteral("x"));
    EXPECT_TRUE(form.okButton()->isEnabled());
}

TEST_F(NoteFormTest, ADescriptionTakenIgnoringCaseIsWarnedAndKeepsTheFormOpen)
{
    addNote("Seguro del coche", "");
    TNota &own = addNote("Renta", "");

    TFormNote form(document, messages, options, nullptr);
    form.descriptionField()->setText(QStringLiteral("SEGURO DEL COCHE"));
    form.okButton()->click();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Warn"));
    EXPECT_EQ(messages.shown[0].text,
              QString::fromUtf8("Ya existe una nota con la misma descripción:"));
    EXPECT_EQ(messages.shown[0].detail, QStringLiteral("SEGURO DEL COCHE"));
    EXPECT_EQ(form.savedNote(), nullptr);
    // Rejected is also the value before any answer, so this shows that the form was not accepted;
    // the button then stays disabled until the description changes.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.okButton()->isEnabled());
    EXPECT_EQ(document.Notas.count(), 2);

    form.descriptionField()->setText(QStringLiteral("Seguro de la casa"));
    EXPECT_TRUE(form.okButton()->isEnabled());

    // The note being changed may keep its own description in another case.
    TFormNote modify(document, messages, options, &own);
    EXPECT_EQ(modify.windowTitle(), QStringLiteral("Modificar nota"));
    modify.descriptionField()->setText(QStringLiteral("RENTA"));
    modify.okButton()->click();
    EXPECT_EQ(modify.savedNote(), &own);
    EXPECT_EQ(own.NAME, "RENTA");
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(NoteFormTest, SavesTheFieldsAsTheNoteStoresThem)
{
    document.Terceros.add().NAMETIERS = "Iberdrola";
    TNota &note = addNote("Luz", "a.rvf", "Iberdrola");
    note.DATE = encodeDate(2026, 1, 10);

    TFormNote form(document, messages, options, &note);
    EXPECT_EQ(form.descriptionField()->text(), QStringLiteral("Luz"));
    EXPECT_EQ(form.reminderField()->date(), encodeDate(2026, 1, 10));
    EXPECT_EQ(form.payeeField()->currentText(), QStringLiteral("Iberdrola"));

    form.descriptionField()->setText(QStringLiteral("Luz | gas"));
    form.reminderField()->setDate(NoDate);
    form.okButton()->click();

    // The bar becomes a space: with the blanks on either side, "Luz | gas" ends up with three
    // spaces.
    EXPECT_EQ(ansiToUtf8(note.NAME), "Luz   gas");
    EXPECT_EQ(note.DATE, NoDate);
    // The form leaves MEMO alone, so the note keeps its file.
    EXPECT_EQ(note.MEMO, "a.rvf");
}

TEST_F(NoteFormTest, LeavingThePayeeAddsANewOneWhenTheListsComplete)
{
    struct Case
    {
        bool complete;
        const char *typed;
        std::vector<std::string> payees;
        bool signalled;
    };
    // banco is already there in another case and blanks are no name, so neither adds a payee; the
    // & turns into a space, which gives three in "Luz   gas"; with completeLists off, a new name
    // is left out.
    const Case cases[] = {
        {true, "Fontanero", {"Banco", "Fontanero"}, true},
        {true, "banco", {"Banco"}, false},
        {true, "  ", {"Banco"}, false},
        {true, "Luz & gas", {"Banco", "Luz   gas"}, true},
        {false, "Fontanero", {"Banco"}, false},
    };
    for (const Case &c : cases) {
        // The document serves all the rounds, so the payees are reset to Banco alone before each.
        document.ClearPayees();
        document.Terceros.add().NAMETIERS = "Banco";
        options.completeLists = c.complete;
        TFormNote form(document, messages, options, nullptr);
        QSignalSpy added(&form, &TFormNote::payeeAdded);
        form.payeeField()->setEditText(QString::fromUtf8(c.typed));
        // The focus sits in the combo box's line edit, so the event goes there and not to the
        // combo box.
        leave(form.payeeField()->lineEdit());

        std::vector<std::string> payees;
        for (const TTercero &payee : document.Terceros)
            payees.push_back(ansiToUtf8(payee.NAMETIERS));
        EXPECT_EQ(payees, c.payees) << c.typed;
        EXPECT_EQ(added.count() > 0, c.signalled) << c.typed;
    }
}

TEST_F(NoteFormTest, ANoteForANewPayeeKeepsThePayeeAsTyped)
{
    TFormNote form(document, messages, options, nullptr);
    form.descriptionField()->setText(QStringLiteral("Cita"));
    form.payeeField()->setEditText(QStringLiteral("Dentista;"));
    // Enter takes "Aceptar" straight from the payee field.
    form.okButton()->click();

    ASSERT_NE(form.savedNote(), nullptr);
    // The note keeps the semicolon, while the list of payees stores a space in its place, so the
    // two texts differ.
    EXPECT_EQ(form.savedNote()->TERCERO, "Dentista;");
    ASSERT_EQ(document.Terceros.count(), 1);
    EXPECT_EQ(document.Terceros.at(0).NAMETIERS, "Dentista ");
}

} // namespace
