/*
 * Draws the program's buttons, edit boxes and group frames in one of four looks and swaps that
 * drawing in and out of the running application. ApplyControlLook notes the name of the desktop's
 * style first, then either goes back to it or installs a new LookStyle, which carries the look and
 * the scheme's colours. Qt then calls polish() for the palette and drawPrimitive() for parts of
 * controls, which sends a few elements to the private draw functions and leaves the others to
 * Fusion. The installed style is the only record of the current look, so CurrentControlLook and
 * RestoreDesktopLook ask QApplication for it.
 */
#include "app/ui/common/ControlLook.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace balanzo {

namespace {

using ribbon::RibbonColours;

// Fusion underneath: it draws alike on every desktop, and its metrics are
// the ones every window is laid out with.
class LookStyle final : public QProxyStyle
{
public:
    LookStyle(ControlLook look, const RibbonColours &colours)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
        , m_look(look)
        , m_colours(colours)
    {
    }

    ControlLook look() const { return m_look; }

    void polish(QPalette &palette) override
    {
        // The base class goes first, so that nothing it does can undo the colours set below; roles
        // not named here stay as they came.
        QProxyStyle::polish(palette);
        if (m_look != ControlLook::Coloured)
            return;
        // A light palette of the scheme's own, whatever the desktop's is:
        // the coloured controls are drawn for it.
        const QColor window = m_colours.panelBottom.lighter(104);
        // The same colours for both groups, so a window looks alike with and without the focus.
        // Disabled is set apart below, with its own text colour and panelTop instead of white
        // behind edit text.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Window, window);
            palette.setColor(group, QPalette::Button, m_colours.panelBottom);
            palette.setColor(group, QPalette::Base, Qt::white);
            palette.setColor(group, QPalette::AlternateBase, m_colours.panelTop);
            palette.setColor(group, QPalette::WindowText, m_colours.text);
            palette.setColor(group, QPalette::ButtonText, m_colours.text);
            palette.setColor(group, QPalette::Text, m_colours.text);
            palette.setColor(group, QPalette::Highlight, m_colours.accent);
            palette.setColor(group, QPalette::HighlightedText, Qt::white);
            palette.setColor(group, QPalette::Mid, m_colours.border);
            palette.setColor(group, QPalette::Midlight, m_colours.separator);
        }
        palette.setColor(QPalette::Disabled, QPalette::Window, window);
        palette.setColor(QPalette::Disabled, QPalette::Button, m_colours.panelBottom);
        palette.setColor(QPalette::Disabled, QPalette::Base, m_colours.panelTop);
        palette.setColor(QPalette::Disabled, QPalette::WindowText, m_colours.disabledText);
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, m_colours.disabledText);
        palette.setColor(QPalette::Disabled, QPalette::Text, m_colours.disabledText);
    }
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element,
                       const QStyleOption *option,
                       QPainter *painter,
                       const QWidget *widget) const override
    {
        if (m_look == ControlLook::Standard) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        switch (element) {
        case PE_PanelButtonCommand:
        case PE_PanelButtonBevel:
            drawButton(option, painter);
            return;
        case PE_PanelButtonTool:
            // A tool button in none of these states gets no panel at all, not even Fusion's, so it
            // stays bare until it is raised, pressed, checked or pointed at.
            if (option->state & (State_Raised | State_Sunken | State_On | State_MouseOver))
                drawButton(option, painter);
            return;
        case PE_PanelLineEdit:
            // The fill leaves one pixel free on each side for the frame: a box of 100 by 24 is
            // filled over 98 by 22. A line width of 0 means no frame, so only the background is
            // painted. An option of another type goes on to Fusion.
            if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
                painter->fillRect(option->rect.adjusted(1, 1, -1, -1), option->palette.base());
                if (frame->lineWidth > 0)
                    drawEditFrame(option, painter);
                return;
            }
            break;
        case PE_FrameLineEdit:
            drawEditFrame(option, painter);
            return;
        case PE_FrameGroupBox:
            drawGroupFrame(option, painter);
            return;
        default:
            break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // Checked counts as pressed, so a button that stays down is drawn like one being held.
    static bool pressed(const QStyleOption *option)
    {
        return option->state & (State_Sunken | State_On);
    }
    // The enabled test keeps a disabled control from lighting up under the pointer.
    static bool hovered(const QStyleOption *option)
    {
        return (option->state & State_MouseOver) && (option->state & State_Enabled);
    }

    // Pressed is tested before hovered, since a button held down usually has the pointer over it
    // as well. The painter is changed between save() and restore(), so the pen and antialiasing do
    // not leak into what is painted next.
    void drawButton(const QStyleOption *option, QPainter *painter) const
    {
        // One pixel less each way, because drawRect() with a one-pixel pen reaches one pixel past
        // the rectangle's size: for a button of 80 by 24 the box is 79 by 23 and its outline
        // covers exactly 80 by 24.
        const QRect box = option->rect.adjusted(0, 0, -1, -1);
        const QPalette &palette = option->palette;
        const bool focused = option->state & State_HasFocus;
        painter->save();
        switch (m_look) {
        case ControlLook::Flat: {
            // One flat colour and a square line all round.
            QColor fill = palette.color(QPalette::Button);
            // darker(112) divides the colour's brightness by 1.12, so 224 becomes 200;
            // lighter(106) multiplies it by 1.06, so 200 becomes 212.
            if (pressed(option))
                fill = fill.darker(112);
            else if (hovered(option))
                fill = fill.lighter(106);
            painter->fillRect(box, fill);
            painter->setPen(focused ? palette.color(QPalette::Highlight)
                                    : palette.color(QPalette::Dark));
            painter->drawRect(box);
            break;
        }
        case ControlLook::UltraFlat: {
            // No frame at all until the pointer or the focus comes.
            const QColor base = palette.color(QPalette::Button);
            painter->fillRect(box, pressed(option) ? base.darker(110) : base.lighter(103));
            if (hovered(option) || pressed(option) || focused) {
                painter->setPen(palette.color(QPalette::Highlight));
                painter->drawRect(box);
            } else {
                painter->setPen(base.darker(112));
                painter->drawLine(box.bottomLeft(), box.bottomRight());
            }
            break;
        }
        case ControlLook::Coloured: {
            painter->setRenderHint(QPainter::Antialiasing);
            QColor top = m_colours.panelTop;
            QColor bottom = m_colours.panelBottom;
            QColor border = m_colours.border;
            if (pressed(option)) {
                top = m_colours.pressedFill.lighter(104);
                bottom = m_colours.pressedFill;
                border = m_colours.pressedBorder;
            } else if (hovered(option)) {
                top = m_colours.hoverFill.lighter(103);
                bottom = m_colours.hoverFill;
                border = m_colours.hoverBorder;
            } else if (focused) {
                // The focus changes only the border, and only while the button is neither pressed
                // nor hovered; those two bring a border colour of their own.
                border = m_colours.accent;
            }
            QLinearGradient gradient(box.topLeft(), box.bottomLeft());
            gradient.setColorAt(0, top);
            gradient.setColorAt(1, bottom);
            QPainterPath path;
            // Moved half a pixel right and down with its size kept, so the one-pixel outline runs
            // through the middle of the pixels and is not smeared over two rows. A box from 0 with
            // width 79 now runs from 0.5 to 79.5.
            path.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, 0.5, 0.5), 3, 3);
            painter->fillPath(path, gradient);
            painter->setPen(border);
            painter->drawPath(path);
            break;
        }
        case ControlLook::Standard:
            break;
        }
        painter->restore();
    }

    // Draws lines only, since PE_PanelLineEdit fills the background; of the states, only the focus
    // counts here.
    void drawEditFrame(const QStyleOption *option, QPainter *painter) const
    {
        const QRect box = option->rect.adjusted(0, 0, -1, -1);
        const QPalette &palette = option->palette;
        const bool focused = option->state & State_HasFocus;
        painter->save();
        switch (m_look) {
        case ControlLook::Flat:
            painter->setPen(focused ? palette.color(QPalette::Highlight)
                                    : palette.color(QPalette::Dark));
            painter->drawRect(box);
            break;
        case ControlLook::UltraFlat:
            // Only the line the text sits on.
            painter->setPen(focused ? palette.color(QPalette::Highlight)
                                    : palette.color(QPalette::Mid));
            painter->drawLine(box.bottomLeft(), box.bottomRight());
            break;
        case ControlLook::Coloured:
            painter->setPen(focused ? m_colours.accent : m_colours.border);
            painter->drawRect(box);
            break;
        case ControlLook::Standard:
            break;
        }
        painter->restore();
    }

    void drawGroupFrame(const QStyleOption *option, QPainter *painter) const
    {
        const QRect box = option->rect.adjusted(0, 0, -1, -1);
        painter->save();
        switch (m_look) {
        case ControlLook::Flat:
            painter->setPen(option->palette.color(QPalette::Mid));
            painter->drawRect(box);
            break;
        case ControlLook::UltraFlat:
            painter->setPen(option->palette.color(QPalette::Mid));
            painter->drawLine(box.topLeft(), box.topRight());
            break;
        case ControlLook::Coloured: {
            painter->setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, 0.5, 0.5), 4, 4);
            painter->fillPath(path, m_colours.panelTop);
            painter->setPen(m_colours.border);
            painter->drawPath(path);
            break;
        }
        case ControlLook::Standard:
            break;
        }
        painter->restore();
    }

    ControlLook m_look;
    RibbonColours m_colours;
};

