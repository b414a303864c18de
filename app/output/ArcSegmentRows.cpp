/*
 * Turns each arc's run of equal pieces into a printed 弓形 row and adds its doubled area to a
 * running total. PrintedSegmentRows first rounds the radii and the piece angle as they will be
 * printed. It then works out the doubled area from those printed values through
 * SegmentDoubleAreaRadians, so the row, its formula and the total agree with what a reader
 * recomputes; the unrounded area is kept beside it. If any row cannot be rounded or is too large,
 * the whole call gives nothing.
 */
#include "app/output/ArcSegmentRows.h"

#include <cmath>
#include <numbers>

#include "app/output/AreaTableRows.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

// Angles in radians with six decimals (lengths as the tables print them).
constexpr int32_t kAngleDecimals = 6;
constexpr double kAngleUnits = 1e6;
// Beyond this many units of the last digit a long double no longer holds a doubled area to the
// unit.
constexpr long double kLargestSegmentUnits = 1e18L;

// Turns printed units back into the value they show: 1234 units with 3 decimals divide down to
// 1.234.
long double PrintedValue(const FixedDecimal& v) {
  long double x = static_cast<long double>(v.units);
  for (int32_t k = 0; k < v.decimals; ++k) x /= 10.0L;
  return x;
}

// Writes the pieces count and the radii ahead of the per-piece expression that
// SegmentDoubleAreaRadians uses for the same inward flag.
std::u16string SegmentFormula(const ArcSegmentPieces& s) {
  const std::u16string count = IntToText(s.pieces) + u"×";
  const std::u16string radii = s.elliptic ? u"a×b×" : u"r^u2×";
  if (s.inward) return u"＝" + count + radii + u"(2tan(θ/2)−θ)";
  return u"＝" + count + radii + u"(θ−sinθ)";
}

// Degrees with up to six decimals, trailing zeros left off.
std::u16string DegreesText(double degrees, char16_t decimal) {
  const std::optional<FixedDecimal> d = RoundToUnits(degrees * kAngleUnits, kAngleDecimals);
  if (!d) return {};
  std::u16string text = DecimalText(*d, decimal, 0);
  while (!text.empty() && text.back() == u'0') text.pop_back();
  // Stripping stops at the decimal sign, so 10.000000 becomes "10." and then 10, and zeros in the
  // integer digits stay.
  if (!text.empty() && text.back() == decimal) text.pop_back();
  return text;
}

}  // namespace

long double SegmentDoubleAreaRadians(long double radius, long double secondRadius,
                                     long double pieceRad, int32_t pieces, bool inward) {
  // Doubled sliver area per piece of a unit circle: a chord cuts off θ − sin θ, and two tangents
  // meeting at a corner enclose 2tan(θ/2) − θ. The second radius stretches both for an ellipse.
  // Example: 36 chord pieces of 10° on r = 1 give 36·(0.174533 − 0.173648) ≈ 0.0319, the gap
  // between 2π and the 36-gon's doubled area.
  const long double perPiece =
      inward ? 2.0L * std::tan(pieceRad / 2.0L) - pieceRad : pieceRad - std::sin(pieceRad);
  return static_cast<long double>(pieces) * radius * secondRadius * perPiece;
}

long double SegmentDoubleArea(long double radius, long double secondRadius, long double pieceDeg,
                              int32_t pieces, bool inward) {
  return SegmentDoubleAreaRadians(radius, secondRadius,
                                  pieceDeg * std::numbers::pi_v<long double> / 180.0L, pieces,
                                  inward);
}

std::optional<std::vector<SegmentRow>> PrintedSegmentRows(
    std::span<const ArcSegmentPieces> segments, char16_t decimal, char16_t thousands,
    FixedDecimal& total) {
  std::vector<SegmentRow> rows;
  for (const ArcSegmentPieces& s : segments) {
    const std::optional<FixedDecimal> r = RoundToUnits(s.radius, kLengthDecimals);
    const std::optional<FixedDecimal> r2 = RoundToUnits(s.secondRadius, kLengthDecimals);
    const double radians = s.pieceDeg * std::numbers::pi / 180.0;
    const std::optional<FixedDecimal> angle = RoundToUnits(radians * kAngleUnits, kAngleDecimals);
    if (!r || !r2 || !angle) return std::nullopt;
    SegmentRow row;
    row.radiusText = DecimalText(*r, decimal, thousands);
    if (s.elliptic) row.radiusText += u"×" + DecimalText(*r2, decimal, thousands);
    row.angleText = u"θ=" + DecimalText(*angle, decimal, thousands) + u"(" +
                    DegreesText(s.pieceDeg, decimal) + u"°)";
    const long double doubled = SegmentDoubleAreaRadians(PrintedValue(*r), PrintedValue(*r2),
                                                         PrintedValue(*angle), s.pieces, s.inward);
    // Six decimals of the doubled area, counted in units of the last digit, matching the row's
    // 2·kLengthDecimals.
    const long double units = std::round(doubled * 1e6L);
    if (!std::isfinite(units) || std::fabs(units) >= kLargestSegmentUnits) return std::nullopt;
    row.doubleArea = FixedDecimal{static_cast<DecimalUnits>(units), 2 * kLengthDecimals};
    if (!AddTo(total, row.doubleArea)) return std::nullopt;
    row.formula = SegmentFormula(s);
    row.unroundedDoubleArea = static_cast<double>(
        SegmentDoubleArea(s.radius, s.secondRadius, s.pieceDeg, s.pieces, s.inward));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace qz58
