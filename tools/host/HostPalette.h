// The colours the stand-in paints with: the host's colour numbers turned into RGB.
#pragma once

#include <cstdint>
#include <string>

namespace qz58 {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

// The host numbers its pen colours 1 to 9 and its SXF colours from 101 upward. Numbers of
// the table (1-9, 101-116) get the host's own colours; any other number (0, negatives, the
// SXF user colours 117 and above) is painted dark grey, so that it stays visible on white.
Rgb HostColourRgb(int32_t hostColour);

// A solid colour packed as red + green*256 + blue*65536, as the "lc10" line carries it.
Rgb PackedRgb(int32_t packed);

// "#rrggbb" for SVG.
std::string SvgColour(Rgb colour);

}  // namespace qz58
