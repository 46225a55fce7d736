/*
 * Shows the notes in a tree grouped by payee beside a rich text editor, and lets the user format,
 * spell-check, save and print the current one. Control turns on m_current: a row chosen in the
 * tree goes through noteOf to selectNote, which saves the old text, moves m_current and loads the
 * new text. Text goes back to its file through saveEditor, which acts on the document's modified
 * mark. Adding, changing, deleting or reloading notes leads to refresh, which rebuilds the tree.
 * Formatting runs from the actions to the apply methods, while the follow methods carry the format
 * at the caret back to the buttons.
 */
#include "app/ui/notes/NotesPage.h"

#include "app/ui/notes/NoteForm.h"
#include "app/ui/notes/NoteListing.h"
#include "app/ui/notes/ParagraphDialog.h"
#include "app/ui/notes/SpellChecker.h"
#include "app/ui/print/PrintPainter.h"
#include "app/ui/ribbon/ProgramIcons.h"
#include "app/ui/ribbon/Ribbon.h"
#include "engine/NoteRules.h"
#include "model/Formats.h"
#include "ports/UserMessages.h"
#include "storage/NoteFiles.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFontComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace balanzo {

namespace {

// A click flips a checkable action before triggered(bool) goes out, so the handlers connected
// below receive the new state, not the old one.
QAction *toggle(QObject *parent, const QString &text, const char *iconName)
{
    QAction *action = MakeCommand(parent, text, iconName);
    action->setCheckable(true);
    return action;
}

// A row of icon buttons, as the font and paragraph groups show them.
QWidget *buttonRow(QWidget *parent, const QList<QAction *> &actions)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(1);
    for (QAction *action : actions) {
        auto *button = new RibbonButton(RibbonButton::Kind::IconOnly, row);
        // The default action gives the button its icon, tooltip, checked and enabled state, so
        // updateCommands and the follow methods need to touch the action alone.
        button->setDefaultAction(action);
        layout->addWidget(button);
    }
    layout->addStretch();
    return row;
}

// A note's row keeps the note's address under this role; a payee heading keeps its payee under the
// next one (kNoteRole + 1) and has no address, which is how noteOf tells the two apart.
constexpr int kNoteRole = Qt::UserRole;

} // namespace

// The order matters: the editor and the list exist first, createActions makes the actions, then
// the signals whose handlers use those actions are connected, and refresh fills the list last.
NotesPage::NotesPage(TDataObject &document,
                     UserMessages &messages,
                     const ProgramOptions &options,
                     const QString &notesFolder,
                     const SpellChecker &spelling,
                     QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_messages(messages)
    , m_options(options)
    , m_notesFolder(notesFolder)
    , m_spelling(spelling)
    , m_editor(new QTextEdit(this))
    , m_list(new QTreeWidget(this))
{
    m_editor->setAcceptRichText(true);
    // Read-only stands for "no note loaded": loadEditor lifts it when there is a note, and the
    // apply methods test it before they change anything.
    m_editor->setReadOnly(true);
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    m_editor->installEventFilter(this);
    m_editor->setPlaceholderText(QStringLiteral("Elija una nota de la lista o cree una nueva."));
    // The highlighter hangs on the editor's document, which stays the same one while loadEditor
    // swaps the notes' texts in it, so it is made once.
    m_highlighter = new SpellHighlighter(m_editor->document(), m_spelling);

    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("Descripción"), QStringLiteral("Recordatorio")});
    m_list->setRootIsDecorated(true);
    m_list->setUniformRowHeights(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_editor);
    splitter->addWidget(m_list);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // Must come before the connections and refresh: updateCommands uses the actions without a null
    // test.
    createActions();

    // Moving onto a payee heading gives a null note here, so selectNote saves the open note and
    // empties the editor.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        selectNote(noteOf(item));
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (noteOf(item))
            modifyNote();
    });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        // The row under the pointer becomes current before the menu opens, so that Modificar and
        // Eliminar act on it and are enabled for it. A click on the empty area leaves the current
        // row as it was.
        if (QTreeWidgetItem *item = m_list->itemAt(position))
            m_list->setCurrentItem(item);
        // exec returns when the menu closes, so the temporary that owns the menu lives long
        // enough.
        listMenu()->exec(m_list->viewport()->mapToGlobal(position));
    });
    connect(m_editor, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        editorMenu(position)->exec(m_editor->viewport()->mapToGlobal(position));
    });
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, &NotesPage::followCharFormat);
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &NotesPage::followParagraph);
    connect(m_editor, &QTextEdit::copyAvailable, this, &NotesPage::updateCommands);
    connect(m_editor, &QTextEdit::undoAvailable, this, &NotesPage::updateCommands);
    connect(m_editor, &QTextEdit::redoAvailable, this, &NotesPage::updateCommands);

    refresh();
}

