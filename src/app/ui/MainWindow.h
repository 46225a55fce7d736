#pragma once

#include <QMainWindow>

namespace balanzo {

// The program's main window. It grows its ribbon and pages as they land.
class TfrmMain final : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfrmMain(QWidget *parent = nullptr);
};

} // namespace balanzo
