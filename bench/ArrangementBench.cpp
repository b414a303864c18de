// The bounded faces of floor plans of 10^3 … 10^5 entities: rooms whose walls run past their
// corners and are drawn once for each room (so neighbouring rooms' walls lie on each other),
// a door leaf and its swing in every room and a square column in every third room, a million
// units from the origin; and of crossing ellipses.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "geometry/Arrangement.h"

namespace qz58 {
namespace {

ArrangementCurve Wall(double x1, double y1, double x2, double y2) {
  ArrangementCurve c;
  c.segment = true;
  c.a = {x1, y1};
  c.b = {x2, y2};
  return c;
}

// About `entities` curves: 10 per room with a column, 6 without.
std::vector<ArrangementCurve> FloorPlan(int32_t entities) {
  const auto rooms = static_cast<int32_t>(entities / (6 + 4.0 / 3));
  const auto side = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(rooms))));
  const double w = 4000;
  const double h = 3000;
  const double over = 150;
  const double origin = 1e6;
  std::vector<ArrangementCurve> plan;
  for (int32_t k = 0; k < rooms; ++k) {
    const double x = origin + (k % side) * w;
    const double y = origin + (k / side) * h;
    plan.push_back(Wall(x - over, y, x + w + over, y));
    plan.push_back(Wall(x + w, y - over, x + w, y + h + over));
    plan.push_back(Wall(x + w + over, y + h, x - over, y + h));
    plan.push_back(Wall(x, y + h + over, x, y - over));
    plan.push_back(Wall(x + 800, y, x + 800, y + 900));  // door leaf
    ArrangementCurve swing;
    swing.segment = false;
    swing.c = {x + 800, y};
    swing.r = 900;
    swing.sa = 0;
    swing.sweep = 90;
    plan.push_back(swing);
    if (k % 3 == 0) {
      const double cx = x + 2500;
      const double cy = y + 1500;
      plan.push_back(Wall(cx, cy, cx + 300, cy));
      plan.push_back(Wall(cx + 300, cy, cx + 300, cy + 300));
      plan.push_back(Wall(cx + 300, cy + 300, cx, cy + 300));
      plan.push_back(Wall(cx, cy + 300, cx, cy));
    }
  }
  return plan;
}

// Times the search for the bounded faces of `curves` and counts the curves and the faces.
void TimeBoundedFaces(benchmark::State& state, const std::vector<ArrangementCurve>& curves) {
  size_t faces = 0;
  for (auto _ : state) {
    std::vector<ArrangementFace> found;
    FindBoundedFaces(curves, 1e-10, found, false);
    faces = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["entities"] = static_cast<double>(curves.size());
  state.counters["faces"] = static_cast<double>(faces);
}

void BoundedFaces(benchmark::State& state) {
  TimeBoundedFaces(state, FloorPlan(static_cast<int32_t>(state.range(0))));
}

BENCHMARK(BoundedFaces)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// `count` ellipses of half axes 800 and 400 on a grid of 1000, turned by 0, 60 and 120 degrees
// in turn, a million units from the origin: each crosses its neighbours, and every crossing
// of two ellipses that are not circles is found by the sampled search.
std::vector<ArrangementCurve> CrossingEllipses(int32_t count) {
  const auto side = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(count))));
  std::vector<ArrangementCurve> ellipses;
  for (int32_t k = 0; k < count; ++k) {
    ArrangementCurve e;
    e.segment = false;
    e.c = {1e6 + (k % side) * 1000.0, 1e6 + (k / side) * 1000.0};
    e.r = 800;
    e.he = 0.5;
    e.ka = 60.0 * (k % 3);
    e.sa = 0;
    e.sweep = 360;
    ellipses.push_back(e);
  }
  return ellipses;
}

void BoundedFacesOfEllipses(benchmark::State& state) {
  TimeBoundedFaces(state, CrossingEllipses(static_cast<int32_t>(state.range(0))));
}

BENCHMARK(BoundedFacesOfEllipses)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz58