NotesPage::~NotesPage()
{
    // The highlighter reads the checker while the document goes.
    delete m_highlighter;
}

// Makes the commands once; the ribbon, the context menus and the shortcuts share the same objects,
// so enabling or checking an action shows in all of them. The formatting ones are connected to
// triggered, not toggled: followCharFormat and followParagraph call setChecked as the caret moves,
// and with toggled that would write the format back into the text.
void NotesPage::createActions()
{
    m_new = MakeCommand(this, QStringLiteral("Nueva"), "document-new-32.svg");
    m_new->setToolTip(QStringLiteral("Añadir una nota"));
    m_modify = MakeCommand(this, QStringLiteral("&Modificar"), "document-edit-32.svg");
    m_modify->setShortcut(Qt::Key_F3);
    m_delete = MakeCommand(this, QStringLiteral("&Eliminar"), "edit-delete-32.svg");
    m_delete->setShortcut(Qt::Key_F4);
    connect(m_new, &QAction::triggered, this, &NotesPage::newNote);
    connect(m_modify, &QAction::triggered, this, &NotesPage::modifyNote);
    connect(m_delete, &QAction::triggered, this, &NotesPage::deleteNote);

    // The editor answers its own standard keys; these are the buttons.
    m_cut = MakeCommand(this, QStringLiteral("Cortar"), "edit-cut-16.svg");
    m_copy = MakeCommand(this, QStringLiteral("Copiar"), "edit-copy-16.svg");
    m_paste = MakeCommand(this, QStringLiteral("Pegar"), "edit-paste-22.svg");
    m_undo = MakeCommand(this, QStringLiteral("Deshacer"), "edit-undo-16.svg");
    m_redo = MakeCommand(this, QStringLiteral("Rehacer"), "edit-redo-16.svg");
    connect(m_cut, &QAction::triggered, m_editor, &QTextEdit::cut);
    connect(m_copy, &QAction::triggered, m_editor, &QTextEdit::copy);
    connect(m_paste, &QAction::triggered, m_editor, &QTextEdit::paste);
    connect(m_undo, &QAction::triggered, m_editor, &QTextEdit::undo);
    connect(m_redo, &QAction::triggered, m_editor, &QTextEdit::redo);

    m_bold = toggle(this, QStringLiteral("Negrita"), "format-text-bold-16.svg");
    m_bold->setShortcut(QKeySequence::Bold);
    m_italic = toggle(this, QStringLiteral("Cursiva"), "format-text-italic-16.svg");
    // Its Ctrl+I is the editor's own (eventFilter): a shortcut here would
    // clash with "&Imprimir".
    m_italic->setToolTip(QStringLiteral("Cursiva (Ctrl+I)"));
    m_underline = toggle(this, QStringLiteral("Subrayado"), "format-text-underline-16.svg");
    m_underline->setShortcut(QKeySequence::Underline);
    m_strikeOut = toggle(this, QStringLiteral("Tachado"), "format-text-strikethrough-16.svg");
    connect(m_bold, &QAction::triggered, this, [this](bool on) {
        // The format carries one property only. applyCharFormat merges it, so the family, size and
        // colour of the text stay; the same goes for the three toggles below.
        QTextCharFormat format;
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        applyCharFormat(format);
    });
    connect(m_italic, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontItalic(on);
        applyCharFormat(format);
    });
    connect(m_underline, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontUnderline(on);
        applyCharFormat(format);
    });
    connect(m_strikeOut, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontStrikeOut(on);
        applyCharFormat(format);
    });
    m_textColour = MakeCommand(this, QStringLiteral("Color del texto"), "format-text-color-16.svg");
    m_backgroundColour
        = MakeCommand(this, QStringLiteral("Color de fondo"), "format-fill-color-16.svg");
    m_fontDialog = MakeCommand(this, QStringLiteral("Fuente..."));
    connect(m_textColour, &QAction::triggered, this, &NotesPage::chooseTextColour);
    connect(m_backgroundColour, &QAction::triggered, this, &NotesPage::chooseBackgroundColour);
    connect(m_fontDialog, &QAction::triggered, this, &NotesPage::chooseFont);

    // An action group is exclusive by default: checking one alignment unchecks the others, which
    // followParagraph relies on when it checks a single one.
    m_alignments = new QActionGroup(this);
    const auto alignment = [this](const QString &text, const char *iconName, Qt::Alignment value) {
        // The group is handed over as the parent, since Qt puts an action built with a group as
        // its parent into that group.
        QAction *action = toggle(m_alignments, text, iconName);
        connect(action, &QAction::triggered, this, [this, value] { applyAlignment(value); });
        return action;
    };
    // AlignAbsolute keeps left meaning left in a right-to-left paragraph, where Qt would otherwise
    // mirror it; the same holds for right below.
    m_alignLeft = alignment(QStringLiteral("Alinear a la izquierda"),
                            "format-justify-left-16.svg",
                            Qt::AlignLeft | Qt::AlignAbsolute);
    m_alignCentre
        = alignment(QStringLiteral("Centrar"), "format-justify-center-16.svg", Qt::AlignHCenter);
    m_alignRight = alignment(QStringLiteral("Alinear a la derecha"),
                             "format-justify-right-16.svg",
                             Qt::AlignRight | Qt::AlignAbsolute);
    m_justify
        = alignment(QStringLiteral("Justificar"), "format-justify-fill-16.svg", Qt::AlignJustify);
    m_alignLeft->setChecked(true);
    m_bullets = toggle(this, QStringLiteral("Viñetas"), "format-list-unordered-16.svg");
    m_numbering = toggle(this, QStringLiteral("Numeración"), "format-list-ordered-16.svg");
    connect(m_bullets, &QAction::triggered, this, [this](bool on) {
        applyListStyle(QTextListFormat::ListDisc, on);
    });
    connect(m_numbering, &QAction::triggered, this, [this](bool on) {
        applyListStyle(QTextListFormat::ListDecimal, on);
    });
    m_paragraphDialog = MakeCommand(this, QStringLiteral("Párrafo..."));
    connect(m_paragraphDialog, &QAction::triggered, this, &NotesPage::chooseParagraph);
    updateCommands();
}

