// "Progresión": one bar over a long pass that changes the whole account
// (archiving, currency conversion). It shows when the pass sets the bar's
// maximum (a question the pass asks first comes up alone) and hides when the
// bar is full (so does the closing message); it is modal to the program, so
// nothing else changes the account meanwhile.
#pragma once

#include "ports/Progress.h"

#include <QDialog>
#include <QElapsedTimer>

class QProgressBar;

namespace balanzo {

class ProgressWindow final : public QDialog, public Progress
{
    Q_OBJECT

public:
    explicit ProgressWindow(QWidget *parent = nullptr);

    void setMaximum(int bar, int maximum) override;
    void setPosition(int bar, int position) override;
    // Repaints now and then; keys and clicks wait until the pass is over.
    void processEvents() override;

    QProgressBar *bar() const { return m_bar; }

private:
    QProgressBar *m_bar;
    QElapsedTimer m_sinceEvents;
};

} // namespace balanzo
