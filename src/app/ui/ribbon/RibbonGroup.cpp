/*
 * Draws the ribbon's buttons and lays out its groups, folding a group into one button with a
 * pop-up when space runs short. A button takes its text, icon and state from its action and paints
 * itself, with the same measurements in sizeHint() and paintEvent(). A group fills a three-row
 * grid from a running row and column, so the order of the add calls is the order on screen.
 * Folding only hides the body; showPopup() moves that same body into the pop-up, and the pop-up's
 * hide event brings it back.
 */
#include "app/ui/ribbon/RibbonGroup.h"

#include "app/ui/common/FormBounds.h"
#include "app/ui/ribbon/ProgramIcons.h"

#include "app/ui/ribbon/RibbonLook.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace balanzo {

using namespace ribbon;

namespace {

// "&Imprimir" → "Imprimir", "A && B" → "A & B"; keeps the ellipsis that
// QAction::iconText() would drop, which the application menu shows.
QString withoutMnemonic(const QString &text)
{
    // A single "&" is dropped and the character after it kept, so "&&" leaves one "&". An "&" at
    // the very end has nothing to mark and stays.
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        result += text[i];
    }
    return result;
}

// Fills a triangle 6 px wide and 3 px high pointing down; `centre` is the middle of that box, so
// callers must leave 3 px free on either side.
void drawArrow(QPainter &painter, QPointF centre, const QColor &colour)
{
    QPainterPath path;
    path.moveTo(centre.x() - 3, centre.y() - 1.5);
    path.lineTo(centre.x() + 3, centre.y() - 1.5);
    path.lineTo(centre.x(), centre.y() + 1.5);
    path.closeSubpath();
    painter.fillPath(path, colour);
}

} // namespace

RibbonButton::RibbonButton(Kind kind, QWidget *parent)
    : QToolButton(parent)
    , m_kind(kind)
{
    setAutoRaise(true);
    // A click must not take the keyboard focus from the page or edit box the user is working in.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(kind == Kind::MenuItem ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                  QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

void RibbonButton::setDefaultAction(QAction *action)
{
    // The base call sets the tooltip to the action's own, so the version naming the keys has to be
    // written after it.
    QToolButton::setDefaultAction(action);
    updateToolTip();
}

void RibbonButton::setShowsArrow(bool shows)
{
    m_showsArrow = shows;
    // The arrow can widen sizeHint(), so the layout has to measure again; a repaint alone would
    // draw it over the caption or cut it off.
    updateGeometry();
    update();
}

void RibbonButton::setFallbackIcon(const QIcon &icon)
{
    // A repaint is enough: sizeHint() reserves the icon's space whether or not there is an icon.
    m_fallbackIcon = icon;
    update();
}

QString RibbonButton::caption() const
{
    // QToolButton takes text() from the action's iconText(), which has lost the mnemonic and the
    // ellipsis; only menu commands go back to the action's full text. The button of a folded group
    // has no action and relies on text() set directly.
    if (m_kind == Kind::MenuItem && defaultAction())
        return withoutMnemonic(defaultAction()->text());
    return text();
}

QStringList RibbonButton::captionLines() const
{
    const QString text = caption();
    if (m_kind != Kind::Large)
        return {text};
    // Two lines only when one line would make the button much wider than its
    // icon; the break goes to the space nearest the middle.
    const QFontMetrics metrics(font());
    if (!text.contains(u' ') || metrics.horizontalAdvance(text) <= 2 * kLargeIcon)
        return {text};
    // Distances are compared strictly, so on a tie the earlier space wins. "Opciones del programa"
    // has 21 characters and its middle at 10; the spaces at 8 and 12 are both 2 away, which gives
    // "Opciones" over "del programa".
    qsizetype best = -1;
    for (qsizetype i = text.indexOf(u' '); i >= 0; i = text.indexOf(u' ', i + 1)) {
        if (best < 0 || qAbs(i - text.size() / 2) < qAbs(best - text.size() / 2))
            best = i;
    }
    return {text.left(best), text.mid(best + 1)};
}

QSize RibbonButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int row = rowHeight(metrics);
    const int textWidth = metrics.horizontalAdvance(caption());
    switch (m_kind) {
    case Kind::Large: {
        const QStringList lines = captionLines();
        int width = 0;
        for (const QString &line : lines)
            width = qMax(width, metrics.horizontalAdvance(line));
        // With one line the arrow takes the place of the missing second line and needs no width.
        // With two it follows the last line: a widest line of 60 px gives 60 + 12 + 10 = 82, and
        // an arrow centred at 78 ends at 81.
        if (m_showsArrow && lines.size() == 2)
            width += 12;
        // The height ignores the number of lines, so large buttons with the same font line up.
        // With a font 15 px high a row is 23, and three rows with their spacing make 73, more than
        // the 70 that icon and two lines need.
        return {qMax(kLargeIcon + 12, width + 10), largeHeight(metrics)};
    }
    case Kind::Small:
        // Must agree with the offsets in paintEvent(). A 50 px caption with an arrow gives 4 + 16
        // + 61 + 10 = 91: the text runs from 25 to 75 and the arrow from 80 to 86.
        return {4 + kSmallIcon + (textWidth > 0 ? 5 + textWidth + 6 : 4) + (m_showsArrow ? 10 : 0),
                row};
    case Kind::IconOnly:
        // setFixedSize() also sets the maximum size, so a limited maximum width means the size was
        // fixed by hand and wins over the row height.
        if (maximumWidth() < QWIDGETSIZE_MAX)
            return maximumSize(); // the corner button
        return {row, row};
    case Kind::MenuItem:
        return {10 + kMenuIcon + 10 + textWidth + 12 + (m_showsArrow ? 14 : 0),
                qMax(34, metrics.height() + 12)};
    }
    return {};
}

void RibbonButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    // A checked button looks pressed for as long as it is checked, and pressed wins over hovered.
    // A disabled button shows neither, even when checked.
    const bool pressed = enabled && (isDown() || isChecked());
    const bool hovered = enabled && underMouse();
    // The half pixel puts the one-pixel border on pixel centres; with antialiasing it would
    // otherwise blur over two.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const RibbonColours &colours = coloursOf(this);
    if (pressed || hovered) {
        painter.setPen(pressed ? colours.pressedBorder : colours.hoverBorder);
        painter.setBrush(pressed ? colours.pressedFill : colours.hoverFill);
        painter.drawRoundedRect(frame, 3, 3);
    }

    const QIcon shown = icon().isNull() ? m_fallbackIcon : icon();
    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    const QIcon::State state = isChecked() ? QIcon::On : QIcon::Off;
    const QColor textColour = enabled ? colours.text : colours.disabledText;
    const QFontMetrics metrics(font());
    painter.setPen(textColour);

    switch (m_kind) {
    case Kind::Large: {
        const QRect iconRect((width() - kLargeIcon) / 2, 4, kLargeIcon, kLargeIcon);
        shown.paint(&painter, iconRect, Qt::AlignCenter, mode, state);
        const QStringList lines = captionLines();
        // QRect::bottom() is the last row inside the rectangle, here 35, so the text starts at 39.
        // After the loop `top` is just below the last line, which both arrow positions below count
        // on.
        int top = iconRect.bottom() + 4;
        for (const QString &line : lines) {
            painter.drawText(QRect(0, top, width(), metrics.height()), Qt::AlignHCenter, line);
            top += metrics.height();
        }
        if (m_showsArrow) {
            if (lines.size() == 1) {
                drawArrow(
                    painter, QPointF(width() / 2.0, top + metrics.height() / 2.0), textColour);
            } else {
                // The line is centred, so its right end is at (width + lastWidth) / 2; the arrow
                // goes 7 px beyond it, at half the height of the line just drawn.
                const int lastWidth = metrics.horizontalAdvance(lines.last());
                drawArrow(painter,
                          QPointF((width() + lastWidth) / 2.0 + 7, top - metrics.height() / 2.0),
                          textColour);
            }
        }
        break;
    }
    case Kind::Small:
    case Kind::IconOnly: {
        // Keeps 2 px free above and below in low buttons: the 16 px corner button gets a 12 px
        // icon.
        const int side = qMin(kSmallIcon, height() - 4);
        const int left = m_kind == Kind::Small ? 4 : (width() - side) / 2;
        shown.paint(
            &painter, QRect(left, (height() - side) / 2, side, side), Qt::AlignCenter, mode, state);
        if (m_kind == Kind::Small) {
            const QRect textRect(left + side + 5, 0, width(), height());
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, caption());
        }
        if (m_showsArrow)
            drawArrow(painter, QPointF(width() - 8, height() / 2.0), textColour);
        break;
    }
    case Kind::MenuItem: {
        shown.paint(&painter,
                    QRect(10, (height() - kMenuIcon) / 2, kMenuIcon, kMenuIcon),
                    Qt::AlignCenter,
                    mode,
                    state);
        painter.drawText(QRect(10 + kMenuIcon + 10, 0, width(), height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         caption());
        if (m_showsArrow) {
            // Points right: the submenu opens beside the command.
            QPainterPath path;
            const QPointF c(width() - 12, height() / 2.0);
            path.moveTo(c.x() - 1.5, c.y() - 3.5);
            path.lineTo(c.x() + 2, c.y());
            path.lineTo(c.x() - 1.5, c.y() + 3.5);
            path.closeSubpath();
            painter.fillPath(path, textColour);
        }
        break;
    }
    }
}

