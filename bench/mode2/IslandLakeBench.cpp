// The shape of a large water body with its islands, through the figure mode with holes
// subtracted: a wavy shore of 2,700 corners a million units out and 1,440 small islands of 7
// corners on a shuffled grid inside it (13,000 corners in all), beside the shore alone and the
// islands alone (holes off). Hole containment and bridging must stay near n log n here.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "testsupport/runs/ModeRun.h"

namespace qz58::bench {
namespace {

constexpr double kX = 1e6;
constexpr double kY = 1e6;
constexpr double kRadius = 60000;

double Grid(double v) {
  return std::round(v * 1000) / 1000;
}

void DrawShore(testing::ModeRun& run, int32_t corners) {
  std::vector<std::pair<double, double>> shore;
  for (int32_t k = 0; k < corners; ++k) {
    const double t = 2 * std::numbers::pi * k / corners;
    const double r = kRadius * (1 + 0.04 * std::sin(7 * t) + 0.01 * std::sin(61 * t));
    shore.push_back({Grid(kX + r * std::cos(t)), Grid(kY + r * std::sin(t))});
  }
  run.Lines(shore);
}

// Islands on a 38 × 38 grid of cells 2,000 wide (those inside the shore), each a heptagon of
// random size and turn within its cell.
void DrawIslands(testing::ModeRun& run, int32_t islands) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(0, 1);
  int32_t drawn = 0;
  for (int32_t cell = 0; cell < 38 * 38 && drawn < islands; ++cell) {
    const double cx = kX - 38000 + 2000 * (cell % 38) + 1000;
    const double cy = kY - 38000 + 2000 * (cell / 38) + 1000;
    if (std::hypot(cx - kX, cy - kY) > 0.85 * kRadius) continue;
    const double size = 200 + 600 * unit(random);
    const double turn = 2 * std::numbers::pi * unit(random);
    std::vector<std::pair<double, double>> island;
    for (int32_t k = 0; k < 7; ++k) {
      const double t = turn + 2 * std::numbers::pi * k / 7;
      island.push_back({Grid(cx + size * std::cos(t)), Grid(cy + size * std::sin(t))});
    }
    run.Lines(island);
    ++drawn;
  }
}

void IslandLake(benchmark::State& state, bool shore, bool islands, bool holes) {
  int32_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<testing::ModeRun>();
    run->settings.subtractHoles = holes;
    if (shore) DrawShore(*run, 2700);
    if (islands) DrawIslands(*run, 1440);
    state.ResumeTiming();
    lines = static_cast<int32_t>(run->RunSelectedFigures().size());
  }
  state.counters["answer_lines"] = lines;
}

BENCHMARK_CAPTURE(IslandLake, shore_and_islands_holes_on, true, true, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IslandLake, shore_alone, true, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IslandLake, islands_alone, false, true, false)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz58::bench
