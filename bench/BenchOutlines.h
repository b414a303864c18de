// The outline families the division is timed on, about a million units from the origin with
// coordinates rounded to 0.001 as a drawing in millimetres keeps them. Shared by the benchmark
// and by the program that writes the same outlines out for timing other ear clippers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "geometry/Records.h"
#include "testsupport/reference/TestPolygons.h"

namespace qz58 {

enum class BenchShape { kCircle, kSmoothStar, kComb, kRoom, kSpikyStar };

inline constexpr BenchShape kBenchShapes[] = {BenchShape::kCircle, BenchShape::kSmoothStar,
                                              BenchShape::kComb, BenchShape::kRoom,
                                              BenchShape::kSpikyStar};

inline std::string_view BenchShapeName(BenchShape shape) {
  switch (shape) {
    case BenchShape::kCircle:
      return "circle";
    case BenchShape::kSmoothStar:
      return "smooth_star";
    case BenchShape::kComb:
      return "comb";
    case BenchShape::kRoom:
      return "room";
    case BenchShape::kSpikyStar:
      return "spiky_star";
  }
  return "";
}

// An outline of about `vertices` corners, closing point included.
inline std::vector<T1paField> MakeBenchOutline(BenchShape shape, int32_t vertices) {
  switch (shape) {
    case BenchShape::kCircle:
      return CirclePolygon(vertices, 5000, 1e6, 1e6, 0.001);
    case BenchShape::kSmoothStar:
      return StarPolygon(7, vertices, 10000, 1e6, 1e6, 0.001, true);
    case BenchShape::kComb:
      return CombPolygon(vertices / 4, 1e6, 1e6);
    case BenchShape::kRoom:
      return RoomPolygon(11, vertices, 1e6, 1e6, 0.001);
    case BenchShape::kSpikyStar:
      return StarPolygon(7, vertices, 10000, 1e6, 1e6, 0.001);
  }
  return {};
}

}  // namespace qz58