// The font name and size boxes are widgets, not actions, so they are not in this list;
// updateCommands enables them separately.
QList<QAction *> NotesPage::commands() const
{
    return {m_new,         m_modify,
            m_delete,      m_cut,
            m_copy,        m_paste,
            m_undo,        m_redo,
            m_bold,        m_italic,
            m_underline,   m_strikeOut,
            m_textColour,  m_backgroundColour,
            m_fontDialog,  m_alignLeft,
            m_alignCentre, m_alignRight,
            m_justify,     m_bullets,
            m_numbering,   m_paragraphDialog};
}

// Makes the font name and size boxes, which are null until this has run; updateCommands and
// followCharFormat test them for that reason. The two calls at the end bring the new boxes in line
// with the editor's present state.
void NotesPage::populateRibbon(RibbonTab &tab)
{
    RibbonGroup *note = tab.addGroup(QStringLiteral("Nota"));
    note->addLargeAction(m_new);
    note->addLargeAction(m_modify);
    note->addLargeAction(m_delete);

    RibbonGroup *editing = tab.addGroup(QStringLiteral("Edición"));
    editing->addLargeAction(m_paste);
    editing->addSmallAction(m_cut);
    editing->addSmallAction(m_copy);
    editing->addColumnBreak();
    editing->addSmallAction(m_undo);
    editing->addSmallAction(m_redo);

    RibbonGroup *font = tab.addGroup(QStringLiteral("Fuente"));
    m_fontName = new QFontComboBox(font);
    m_fontName->setMinimumWidth(150);
    m_fontName->setMaximumWidth(190);
    m_fontName->setToolTip(QStringLiteral("Fuente"));
    m_fontSize = new QComboBox(font);
    m_fontSize->setEditable(true);
    // A size typed by hand is applied without joining the list of sizes.
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    m_fontSize->addItems({QStringLiteral("8"),
                          QStringLiteral("10"),
                          QStringLiteral("12"),
                          QStringLiteral("14"),
                          QStringLiteral("16"),
                          QStringLiteral("18")});
    // Typed sizes are whole numbers from 1 to 400.
    m_fontSize->lineEdit()->setValidator(new QIntValidator(1, 400, m_fontSize));
    m_fontSize->setToolTip(QStringLiteral("Tamaño"));
    m_fontSize->setFixedWidth(m_fontSize->fontMetrics().horizontalAdvance(QStringLiteral("0000"))
                              + 36);
    auto *names = new QWidget(font);
    auto *namesLayout = new QHBoxLayout(names);
    namesLayout->setContentsMargins(2, 0, 2, 0);
    namesLayout->setSpacing(4);
    namesLayout->addWidget(m_fontName);
    namesLayout->addWidget(m_fontSize);
    font->addWidget(names);
    font->addWidget(buttonRow(font, {m_bold, m_italic, m_underline, m_strikeOut}));
    font->addWidget(buttonRow(font, {m_textColour, m_backgroundColour}));
    font->setCornerAction(m_fontDialog);
    font->setIcon(ProgramIcon("format-text-color-16.svg"));
    // textActivated comes from the user's choice, not from setCurrentFont, so showing the font at
    // the caret does not apply it. The focus then returns to the editor so that typing goes on in
    // the new font.
    connect(m_fontName, &QComboBox::textActivated, this, [this](const QString &family) {
        QTextCharFormat format;
        format.setFontFamilies({family});
        applyCharFormat(format);
        m_editor->setFocus();
    });
    connect(m_fontSize, &QComboBox::textActivated, this, [this](const QString &size) {
        // toInt gives 0 for text that is not a whole number, and such a size is ignored.
        const int points = size.toInt();
        if (points <= 0)
            return;
        QTextCharFormat format;
        format.setFontPointSize(points);
        applyCharFormat(format);
        m_editor->setFocus();
    });

    RibbonGroup *paragraph = tab.addGroup(QStringLiteral("Párrafo"));
    paragraph->addWidget(
        buttonRow(paragraph, {m_alignLeft, m_alignCentre, m_alignRight, m_justify}));
    paragraph->addWidget(buttonRow(paragraph, {m_bullets, m_numbering}));
    paragraph->setCornerAction(m_paragraphDialog);
    paragraph->setIcon(ProgramIcon("format-justify-left-16.svg"));

    followCharFormat(m_editor->currentCharFormat());
    updateCommands();
}

