// Whole runs of the figure mode on generated exchange files: the file read into the exchange
// state and the mode routine to its last command line (the write-back is left out), with the
// indexed steps and with the straight forms of chaining, nesting and inward test.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/run/ComputingModes.h"
#include "app/measure/ModeWorkArea.h"
#include "testsupport/runs/StraightFigureMode.h"
#include "bench/mode2/Mode2Drawings.h"

namespace qz58::bench {
namespace {

void Mode2Run(benchmark::State& state, Drawing d, int32_t sep1, int32_t sep2, bool straight) {
  const ExchangeFile file(d, state.range(0));
  const RunOptions options = straight ? testing::StraightFigureMode() : RunOptions{};
  TSettingsFields settings;
  settings.sep1 = sep1;
  settings.sep2 = sep2;
  int32_t lines = 0;
  for (auto _ : state) {
    const auto JG = std::make_unique<TJGdata>();
    JG->OpenTempFile(file.Path());
    JG->S_Init();
    ModeWorkArea work;
    SelFigurePolygon(*JG, settings, work, options);
    lines = JG->t_MemN;
  }
  state.counters["answer_lines"] = lines;
}

BENCHMARK_CAPTURE(Mode2Run, rectangles_indexed, Drawing::kRectangles, 12, 12, false)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mode2Run, rectangles_straight, Drawing::kRectangles, 12, 12, true)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mode2Run, rounded_rooms_indexed, Drawing::kRoundedRooms, 12, 12, false)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mode2Run, rounded_rooms_straight, Drawing::kRoundedRooms, 12, 12, true)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mode2Run, scalloped_ring_indexed, Drawing::kScallopedRing, 12, 12, false)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mode2Run, scalloped_ring_straight, Drawing::kScallopedRing, 12, 12, true)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mode2Run, circle_3600_chords_indexed, Drawing::kCircle, 3600, 12, false)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Mode2Run, circle_3600_chords_straight, Drawing::kCircle, 3600, 12, true)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz58::bench
