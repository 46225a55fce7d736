// The identifier a transfer's two entries share (ID_LIEN): a GUID in its
// 38-character text form, upper-case hexadecimal between braces.
#pragma once

#include "model/AnsiText.h"

#include <cstdint>

namespace balanzo {

// The text of the identifier made of these 128 bits.
AnsiString LinkIdText(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

// A new random identifier.
AnsiString NewLinkId();

} // namespace balanzo