// Leaving the page saves the open text. On the first activation without a dictionary the user is
// told once; the flag is set before the message, so a further call while it is open does not
// repeat it.
void NotesPage::setActive(bool active)
{
    if (!active)
        saveEditor();
    m_active = active;
    updateCommands();
    if (active && !m_spelling.isAvailable() && !m_spellingNoticeShown) {
        m_spellingNoticeShown = true;
        m_messages.Inform(QStringLiteral("Ortografía"),
                          QStringLiteral("No se encontró el diccionario de español."),
                          QStringLiteral("La revisión ortográfica de las notas queda "
                                         "desactivada. Falta el diccionario %1.")
                              .arg(m_spelling.dictionary() + QStringLiteral(".dic")));
    }
}

// Works out each command's state afresh from m_active, m_current and the editor, so it can be
// called at any time after createActions. With the page active and no note, Nueva is on and the
// editing commands are off. On an inactive page everything is off, which also silences shortcuts
// such as F3 and F4.
void NotesPage::updateCommands()
{
    const bool editable = m_active && m_current;
    m_new->setEnabled(m_active);
    m_modify->setEnabled(editable);
    m_delete->setEnabled(editable);
    const bool selection = m_editor->textCursor().hasSelection();
    m_cut->setEnabled(editable && selection);
    // Copying changes nothing, so it needs a selection but not a current note.
    m_copy->setEnabled(m_active && selection);
    m_paste->setEnabled(editable);
    m_undo->setEnabled(editable && m_editor->document()->isUndoAvailable());
    m_redo->setEnabled(editable && m_editor->document()->isRedoAvailable());
    for (QAction *action : {m_bold,
                            m_italic,
                            m_underline,
                            m_strikeOut,
                            m_textColour,
                            m_backgroundColour,
                            m_fontDialog,
                            m_alignLeft,
                            m_alignCentre,
                            m_alignRight,
                            m_justify,
                            m_bullets,
                            m_numbering,
                            m_paragraphDialog})
        action->setEnabled(editable);
    if (m_fontName)
        m_fontName->setEnabled(editable);
    if (m_fontSize)
        m_fontSize->setEnabled(editable);
}

