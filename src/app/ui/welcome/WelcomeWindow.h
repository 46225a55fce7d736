// The welcome window: the common tasks, the accounts of the work folder by
// group with their balances, the notes to remember and a chart of the
// balances. It only chooses; the main window carries out the choice once the
// window has closed. The help is the one task that leaves it open.
#pragma once

#include "model/DataObject.h"

#include <QDialog>

class QChartView;
class QListWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace balanzo {

class TfrmWelcome final : public QDialog
{
    Q_OBJECT

public:
    enum class Task {
        None, // closed with the close box
        NewAccount,
        OpenAccount, // the open dialog
        Exit,
        Help, // helpRequested(); the window stays
        BackupAll,
        OpenListed, // accountPath()
        ShowNote,   // note()
    };

    // The colours of the chart's bars, taken in turn: 16 soft ones, or 8
    // plain ones on a screen of 256 colours or fewer.
    static const QList<QColor> &BarPalette(int screenDepth = 32);

    TfrmWelcome(QString workFolder,
                bool showBalances,
                int noteDays,
                const TNotasList &notes,
                QWidget *parent = nullptr);

    Task task() const { return m_task; }
    const QString &accountPath() const { return m_accountPath; }
    const TNota *note() const { return m_note; }

    QTreeWidget &accountList() const { return *m_accounts; }
    QListWidget &noteList() const { return *m_notesList; }
    QChartView &chart() const { return *m_chart; }
    QToolButton *taskButton(Task task) const;

    // Reads the accounts and fills the lists and the chart; done once, when
    // the window first shows.
    void fill();

signals:
    void helpRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *panel(const QString &title, QWidget *content);
    QToolButton *addTask(QWidget *box, Task task, const QString &caption, const char *icon);
    void finish(Task task);
    void openRow(QTreeWidgetItem *item);
    void showChartMenu(const QPoint &pos);
    void printChart();

    QString m_workFolder;
    bool m_showBalances;
    int m_noteDays;
    const TNotasList &m_notes;
    bool m_filled = false;
    QPixmap m_background;

    Task m_task = Task::None;
    QString m_accountPath;
    const TNota *m_note = nullptr;
    std::vector<const TNota *> m_shownNotes;

    std::vector<std::pair<Task, QToolButton *>> m_taskButtons;
    QTreeWidget *m_accounts = nullptr;
    QListWidget *m_notesList = nullptr;
    QChartView *m_chart = nullptr;
};

} // namespace balanzo
