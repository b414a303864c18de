// The body of the division equivalence target, shared with the test that replays its saved
// inputs. The bytes make an outline exactly as for the division property target (fuzz/
// DivisionProperty.h), but nothing is cleaned or filtered: self-crossing, self-touching,
// spiked and repeated-corner outlines go to the division as they are, because hole bridges
// and the computing modes hand it such outlines too. The incremental division must cut the
// same ears in the same order as the pass-by-pass form on every one of them; a difference
// aborts, which libFuzzer reports as a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "testsupport/fuzzing/DivisionProperty.h"
#include "geometry/Division.h"
#include "geometry/Records.h"
#include "testsupport/reference/ReferenceDivision.h"

namespace qz58::fuzz {

struct DivisionRun {
  bool completed = false;
  int32_t nLines = 0;
  int32_t nTris = 0;
  std::vector<T2pField> lines;
  std::vector<T3pField> tris;
};

inline bool SameLine(const T2pField& a, const T2pField& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

inline bool SameTriangle(const T3pField& a, const T3pField& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.x3 == b.x3 &&
         a.y3 == b.y3;
}

inline bool SameDivision(const DivisionRun& a, const DivisionRun& b) {
  if (a.completed != b.completed || a.nLines != b.nLines || a.nTris != b.nTris) return false;
  for (int32_t k = 0; k < a.nLines; ++k) {
    if (!SameLine(a.lines[static_cast<size_t>(k)], b.lines[static_cast<size_t>(k)])) return false;
  }
  for (int32_t k = 0; k < a.nTris; ++k) {
    if (!SameTriangle(a.tris[static_cast<size_t>(k)], b.tris[static_cast<size_t>(k)])) {
      return false;
    }
  }
  return true;
}

// One run: true when the outline had enough corners to be divided.
inline bool RunDivisionEquivalence(const uint8_t* data, size_t size) {
  const FuzzOutline f = OutlineOf(data, size);
  if (f.corners.size() < 3) return false;
  std::vector<T1paField> outline = f.corners;
  outline.push_back(outline.front());
  const auto n = static_cast<int32_t>(outline.size());
  DivisionRun fast;
  fast.completed =
      DividePolygon(n, fast.nLines, fast.nTris, f.scale, outline, fast.lines, fast.tris);
  DivisionRun slow;
  slow.completed =
      ReferenceDividePolygon(n, slow.nLines, slow.nTris, f.scale, outline, slow.lines, slow.tris);
  RequireProperty(SameDivision(fast, slow),
                  "the same triangles and lines as the pass-by-pass form");
  return true;
}

}  // namespace qz58::fuzz
