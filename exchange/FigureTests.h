// The degenerate-figure tests and argument rules shared by the entity commands and the adders:
// a figure the host could not draw is dropped, and a few arguments are replaced by defaults.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace qz58 {

inline constexpr double kFigureEps = 1e-10;

// Points coincide when both coordinate differences are below the tolerance (strictly).
inline bool SamePoint(double x1, double y1, double x2, double y2) {
  return std::fabs(x2 - x1) < kFigureEps && std::fabs(y2 - y1) < kFigureEps;
}

// A text direction with both components within the tolerance has no base line.
inline bool ZeroDirection(double x, double y) {
  return std::fabs(x) <= kFigureEps && std::fabs(y) <= kFigureEps;
}

// Circles, arcs and circular solids need a radius and a flatness.
inline bool NoRadius(double r) {
  return r <= kFigureEps;
}
inline bool Flat(double h) {
  return std::fabs(h) <= kFigureEps;
}

// Ring solids also need an inner radius strictly inside the outer one.
inline bool RingDegenerate(double r, double h, double ri) {
  return NoRadius(r) || Flat(h) || ri <= kFigureEps || ri >= r - kFigureEps;
}

inline bool ValidSolidCCode(int32_t cod) {
  return cod == 0 || cod == 5 || cod == 100 || cod == -1;
}
inline bool ValidSolidDCode(int32_t cod) {
  return cod == 0 || cod == 100;
}

// Mark codes outside -7..11 become -3, a zero scale factor 1.
inline int32_t MarkCode(int32_t cod) {
  return cod < -7 || cod > 11 ? -3 : cod;
}
inline double MarkFactor(double bai) {
  return std::fabs(bai) <= kFigureEps ? 1 : bai;
}

// The corners (0-based) that remain of a quadrilateral solid P1..P4 with coinciding corners:
// three for a triangle, four for the quadrilateral itself, none when diagonal corners
// coincide and nothing is left to fill. `count` tells how many of `corners` are used.
struct TSolidCorners {
  int32_t count = 0;
  std::array<int32_t, 4> corners{};
};

inline TSolidCorners ReduceQuadrilateral(const std::array<double, 8>& c) {
  auto eq = [&c](int32_t a, int32_t b) {
    return SamePoint(c[2 * a], c[2 * a + 1], c[2 * b], c[2 * b + 1]);
  };
  if (eq(1, 0)) return {3, {0, 2, 3, 0}};
  if (eq(2, 0)) return {};
  if (eq(3, 0)) return {3, {0, 1, 2, 0}};
  if (eq(2, 1)) return {3, {0, 1, 3, 0}};
  if (eq(3, 1)) return {};
  if (eq(3, 2)) return {3, {0, 1, 2, 0}};
  return {4, {0, 1, 2, 3}};
}

}  // namespace qz58
