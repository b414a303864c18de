// The triangle division and the self-crossing test on outlines of 10^2 … 10^5 vertices, and
// the pass-by-pass division and the all-pairs test at the sizes where they finish.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "geometry/Division.h"
#include "geometry/Outline.h"
#include "reference/ReferenceDivision.h"
#include "reference/ReferenceSelfCross.h"
#include "reference/TestPolygons.h"

namespace qz58 {
namespace {

enum Shape { kCircle, kSmoothStar, kSpikyStar, kComb };

// Outlines of about `vertices` corners a million units from the origin, coordinates rounded
// to 0.001 as a drawing in millimetres keeps them.
std::vector<T1paField> MakeOutline(Shape shape, int32_t vertices) {
  switch (shape) {
    case kCircle:
      return CirclePolygon(vertices, 5000, 1e6, 1e6, 0.001);
    case kSmoothStar:
      return StarPolygon(7, vertices, 10000, 1e6, 1e6, 0.001, true);
    case kSpikyStar:
      return StarPolygon(7, vertices, 10000, 1e6, 1e6, 0.001);
    case kComb:
      return CombPolygon(vertices / 4, 1e6, 1e6);
  }
  return {};
}

using Divider = bool (*)(int32_t, int32_t&, int32_t&, double, const std::vector<T1paField>&,
                         std::vector<T2pField>&, std::vector<T3pField>&, bool);

void Divide(benchmark::State& state, Shape shape, Divider divide) {
  const auto outline = MakeOutline(shape, static_cast<int32_t>(state.range(0)));
  const int32_t n = static_cast<int32_t>(outline.size());
  std::vector<T2pField> lines(n);
  std::vector<T3pField> tris(n);
  int32_t nLines = 0;
  int32_t nTris = 0;
  for (auto _ : state) {
    divide(n, nLines, nTris, 1, outline, lines, tris, false);
    benchmark::DoNotOptimize(tris.data());
  }
  state.counters["triangles"] = nTris;
  state.SetComplexityN(n);
}

using SelfCrossTest = int32_t (*)(int32_t, const std::vector<T1paField>&, double, bool);

void SelfCross(benchmark::State& state, Shape shape, SelfCrossTest test) {
  const auto outline = MakeOutline(shape, static_cast<int32_t>(state.range(0)));
  const int32_t n = static_cast<int32_t>(outline.size());
  int32_t result = 0;
  for (auto _ : state) {
    result = test(n, outline, 1, false);
    benchmark::DoNotOptimize(result);
  }
  state.counters["crosses"] = result;
}

void Sizes(benchmark::internal::Benchmark* b, int64_t largest) {
  for (int64_t size : {100, 300, 1000, 3600, 10000, 100000}) {
    if (size <= largest) b->Arg(size);
  }
  b->Unit(benchmark::kMillisecond);
}

// The incremental division on every shape up to 10^5 vertices.
BENCHMARK_CAPTURE(Divide, circle, kCircle, DividePolygonEx)->Apply([](auto* b) {
  Sizes(b, 100000);
});
BENCHMARK_CAPTURE(Divide, smooth_star, kSmoothStar, DividePolygonEx)->Apply([](auto* b) {
  Sizes(b, 100000);
});
BENCHMARK_CAPTURE(Divide, spiky_star, kSpikyStar, DividePolygonEx)->Apply([](auto* b) {
  Sizes(b, 10000);
});
BENCHMARK_CAPTURE(Divide, comb, kComb, DividePolygonEx)->Apply([](auto* b) { Sizes(b, 100000); });

// The pass-by-pass division: cubic, measured where it finishes in reasonable time.
BENCHMARK_CAPTURE(Divide, circle_reference, kCircle, ReferenceDividePolygon)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Divide, smooth_star_reference, kSmoothStar, ReferenceDividePolygon)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Divide, comb_reference, kComb, ReferenceDividePolygon)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(SelfCross, circle, kCircle, PolygonSelfCross)->Apply([](auto* b) {
  Sizes(b, 100000);
});
BENCHMARK_CAPTURE(SelfCross, smooth_star, kSmoothStar, PolygonSelfCross)->Apply([](auto* b) {
  Sizes(b, 100000);
});
BENCHMARK_CAPTURE(SelfCross, circle_reference, kCircle, ReferencePolygonSelfCross)
    ->Apply([](auto* b) { Sizes(b, 10000); });
BENCHMARK_CAPTURE(SelfCross, smooth_star_reference, kSmoothStar, ReferencePolygonSelfCross)
    ->Apply([](auto* b) { Sizes(b, 10000); });

}  // namespace
}  // namespace qz58