// Rebuilds the tree from the document and puts the current row back without reloading the editor,
// so the caret and the undo history survive. Call it after any change to the list of notes.
void NotesPage::refresh()
{
    // This comes before saveEditor, which reads through m_current: the address is looked up in the
    // list first, as the note may be gone.
    if (m_current && m_document.Notas.indexOf(m_current) < 0) {
        // Deleted elsewhere: there is nothing left to save it into.
        m_current = nullptr;
        loadEditor();
    }
    saveEditor();
    m_document.SortNotes();

    // Lasts until the end of the method. Without it, clear and setCurrentItem would emit
    // currentItemChanged, and selectNote would drop the current note and load it again.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    // Groups in the order of their payees, notes in the list's order.
    std::vector<const TNota *> notes;
    for (const TNota &note : m_document.Notas)
        notes.push_back(&note);
    // A stable sort brings equal payees together and keeps the order of SortNotes within each.
    // Notes A, B, C with payees Luz, Ana, Luz come out as B under Ana, then A and C under Luz.
    std::stable_sort(notes.begin(), notes.end(), [](const TNota *a, const TNota *b) {
        return ansiCompareText(a->TERCERO, b->TERCERO) < 0;
    });
    QTreeWidgetItem *group = nullptr;
    QFont groupFont = m_list->font();
    groupFont.setBold(true);
    for (const TNota *note : notes) {
        // A new heading starts when the payee differs from that of the last heading; this is
        // enough because the sort made equal payees neighbours. The comparison uses the payee
        // stored under the role, as the visible text has a prefix.
        if (!group
            || !ansiSameText(qstringToAnsi(group->data(0, kNoteRole + 1).toString()),
                             note->TERCERO)) {
            group = new QTreeWidgetItem(m_list);
            const QString payee = ansiToQString(note->TERCERO);
            group->setData(0, kNoteRole + 1, payee);
            group->setText(0,
                           payee.trimmed().isEmpty() ? QStringLiteral("Sin tercero")
                                                     : QStringLiteral("Tercero: ") + payee);
            group->setFont(0, groupFont);
            group->setFirstColumnSpanned(true);
            // Enabled but not selectable: a heading can be folded, yet is not highlighted as a
            // note would be.
            group->setFlags(Qt::ItemIsEnabled);
            group->setExpanded(true);
        }
        auto *item = new QTreeWidgetItem(group);
        item->setText(0, ansiToQString(note->NAME));
        item->setText(1,
                      hasDate(note->DATE) ? ansiToQString(ShortDateText(note->DATE)) : QString());
        // The address serves as a key only. noteOf compares it with the notes in the list and does
        // not turn it back into a pointer.
        item->setData(0, kNoteRole, QVariant::fromValue(quintptr(note)));
    }
    // With no current note itemOf gives null and no row is marked.
    if (QTreeWidgetItem *item = itemOf(m_current))
        m_list->setCurrentItem(item);
    updateCommands();
}

QTreeWidgetItem *NotesPage::itemOf(const TNota *note) const
{
    // Null is ruled out first: noteOf also answers null for a row whose note is gone, and the two
    // would match.
    if (!note)
        return nullptr;
    for (int g = 0; g < m_list->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = m_list->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i) {
            if (noteOf(group->child(i)) == note)
                return group->child(i);
        }
    }
    return nullptr;
}

// Goes through the live notes for the one at the row's stored address. A heading has no address
// and reads as 0, and a row whose note has left the list matches nothing, so both give null
// instead of a dangling pointer.
TNota *NotesPage::noteOf(const QTreeWidgetItem *item) const
{
    if (!item)
        return nullptr;
    const auto address = item->data(0, kNoteRole).value<quintptr>();
    for (TNota &note : m_document.Notas) {
        if (quintptr(&note) == address)
            return &note;
    }
    return nullptr;
}

// Signals are not blocked here, unlike in refresh: making the row current leads to selectNote,
// which saves the former note and loads this one. A null or unlisted note changes nothing.
void NotesPage::focusNote(const TNota *note)
{
    if (QTreeWidgetItem *item = itemOf(note)) {
        m_list->setCurrentItem(item);
        m_list->scrollToItem(item);
    }
}

void NotesPage::selectNote(TNota *note)
{
    // Choosing the same note again must not reload it, which would lose the caret and the undo
    // history.
    if (note == m_current)
        return;
    // The save must run while m_current is still the old note; after the change, the old text
    // would be written as the new note's.
    saveEditor();
    m_current = note;
    loadEditor();
    updateCommands();
}

// Replaces the editor's content with the text of m_current, or empties it when that is null. It
// saves nothing itself, so callers save first. Replacing the whole text also resets the undo
// history, so undo cannot bring one note's text into another.
void NotesPage::loadEditor()
{
    // The editor stays silent during the swap; the follow methods are called by hand at the end to
    // make up for the signals held back.
    const QSignalBlocker blocker(m_editor);
    if (m_current) {
        const NoteText text = LoadNoteText(m_notesFolder, *m_current);
        // Plain text is not given to setHtml, where characters such as "<" would be read as
        // markup.
        if (text.rich)
            m_editor->setHtml(text.text);
        else
            m_editor->setPlainText(text.text);
        m_editor->setReadOnly(false);
    } else {
        m_editor->clear();
        m_editor->setReadOnly(true);
    }
    // Filling the editor is not an edit: without this, saveEditor could write back a note that
    // nobody changed.
    m_editor->document()->setModified(false);
    m_editor->moveCursor(QTextCursor::Start);
    m_editor->ensureCursorVisible();
    followCharFormat(m_editor->currentCharFormat());
    followParagraph();
}

