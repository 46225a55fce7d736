/*
 * Builds the ribbon out of plain widgets: a title row, a row of tab buttons and a stack with one
 * page of groups for each tab. addTab() ties a button to its page by index, and clicks, the first
 * tab added and changes of visibility go through setCurrentIndex(), which keeps button, page and
 * m_current in step and announces the change. Each page places its own groups without a QLayout,
 * collapsing some when space runs out. The frame and the panel are painted by the ribbon itself
 * beneath its children, and the selected tab paints over the panel's border to look joined to it.
 */
#include "app/ui/ribbon/Ribbon.h"

#include "app/ui/ribbon/ProgramIcons.h"

#include "app/ui/ribbon/RibbonLook.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace balanzo {

using namespace ribbon;

namespace {

// A tab of the tab row. The selected one is drawn open at the bottom, joined
// to the panel of groups under it.
class TabButton final : public QAbstractButton
{
public:
    explicit TabButton(const QString &caption, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(caption);
        setCheckable(true);
        // Exclusive among the buttons of the same parent, the tab row, so checking one tab
        // unchecks the previous one.
        setAutoExclusive(true);
        // A click on a tab leaves the keyboard focus where it was.
        setFocusPolicy(Qt::NoFocus);
        // Repaints when the pointer enters or leaves, which the underMouse() test in paintEvent()
        // relies on.
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(text()) + 18, rowHeight(fontMetrics()) + 3};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const RibbonColours &colours = coloursOf(this);
        // The half pixel puts the one-pixel outline on pixel centres, so it comes out sharp. The
        // bottom is not inset, because the shape has to reach the panel.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, 0);
        if (isChecked()) {
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            // The path runs up the left side, across the top and down the right, and stays open:
            // filling closes it implicitly, while drawing leaves the bottom without a line.
            path.moveTo(box.bottomLeft());
            path.lineTo(box.left(), box.top() + 3);
            path.quadTo(box.topLeft(), QPointF(box.left() + 3, box.top()));
            path.lineTo(box.right() - 3, box.top());
            path.quadTo(box.topRight(), QPointF(box.right(), box.top() + 3));
            path.lineTo(box.bottomRight());
            painter.fillPath(path, colours.panelTop);
            painter.setPen(colours.border);
            painter.drawPath(path);
            // Open at the bottom: cover the panel's top border.
            painter.fillRect(QRectF(box.left() + 0.5, height() - 1, box.width() - 1, 1),
                             colours.panelTop);
        } else if (underMouse()) {
            painter.fillRect(rect().adjusted(1, 2, -1, -1), colours.frameHover);
        }
        painter.setPen(isChecked() ? colours.text : colours.frameText);
        painter.drawText(rect().adjusted(0, 1, 0, 0), Qt::AlignCenter, text());
    }
};

// The application button: the program's accent colour, so it stands out
// from the tabs beside it.
class ApplicationButton final : public QAbstractButton
{
public:
    explicit ApplicationButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(Ribbon::tr("Archivo"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(text()) + 28, rowHeight(fontMetrics()) + 3};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const RibbonColours &colours = coloursOf(this);
        painter.setBrush(underMouse() || isDown() ? colours.accentHover : colours.accent);
        // The rectangle reaches two pixels below the widget, so most of the lower rounding is
        // clipped and the button ends flat on the panel.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0, 1, 0, 2), 3, 3);
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(0, 1, 0, 0), Qt::AlignCenter, text());
    }
};

} // namespace

