#pragma once

class QWidget;

namespace balanzo {

// Dialogs use "Segoe UI" one point larger when that font is installed (the
// look the program has on Windows); with withControls, the form's direct
// children with a font of their own take the name too, and size 8 becomes 9.
// Where the font is missing the desktop's own font stays.
void ApplyDialogFont(QWidget *form, bool withControls);

} // namespace balanzo