// True means that nothing is left to save, either because there is no note, the text is unmodified
// or the write succeeded; false means the write failed. The text is stored as HTML, so a note
// loaded as plain text becomes a rich one at its first saved edit.
bool NotesPage::saveEditor()
{
    if (!m_current || !m_editor->document()->isModified())
        return true;
    // A failure stays quiet: the editor keeps its changes, marked modified,
    // and the next chance to save tries again.
    if (!SaveNoteText(m_notesFolder, *m_current, m_editor->toHtml(), QDateTime::currentDateTime()))
        return false;
    m_editor->document()->setModified(false);
    return true;
}

// Runs `load`, which replaces the document's notes, between a save of the old text and a rebuild
// of the tree. The open note is found again by name, as its address does not outlive the old list.
void NotesPage::reloadNotes(const std::function<void()> &load)
{
    saveEditor();
    // A copy of the name, taken while the note still exists; empty when no note is open, and then
    // none is chosen afterwards.
    const AnsiString shown = m_current ? m_current->NAME : AnsiString();
    // The note goes with the old list: nothing may be written into it, nor
    // its editor's text over the file read again.
    m_current = nullptr;
    loadEditor();
    load();
    refresh();
    // The first note with that name is shown, and focusNote loads its text as read again. If the
    // name is gone, the editor stays empty and read-only.
    for (const TNota &note : m_document.Notas) {
        if (!shown.empty() && ansiSameText(note.NAME, shown)) {
            focusNote(&note);
            break;
        }
    }
    updateCommands();
}

bool NotesPage::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not consumed: after the save it goes on to the editor, which needs it to hide
    // the caret.
    if (watched == m_editor && event->type() == QEvent::FocusOut)
        saveEditor();
    // Ctrl+I is also "&Imprimir": while the text is being written it means
    // italics, as in every editor; elsewhere on the page it prints the note.
    if (watched == m_editor
        && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Italic)) {
        // Qt sends ShortcutOverride first; accepting it makes the key arrive as a KeyPress instead
        // of firing the shortcut. Italics change in the second step alone, otherwise one keystroke
        // would toggle them twice. With italics disabled the key is still taken, so it does not
        // print.
        event->accept();
        if (event->type() == QEvent::KeyPress && m_italic->isEnabled())
            m_italic->trigger();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Runs the note form for a new note (null) or an existing one, and returns whether a note was
// stored.
bool NotesPage::editNote(TNota *note)
{
    TFormNote form(m_document, m_messages, m_options, note, this);
    bool payeeAdded = false;
    // Capturing the local by reference works because the form is modal and is destroyed before
    // this method returns.
    connect(&form, &TFormNote::payeeAdded, this, [&payeeAdded] { payeeAdded = true; });
    const bool accepted = form.exec() == QDialog::Accepted && form.savedNote();
    if (accepted) {
        // refresh comes first, since a new note has no row for focusNote to find until the tree is
        // rebuilt.
        refresh();
        focusNote(form.savedNote());
    }
    // A payee typed in the form may have joined the list even if the form was then cancelled, so
    // the signal goes out in that case too.
    if (accepted || payeeAdded)
        emit listsChanged();
    return accepted;
}

void NotesPage::newNote()
{
    saveEditor();
    // Once the note is stored and shown, the caret goes to the editor so that its text can be
    // written at once.
    if (editNote(nullptr))
        m_editor->setFocus();
}

void NotesPage::modifyNote()
{
    if (m_current)
        editNote(m_current);
}

void NotesPage::deleteNote()
{
    if (!m_current)
        return;
    // Saved before the question, so the pending edits are stored if the note is kept after all.
    saveEditor();
    TNota *note = m_current;
    if (!DeleteNote(m_document, *note, m_messages))
        return;
    // Cleared before loadEditor, which reads through m_current; the emptied editor is then
    // unmodified, so nothing more is written for the deleted note.
    m_current = nullptr;
    loadEditor();
    refresh();
    emit listsChanged();
}

// The caller owns the menu but not its actions: a QMenu does not take over an action added this
// way, so they outlive it.
std::unique_ptr<QMenu> NotesPage::listMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->addAction(m_new);
    menu->addAction(m_modify);
    menu->addAction(m_delete);
    return menu;
}

