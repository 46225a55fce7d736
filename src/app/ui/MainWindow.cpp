#include "app/ui/MainWindow.h"

namespace balanzo {

TfrmMain::TfrmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Balanzo"));
    setMinimumSize(790, 580);
    resize(1280, 800);
}

} // namespace balanzo
