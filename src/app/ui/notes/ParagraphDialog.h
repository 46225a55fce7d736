// The paragraph dialog of the note editor: indentation and spacing of the
// selected paragraphs.
#pragma once

#include <QDialog>
#include <QTextBlockFormat>

class QComboBox;
class QSpinBox;

namespace balanzo {

class ParagraphDialog final : public QDialog
{
public:
    // Starts from the format of the paragraph at the caret.
    explicit ParagraphDialog(const QTextBlockFormat &format, QWidget *parent = nullptr);

    // Only the properties this dialog sets, to merge into the paragraphs.
    QTextBlockFormat blockFormat() const;

    QSpinBox *leftIndent() const { return m_left; }
    QSpinBox *firstLineIndent() const { return m_firstLine; }
    QSpinBox *spaceBefore() const { return m_before; }
    QSpinBox *spaceAfter() const { return m_after; }
    QComboBox *lineSpacing() const { return m_lineSpacing; }

private:
    QSpinBox *m_left;
    QSpinBox *m_right;
    QSpinBox *m_firstLine;
    QSpinBox *m_before;
    QSpinBox *m_after;
    QComboBox *m_lineSpacing;
};

} // namespace balanzo
