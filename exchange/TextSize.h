// The size and colour a stored text takes from the attribute state.
#pragma once

#include <array>
#include <cstdint>

#include "exchange/JwwRecords.h"

namespace qz58 {

// Size numbers 1..10 take width, height, third value and colour from the host's size table
// (1-based, entry 0 unused); any other number takes the given free size and colour.
inline void ApplyTextSize(TJwwEntText& t, int32_t mjs, const std::array<TJwwMojisyu, 11>& table,
                          double mw, double mh, double md, int32_t mc) {
  t.cn = mjs;
  if (mjs >= 1 && mjs <= 10) {
    const TJwwMojisyu& size = table[static_cast<size_t>(mjs)];
    t.mw = size.mw;
    t.mh = size.mh;
    t.md = size.md;
    t.att.Col = size.mc;
  } else {
    t.mw = mw;
    t.mh = mh;
    t.md = md;
    t.att.Col = mc;
  }
}

}  // namespace qz58
