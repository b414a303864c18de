// The value rules shared by the attribute commands (S_) and the attribute setters (A_):
// out-of-range values are clamped or replaced by the host's current value.
#pragma once

#include <cstdint>
#include <string>

namespace qz58 {

inline constexpr int32_t kMaxPackedRGB = 16777215;

// -1 means the host's current width; anything outside 0..30000 becomes 0.
inline int32_t HostWidth(int32_t wid, int32_t curWid) {
  if (wid == -1) wid = curWid;
  return wid < 0 || wid > 30000 ? 0 : wid;
}

// The "cc" value, 0..8; anything else becomes 0.
inline int32_t TextCode(int32_t mbs) {
  return mbs < 0 || mbs > 8 ? 0 : mbs;
}

inline int32_t PackedRGBOrZero(int32_t col) {
  return col < 0 || col > kMaxPackedRGB ? 0 : col;
}

// Red + green·256 + blue·65536, each component outside 0..255 taken as 0.
inline int32_t PackClampedRGB(int32_t r, int32_t g, int32_t b) {
  auto byte = [](int32_t v) { return v < 0 || v > 255 ? 0 : v; };
  return byte(r) + byte(g) * 256 + byte(b) * 65536;
}

// An empty name or "<>" means the host's current font.
inline std::u16string FontOrCurrent(const std::u16string& fnt, const std::u16string& curFont) {
  return fnt.empty() || fnt == u"<>" ? curFont : fnt;
}

// A text size given to the host: size number 0 (free size) or 1..10; any other number means the
// host's current size, with its free size when that is 0.
struct TTextSizeArgs {
  int32_t mjs;
  double mw;
  double mh;
  double md;
  int32_t col;
};

inline TTextSizeArgs HostTextSize(TTextSizeArgs a, const TTextSizeArgs& current) {
  if (a.mjs >= 0 && a.mjs <= 10) return a;
  if (current.mjs == 0) return current;
  a.mjs = current.mjs;
  return a;
}

}  // namespace qz58
