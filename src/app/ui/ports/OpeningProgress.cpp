/*
 * Shows how far the reading of an account has got, with one bar each for schedules, budgets and
 * entries, addressed as 0, 1 and 2. A bar needs its maximum before its positions, since setMaximum
 * also fixes the step by which setPosition lets it move. Repainting is left to processEvents,
 * which a timer started in the constructor holds back.
 */
#include "app/ui/ports/OpeningProgress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace balanzo {

TFormOpenProgress::TFormOpenProgress(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Apertura de la cuenta en curso ..."));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    const QString labels[] = {QStringLiteral("Lectura de vencimientos :"),
                              QStringLiteral("Lectura de presupuestos :"),
                              QStringLiteral("Lectura de operaciones :")};
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(new QLabel(labels[i], this));
        m_bars[i] = new QProgressBar(this);
        // A range of 0 to 0 would turn the bar into a busy animation, so it starts at 0 of 1.
        m_bars[i]->setRange(0, 1);
        m_bars[i]->setValue(0);
        layout->addWidget(m_bars[i]);
    }
    setFixedWidth(380);
    m_sinceEvents.start();
}

void TFormOpenProgress::showOpening()
{
    if (parentWidget()) {
        adjustSize();
        QRect frame = frameGeometry();
        frame.moveCenter(parentWidget()->frameGeometry().center());
        move(frame.topLeft());
    }
    show();
    // Paints the window before the caller goes on; clicks and keys stay queued.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormOpenProgress::hideOpening()
{
    hide();
}

void TFormOpenProgress::setMaximum(int bar, int maximum)
{
    if (bar >= 0 && bar < 3) {
        m_bars[bar]->setMaximum(maximum);
        // A maximum of 2500 gives steps of 25; below 200 the step is 1, so each new value shows.
        m_steps[bar] = std::max(1, maximum / 100);
    }
}

void TFormOpenProgress::setPosition(int bar, int position)
{
    if (bar < 0 || bar >= 3)
        return;
    // A bar redraws its text at every value: it moves a hundredth at a time
    // (and to its ends), which the eye cannot tell from every entry.
    QProgressBar &shown = *m_bars[bar];
    if (position <= shown.minimum() || position >= shown.maximum()
        || std::abs(position - shown.value()) >= m_steps[bar])
        shown.setValue(position);
}

void TFormOpenProgress::processEvents()
{
    if (m_sinceEvents.elapsed() < 40)
        return;
    m_sinceEvents.restart();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace balanzo
