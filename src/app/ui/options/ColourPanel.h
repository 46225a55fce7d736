// A colour shown as a panel: a click opens the colour dialog and the panel
// takes the colour chosen there. It looks pressed while the left button is
// down on it, as a button would.
#pragma once

#include <QColor>
#include <QFrame>

namespace balanzo {

class ColourPanel final : public QFrame
{
    Q_OBJECT

public:
    explicit ColourPanel(const QString &accessibleName, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

    // The colour dialog over the panel's window; the panel keeps its colour
    // when it is cancelled.
    void chooseColour();

signals:
    void colourChanged(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_colour;
};

} // namespace balanzo
