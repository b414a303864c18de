// The triangle division on outlines of 10^2 … 10^6 vertices, the self-crossing test up to
// 10^5, and the pass-by-pass division and the all-pairs test at the sizes where they finish.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BenchOutlines.h"
#include "geometry/Division.h"
#include "geometry/Outline.h"
#include "testsupport/reference/ReferenceDivision.h"
#include "testsupport/reference/ReferenceSelfCross.h"
#include "testsupport/reference/TestPolygons.h"

namespace qz58 {
namespace {

// The Shape names of the self-crossing benchmarks.
enum Shape { kCircle, kSmoothStar, kSpikyStar, kComb };

std::vector<T1paField> MakeOutline(Shape shape, int32_t vertices) {
  switch (shape) {
    case kCircle:
      return MakeBenchOutline(BenchShape::kCircle, vertices);
    case kSmoothStar:
      return MakeBenchOutline(BenchShape::kSmoothStar, vertices);
    case kSpikyStar:
      return MakeBenchOutline(BenchShape::kSpikyStar, vertices);
    case kComb:
      return MakeBenchOutline(BenchShape::kComb, vertices);
  }
  return {};
}

using Divider = bool (*)(int32_t, int32_t&, int32_t&, double, const std::vector<T1paField>&,
                         std::vector<T2pField>&, std::vector<T3pField>&, bool);

void Divide(benchmark::State& state, BenchShape shape, Divider divide) {
  const auto outline = MakeBenchOutline(shape, static_cast<int32_t>(state.range(0)));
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

using SelfCrossTest = SelfCrossing (*)(int32_t, const std::vector<T1paField>&, double, bool);

void SelfCross(benchmark::State& state, Shape shape, SelfCrossTest test) {
  const auto outline = MakeOutline(shape, static_cast<int32_t>(state.range(0)));
  const int32_t n = static_cast<int32_t>(outline.size());
  SelfCrossing result = SelfCrossing::kNone;
  for (auto _ : state) {
    result = test(n, outline, 1, false);
    benchmark::DoNotOptimize(result);
  }
  state.counters["crosses"] = static_cast<double>(result);
}

void Sizes(benchmark::internal::Benchmark* b, int64_t largest) {
  for (int64_t size : {100, 300, 1000, 3600, 10000, 100000}) {
    if (size <= largest) b->Arg(size);
  }
  b->Unit(benchmark::kMillisecond);
}

// The division on every family at 10^2 … 10^6 vertices. The largest size of each family is
// set by the environment variable QZ58_BENCH_LARGEST (default 10^6), so that an older, slower
// division can be timed on the same table without waiting for sizes it cannot finish.
void DivisionSizes(benchmark::internal::Benchmark* b) {
  int64_t largest = 1000000;
  if (const char* env = std::getenv("QZ58_BENCH_LARGEST")) largest = std::atoll(env);
  for (int64_t size : {100, 1000, 10000, 100000, 1000000}) {
    if (size <= largest) b->Arg(size);
  }
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Divide, circle, BenchShape::kCircle, DividePolygonEx)->Apply(DivisionSizes);
BENCHMARK_CAPTURE(Divide, smooth_star, BenchShape::kSmoothStar, DividePolygonEx)
    ->Apply(DivisionSizes);
BENCHMARK_CAPTURE(Divide, comb, BenchShape::kComb, DividePolygonEx)->Apply(DivisionSizes);
BENCHMARK_CAPTURE(Divide, room, BenchShape::kRoom, DividePolygonEx)->Apply(DivisionSizes);
// The spiky stars also at 3·10^3 and 3·10^4, for their growth between the decades.
void SpikySizes(benchmark::internal::Benchmark* b) {
  DivisionSizes(b);
  int64_t largest = 1000000;
  if (const char* env = std::getenv("QZ58_BENCH_LARGEST")) largest = std::atoll(env);
  for (int64_t size : {3000, 30000}) {
    if (size <= largest) b->Arg(size);
  }
}
BENCHMARK_CAPTURE(Divide, spiky_star, BenchShape::kSpikyStar, DividePolygonEx)->Apply(SpikySizes);

// The pass-by-pass division: cubic, measured where it finishes in reasonable time.
BENCHMARK_CAPTURE(Divide, circle_reference, BenchShape::kCircle, ReferenceDividePolygon)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Divide, smooth_star_reference, BenchShape::kSmoothStar, ReferenceDividePolygon)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Divide, comb_reference, BenchShape::kComb, ReferenceDividePolygon)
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
