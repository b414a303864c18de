// Where a window opens: at its saved place while the user can still reach its title bar,
// otherwise at the default place on the primary screen (a monitor removed since the place was
// saved would leave the window where nobody sees it).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/Controls.h"

namespace qz58::ui {

struct ScreenPoint {
  int32_t left = 0;
  int32_t top = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// The default place, counted from the primary screen's top-left corner.
inline constexpr ScreenPoint kDefaultWindowPlace{50, 50};

// `saved` is the window's outer top-left corner; the title bar spans `outerWidth` from there
// and is `titleHeight` high. The saved place stands when any part of that bar lies on one of
// `screens`; otherwise the window goes to the default place on `primary`. Without any screen
// known there is nothing to judge by and the saved place stands.
ScreenPoint PlaceOnScreens(ScreenPoint saved, int32_t outerWidth, int32_t titleHeight,
                           const std::vector<Bounds>& screens, const Bounds& primary);

}  // namespace qz58::ui
