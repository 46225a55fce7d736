// The notes page: the notes on the right, grouped by payee, and on the left
// the editor of the selected note's formatted text, with the ribbon's
// editing, font and paragraph commands and Spanish spelling.
#pragma once

#include "app/ui/entries/EntriesFilter.h"
#include "app/ui/shell/ProgramPage.h"
#include "config/ProgramOptions.h"
#include "model/DataObject.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QTextCharFormat;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace balanzo {

class RibbonTab;
class SpellChecker;
class SpellHighlighter;
class UserMessages;

class NotesPage final : public QWidget, public ProgramPage
{
    Q_OBJECT

public:
    // `notesFolder` keeps the notes' files; `spelling` outlives the page.
    NotesPage(TDataObject &document,
              UserMessages &messages,
              const ProgramOptions &options,
              const QString &notesFolder,
              const SpellChecker &spelling,
              QWidget *parent = nullptr);
    ~NotesPage() override;

    QWidget *pageWidget() override { return this; }

    // The groups "Nota", "Edición", "Fuente" and "Párrafo".
    void populateRibbon(RibbonTab &tab) override;
    QList<QAction *> commands() const override;
    // Only the current page's commands are enabled (F3 and F4 are shared).
    void setActive(bool active) override;
    // Re-sorts the notes and refills the list, keeping the selected note.
    void refresh() override;
    // Selects the note (its text shows in the editor).
    void focusNote(const TNota *note);
    // Writes the editor's changes into the selected note's file: the main
    // window calls it when it closes. False when the file could not be
    // written (the editor then stays modified).
    bool saveEditor();
    // The selected note with its text as the editor has it; with none
    // selected, "Ninguna nota seleccionada" and nothing to print.
    std::optional<PrintRequest> printRequest() override;
    // The note list replaced by `load` (a restore reads the shared file
    // again): the editor's changes are written first, then the page shows
    // the new list with the note of the same description, its text read
    // again from its file.
    void reloadNotes(const std::function<void()> &load);

    void newNote();
    void modifyNote();
    void deleteNote();

    const TNota *currentNote() const { return m_current; }
    QTextEdit *editor() const { return m_editor; }
    QTreeWidget *list() const { return m_list; }
    QFontComboBox *fontNameList() const { return m_fontName; }
    QComboBox *fontSizeList() const { return m_fontSize; }
    // The editor's context menu at a point of its viewport: the spelling
    // proposals for a misspelt word there, then cut, copy and paste.
    std::unique_ptr<QMenu> editorMenu(const QPoint &position);
    std::unique_ptr<QMenu> listMenu();

    // What the font and paragraph commands apply to the selection (the
    // colour and font dialogs end here).
    void applyCharFormat(const QTextCharFormat &format);
    void applyTextColour(const QColor &colour);
    void applyBackgroundColour(const QColor &colour);
    void applyAlignment(Qt::Alignment alignment);
    // Puts the selected paragraphs into a list of that style, or out of any
    // list when `on` is false.
    void applyListStyle(int style, bool on);

    QAction *newAction() const { return m_new; }
    QAction *modifyAction() const { return m_modify; }
    QAction *deleteAction() const { return m_delete; }
    QAction *boldAction() const { return m_bold; }
    QAction *italicAction() const { return m_italic; }
    QAction *bulletsAction() const { return m_bullets; }
    QAction *alignCentreAction() const { return m_alignCentre; }

signals:
    // This page has no "Ver las operaciones": never emitted, declared so the
    // main window connects every page alike.
    void viewOperationsRequested(const EntryFilterTexts &filters,
                                 const QString &nothingSelectedMessage);
    // A note or a payee was added, changed or deleted.
    void listsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    QTreeWidgetItem *itemOf(const TNota *note) const;
    TNota *noteOf(const QTreeWidgetItem *item) const;
    void selectNote(TNota *note);
    void loadEditor();
    void updateCommands();
    void followCharFormat(const QTextCharFormat &format);
    void followParagraph();
    void chooseTextColour();
    void chooseBackgroundColour();
    void chooseFont();
    void chooseParagraph();
    bool editNote(TNota *note);

    TDataObject &m_document;
    UserMessages &m_messages;
    const ProgramOptions &m_options;
    QString m_notesFolder;
    const SpellChecker &m_spelling;
    QTextEdit *m_editor;
    SpellHighlighter *m_highlighter;
    QTreeWidget *m_list;
    TNota *m_current = nullptr;
    bool m_active = false;
    bool m_spellingNoticeShown = false;

    QAction *m_new;
    QAction *m_modify;
    QAction *m_delete;
    QAction *m_cut;
    QAction *m_copy;
    QAction *m_paste;
    QAction *m_undo;
    QAction *m_redo;
    QAction *m_bold;
    QAction *m_italic;
    QAction *m_underline;
    QAction *m_strikeOut;
    QAction *m_textColour;
    QAction *m_backgroundColour;
    QAction *m_fontDialog;
    QActionGroup *m_alignments;
    QAction *m_alignLeft;
    QAction *m_alignRight;
    QAction *m_alignCentre;
    QAction *m_justify;
    QAction *m_bullets;
    QAction *m_numbering;
    QAction *m_paragraphDialog;
    // In the ribbon, once it is filled.
    QPointer<QFontComboBox> m_fontName;
    QPointer<QComboBox> m_fontSize;
};

} // namespace balanzo
