// The look of the program's controls: the options "LookNativo" and
// "LookType". The native look is the desktop's own style, as the program
// found it at start; the four others draw the buttons, edit boxes and group
// frames of every window the program's way over the same metrics, so a
// window laid out in one look fits in every other.
#pragma once

#include "app/ui/ribbon/RibbonLook.h"

#include <optional>

namespace balanzo {

// The stored values of "LookType".
enum class ControlLook { Flat = 0, Standard = 1, UltraFlat = 2, Coloured = 3 };

// For every window of the program, at once. The coloured look takes its
// colours from the ribbon's scheme.
void ApplyControlLook(bool native, int lookType, ribbon::RibbonScheme scheme);

// The desktop's own look again, as the program started.
void RestoreDesktopLook();

// The look being drawn; nothing while the desktop's own look is.
std::optional<ControlLook> CurrentControlLook();

} // namespace balanzo
