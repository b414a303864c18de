// A large outline with many holes that touch, through the figure mode with holes subtracted:
// a lake of 4,000 corners a million units out with rows of diamond islands, each row touching
// tip to tip, beside the same lake without its islands and the islands on their own (both with
// holes off), which together are what the division of the lake with its islands should not
// cost more than ten times.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "testsupport/runs/ModeRun.h"

namespace qz58::bench {
namespace {

constexpr double kX = 1e6;
constexpr double kY = 1e6;
constexpr double kRadius = 50000;

void DrawLake(testing::ModeRun& run, int32_t corners) {
  std::vector<std::pair<double, double>> outline;
  for (int32_t k = 0; k < corners; ++k) {
    // A wavy shore: the radius swings by 3% five times round, corners on the 0.001 grid.
    const double t = 2 * std::numbers::pi * k / corners;
    const double r = kRadius * (1 + 0.03 * std::sin(5 * t));
    outline.push_back({std::round((kX + r * std::cos(t)) * 1000) / 1000,
                       std::round((kY + r * std::sin(t)) * 1000) / 1000});
  }
  run.Lines(outline);
}

// Rows of diamonds of width 1000, each touching the next at a tip, within the lake.
void DrawIslands(testing::ModeRun& run, int32_t islands) {
  const int32_t perRow = 40;
  const double width = 1000;
  for (int32_t i = 0; i < islands; ++i) {
    const double left = kX - perRow * width / 2 + (i % perRow) * width;
    const double mid = kY - 20000 + (i / perRow) * 1500;
    run.Lines({{left, mid},
               {left + width / 2, mid - 400},
               {left + width, mid},
               {left + width / 2, mid + 400}});
  }
}

void LakeWithIslands(benchmark::State& state, bool lake, bool islands, bool holes) {
  const int32_t corners = static_cast<int32_t>(state.range(0));
  const int32_t count = static_cast<int32_t>(state.range(1));
  int32_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<testing::ModeRun>();
    run->settings.subtractHoles = holes;
    if (lake) DrawLake(*run, corners);
    if (islands) DrawIslands(*run, count);
    state.ResumeTiming();
    lines = static_cast<int32_t>(run->RunSelectedFigures().size());
  }
  state.counters["answer_lines"] = lines;
}

BENCHMARK_CAPTURE(LakeWithIslands, lake_and_islands_holes_on, true, true, true)
    ->Args({4000, 1000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LakeWithIslands, lake_alone, true, false, false)
    ->Args({4000, 1000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LakeWithIslands, islands_alone, false, true, false)
    ->Args({4000, 1000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz58::bench
