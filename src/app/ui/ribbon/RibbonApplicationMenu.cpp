/*
 * Builds a pop-up frame from nested layouts: a command column and a list of recent documents side
 * by side, with a row of footer buttons below them. The add methods wrap a QAction or QMenu in a
 * RibbonButton, append it to the matching layout and hide the pop-up once a command is chosen. The
 * list widget is the only store of the recent paths, written by setRecentDocuments and read back
 * by recentDocuments. A chosen entry passes through activate, which hides the menu and then emits
 * recentDocumentActivated with the full path.
 */
#include "app/ui/ribbon/RibbonApplicationMenu.h"

#include "app/ui/ribbon/ProgramIcons.h"

#include "app/ui/ribbon/RibbonGroup.h"
#include "app/ui/ribbon/RibbonLook.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>

namespace balanzo {

using namespace ribbon;

RibbonApplicationMenu::RibbonApplicationMenu(QWidget *parent)
    : QFrame(parent, Qt::Popup)
    , m_commands(new QVBoxLayout)
    , m_footer(new QHBoxLayout)
    , m_recent(new QListWidget)
{
    setFrameShape(QFrame::Box);
    setRibbonRole(this, RibbonRole::MenuFrame);
    setAutoFillBackground(true);

    m_commands->setContentsMargins(4, 4, 4, 4);
    m_commands->setSpacing(0);
    auto *commandColumn = new QWidget;
    setRibbonRole(commandColumn, RibbonRole::MenuColumn);
    commandColumn->setAutoFillBackground(true);
    auto *commandLayout = new QVBoxLayout(commandColumn);
    commandLayout->setContentsMargins(0, 0, 0, 0);
    // m_commands is nested above a stretch, so commands added later still line up from the top and
    // the free height stays below them.
    commandLayout->addLayout(m_commands);
    commandLayout->addStretch();
    commandColumn->setMinimumWidth(250);

    auto *title = new QLabel(tr("Documentos recientes"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    setRibbonRole(title, RibbonRole::Text);
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    // MenuFrame stores the border colour as WindowText, the colour a plain QFrame draws its line
    // with, so the rules match the outer box.
    setRibbonRole(rule, RibbonRole::MenuFrame);
    m_recent->setFrameShape(QFrame::NoFrame);
    m_recent->setIconSize(QSize(kSmallIcon, kSmallIcon));
    m_recent->setMinimumWidth(280);
    m_recent->setMouseTracking(true);
    setRibbonRole(m_recent, RibbonRole::MenuList);
    auto *recentPane = new QVBoxLayout;
    recentPane->setContentsMargins(10, 8, 8, 4);
    recentPane->addWidget(title);
    recentPane->addWidget(rule);
    recentPane->addWidget(m_recent);

    auto *panes = new QHBoxLayout;
    panes->setSpacing(0);
    panes->addWidget(commandColumn);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    setRibbonRole(divider, RibbonRole::MenuFrame);
    panes->addWidget(divider);
    panes->addLayout(recentPane, 1);

    m_footer->setContentsMargins(6, 4, 6, 4);
    m_footer->setSpacing(6);
    // The stretch goes in first, so footer buttons added after it are pushed to the far end of the
    // row.
    m_footer->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addLayout(panes, 1);
    auto *footerRule = new QFrame;
    footerRule->setFrameShape(QFrame::HLine);
    setRibbonRole(footerRule, RibbonRole::MenuFrame);
    layout->addWidget(footerRule);
    layout->addLayout(m_footer);

    connect(m_recent, &QListWidget::itemClicked, this, &RibbonApplicationMenu::activate);
    connect(m_recent, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // Styles that activate on a single click also report the click.
        if (!m_recent->style()->styleHint(
                QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, m_recent))
            activate(item);
    });
}

RibbonButton *RibbonApplicationMenu::addAction(QAction *action)
{
    auto *button = new RibbonButton(RibbonButton::Kind::MenuItem);
    button->setDefaultAction(action);
    m_commands->addWidget(button);
    // Tied to the button's click rather than to the action, so triggering the same action by its
    // keys does not touch this menu.
    connect(button, &QToolButton::clicked, this, &QWidget::hide);
    return button;
}

// Ownership of the menu stays with the caller. The click handler keeps the bare pointer, so the
// menu must live for as long as the button can be clicked.
RibbonButton *RibbonApplicationMenu::addMenu(QMenu *menu)
{
    auto *button = new RibbonButton(RibbonButton::Kind::MenuItem);
    button->setDefaultAction(menu->menuAction());
    button->setShowsArrow(true);
    m_commands->addWidget(button);
    // Opens beside the command, as the submenus of a menu do, and keeps this
    // pop-up open until a command of the submenu is chosen.
    connect(button, &QToolButton::clicked, this, [button, menu] {
        menu->popup(button->mapToGlobal(QPoint(button->width(), 0)));
    });
    connect(menu, &QMenu::triggered, this, &QWidget::hide);
    return button;
}

void RibbonApplicationMenu::addSeparator()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    setRibbonRole(line, RibbonRole::MenuFrame);
    m_commands->addSpacing(2);
    m_commands->addWidget(line);
    m_commands->addSpacing(2);
}

RibbonButton *RibbonApplicationMenu::addFooterAction(QAction *action)
{
    auto *button = new RibbonButton(RibbonButton::Kind::Small);
    button->setDefaultAction(action);
    m_footer->addWidget(button);
    connect(button, &QToolButton::clicked, this, &QWidget::hide);
    return button;
}

void RibbonApplicationMenu::setRecentDocuments(const QStringList &paths)
{
    m_recent->clear();
    const QIcon icon = ProgramIcon("document-open-recent-16.svg");
    for (const QString &path : paths) {
        // Only the last suffix is dropped: "casa.copia.dat" shows as "casa.copia". Files of the
        // same name in different folders look alike here, so the full path is kept in UserRole and
        // in the tooltip.
        auto *item = new QListWidgetItem(icon, QFileInfo(path).completeBaseName(), m_recent);
        item->setToolTip(path);
        item->setData(Qt::UserRole, path);
        item->setSizeHint(QSize(0, rowHeight(m_recent->fontMetrics()) + 4));
    }
}

QStringList RibbonApplicationMenu::recentDocuments() const
{
    QStringList paths;
    for (int i = 0; i < m_recent->count(); ++i)
        paths << m_recent->item(i)->data(Qt::UserRole).toString();
    return paths;
}

void RibbonApplicationMenu::popup(const QPoint &globalPosition)
{
    // Commands may have been added since the last showing, so the size is settled before the
    // window is placed and shown.
    adjustSize();
    move(globalPosition);
    show();
}

void RibbonApplicationMenu::activate(QListWidgetItem *item)
{
    if (!item)
        return;
    // The path is copied out before anything else happens: a receiver of the signal may call
    // setRecentDocuments, which deletes the item.
    const QString path = item->data(Qt::UserRole).toString();
    hide();
    emit recentDocumentActivated(path);
}

} // namespace balanzo
