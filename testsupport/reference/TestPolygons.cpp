#include "TestPolygons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace qz58 {

std::vector<T1paField> ClosedOutline(const std::vector<XY>& corners) {
  std::vector<T1paField> out;
  out.reserve(corners.size() + 1);
  for (const XY& c : corners) {
    T1paField p;
    p.x = c.x;
    p.y = c.y;
    out.push_back(p);
  }
  if (!out.empty()) out.push_back(out.front());
  return out;
}

double RoundTo(double v, double step) {
  return step > 0 ? std::round(v / step) * step : v;
}

std::vector<T1paField> StarPolygon(uint64_t seed, int32_t vertices, double size, double cx,
                                   double cy, double step, bool smooth) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // Angles: evenly spread with a random jitter of less than half a step, so they increase.
  const double spacing = 2 * std::numbers::pi / vertices;
  double harmonics[4][2];
  for (auto& h : harmonics) {
    h[0] = unit(rng) * 2 * std::numbers::pi;
    h[1] = unit(rng);
  }
  std::vector<XY> corners;
  corners.reserve(vertices);
  for (int32_t k = 0; k < vertices; ++k) {
    const double angle = (k + 0.8 * (unit(rng) - 0.5)) * spacing;
    double r = 0;
    if (smooth) {
      double wave = 0;
      for (int h = 0; h < 4; ++h)
        wave += harmonics[h][1] * std::sin((h + 2) * angle + harmonics[h][0]);
      r = size * (0.35 + 0.035 * wave);
    } else {
      r = size * (0.2 + 0.3 * unit(rng));
    }
    corners.push_back(
        {RoundTo(cx + r * std::cos(angle), step), RoundTo(cy + r * std::sin(angle), step)});
  }
  return ClosedOutline(corners);
}

std::vector<T1paField> CirclePolygon(int32_t vertices, double radius, double cx, double cy,
                                     double step) {
  std::vector<XY> corners;
  corners.reserve(vertices);
  for (int32_t k = 0; k < vertices; ++k) {
    const double angle = 2 * std::numbers::pi * k / vertices;
    corners.push_back({RoundTo(cx + radius * std::cos(angle), step),
                       RoundTo(cy + radius * std::sin(angle), step)});
  }
  return ClosedOutline(corners);
}

std::vector<T1paField> RoomPolygon(uint64_t seed, int32_t vertices, double cx, double cy,
                                   double step) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> width(600.0, 4000.0);
  std::uniform_real_distribution<double> depth(300.0, 2500.0);
  // Each side has `steps` runs; a step costs two corners, a side ends in a corner of the band.
  const int32_t steps = std::max(1, (vertices - 4) / 4);
  std::vector<double> xs{0};
  for (int32_t k = 0; k < steps; ++k) xs.push_back(xs.back() + width(rng));
  const double height = 20000;
  std::vector<XY> corners;
  // Along the bottom from left to right, each run at its own depth below the band.
  double last = -1;
  for (int32_t k = 0; k < steps; ++k) {
    double d = RoundTo(depth(rng), step);
    if (d == last) d += 1;
    last = d;
    corners.push_back({RoundTo(cx + xs[k], step), RoundTo(cy - d, step)});
    corners.push_back({RoundTo(cx + xs[k + 1], step), RoundTo(cy - d, step)});
  }
  // Back along the top from right to left.
  last = -1;
  for (int32_t k = steps; k > 0; --k) {
    double d = RoundTo(depth(rng), step);
    if (d == last) d += 1;
    last = d;
    corners.push_back({RoundTo(cx + xs[k], step), RoundTo(cy + height + d, step)});
    corners.push_back({RoundTo(cx + xs[k - 1], step), RoundTo(cy + height + d, step)});
  }
  return ClosedOutline(corners);
}

std::vector<T1paField> CombPolygon(int32_t teeth, double cx, double cy) {
  // Teeth of width 1 and height 10 with gaps of 1, standing on a bar of height 2.
  const double width = 2.0 * teeth - 1;
  std::vector<XY> corners{{cx, cy}, {cx + width, cy}};
  for (int32_t t = teeth - 1; t >= 0; --t) {
    corners.push_back({cx + 2.0 * t + 1, cy + 12});
    corners.push_back({cx + 2.0 * t, cy + 12});
    if (t > 0) {
      corners.push_back({cx + 2.0 * t, cy + 2});
      corners.push_back({cx + 2.0 * t - 1, cy + 2});
    }
  }
  return ClosedOutline(corners);
}

std::vector<T1paField> StarWithStraightRuns(uint64_t seed, int32_t corners, int32_t runLength,
                                            double cx, double cy) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<int> radius(20, 50);
  // Corners on a grid of spacing runLength, so that each edge splits into runLength exactly
  // collinear pieces with integer coordinates.
  std::vector<XY> star;
  for (int32_t k = 0; k < corners; ++k) {
    const double angle = 2 * std::numbers::pi * (k + 0.5) / corners;
    const double r = radius(rng);
    star.push_back(
        {std::round(r * std::cos(angle)) * runLength, std::round(r * std::sin(angle)) * runLength});
  }
  std::vector<XY> out;
  for (int32_t k = 0; k < corners; ++k) {
    const XY a = star[k];
    const XY b = star[(k + 1) % corners];
    for (int32_t s = 0; s < runLength; ++s) {
      out.push_back(
          {cx + a.x + (b.x - a.x) / runLength * s, cy + a.y + (b.y - a.y) / runLength * s});
    }
  }
  return ClosedOutline(out);
}

std::vector<T1paField> Reversed(const std::vector<T1paField>& outline) {
  std::vector<T1paField> out(outline.rbegin(), outline.rend());
  return out;
}

}  // namespace qz58
