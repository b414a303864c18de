// Colours as one packed RGB number, the form the host's solid-colour lines carry.
#pragma once

#include <cstdint>

namespace qz58 {

// red + green * 256 + blue * 65536, wrapping around like 32-bit arithmetic out of range.
int32_t PackRGB(int32_t r, int32_t g, int32_t b);

}  // namespace qz58