// Puts the spelling proposals for the word at `position`, in viewport coordinates, above Cortar,
// Copiar and Pegar. Without a note or a dictionary, or over a correct word, only those three
// appear.
std::unique_ptr<QMenu> NotesPage::editorMenu(const QPoint &position)
{
    auto menu = std::make_unique<QMenu>();
    const QTextCursor at = m_editor->cursorForPosition(position);
    const QTextBlock block = at.block();
    const int offset = at.positionInBlock();
    if (m_current && m_spelling.isAvailable()) {
        for (const auto &[start, length] : SpellHighlighter::words(block.text())) {
            // Both ends count, as the offset lies between characters: a word at 4 of length 5 is
            // hit by offsets 4 to 9, so a click just behind its last letter still finds it.
            if (offset < start || offset > start + length)
                continue;
            const QString word = block.text().mid(start, length);
            if (m_spelling.isCorrect(word))
                break;
            const QStringList proposals = m_spelling.suggestions(word);
            // At most the first eight proposals are shown, to keep the menu short.
            for (const QString &proposal : proposals.mid(0, 8)) {
                QAction *replace = menu->addAction(proposal);
                QFont bold = replace->font();
                bold.setBold(true);
                replace->setFont(bold);
                // Turns the place in the paragraph into one in the document: with the paragraph at
                // 120 and the word at 4 with length 5, positions 124 to 129 are replaced.
                const int from = block.position() + start;
                connect(replace, &QAction::triggered, this, [this, from, length, proposal] {
                    // A cursor of its own selects the word, so the replacement does not depend on
                    // where the user's caret or selection is.
                    QTextCursor cursor(m_editor->document());
                    cursor.setPosition(from);
                    cursor.setPosition(from + length, QTextCursor::KeepAnchor);
                    cursor.insertText(proposal);
                });
            }
            if (proposals.isEmpty())
                menu->addAction(QStringLiteral("(sin sugerencias)"))->setEnabled(false);
            menu->addSeparator();
            break;
        }
    }
    menu->addAction(m_cut);
    menu->addAction(m_copy);
    menu->addAction(m_paste);
    return menu;
}

// Character formatting ends up here. The merge changes just the properties set in `format`, on the
// selection or, without one, on what is typed next.
void NotesPage::applyCharFormat(const QTextCharFormat &format)
{
    if (m_editor->isReadOnly())
        return;
    m_editor->mergeCurrentCharFormat(format);
}

void NotesPage::applyTextColour(const QColor &colour)
{
    QTextCharFormat format;
    format.setForeground(colour);
    applyCharFormat(format);
}

void NotesPage::applyBackgroundColour(const QColor &colour)
{
    QTextCharFormat format;
    format.setBackground(colour);
    applyCharFormat(format);
}

void NotesPage::applyAlignment(Qt::Alignment alignment)
{
    if (m_editor->isReadOnly())
        return;
    m_editor->setAlignment(alignment);
    // A new alignment does not move the caret, so the buttons are brought up to date here.
    followParagraph();
}

// Turns a list on or off for the paragraphs at the caret or in the selection. `style` is a
// QTextListFormat::Style.
void NotesPage::applyListStyle(int style, bool on)
{
    if (m_editor->isReadOnly())
        return;
    QTextCursor cursor = m_editor->textCursor();
    // The edit block makes the whole change a single step for undo, however many paragraphs it
    // touches.
    cursor.beginEditBlock();
    if (on) {
        QTextListFormat format;
        if (QTextList *list = cursor.currentList()) {
            // Inside a list the style of the whole list changes, not just that of the item at the
            // caret; its indent is kept.
            format = list->format();
            format.setStyle(QTextListFormat::Style(style));
            list->setFormat(format);
        } else {
            // The list sits one level deeper than the paragraph: at indent 0 the list gets indent
            // 1.
            format.setIndent(cursor.blockFormat().indent() + 1);
            format.setStyle(QTextListFormat::Style(style));
            cursor.createList(format);
        }
    } else {
        // Without a selection, start and end are the same block and the loop runs once.
        QTextBlock block = m_editor->document()->findBlock(cursor.selectionStart());
        const QTextBlock last = m_editor->document()->findBlock(cursor.selectionEnd());
        while (block.isValid()) {
            if (QTextList *list = block.textList()) {
                list->remove(block);
                QTextCursor each(block);
                // Read after the removal: the earlier format still ties the block to the list, and
                // setting it again would put the block back. The indent is reset because an item
                // leaving a list takes the list's indent with it.
                QTextBlockFormat format = block.blockFormat();
                format.setIndent(0);
                each.setBlockFormat(format);
            }
            // Tested after the work and before moving on, so that the last selected paragraph is
            // treated too.
            if (block == last)
                break;
            block = block.next();
        }
    }
    cursor.endEditBlock();
    followParagraph();
}

