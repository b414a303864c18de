// The Esc-key poll of the long computations.
//
// Geometry does no I/O, so the key state comes from a reader that the program installs at
// start (the platform's keyboard query). Without one the key never reads as pressed. Tests
// install a reader of their own, for example one that reports the key held down from the
// k-th poll on.
#pragma once

#include <functional>

namespace qz58 {

// True while the Esc key is held down at the moment of the call.
bool EscPressed();

using EscKeyReader = std::function<bool()>;

// Installs the reader EscPressed asks; an empty reader means "never pressed".
void SetEscKeyReader(EscKeyReader reader);

}  // namespace qz58
