#include "app/ui/widgets/ProgressWindow.h"

#include "app/ui/common/DialogFont.h"

#include <QApplication>
#include <QProgressBar>
#include <QVBoxLayout>

namespace balanzo {

ProgressWindow::ProgressWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_bar(new QProgressBar(this))
{
    setWindowTitle(QString::fromUtf8("Progresión"));
    setWindowModality(Qt::ApplicationModal);
    ApplyDialogFont(this, false);
    m_bar->setMinimumWidth(360);
    m_bar->setRange(0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
}

void ProgressWindow::setMaximum(int, int maximum)
{
    m_bar->setRange(0, maximum);
    // Nothing to go through: no window flashing by.
    if (maximum > 0 && !isVisible()) {
        show();
        m_sinceEvents.start();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void ProgressWindow::setPosition(int, int position)
{
    m_bar->setValue(position);
    // The bar is full: the closing message of the pass comes up alone.
    if (position >= m_bar->maximum())
        hide();
}

void ProgressWindow::processEvents()
{
    // Letting events run after every entry of a large account would cost
    // more than the pass itself.
    if (m_sinceEvents.elapsed() < 40)
        return;
    m_sinceEvents.restart();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace balanzo
