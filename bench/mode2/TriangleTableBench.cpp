// The triangle table of one figure beside the figure's own result drawing: a fan of n
// triangles a million units from the origin, n = 10^2 … 10^5.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "app/output/ResultDrawing.h"
#include "app/output/TriangleTable.h"

namespace qz58::bench {
namespace {

// Builds n triangles that share the corner (1e6, 1e6), each spanning 2π/n of a circle of radius
// 5000. For n = 4, the first triangle runs from angle 0 to π/2, and the last ends at 2π, back at
// the first corner.
std::vector<T3pField> Fan(int64_t n) {
  std::vector<T3pField> tris;
  const double cx = 1e6;
  const double cy = 1e6;
  const double r = 5000;
  for (int64_t k = 0; k < n; ++k) {
    const double a = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
    const double b = 2 * std::numbers::pi * static_cast<double>(k + 1) / static_cast<double>(n);
    tris.push_back(T3pField{cx, cy, cx + r * std::cos(a), cy + r * std::sin(a),
                            cx + r * std::cos(b), cy + r * std::sin(b)});
  }
  return tris;
}

void ResultSequence(benchmark::State& state) {
  const std::vector<T3pField> tris = Fan(state.range(0));
  const TSettingsFields settings;
  // Each iteration builds a fresh TJGdata and calls S_Init, so the buffer starts empty and every
  // attribute command's first line is written on every pass.
  for (auto _ : state) {
    TJGdata JG;
    JG.S_Init();
    ResultGeometry g;
    g.triangles = tris;
    benchmark::DoNotOptimize(DrawResultSequence(JG, settings, g, EscPolling::Off));
  }
  // One item per triangle in each iteration.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void TriangleTable(benchmark::State& state) {
  const std::vector<T3pField> tris = Fan(state.range(0));
  const TSettingsFields settings;
  for (auto _ : state) {
    TJGdata JG;
    JG.S_Init();
    DrawTriangleTable(JG, settings, tris);
    benchmark::DoNotOptimize(JG.t_MemN);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Both benchmarks run at 100, 1000, 10000 and 100000 triangles.
BENCHMARK(ResultSequence)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(TriangleTable)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz58::bench
