#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>

namespace balanzo::ribbon {

// The ribbon paints itself with these colours instead of the style's palette,
// so it keeps the same light look under Fusion, the Windows style and any
// dark desktop theme; the edit boxes and lists inside keep the style's look.
inline const QColor kFrame{0xdf, 0xe6, 0xee};
inline const QColor kPanelTop{0xfd, 0xfd, 0xfe};
inline const QColor kPanelBottom{0xee, 0xf2, 0xf6};
inline const QColor kBorder{0xb6, 0xc3, 0xd1};
inline const QColor kSeparator{0xcf, 0xd8, 0xe2};
inline const QColor kText{0x1e, 0x28, 0x33};
inline const QColor kCaption{0x5b, 0x67, 0x75};
inline const QColor kDisabledText{0x9a, 0xa3, 0xad};
inline const QColor kHoverFill{0xe3, 0xee, 0xfa};
inline const QColor kHoverBorder{0xa8, 0xc6, 0xe8};
inline const QColor kPressedFill{0xc9, 0xdd, 0xf3};
inline const QColor kPressedBorder{0x84, 0xab, 0xd8};
inline const QColor kAccent{0x2b, 0x57, 0x9a};
inline const QColor kAccentHover{0x3b, 0x6b, 0xb6};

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
