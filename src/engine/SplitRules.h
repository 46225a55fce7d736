// Split entries: an entry's amount divided into lines, each with its own
// category, subcategory and amount. Every sum is made in fixed-point currency
// from the lines' amount texts, so 0,10 + 0,20 is exactly 0,30 and the split
// forms and the save agree to the cent on what is left to split.
//
// The split forms keep a SplitList and show its values; the entry form calls
// CheckSplits when it stores a split entry.
#pragma once

#include "model/Records.h"

#include <QString>

#include <vector>

class QObject;

namespace balanzo {

class UserMessages;

// A line's amount; a text that does not convert counts as 0.
Currency SplitLineAmount(const TDesglose &line);
// The sum of the lines' amounts.
Currency SplitTotal(const std::vector<TDesglose> &lines);

// A line as it is stored: category and subcategory cleaned of the characters
// that separate split texts in the file, the amount as a "%.2f" text, each
// cut to its field's length.
TDesglose MakeSplitLine(std::string_view category, std::string_view subcategory, Currency amount);

// The heading of the split forms' error box.
QString SplitErrorHeading();

// The list the split form ("Desglosar este operación") edits: the entry's
// amount and its lines, kept in the order the form lists them (by category,
// then subcategory, ignoring case).
class SplitList
{
public:
    SplitList(Currency amount, std::vector<TDesglose> lines);

    Currency amount() const { return m_amount; }
    const std::vector<TDesglose> &lines() const { return m_lines; }

    // The sum of the lines, the one being changed counting as 0.
    Currency total() const;
    // amount − total: what the split-line form is told is left.
    Currency remaining() const { return m_amount - total(); }
    AnsiString amountText() const;    // "A desglosar"
    AnsiString remainingText() const; // "Por desglosar"
    // "&Añadir" only while something is left to split.
    bool canAdd() const { return remaining() > 0; }

    // "&Añadir": the new line's index in the list.
    int add(std::string_view category, std::string_view subcategory, Currency amount);

    // "&Cambiar": while the line form is open the line counts as 0, so that
    // remaining() includes its amount. finishChange stores the form's values
    // and returns the line's new index; cancelChange leaves the line as it was.
    void beginChange(int index);
    int finishChange(std::string_view category, std::string_view subcategory, Currency amount);
    void cancelChange();
    int changing() const { return m_changing; }

    // "&Suprimir" on the selected line (-1 for none): "Ningún elemento
    // seleccionado", or the confirmation; true when the line was removed.
    bool remove(int index, UserMessages &messages);

    // "&Aceptar": false, after the error box, when the list is empty or does
    // not split the whole amount. `listControl` is focused on error.
    bool accept(UserMessages &messages, QObject *listControl = nullptr) const;

private:
    int place(TDesglose line);

    Currency m_amount;
    std::vector<TDesglose> m_lines;
    int m_changing = -1;
};

// The split-line form ("Añadir un desglose" / "Modificar un desglose"): its
// frame caption for what is left to split when it opened.
AnsiString SplitLineCaption(Currency remaining);

// The split-line form's "Aceptar": false, after the error box, when the
// category is blank or the amount is greater than `remaining` (always the
// value given when the form opened).
bool AcceptSplitLine(std::string_view category,
                     Currency amount,
                     Currency remaining,
                     UserMessages &messages,
                     QObject *categoryControl = nullptr,
                     QObject *amountControl = nullptr);

// Saving a split entry: true when its lines are kept. Otherwise, after the
// box that says why (no amount, a transfer, lines over the amount), or
// silently when there are no lines, `category` is emptied and `lines`
// cleared, and the entry is saved as a plain one.
bool CheckSplits(Currency amount,
                 bool transferChosen,
                 AnsiString &category,
                 std::vector<TDesglose> &lines,
                 UserMessages &messages);

} // namespace balanzo
