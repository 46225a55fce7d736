/*
 * Holds the three colour schemes and hands their colours to widgets. A scheme is stored as a
 * property on one widget, and coloursOf finds it by walking up the parents from any widget below.
 * Widgets painted by Qt get a role, which applyRole turns into palette colours; widgets that paint
 * themselves call coloursOf while painting. To change the scheme, call markRibbonScheme first and
 * refreshRibbonRoles after it, since marking alone recolours nothing.
 */
#include "app/ui/ribbon/RibbonLook.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace balanzo::ribbon {

namespace {

// Dynamic properties let any QWidget carry a scheme or a role without a class of its own. An
// invalid value means that none was set.
const char *const kSchemeProperty = "ribbonScheme";
const char *const kRoleProperty = "ribbonRole";

// Light panels under every scheme: the commands read the same; what
// changes is the frame around them, the borders and the highlights.
const RibbonColours kBlue{
    .frame{0xd3, 0xe2, 0xf4},
    .frameText{0x15, 0x2c, 0x4d},
    .frameHover{0xe6, 0xef, 0xfa},
    .panelTop{0xfb, 0xfd, 0xff},
    .panelBottom{0xe4, 0xed, 0xf8},
    .border{0x9d, 0xb8, 0xda},
    .separator{0xc2, 0xd4, 0xea},
    .text{0x15, 0x2c, 0x4d},
    .caption{0x3e, 0x5a, 0x80},
    .disabledText{0x98, 0xa6, 0xb8},
    .hoverFill{0xe3, 0xee, 0xfa},
    .hoverBorder{0xa8, 0xc6, 0xe8},
    .pressedFill{0xc9, 0xdd, 0xf3},
    .pressedBorder{0x84, 0xab, 0xd8},
    .accent{0x2b, 0x57, 0x9a},
    .accentHover{0x3b, 0x6b, 0xb6},
};

// The only scheme with a dark frame, so frameText is light while text stays dark for the panels.
// Under Blue the two are equal, so mixing them up shows only here.
const RibbonColours kBlack{
    .frame{0x35, 0x38, 0x3d},
    .frameText{0xf2, 0xf2, 0xf2},
    .frameHover{0x52, 0x56, 0x5c},
    .panelTop{0xf6, 0xf6, 0xf6},
    .panelBottom{0xdb, 0xdc, 0xdf},
    .border{0x7e, 0x82, 0x88},
    .separator{0xb4, 0xb7, 0xbb},
    .text{0x1c, 0x1c, 0x1e},
    .caption{0x42, 0x45, 0x4a},
    .disabledText{0x9a, 0x9c, 0xa0},
    .hoverFill{0xfd, 0xeb, 0xb4},
    .hoverBorder{0xe3, 0xb9, 0x4f},
    .pressedFill{0xf8, 0xd4, 0x7c},
    .pressedBorder{0xc9, 0x9a, 0x2e},
    .accent{0x1b, 0x1d, 0x21},
    .accentHover{0x3a, 0x3e, 0x44},
};

const RibbonColours kSilver{
    .frame{0xe2, 0xe4, 0xe7},
    .frameText{0x2a, 0x2d, 0x31},
    .frameHover{0xf1, 0xf2, 0xf4},
    .panelTop{0xfd, 0xfd, 0xfd},
    .panelBottom{0xea, 0xec, 0xee},
    .border{0xb0, 0xb5, 0xbb},
    .separator{0xd0, 0xd3, 0xd7},
    .text{0x24, 0x27, 0x2b},
    .caption{0x5e, 0x63, 0x69},
    .disabledText{0xa0, 0xa4, 0xa9},
    .hoverFill{0xe9, 0xeb, 0xee},
    .hoverBorder{0xba, 0xbf, 0xc6},
    .pressedFill{0xd5, 0xd9, 0xde},
    .pressedBorder{0x98, 0x9f, 0xa8},
    .accent{0x5b, 0x66, 0x73},
    .accentHover{0x71, 0x7d, 0x8b},
};

void applyRole(QWidget *widget, RibbonRole role)
{
    const RibbonColours &colours = coloursOf(widget);
    // Starts from the widget's current palette, so the colours a role does not name stay as they
    // were.
    QPalette palette = widget->palette();
    switch (role) {
    case RibbonRole::Text:
        palette.setColor(QPalette::WindowText, colours.text);
        break;
    case RibbonRole::Caption:
        palette.setColor(QPalette::WindowText, colours.caption);
        break;
    case RibbonRole::Title:
        palette.setColor(QPalette::WindowText, colours.frameText);
        break;
    case RibbonRole::MenuFrame:
        palette.setColor(QPalette::Window, colours.panelTop);
        palette.setColor(QPalette::WindowText, colours.border);
        break;
    case RibbonRole::MenuColumn:
        palette.setColor(QPalette::Window, colours.panelBottom);
        palette.setColor(QPalette::WindowText, colours.text);
        break;
    case RibbonRole::MenuList:
        palette.setColor(QPalette::Base, colours.panelTop);
        palette.setColor(QPalette::Text, colours.text);
        break;
    case RibbonRole::Popup:
        palette.setColor(QPalette::Window, colours.panelBottom);
        palette.setColor(QPalette::WindowText, colours.border);
        break;
    }
    widget->setPalette(palette);
}

} // namespace

// Ignores case, so "black" gives Black. Text that matches neither name, including an empty one,
// gives Blue.
RibbonScheme RibbonSchemeNamed(const QString &stored)
{
    if (stored.compare(QStringLiteral("Black"), Qt::CaseInsensitive) == 0)
        return RibbonScheme::Black;
    if (stored.compare(QStringLiteral("Silver"), Qt::CaseInsensitive) == 0)
        return RibbonScheme::Silver;
    return RibbonScheme::Blue;
}

const RibbonColours &ribbonColours(RibbonScheme scheme)
{
    switch (scheme) {
    case RibbonScheme::Black:
        return kBlack;
    case RibbonScheme::Silver:
        return kSilver;
    case RibbonScheme::Blue:
        break;
    }
    // Blue and a number outside the enumeration both end here, so a wrong stored value still
    // yields usable colours.
    return kBlue;
}

const RibbonColours &coloursOf(const QWidget *widget)
{
    // The search starts at the widget itself and the nearest mark wins. parentWidget() also leads
    // out of a pop-up window to its owner, so a collapsed group's pop-up finds the scheme of its
    // ribbon. Without a mark, or for null, the result is Blue.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant scheme = w->property(kSchemeProperty);
        if (scheme.isValid())
            return ribbonColours(RibbonScheme(scheme.toInt()));
    }
    return kBlue;
}

void setRibbonRole(QWidget *widget, RibbonRole role)
{
    // The role is remembered so that refreshRibbonRoles can apply it again. The colours set now
    // come from the parents the widget has at this moment, which for a widget without a parent
    // means Blue.
    widget->setProperty(kRoleProperty, int(role));
    applyRole(widget, role);
}

void refreshRibbonRoles(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    // findChildren covers all levels below root but not root itself.
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        const QVariant role = widget->property(kRoleProperty);
        if (role.isValid())
            applyRole(widget, RibbonRole(role.toInt()));
        // Repaints widgets without a role too: the ribbon's buttons read their colours while
        // painting and have no palette change to trigger it.
        widget->update();
    }
}

void markRibbonScheme(QWidget *ribbon, RibbonScheme scheme)
{
    ribbon->setProperty(kSchemeProperty, int(scheme));
}

} // namespace balanzo::ribbon
