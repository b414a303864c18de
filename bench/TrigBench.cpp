// The platform-independent trigonometry next to the C library's: the price of answers that are
// the same on Linux and Windows. Each call gets the next of 4096 arguments, so that neither
// the branch predictor nor the optimiser learns a single one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "geometry/PortableMath.h"

namespace {

// Arguments of the kind the program uses: angles of a few turns, cosines in [−1, 1], vectors
// in every direction.
std::vector<double> Arguments(double low, double high, unsigned seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> value(low, high);
  std::vector<double> out(4096);
  for (double& v : out) v = value(random);
  return out;
}

template <typename Function>
void RunOnArguments(benchmark::State& state, const std::vector<double>& xs,
                    const std::vector<double>& ys, Function f) {
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(ys[k], xs[k]));
    k = (k + 1) & (xs.size() - 1);
  }
}

const std::vector<double> kAngles = Arguments(-4 * std::numbers::pi, 4 * std::numbers::pi, 1);
const std::vector<double> kCosines = Arguments(-1, 1, 2);
const std::vector<double> kXs = Arguments(-1000, 1000, 3);
const std::vector<double> kYs = Arguments(-1000, 1000, 4);
// Beyond 2^19 the reduction multiplies with the bits of 2/π in integer words.
const std::vector<double> kLargeAngles = Arguments(-1e15, 1e15, 5);

void BM_Sin_Portable(benchmark::State& s) {
  RunOnArguments(s, kAngles, kAngles, [](double, double x) { return qz58::math::Sin(x); });
}
void BM_Sin_CLibrary(benchmark::State& s) {
  RunOnArguments(s, kAngles, kAngles, [](double, double x) { return std::sin(x); });
}
void BM_Cos_Portable(benchmark::State& s) {
  RunOnArguments(s, kAngles, kAngles, [](double, double x) { return qz58::math::Cos(x); });
}
void BM_Cos_CLibrary(benchmark::State& s) {
  RunOnArguments(s, kAngles, kAngles, [](double, double x) { return std::cos(x); });
}
// Both of one angle, as every rotation and ellipse point takes them.
void BM_SinCos_Portable(benchmark::State& s) {
  RunOnArguments(s, kAngles, kAngles, [](double, double x) {
    double sine = 0;
    double cosine = 0;
    qz58::math::SinCos(x, sine, cosine);
    return sine + cosine;
  });
}
void BM_SinCos_CLibrary(benchmark::State& s) {
  RunOnArguments(s, kAngles, kAngles, [](double, double x) { return std::sin(x) + std::cos(x); });
}
void BM_SinLarge_Portable(benchmark::State& s) {
  RunOnArguments(s, kLargeAngles, kLargeAngles,
                 [](double, double x) { return qz58::math::Sin(x); });
}
void BM_SinLarge_CLibrary(benchmark::State& s) {
  RunOnArguments(s, kLargeAngles, kLargeAngles, [](double, double x) { return std::sin(x); });
}
void BM_Atan2_Portable(benchmark::State& s) {
  RunOnArguments(s, kXs, kYs, [](double y, double x) { return qz58::math::Atan2(y, x); });
}
void BM_Atan2_CLibrary(benchmark::State& s) {
  RunOnArguments(s, kXs, kYs, [](double y, double x) { return std::atan2(y, x); });
}
void BM_Acos_Portable(benchmark::State& s) {
  RunOnArguments(s, kCosines, kCosines, [](double, double x) { return qz58::math::Acos(x); });
}
void BM_Acos_CLibrary(benchmark::State& s) {
  RunOnArguments(s, kCosines, kCosines, [](double, double x) { return std::acos(x); });
}

BENCHMARK(BM_Sin_Portable);
BENCHMARK(BM_Sin_CLibrary);
BENCHMARK(BM_Cos_Portable);
BENCHMARK(BM_Cos_CLibrary);
BENCHMARK(BM_SinCos_Portable);
BENCHMARK(BM_SinCos_CLibrary);
BENCHMARK(BM_SinLarge_Portable);
BENCHMARK(BM_SinLarge_CLibrary);
BENCHMARK(BM_Atan2_Portable);
BENCHMARK(BM_Atan2_CLibrary);
BENCHMARK(BM_Acos_Portable);
BENCHMARK(BM_Acos_CLibrary);

}  // namespace
