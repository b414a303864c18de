#include "platform/ui/ScreenPlacement.h"

#include <algorithm>

namespace qz58::ui {

namespace {

// Whether two rectangles share a piece of positive area. The sums are taken in 64 bits: a
// settings file may hold any 32-bit place.
bool Overlap(int64_t left, int64_t top, int64_t width, int64_t height, const Bounds& screen) {
  const int64_t right = left + width;
  const int64_t bottom = top + height;
  const int64_t screenRight = int64_t{screen.left} + screen.width;
  const int64_t screenBottom = int64_t{screen.top} + screen.height;
  return std::max<int64_t>(left, screen.left) < std::min(right, screenRight) &&
         std::max<int64_t>(top, screen.top) < std::min(bottom, screenBottom);
}

}  // namespace

ScreenPoint PlaceOnScreens(ScreenPoint saved, int32_t outerWidth, int32_t titleHeight,
                           const std::vector<Bounds>& screens, const Bounds& primary) {
  if (screens.empty()) return saved;
  const int64_t width = std::max(outerWidth, 1);
  const int64_t height = std::max(titleHeight, 1);
  for (const Bounds& screen : screens) {
    if (Overlap(saved.left, saved.top, width, height, screen)) return saved;
  }
  return {primary.left + kDefaultWindowPlace.left, primary.top + kDefaultWindowPlace.top};
}

}  // namespace qz58::ui
