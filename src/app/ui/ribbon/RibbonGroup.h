#pragma once

#include <QToolButton>
#include <QWidget>

class QAction;
class QFrame;
class QGridLayout;
class QLabel;

namespace balanzo {

// A ribbon button drawn by the ribbon itself: flat until the mouse is over it,
// then a light highlight. Driven by a QAction (setDefaultAction), so the text,
// icon, enabling, checking and shortcut all come from the action.
// Where a folded group's popup opens: under its button, and inside the
// screen's available area however near its edges the button is.
QPoint PopupPosition(const QPoint &buttonCorner,
                     const QSize &buttonSize,
                     const QSize &popupSize,
                     const QRect &screen);

class RibbonButton final : public QToolButton
{
    Q_OBJECT

public:
    enum class Kind {
        Large,    // 32 px icon over a caption of one or two lines
        Small,    // 16 px icon beside the caption, one row high
        IconOnly, // 16 px icon, the caption only in the tooltip
        MenuItem, // application menu command: 22 px icon, full-width row
    };

    explicit RibbonButton(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // Also names the action's keys in the tooltip.
    void setDefaultAction(QAction *action);
    // A small arrow under (large) or beside (small) the caption: the button
    // opens something instead of acting at once.
    void setShowsArrow(bool shows);
    // The icon drawn when the action has none.
    void setFallbackIcon(const QIcon &icon);

    // The caption as drawn: the lines of a large button, one line otherwise.
    QStringList captionLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString caption() const;
    void updateToolTip();

    Kind m_kind;
    bool m_showsArrow = false;
    QIcon m_fallbackIcon;
};

// One group of a ribbon tab: its commands in columns, the caption centred
// underneath, an optional corner button at the caption's right and a
// separator line at the right edge.
//
// Large items take a column of their own; small buttons and widgets stack
// three to a column. When the tab is too narrow the ribbon collapses the
// group into one large button that shows the whole group in a pop-up, the
// same widgets (their state is kept) under the same actions.
class RibbonGroup final : public QWidget
{
    Q_OBJECT

public:
    explicit RibbonGroup(const QString &caption, QWidget *parent = nullptr);
    ~RibbonGroup() override;

    QString caption() const;

    RibbonButton *addLargeAction(QAction *action);
    RibbonButton *addSmallAction(QAction *action);
    // A widget one row high, preceded by its caption when one is given
    // (the "Buscar" edit box, the "Cuenta" list).
    void addWidget(QWidget *widget, const QString &caption = {});
    // A caption of the group, its text later kept up to date by the caller.
    QLabel *addLabel(const QString &text);
    // The next small item starts a new column.
    void addColumnBreak();

    // The small button at the caption's right (the "more" of the group).
    RibbonButton *setCornerAction(QAction *action);
    RibbonButton *cornerButton() const { return m_corner; }

    // The icon of the collapsed group; the first command's icon by default.
    void setIcon(const QIcon &icon);
    QIcon icon() const;

    void setCollapsible(bool collapsible) { m_collapsible = collapsible; }
    bool isCollapsible() const { return m_collapsible; }
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }
    int expandedWidth() const;
    int collapsedWidth() const;

    // The collapsed group's button and, while it is open, its pop-up.
    RibbonButton *collapsedButton() const { return m_collapsedButton; }
    QFrame *popup() const { return m_popup; }
    void showPopup();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeSmall(QWidget *widget);
    void returnBodyFromPopup();
    void closePopupAfterCommand();

    QWidget *m_body;     // the commands and the caption row
    QGridLayout *m_grid; // the commands
    QLabel *m_caption;
    RibbonButton *m_corner = nullptr;
    RibbonButton *m_collapsedButton;
    QFrame *m_popup = nullptr;
    QIcon m_icon;
    int m_column = 0;
    int m_row = 0;
    bool m_collapsible = true;
    bool m_collapsed = false;
};

} // namespace balanzo
