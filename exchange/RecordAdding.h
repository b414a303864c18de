// Appending one drawing record of a kind: the file-order index entry first (with the kind's
// old count, which is the index the record gets), then the record itself by block growth, its
// attributes taken from the running attribute state. Used by the reader and the add family.
#pragma once

#include <cstdint>
#include <vector>

#include "exchange/BlockGrowth.h"
#include "exchange/TJGdata.h"

namespace qz58 {

template <typename T>
T& AddEntRecord(TJGdata& jg, int32_t kind, std::vector<T>& records, int32_t& count) {
  jg.SetEntNo(kind, count);
  T& record = AppendByBlock(records, count);
  jg.SetEntAttr(record.att);
  return record;
}

// The fields the circular solids share, in the order of their lines.
template <typename T>
void FillCircularSolid(T& s, int32_t colour, double cx, double cy, double cr, double he, double ka,
                       double sa, double da) {
  s.Color = colour;
  s.cx = cx;
  s.cy = cy;
  s.cr = cr;
  s.he = he;
  s.ka = ka;
  s.sa = sa;
  s.da = da;
}

}  // namespace qz58
