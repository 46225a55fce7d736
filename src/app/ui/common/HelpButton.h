// The "&Ayuda" button of a window, with F1 anywhere in the window doing the
// same.
#pragma once

#include <functional>

class QPushButton;
class QWidget;

namespace balanzo {

class TLXHelp;

// The button is made a child of `buttonParent` (the window when none) for
// the caller's layout.
QPushButton *
MakeHelpButton(QWidget *window, std::function<void()> showHelp, QWidget *buttonParent = nullptr);

// The same for one topic of the help; nothing happens without help.
QPushButton *
MakeHelpButton(QWidget *window, TLXHelp *help, int topic, QWidget *buttonParent = nullptr);

} // namespace balanzo
