#pragma once

#include <QFrame>

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QVBoxLayout;
class QHBoxLayout;

namespace balanzo {

class RibbonButton;

// The pop-up of the ribbon's application button: the commands in a column on
// the left, "Documentos recientes" on the right and the menu buttons
// ("Opciones del programa", "Salir") along the bottom. Choosing anything
// closes it.
class RibbonApplicationMenu final : public QFrame
{
    Q_OBJECT

public:
    explicit RibbonApplicationMenu(QWidget *parent = nullptr);

    RibbonButton *addAction(QAction *action);
    // A command whose submenu opens beside it ("Importar y exportar").
    RibbonButton *addMenu(QMenu *menu);
    void addSeparator();
    // A button along the bottom edge.
    RibbonButton *addFooterAction(QAction *action);

    // Full paths, most recent first; each shows as the account's name with
    // the path as its tooltip.
    void setRecentDocuments(const QStringList &paths);
    QStringList recentDocuments() const;
    QListWidget *recentList() const { return m_recent; }

    void popup(const QPoint &globalPosition);

signals:
    void recentDocumentActivated(const QString &path);

private:
    void activate(QListWidgetItem *item);

    QVBoxLayout *m_commands;
    QHBoxLayout *m_footer;
    QListWidget *m_recent;
};

} // namespace balanzo
