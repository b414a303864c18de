// Numbers of command lines: DoubleToText's text of a computed coordinate, beside the library's
// 15-digit decimal conversion it takes outside 1e-8 … 1e15 (and took for every number before).
// Each call gets the next of 4096 values, so that the branch predictor learns none of them.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <random>
#include <vector>

#include "platform/TextHelpers.h"

namespace {

// Coordinates as a drawing's answer holds them: results of arithmetic, all 17 digits in use.
std::vector<double> Coordinates() {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> value(-100000, 100000);
  std::vector<double> out(4096);
  for (double& v : out) v = value(random);
  return out;
}

const std::vector<double> kCoordinates = Coordinates();

void BM_CommandNumberText(benchmark::State& state) {
  std::array<char, qz58::kDoubleTextRoom> buffer{};
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qz58::WriteDoubleText(kCoordinates[k], buffer.data()));
    benchmark::ClobberMemory();
    k = (k + 1) & (kCoordinates.size() - 1);
  }
}
BENCHMARK(BM_CommandNumberText);

void BM_LibraryFifteenDigitConversion(benchmark::State& state) {
  std::array<char, 64> buffer{};
  size_t k = 0;
  for (auto _ : state) {
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), kCoordinates[k],
                                      std::chars_format::scientific, 14);
    benchmark::DoNotOptimize(result.ptr);
    benchmark::ClobberMemory();
    k = (k + 1) & (kCoordinates.size() - 1);
  }
}
BENCHMARK(BM_LibraryFifteenDigitConversion);

}  // namespace
