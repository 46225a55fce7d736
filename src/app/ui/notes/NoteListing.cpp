#include "app/ui/notes/NoteListing.h"

#include "model/AnsiText.h"

#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace balanzo {

namespace {

// A heading as the editor's own headings are made: level 1 or 2, bold and
// larger, with the space a heading keeps above and below.
void addHeading(QTextCursor &cursor, const AnsiString &text, int level)
{
    if (text.empty())
        return;
    QTextBlockFormat block;
    block.setHeadingLevel(level);
    block.setTopMargin(level == 1 ? 18 : 16);
    block.setBottomMargin(12);
    QTextCharFormat characters;
    characters.setFontWeight(QFont::Bold);
    characters.setProperty(QTextFormat::FontSizeAdjustment, level == 1 ? 3 : 2);
    cursor.setBlockFormat(block);
    cursor.insertText(ansiToQString(text), characters);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

} // namespace

std::string NotePrintText(const TNota &note, const QTextDocument &content)
{
    QTextDocument printed;
    QTextCursor cursor(&printed);
    addHeading(cursor, note.NAME, 1);
    addHeading(cursor, note.TERCERO, 2);
    cursor.insertFragment(QTextDocumentFragment(&content));
    return printed.toHtml().toStdString();
}

} // namespace balanzo