RibbonTab::RibbonTab(const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
{
    setObjectName(caption);
}

RibbonGroup *RibbonTab::addGroup(const QString &caption)
{
    auto *group = new RibbonGroup(caption, this);
    m_groups.push_back(group);
    // A child added to a parent that is already visible stays hidden until it is shown. With no
    // QLayout here, layoutGroups() must then give it its place.
    group->show();
    updateGeometry();
    layoutGroups();
    return group;
}

// With equal captions the first group added wins; an unknown caption gives nullptr.
RibbonGroup *RibbonTab::group(const QString &caption) const
{
    for (RibbonGroup *group : m_groups) {
        if (group->caption() == caption)
            return group;
    }
    return nullptr;
}

// The width with every group expanded, after the left margin of 4 that layoutGroups() also uses;
// the two must stay equal or groups would collapse too early or too late.
QSize RibbonTab::sizeHint() const
{
    int width = 4;
    int height = 0;
    for (const RibbonGroup *group : m_groups) {
        width += group->expandedWidth();
        height = qMax(height, group->sizeHint().height());
    }
    return {width, height};
}

QSize RibbonTab::minimumSizeHint() const
{
    int width = 4;
    for (const RibbonGroup *group : m_groups)
        width += group->collapsedWidth();
    return {width, sizeHint().height()};
}

void RibbonTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutGroups();
}

bool RibbonTab::event(QEvent *event)
{
    // A group whose commands changed (an action hidden, a caption renamed)
    // asks for a new layout.
    if (event->type() == QEvent::LayoutRequest)
        layoutGroups();
    return QWidget::event(event);
}

void RibbonTab::layoutGroups()
{
    // Collapse from the right the fewest groups that make the rest fit.
    int needed = 4;
    for (const RibbonGroup *group : m_groups)
        needed += group->expandedWidth();
    std::vector<bool> collapse(m_groups.size(), false);
    // With a width of 300 and groups of 120, 120 and 100 that collapse to 50, needed starts at
    // 344. Collapsing the last one brings it to 294 and the loop stops, leaving the groups at 4,
    // 124 and 244. The index is tested before it is decremented, so the unsigned counter ends
    // cleanly at zero, also with no groups.
    for (auto i = m_groups.size(); i-- > 0 && needed > width();) {
        // A group that cannot collapse keeps its full width, and the search goes on to its left.
        if (!m_groups[i]->isCollapsible())
            continue;
        collapse[i] = true;
        needed -= m_groups[i]->expandedWidth() - m_groups[i]->collapsedWidth();
    }
    int x = 4;
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        RibbonGroup *group = m_groups[i];
        group->setCollapsed(collapse[i]);
        const int groupWidth = collapse[i] ? group->collapsedWidth() : group->expandedWidth();
        group->setGeometry(x, 0, groupWidth, height());
        x += groupWidth;
    }
}

