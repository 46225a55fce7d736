#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QString>

class QWidget;

namespace balanzo::ribbon {

// The ribbon paints itself with the colours of its scheme instead of the
// style's palette, so it keeps the same light look under Fusion, the Windows
// style and any dark desktop theme; the edit boxes and lists inside keep the
// style's look.
enum class RibbonScheme { Blue, Black, Silver };

// The scheme of a stored "ColorScheme" value; Blue for anything else.
RibbonScheme RibbonSchemeNamed(const QString &stored);

struct RibbonColours
{
    QColor frame;      // behind the title line and the tab row
    QColor frameText;  // the title and the tabs not selected, on the frame
    QColor frameHover; // a tab under the pointer
    QColor panelTop;   // the groups' panel, the selected tab, the menus
    QColor panelBottom;
    QColor border;
    QColor separator;
    QColor text;
    QColor caption; // the groups' captions
    QColor disabledText;
    QColor hoverFill;
    QColor hoverBorder;
    QColor pressedFill;
    QColor pressedBorder;
    QColor accent; // the application button
    QColor accentHover;
};

const RibbonColours &ribbonColours(RibbonScheme scheme);

// The colours of the ribbon the widget belongs to (its own when it is one);
// Blue for a widget outside any ribbon.
const RibbonColours &coloursOf(const QWidget *widget);

// What a widget of the ribbon that takes its colours from its palette is.
enum class RibbonRole {
    Text,       // a label on the panel
    Caption,    // a group's caption
    Title,      // the title on the frame
    MenuFrame,  // the application menu's frame and its rules
    MenuColumn, // its column of commands
    MenuList,   // its list of recent documents
    Popup,      // a collapsed group's pop-up
};

// Gives the widget the palette of its role now, and again whenever the
// ribbon's scheme changes.
void setRibbonRole(QWidget *widget, RibbonRole role);
// The palettes of every widget with a role, `root` and all inside it.
void refreshRibbonRoles(QWidget *root);
// Makes the widget (the ribbon) the holder of the scheme its children read.
void markRibbonScheme(QWidget *ribbon, RibbonScheme scheme);

inline constexpr int kRowSpacing = 2;
inline constexpr int kLargeIcon = 32;
inline constexpr int kSmallIcon = 16;
inline constexpr int kMenuIcon = 22;

// Group captions and secondary texts: one point smaller, never below 7 pt.
inline QFont captionFont(QFont font)
{
    const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    font.setPointSizeF(qMax(7.0, size - 1.0));
    return font;
}

// One small row (a small button, an edit box, a caption); three of them make
// the height of a large button. Grows with the font so big fonts do not clip.
inline int rowHeight(const QFontMetrics &metrics)
{
    return qMax(22, metrics.height() + 8);
}

inline int largeHeight(const QFontMetrics &metrics)
{
    return qMax(3 * rowHeight(metrics) + 2 * kRowSpacing,
                4 + kLargeIcon + 4 + 2 * metrics.height());
}

} // namespace balanzo::ribbon
