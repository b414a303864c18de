// Outlines with holes read at run time from a folder of ring files (the JSON form mapbox's
// earcut tests use: a list of rings, each a list of [x, y], the first ring the outline), each
// drawn as lines through the figure mode with holes subtracted. Set QZ58_HOLE_FIXTURES to the
// folder; without it nothing is registered. Only files with at least one hole are timed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/runs/ModeRun.h"

namespace qz58::bench {
namespace {

using Ring = std::vector<std::pair<double, double>>;

// The rings of `[[[x,y],…],…]`: numbers at depth 3, pairs closed at depth 2.
std::vector<Ring> ReadRings(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  std::vector<Ring> rings;
  std::vector<double> numbers;
  int depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '[') {
      ++depth;
      if (depth == 2) rings.emplace_back();
      if (depth == 3) numbers.clear();
    } else if (c == ']') {
      if (depth == 3 && numbers.size() >= 2 && !rings.empty()) {
        rings.back().push_back({numbers[0], numbers[1]});
      }
      --depth;
    } else if (depth == 3 && (c == '-' || c == '.' || (c >= '0' && c <= '9'))) {
      size_t used = 0;
      numbers.push_back(std::stod(s.substr(i, 64), &used));
      i += used - 1;
    }
  }
  // The files repeat the first corner at the end of some rings; the lines close the ring.
  for (Ring& r : rings) {
    if (r.size() > 1 && r.front() == r.back()) r.pop_back();
  }
  return rings;
}

void RunRings(benchmark::State& state, const std::vector<Ring>& rings, bool holes) {
  int32_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<testing::ModeRun>();
    run->settings.subtractHoles = holes;
    run->settings.chk3 = true;
    for (const Ring& r : rings) {
      if (r.size() >= 3) run->Lines(r);
    }
    state.ResumeTiming();
    lines = static_cast<int32_t>(run->RunSelectedFigures().size());
  }
  state.counters["answer_lines"] = lines;
  size_t corners = 0;
  for (const Ring& r : rings) corners += r.size();
  state.counters["corners"] = static_cast<double>(corners);
  state.counters["holes"] = static_cast<double>(rings.size() - 1);
}

[[maybe_unused]] const bool kRegistered = [] {
  const char* folder = std::getenv("QZ58_HOLE_FIXTURES");
  if (folder == nullptr) return false;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    std::vector<Ring> rings = ReadRings(file);
    if (rings.size() < 2) continue;
    const std::string name = file.stem().string();
    benchmark::RegisterBenchmark(("PeerHoles/" + name).c_str(),
                                 [rings](benchmark::State& s) { RunRings(s, rings, true); })
        ->Unit(benchmark::kMillisecond);
    // The outline alone and the holes alone as figures of their own, holes off: what the
    // division of the outline with its holes is measured against.
    const std::vector<Ring> outline(rings.begin(), rings.begin() + 1);
    benchmark::RegisterBenchmark(("PeerHoles/" + name + "_outline_alone").c_str(),
                                 [outline](benchmark::State& s) { RunRings(s, outline, false); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace qz58::bench