Ribbon::Ribbon(QWidget *parent)
    : QWidget(parent)
    , m_titleRow(new QWidget(this))
    , m_quickAccess(new QHBoxLayout)
    , m_title(new QLabel(this))
    , m_tabRow(new QWidget(this))
    , m_tabButtons(new QHBoxLayout)
    , m_applicationButton(new ApplicationButton(this))
    , m_stack(new QStackedWidget(this))
    , m_menu(new RibbonApplicationMenu(this))
{
    // The quick-access toolbar at the left of the title line, the title
    // centred on the whole width.
    auto *titleLayout = new QGridLayout(m_titleRow);
    titleLayout->setContentsMargins(4, 2, 4, 0);
    m_quickAccess->setSpacing(1);
    auto *quickAccess = new QWidget(m_titleRow);
    // paintEvent() finds the toolbar by this object name; the two must change together.
    quickAccess->setObjectName(QStringLiteral("Herramientas"));
    quickAccess->setAccessibleName(tr("Herramientas"));
    quickAccess->setLayout(m_quickAccess);
    m_quickAccess->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(quickAccess, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    setRibbonRole(m_title, RibbonRole::Title);
    // Shares the grid cell of the toolbar. In a column of its own the title would be centred only
    // on the space the toolbar leaves.
    titleLayout->addWidget(m_title, 0, 0, Qt::AlignCenter);
    m_title->setText(title());

    auto *tabLayout = new QHBoxLayout(m_tabRow);
    tabLayout->setContentsMargins(4, 2, 4, 0);
    tabLayout->setSpacing(2);
    tabLayout->addWidget(m_applicationButton, 0, Qt::AlignBottom);
    tabLayout->addSpacing(4);
    m_tabButtons->setSpacing(1);
    // Tabs added later go into this inner layout and so stay left of the stretch, while the help
    // button, appended to the outer one, lands at the right edge.
    tabLayout->addLayout(m_tabButtons);
    tabLayout->addStretch();
    connect(m_applicationButton, &QAbstractButton::clicked, this, [this] {
        m_menu->popup(m_applicationButton->mapToGlobal(QPoint(0, m_applicationButton->height())));
    });
    connect(m_menu,
            &RibbonApplicationMenu::recentDocumentActivated,
            this,
            &Ribbon::recentDocumentActivated);

    // One fixed height for all pages, so the window's content does not jump when the tab changes.
    m_stack->setFixedHeight(largeHeight(fontMetrics()) + 26);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleRow);
    layout->addWidget(m_tabRow);
    layout->addWidget(m_stack);
    // Room for the two lines that paintEvent() draws below the panel: its lower border and the
    // closing line of the ribbon.
    layout->addSpacing(2);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void Ribbon::setColourScheme(RibbonScheme scheme)
{
    m_scheme = scheme;
    markRibbonScheme(this, scheme);
    refreshRibbonRoles(this);
}

RibbonTab *Ribbon::addTab(const QString &caption)
{
    auto *tab = new RibbonTab(caption, m_stack);
    auto *button = new TabButton(caption, m_tabRow);
    // Taken before the entry is added, so it is the new tab's position. The click handler keeps
    // this number, which holds only as long as tabs are hidden rather than removed or reordered.
    const int index = count();
    m_tabs.push_back({tab, button, true});
    m_stack->addWidget(tab);
    m_tabButtons->addWidget(button, 0, Qt::AlignBottom);
    connect(button, &QAbstractButton::clicked, this, [this, index] { setCurrentIndex(index); });
    // Selects the first tab, and also a tab added while all the others are hidden. The page must
    // already be in the stack by now.
    if (m_current < 0)
        setCurrentIndex(index);
    return tab;
}

RibbonTab *Ribbon::tab(int index) const
{
    return index >= 0 && index < count() ? m_tabs[index].tab : nullptr;
}

QString Ribbon::tabCaption(int index) const
{
    return index >= 0 && index < count() ? m_tabs[index].tab->caption() : QString();
}

QAbstractButton *Ribbon::tabButton(int index) const
{
    return index >= 0 && index < count() ? m_tabs[index].button : nullptr;
}

void Ribbon::setTabVisible(int index, bool visible)
{
    if (index < 0 || index >= count() || m_tabs[index].visible == visible)
        return;
    // Marked before the search below, so firstVisibleTab() cannot return the tab being hidden.
    // With tabs 0, 1 and 2 visible and 2 current, hiding 2 selects 0, not its neighbour 1.
    m_tabs[index].visible = visible;
    m_tabs[index].button->setVisible(visible);
    if (!visible && index == m_current) {
        m_current = -1;
        const int next = firstVisibleTab();
        if (next >= 0) {
            setCurrentIndex(next);
        } else {
            m_tabs[index].button->setChecked(false);
            emit currentTabChanged(-1);
        }
    } else if (visible && m_current < 0) {
        // No tab was current, so the one that appears takes over.
        setCurrentIndex(index);
    }
}

bool Ribbon::isTabVisible(int index) const
{
    // An index out of range counts as not visible, which is also the range check that
    // setCurrentIndex() depends on.
    return index >= 0 && index < count() && m_tabs[index].visible;
}

int Ribbon::firstVisibleTab() const
{
    for (int i = 0; i < count(); ++i) {
        if (m_tabs[i].visible)
            return i;
    }
    return -1;
}

void Ribbon::setCurrentIndex(int index)
{
    if (!isTabVisible(index)) {
        // A click cannot reach a hidden tab; keep the tab row truthful.
        if (m_current >= 0)
            m_tabs[m_current].button->setChecked(true);
        return;
    }
    // Done even when the tab is already current, so the button is checked in either case; the page
    // and the signal are only for a real change.
    m_tabs[index].button->setChecked(true);
    if (index == m_current)
        return;
    // Set before the signal, so slots that read currentIndex() see the new tab.
    m_current = index;
    m_stack->setCurrentWidget(m_tabs[index].tab);
    emit currentTabChanged(index);
}

void Ribbon::setDocumentName(const QString &name)
{
    m_documentName = name;
    m_title->setText(title());
}

QString Ribbon::title() const
{
    const QString program = QStringLiteral("Balanzo");
    return m_documentName.isEmpty() ? program : m_documentName + QStringLiteral(" - ") + program;
}

RibbonButton *Ribbon::addQuickAccessAction(QAction *action)
{
    auto *button = new RibbonButton(RibbonButton::Kind::IconOnly, m_titleRow);
    button->setDefaultAction(action);
    // Adding it to the layout moves the button from the title row into the toolbar widget, which
    // owns it from then on.
    m_quickAccess->addWidget(button);
    return button;
}

QAbstractButton *Ribbon::applicationButton() const
{
    return m_applicationButton;
}

RibbonButton *Ribbon::setHelpAction(QAction *action)
{
    // The button is created on the first call; later calls only give it another action, so
    // pointers returned earlier remain valid.
    if (!m_help) {
        m_help = new RibbonButton(RibbonButton::Kind::IconOnly, m_tabRow);
        m_help->setFallbackIcon(ProgramIcon("help-contents-16.svg"));
        m_tabRow->layout()->addWidget(m_help);
    }
    m_help->setDefaultAction(action);
    return m_help;
}

QSize Ribbon::minimumSizeHint() const
{
    const QSize hint = QWidget::minimumSizeHint();
    // The widest of the three rows decides: minimum widths of 200, 380 and 340 give 380. The stack
    // counts all its pages, not just the current one, so switching tabs does not change the limit.
    const int width = std::max({m_titleRow->minimumSizeHint().width(),
                                m_tabRow->minimumSizeHint().width(),
                                m_stack->minimumSizeHint().width()});
    return {width, hint.height()};
}

void Ribbon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const RibbonColours &colours = coloursOf(this);
    painter.fillRect(rect(), colours.frame);
    // The panel of groups: a light gradient under a border that the
    // selected tab interrupts.
    const QRect panel = m_stack->geometry();
    QLinearGradient gradient(panel.topLeft(), panel.bottomLeft());
    gradient.setColorAt(0, colours.panelTop);
    gradient.setColorAt(1, colours.panelBottom);
    // Starts one pixel above the stack, on the last pixel row of the tab row. That is the row the
    // selected tab fills to interrupt the border.
    const QRect box = panel.adjusted(2, -1, -2, 0);
    painter.fillRect(box, gradient);
    painter.setPen(colours.border);
    // drawRect() with a one-pixel pen reaches one pixel beyond the given width and height. The
    // width is reduced to stay inside the box; the height is not, so the lower line falls just
    // under the panel.
    painter.drawRect(box.adjusted(0, 0, -1, 0));
    painter.drawLine(0, height() - 1, width(), height() - 1);

    // The icons on the frame are drawn for a light background: a dark
    // frame gets a light plate under them.
    if (colours.frame.lightness() >= 128)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.panelBottom);
    // Passes over a help button not yet created and widgets that are hidden or have no width.
    // mapTo() turns the position of a nested widget into the ribbon's coordinates, and since
    // children are painted after their parent, the plate ends up beneath the icons.
    const auto plate = [&](const QWidget *widget) {
        if (widget && widget->isVisible() && widget->width() > 0)
            painter.drawRoundedRect(
                QRectF(QRect(widget->mapTo(this, QPoint()), widget->size())).adjusted(-1, 0, 1, 0),
                4,
                4);
    };
    plate(m_titleRow->findChild<QWidget *>(QStringLiteral("Herramientas"),
                                           Qt::FindDirectChildrenOnly));
    plate(m_help);
}

} // namespace balanzo