// The style the desktop gave the program, before it drew its own.
QString &desktopStyleName()
{
    static QString name;
    return name;
}

// Keeps the first name only. A LookStyle must not be noted, or the way back to the desktop's style
// would be lost.
void rememberDesktopStyle()
{
    QStyle *current = QApplication::style();
    if (current && !dynamic_cast<LookStyle *>(current) && desktopStyleName().isEmpty())
        desktopStyleName() = current->name();
}

} // namespace

void ApplyControlLook(bool native, int lookType, ribbon::RibbonScheme scheme)
{
    // Must come before any setStyle(), while the desktop's style is still installed and can be
    // asked for its name.
    rememberDesktopStyle();
    if (native) {
        RestoreDesktopLook();
        return;
    }
    // Values outside 0 to 3 fall back to Coloured: 2 gives UltraFlat, 4 or -1 gives Coloured. The
    // range must follow the enum if that grows.
    const ControlLook look
        = lookType >= 0 && lookType <= 3 ? ControlLook(lookType) : ControlLook::Coloured;
    // QApplication deletes the style it replaces.
    QApplication::setStyle(new LookStyle(look, ribbon::ribbonColours(scheme)));
}

void RestoreDesktopLook()
{
    // Nothing of the program's to remove. Past this test a name has been looked for, since
    // ApplyControlLook does that before it installs a LookStyle.
    if (!dynamic_cast<LookStyle *>(QApplication::style()))
        return;
    // The factory gives null for a name it does not know; Fusion then takes its place.
    QStyle *desktop = QStyleFactory::create(desktopStyleName());
    QApplication::setStyle(desktop ? desktop : QStyleFactory::create(QStringLiteral("Fusion")));
}

std::optional<ControlLook> CurrentControlLook()
{
    if (const auto *style = dynamic_cast<LookStyle *>(QApplication::style()))
        return style->look();
    return std::nullopt;
}

} // namespace balanzo
