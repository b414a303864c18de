// The Esc-key poll of the long computations and of the re-send.
//
// Neither the geometry nor the exchange layer does I/O, so the key state comes from a reader
// that the program installs at start (the platform's keyboard query). Without one the key
// never reads as pressed.
#pragma once

#include <functional>

namespace qz58 {

// True while the Esc key is held down at the moment of the call.
bool EscPressed();

using EscKeyReader = std::function<bool()>;

// Installs the reader EscPressed asks; an empty reader means "never pressed".
void SetEscKeyReader(EscKeyReader reader);

// The reader EscPressed asks now (empty when none is installed).
EscKeyReader CurrentEscKeyReader();

}  // namespace qz58
