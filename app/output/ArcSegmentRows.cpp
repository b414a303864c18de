#include "app/output/ArcSegmentRows.h"

#include <cmath>
#include <numbers>

namespace qz58 {

long double SegmentDoubleArea(long double radius, long double secondRadius, long double pieceDeg,
                              int32_t pieces, bool inward) {
  const long double theta = pieceDeg * std::numbers::pi_v<long double> / 180.0L;
  const long double perPiece =
      inward ? 2.0L * std::tan(theta / 2.0L) - theta : theta - std::sin(theta);
  return static_cast<long double>(pieces) * radius * secondRadius * perPiece;
}

}  // namespace qz58