// Shows the format at the caret in the buttons and boxes. It must not change the text: setChecked
// does not emit triggered, and the boxes are blocked while they are set.
void NotesPage::followCharFormat(const QTextCharFormat &format)
{
    const QFont font = format.font();
    m_bold->setChecked(font.bold());
    m_italic->setChecked(font.italic());
    m_underline->setChecked(font.underline());
    m_strikeOut->setChecked(font.strikeOut());
    if (m_fontName) {
        const QSignalBlocker blocker(m_fontName);
        m_fontName->setCurrentFont(font);
    }
    if (m_fontSize) {
        const QSignalBlocker blocker(m_fontSize);
        // A font sized in pixels reports -1 points; the editor's own size is shown instead.
        const qreal points
            = font.pointSizeF() > 0 ? font.pointSizeF() : m_editor->font().pointSizeF();
        m_fontSize->setEditText(QString::number(points));
    }
}

void NotesPage::followParagraph()
{
    const Qt::Alignment alignment = m_editor->alignment();
    // The alignment is a set of flags, so single bits are tested: right with AlignAbsolute still
    // counts as right, and whatever matches none of the three shows as left.
    if (alignment & Qt::AlignHCenter)
        m_alignCentre->setChecked(true);
    else if (alignment & Qt::AlignJustify)
        m_justify->setChecked(true);
    else if (alignment & Qt::AlignRight)
        m_alignRight->setChecked(true);
    else
        m_alignLeft->setChecked(true);
    const QTextList *list = m_editor->textCursor().currentList();
    const auto style = list ? list->format().style() : QTextListFormat::ListStyleUndefined;
    // Three bullet shapes count as bullets, although the button itself makes discs. Any other
    // list, such as one with letters or Roman numerals, shows as numbering.
    m_bullets->setChecked(style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
                          || style == QTextListFormat::ListSquare);
    m_numbering->setChecked(list && !m_bullets->isChecked());
    updateCommands();
}

void NotesPage::chooseTextColour()
{
    const QColor colour
        = QColorDialog::getColor(m_editor->textColor(), this, QStringLiteral("Color del texto"));
    // An invalid colour means that the dialog was cancelled.
    if (colour.isValid())
        applyTextColour(colour);
}

void NotesPage::chooseBackgroundColour()
{
    const QColor current = m_editor->textBackgroundColor();
    const QColor colour = QColorDialog::getColor(
        current.alpha() ? current : QColor(Qt::white), this, QStringLiteral("Color de fondo"));
    if (colour.isValid())
        applyBackgroundColour(colour);
}

void NotesPage::chooseFont()
{
    bool ok = false;
    const QFont font
        = QFontDialog::getFont(&ok, m_editor->currentFont(), this, QStringLiteral("Fuente"));
    if (!ok)
        return;
    QTextCharFormat format;
    // Unlike the toggles, this sets all the font's properties, so a selection with mixed families,
    // sizes and weights becomes uniform.
    format.setFont(font);
    applyCharFormat(format);
}

void NotesPage::chooseParagraph()
{
    ParagraphDialog dialog(m_editor->textCursor().blockFormat(), this);
    if (dialog.exec() != QDialog::Accepted || m_editor->isReadOnly())
        return;
    // textCursor returns a copy, but the merge works on the document itself, so the cursor need
    // not be set back. With a selection, all its paragraphs get the format.
    m_editor->textCursor().mergeBlockFormat(dialog.blockFormat());
}

// Gives what is needed to print the current note, or nothing, with a message to the user, when
// none is chosen.
std::optional<PrintRequest> NotesPage::printRequest()
{
    if (!m_current) {
        m_messages.Inform(QString(), QStringLiteral("Ninguna nota seleccionada"), QString());
        return std::nullopt;
    }
    // The text is built now from the editor, unsaved edits included, and kept by value in the
    // function. The job for a given paper can thus be made later, or again for another size,
    // without reading the page or the note.
    return PrintRequest{
        [text = NotePrintText(*m_current, *m_editor->document())](const PaperSize &paper) {
            return FormattedTextJob(ansi("Impresión de una nota"), text, paper);
        },
        {},
        ansiToQString(m_current->NAME)};
}

} // namespace balanzo
