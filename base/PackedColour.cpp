#include "base/PackedColour.h"

namespace qz58 {

int32_t PackRGB(int32_t r, int32_t g, int32_t b) {
  // Two's-complement wrap-around instead of signed overflow; in range the same sum.
  const uint32_t packed = static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u +
                          static_cast<uint32_t>(b) * 65536u;
  return static_cast<int32_t>(packed);
}

}  // namespace qz58
