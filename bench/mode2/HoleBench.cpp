// A floor of rooms with columns through the figure mode: 500 rooms of 6 m × 4 m, each with four
// columns (two square, two round), with the columns subtracted as holes and measured with them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "testsupport/runs/ModeRun.h"

namespace qz58::bench {
namespace {

void DrawFloor(testing::ModeRun& run, int32_t rooms) {
  const int32_t perRow = 25;
  for (int32_t r = 0; r < rooms; ++r) {
    const double x = 1e6 + 6500.0 * (r % perRow);
    const double y = 1e6 + 4500.0 * (r / perRow);
    run.Lines({{x, y}, {x + 6000, y}, {x + 6000, y + 4000}, {x, y + 4000}});
    run.Lines(
        {{x + 1000, y + 1000}, {x + 1400, y + 1000}, {x + 1400, y + 1400}, {x + 1000, y + 1400}});
    run.Lines(
        {{x + 4600, y + 2600}, {x + 5000, y + 2600}, {x + 5000, y + 3000}, {x + 4600, y + 3000}});
    run.Circle(x + 3000, y + 1200, 250);
    run.Circle(x + 2000, y + 3000, 250);
  }
}

void FloorWithColumns(benchmark::State& state, bool holes, bool exact) {
  const int32_t rooms = static_cast<int32_t>(state.range(0));
  int32_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<testing::ModeRun>();
    run->settings.subtractHoles = holes;
    run->settings.exactCurves = exact;
    DrawFloor(*run, rooms);
    state.ResumeTiming();
    lines = static_cast<int32_t>(run->RunSelectedFigures().size());
  }
  state.counters["answer_lines"] = lines;
  state.counters["columns"] = 4 * rooms;
}

BENCHMARK_CAPTURE(FloorWithColumns, holes_off, false, false)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FloorWithColumns, holes_on, true, false)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FloorWithColumns, holes_on_exact_curves, true, true)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz58::bench
