// When two element ends are the same point: the one test the chaining makes wherever it
// compares ends (candidates, orientation, advancing, closing) and the end-point index honours.
//
// Near the origin the ends must agree within 1e-10, as they always did. Far out that is finer
// than the numbers carry: the exchange file writes every number with 15 significant digits, so
// a coordinate of magnitude M is already off by up to 5e-15·M, and an arc's end is computed
// from its rounded centre (5e-15·M), radius (5e-15·r) and angles (a 15-digit angle in degrees
// is off by up to 5e-13°, which moves the end by 9e-15·r) and the rotation adds a few units in
// the last place. Two ends compared may carry such errors each: about 4e-14·M in all when the
// radius is of the order of the coordinates. The tolerance allows 1e-13·M (two and a half
// times that) with M the largest magnitude among the four coordinates compared.
//
// It never exceeds 1e-5 of the drawing unit: 10 nm on paper, invisible, and a hundred times
// below the 1e-3 that two ends drawn apart on purpose are at the very least. That cap is reached
// at M = 10^8 (100 km in millimetres); beyond it only ends within 1e-5 chain.
#pragma once

#include <algorithm>
#include <cmath>

namespace qz58 {

inline constexpr double kChainAbsoluteTolerance = 1e-10;
inline constexpr double kChainRelativeTolerance = 1e-13;
inline constexpr double kChainToleranceCap = 1e-5;

// The tolerance for ends whose largest coordinate magnitude is `magnitude`.
inline double ChainToleranceAt(double magnitude) {
  return std::clamp(kChainRelativeTolerance * magnitude, kChainAbsoluteTolerance,
                    kChainToleranceCap);
}

// The ends (ax, ay) and (bx, by) are one point: both coordinate differences within the
// tolerance of their magnitude. Symmetric; false when a coordinate is not a number.
inline bool EndsAgree(double ax, double ay, double bx, double by) {
  const double magnitude =
      std::max(std::max(std::fabs(ax), std::fabs(ay)), std::max(std::fabs(bx), std::fabs(by)));
  const double tol = ChainToleranceAt(magnitude);
  return std::fabs(ax - bx) <= tol && std::fabs(ay - by) <= tol;
}

// The far end of an element (x1, y1)–(x2, y2) one of whose ends agrees with (ex, ey), the first
// end tried first; false when neither agrees.
template <typename Element>
bool FarEndFrom(const Element& c, double ex, double ey, double& farX, double& farY) {
  if (EndsAgree(c.x1, c.y1, ex, ey)) {
    farX = c.x2;
    farY = c.y2;
    return true;
  }
  if (EndsAgree(c.x2, c.y2, ex, ey)) {
    farX = c.x1;
    farY = c.y1;
    return true;
  }
  return false;
}

}  // namespace qz58