void RibbonButton::actionEvent(QActionEvent *event)
{
    // The base class first copies the changed action into the button, its plain tooltip included,
    // so the keys are added again afterwards.
    QToolButton::actionEvent(event);
    if (event->action() == defaultAction()) {
        updateToolTip();
        // As on a toolbar, a hidden command takes its button away.
        setVisible(event->action()->isVisible());
    }
    // A new text or icon may change the width, and with it how many groups fit on the tab.
    updateGeometry();
}

void RibbonButton::enterEvent(QEnterEvent *event)
{
    QToolButton::enterEvent(event);
    update();
}

void RibbonButton::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    update();
}

void RibbonButton::updateToolTip()
{
    // The tooltip names the keys, which the ribbon does not show otherwise.
    QAction *action = defaultAction();
    // Without an action the tooltip set by hand stays, as on the button of a folded group.
    if (!action)
        return;
    QString tip = action->toolTip();
    if (!action->shortcut().isEmpty())
        tip += QStringLiteral(" (") + action->shortcut().toString(QKeySequence::NativeText) + u')';
    setToolTip(tip);
}

RibbonGroup::RibbonGroup(const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_body(new QWidget(this))
    , m_grid(new QGridLayout)
    , m_caption(new QLabel(caption))
    , m_collapsedButton(new RibbonButton(RibbonButton::Kind::Large, this))
{
    setObjectName(caption);
    const int row = rowHeight(fontMetrics());

    // The order of the items in this layout matters: grid, stretch, caption row. setCornerAction()
    // finds the caption row as item 2, so anything inserted before it breaks the cast there.
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(3, 3, 5, 1);
    bodyLayout->setSpacing(1);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(2);
    m_grid->setVerticalSpacing(kRowSpacing);
    m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Gives all three rows their height even when empty, so a group with one small button is as
    // tall as a full one.
    for (int r = 0; r < 3; ++r)
        m_grid->setRowMinimumHeight(r, row);
    bodyLayout->addLayout(m_grid);
    bodyLayout->addStretch();

    // The caption centred under the whole group, the corner button at the
    // right of the same line.
    auto *captionRow = new QGridLayout;
    captionRow->setContentsMargins(0, 0, 0, 0);
    m_caption->setFont(captionFont(font()));
    setRibbonRole(m_caption, RibbonRole::Caption);
    m_caption->setAlignment(Qt::AlignCenter);
    // The corner button later shares this cell, so the caption stays centred on the whole width
    // instead of on what the button leaves.
    captionRow->addWidget(m_caption, 0, 0, Qt::AlignCenter);
    captionRow->setRowMinimumHeight(0, 16);
    bodyLayout->addLayout(captionRow);

    m_collapsedButton->setText(caption);
    m_collapsedButton->setShowsArrow(true);
    m_collapsedButton->setFallbackIcon(ProgramIcon("help-about-32.svg"));
    m_collapsedButton->setToolTip(caption);
    m_collapsedButton->hide();
    connect(m_collapsedButton, &QToolButton::clicked, this, &RibbonGroup::showPopup);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The body is item 0; returnBodyFromPopup() puts it back at that index.
    layout->addWidget(m_body);
    layout->addWidget(m_collapsedButton, 0, Qt::AlignTop | Qt::AlignHCenter);
    layout->addStretch();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

RibbonGroup::~RibbonGroup() = default;

QString RibbonGroup::caption() const
{
    return m_caption->text();
}

RibbonButton *RibbonGroup::addLargeAction(QAction *action)
{
    auto *button = new RibbonButton(RibbonButton::Kind::Large, m_body);
    button->setDefaultAction(action);
    // A column already begun with small items is left as it is. One small item, then a large one,
    // then a small one land in columns 0, 1 and 2.
    if (m_row > 0) {
        ++m_column;
        m_row = 0;
    }
    m_grid->addWidget(button, 0, m_column, 3, 1, Qt::AlignTop);
    ++m_column;
    // The first command that has an icon lends it to the folded group, unless setIcon() gave one
    // before. The collapsed button receives it only in setCollapsed().
    if (m_icon.isNull())
        m_icon = action->icon();
    connect(button, &QToolButton::clicked, this, &RibbonGroup::closePopupAfterCommand);
    return button;
}

RibbonButton *RibbonGroup::addSmallAction(QAction *action)
{
    auto *button = new RibbonButton(RibbonButton::Kind::Small, m_body);
    button->setDefaultAction(action);
    placeSmall(button);
    if (m_icon.isNull())
        m_icon = action->icon();
    connect(button, &QToolButton::clicked, this, &RibbonGroup::closePopupAfterCommand);
    return button;
}

// Unlike the buttons, these widgets are not connected to closePopupAfterCommand(): the pop-up
// stays open while the user types or chooses in them.
void RibbonGroup::addWidget(QWidget *widget, const QString &caption)
{
    // Holds the widget to one row; a taller one would stretch its grid row and push the
    // neighbouring columns out of line.
    widget->setMaximumHeight(rowHeight(fontMetrics()));
    if (caption.isEmpty()) {
        placeSmall(widget);
        return;
    }
    auto *row = new QWidget(m_body);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(6);
    auto *label = new QLabel(caption, row);
    setRibbonRole(label, RibbonRole::Text);
    label->setBuddy(widget);
    layout->addWidget(label);
    layout->addWidget(widget);
    placeSmall(row);
}

QLabel *RibbonGroup::addLabel(const QString &text)
{
    auto *label = new QLabel(text, m_body);
    setRibbonRole(label, RibbonRole::Text);
    label->setContentsMargins(4, 0, 8, 0);
    placeSmall(label);
    return label;
}

void RibbonGroup::addColumnBreak()
{
    if (m_row > 0) {
        ++m_column;
        m_row = 0;
    }
}

void RibbonGroup::placeSmall(QWidget *widget)
{
    // Fills downwards, then to the right: four items go to rows 0, 1 and 2 of one column and row 0
    // of the next. `m_row` is therefore 0 to 2 between calls, and 0 means that the current column
    // is still empty.
    m_grid->addWidget(widget, m_row, m_column, Qt::AlignLeft | Qt::AlignVCenter);
    if (++m_row == 3) {
        m_row = 0;
        ++m_column;
    }
}

RibbonButton *RibbonGroup::setCornerAction(QAction *action)
{
    // The button is made and connected once; a later call only gives it another action.
    if (!m_corner) {
        m_corner = new RibbonButton(RibbonButton::Kind::IconOnly, m_body);
        m_corner->setFixedSize(16, 16);
        m_corner->setFallbackIcon(ProgramIcon("arrow-down-16.svg"));
        auto *captionRow = static_cast<QGridLayout *>(m_body->layout()->itemAt(2)->layout());
        captionRow->addWidget(m_corner, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
        connect(m_corner, &QToolButton::clicked, this, &RibbonGroup::closePopupAfterCommand);
    }
    m_corner->setDefaultAction(action);
    return m_corner;
}

void RibbonGroup::setIcon(const QIcon &icon)
{
    m_icon = icon;
    m_collapsedButton->setIcon(icon);
}

QIcon RibbonGroup::icon() const
{
    return m_icon;
}

void RibbonGroup::setCollapsed(bool collapsed)
{
    // The group may have collapsed before its first command came.
    m_collapsedButton->setIcon(m_icon);
    if (collapsed == m_collapsed || (collapsed && !m_collapsible))
        return;
    // Hiding comes first because the hide event returns the body to this group. Otherwise the
    // visibility set below would apply to a body still inside the pop-up.
    if (m_popup && m_popup->isVisible())
        m_popup->hide();
    m_collapsed = collapsed;
    m_body->setVisible(!collapsed);
    m_collapsedButton->setVisible(collapsed);
    updateGeometry();
    update();
}

int RibbonGroup::expandedWidth() const
{
    // Asks the body, not the group, so the answer holds while the group is folded and the tab can
    // tell whether it would fit again.
    return m_body->sizeHint().width();
}

int RibbonGroup::collapsedWidth() const
{
    // A group that may not fold reports its full width, so a sum of collapsed widths stays true.
    // The 10 px leave room around the button and for the separator.
    return m_collapsible ? m_collapsedButton->sizeHint().width() + 10 : expandedWidth();
}

QSize RibbonGroup::sizeHint() const
{
    // The height is the body's in both states, so folding a group does not change the height of
    // the ribbon.
    return {m_collapsed ? collapsedWidth() : expandedWidth(), m_body->sizeHint().height()};
}

QSize RibbonGroup::minimumSizeHint() const
{
    return sizeHint();
}

QPoint PopupPosition(const QPoint &buttonCorner,
                     const QSize &buttonSize,
                     const QSize &popupSize,
                     const QRect &screen)
{
    // Under the button, its left edges lined up; pushed left, then above the
    // button, when the screen ends first.
    QPoint at(buttonCorner.x(), buttonCorner.y() + buttonSize.height());
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. On a screen of 1920
    // by 1040, a 200 by 120 pop-up for a 60 by 90 button at (1800, 1000) moves from x 1800 to 1720
    // and from y 1090 to 880.
    if (at.x() + popupSize.width() > screen.right() + 1)
        at.setX(screen.right() + 1 - popupSize.width());
    if (at.y() + popupSize.height() > screen.bottom() + 1)
        at.setY(buttonCorner.y() - popupSize.height());
    // Left and top are applied last, so a pop-up larger than the screen loses its right or bottom
    // edge and keeps its beginning in view.
    at.setX(std::max(at.x(), screen.left()));
    at.setY(std::max(at.y(), screen.top()));
    return at;
}

void RibbonGroup::showPopup()
{
    if (!m_collapsed)
        return;
    // Made on first use and kept for the next time; as a child of the group it is destroyed with
    // it.
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setFrameShape(QFrame::Box);
        setRibbonRole(m_popup, RibbonRole::Popup);
        m_popup->setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(2, 2, 2, 2);
        m_popup->installEventFilter(this);
    }
    // Adding the body to this layout also makes the pop-up its parent. It was hidden when the
    // group folded, so it must be shown explicitly, and before adjustSize(), which would not count
    // a hidden widget.
    m_popup->layout()->addWidget(m_body);
    m_body->show();
    m_popup->adjustSize();
    m_popup->move(PopupPosition(m_collapsedButton->mapToGlobal(QPoint(0, 0)),
                                m_collapsedButton->size(),
                                m_popup->size(),
                                WorkAreaOf(m_collapsedButton)));
    m_popup->show();
}

bool RibbonGroup::eventFilter(QObject *watched, QEvent *event)
{
    // The hide event covers every way of closing: a command, a click outside, or the group
    // unfolding. The event itself is passed on.
    if (watched == m_popup && event->type() == QEvent::Hide)
        returnBodyFromPopup();
    return QWidget::eventFilter(watched, event);
}

void RibbonGroup::returnBodyFromPopup()
{
    // The body is already home, so there is nothing to move.
    if (m_body->parentWidget() == this)
        return;
    // setParent() hides a widget, so its visibility is set again below: hidden while the group is
    // still folded, shown otherwise.
    m_body->setParent(this);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_body);
    m_body->setVisible(!m_collapsed);
}

void RibbonGroup::closePopupAfterCommand()
{
    if (m_popup && m_popup->isVisible())
        m_popup->hide();
}

void RibbonGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(coloursOf(this).separator);
    // The line lies in the 5 px right margin of the body, clear of the commands, and stops 4 px
    // short of the top and bottom edges.
    const int x = width() - 2;
    painter.drawLine(x, 4, x, height() - 5);
}

} // namespace balanzo
