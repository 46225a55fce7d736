#pragma once

#include "app/ui/ribbon/RibbonApplicationMenu.h"
#include "app/ui/ribbon/RibbonGroup.h"
#include "app/ui/ribbon/RibbonLook.h"

#include <QWidget>

#include <vector>

class QAction;
class QHBoxLayout;
class QLabel;
class QStackedWidget;

namespace balanzo {

// One tab of the ribbon: its groups side by side. When the ribbon is too
// narrow for all of them, groups collapse into single buttons from the right
// until the rest fits; its minimum width is that of every group collapsed.
class RibbonTab final : public QWidget
{
    Q_OBJECT

public:
    explicit RibbonTab(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    RibbonGroup *addGroup(const QString &caption);
    const std::vector<RibbonGroup *> &groups() const { return m_groups; }
    RibbonGroup *group(const QString &caption) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void layoutGroups();

    QString m_caption;
    std::vector<RibbonGroup *> m_groups;
};

// The ribbon of the main window: the quick-access toolbar "Herramientas" and
// the document's title on top; the application button, the tabs and the help
// button below; the current tab's groups underneath.
//
// The ribbon keeps no commands: every button shows a QAction the window owns,
// so shortcuts, enabling and checking stay with the window.
class Ribbon final : public QWidget
{
    Q_OBJECT

public:
    explicit Ribbon(QWidget *parent = nullptr);

    RibbonTab *addTab(const QString &caption);
    int count() const { return static_cast<int>(m_tabs.size()); }
    RibbonTab *tab(int index) const;
    QString tabCaption(int index) const;

    // A hidden tab cannot be selected; hiding the current tab selects the
    // first visible one.
    void setTabVisible(int index, bool visible);
    bool isTabVisible(int index) const;
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

    // "<name> - Balanzo", or "Balanzo" alone when the name is empty.
    void setDocumentName(const QString &name);
    QString documentName() const { return m_documentName; }
    QString title() const;

    RibbonButton *addQuickAccessAction(QAction *action);
    RibbonApplicationMenu *applicationMenu() const { return m_menu; }
    QAbstractButton *applicationButton() const;
    // The button at the right of the tab row (the help of the current page).
    RibbonButton *setHelpAction(QAction *action);

    QAbstractButton *tabButton(int index) const;

    // The colours of the whole ribbon, its menus and pop-ups included,
    // changed at once.
    void setColourScheme(ribbon::RibbonScheme scheme);
    ribbon::RibbonScheme colourScheme() const { return m_scheme; }

    QSize minimumSizeHint() const override;

signals:
    void currentTabChanged(int index);
    void recentDocumentActivated(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int firstVisibleTab() const;

    struct Entry
    {
        RibbonTab *tab;
        QAbstractButton *button;
        bool visible;
    };
    std::vector<Entry> m_tabs;
    int m_current = -1;
    ribbon::RibbonScheme m_scheme = ribbon::RibbonScheme::Blue;
    QString m_documentName;

    QWidget *m_titleRow;
    QHBoxLayout *m_quickAccess;
    QLabel *m_title;
    QWidget *m_tabRow;
    QHBoxLayout *m_tabButtons;
    QAbstractButton *m_applicationButton;
    RibbonButton *m_help = nullptr;
    QStackedWidget *m_stack;
    RibbonApplicationMenu *m_menu;
};

} // namespace balanzo
