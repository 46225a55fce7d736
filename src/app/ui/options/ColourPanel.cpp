/*
 * Draws a framed swatch of one colour and lets the mouse or the keyboard replace it through a
 * QColorDialog. Both routes end in setColour(), which repaints and signals only for a colour
 * different from the current one.
 */
#include "app/ui/options/ColourPanel.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace balanzo {

ColourPanel::ColourPanel(const QString &accessibleName, QWidget *parent)
    : QFrame(parent)
{
    setAccessibleName(accessibleName);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(72, 26);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ColourPanel::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
    emit colourChanged(colour);
}

void ColourPanel::chooseColour()
{
    // The dialog always shows its full form here: the basic colours, the
    // custom ones and the spectrum.
    QColorDialog dialog(m_colour, window());
    dialog.setWindowTitle(accessibleName());
    if (dialog.exec() == QDialog::Accepted && dialog.selectedColor().isValid())
        setColour(dialog.selectedColor());
}

void ColourPanel::paintEvent(QPaintEvent *event)
{
    {
        // This painter must end before QFrame::paintEvent() opens its own on the same widget,
        // hence the inner block.
        QPainter painter(this);
        // At 72 by 26 the frame leaves 68 by 22, and the fill covers 64 by 18.
        painter.fillRect(contentsRect().adjusted(2, 2, -2, -2), m_colour);
    }
    QFrame::paintEvent(event);
}

void ColourPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setFrameShadow(QFrame::Sunken);
    QFrame::mousePressEvent(event);
}

void ColourPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    // Raised before the modal dialog opens, and also when the release falls outside and chooses
    // nothing.
    setFrameShadow(QFrame::Raised);
    if (rect().contains(event->position().toPoint()))
        chooseColour();
}

void ColourPanel::keyPressEvent(QKeyEvent *event)
{
    // From the keyboard too, as any control of a dialog.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter) {
        chooseColour();
        // Not passed on, so Return does not also press the dialog's default button.
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace balanzo
