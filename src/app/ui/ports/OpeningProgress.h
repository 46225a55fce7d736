#pragma once

#include "ports/SessionPorts.h"

#include <QDialog>

#include <QElapsedTimer>

class QProgressBar;

namespace balanzo {

// "Apertura de la cuenta en curso ...": a tool window with the three bars
// the readers drive, centred on the main window.
class TFormOpenProgress final : public QDialog, public OpeningWindow
{
    Q_OBJECT

public:
    explicit TFormOpenProgress(QWidget *parent = nullptr);

    void showOpening() override;
    void hideOpening() override;
    void setMaximum(int bar, int maximum) override;
    void setPosition(int bar, int position) override;
    // Repaints now and then: letting events run after each of 100,000 entries
    // would cost more than reading them.
    void processEvents() override;

    QProgressBar *bar(int index) const { return m_bars[index]; }

private:
    QProgressBar *m_bars[3];
    int m_steps[3] = {1, 1, 1}; // the least move a bar shows
    QElapsedTimer m_sinceEvents;
};

} // namespace balanzo
