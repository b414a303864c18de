#include "app/figures/EndPointIndex.h"

#include <algorithm>
#include <cmath>

#include "app/figures/ChainTolerance.h"

namespace qz58 {

namespace {

constexpr double kCellsPerUnit = 32768.0;  // 2^15: exact scaling, cells wider than the tolerance
// Beyond this cell number the cells are clamped; the doubles there are whole numbers of cells
// far apart, so only equal coordinates share a cell anyway.
constexpr double kCellLimit = 4611686018427387904.0;  // 2^62
static_assert(kChainToleranceCap * kCellsPerUnit < 0.5,
              "an agreeing end lies at most one cell off");

bool FinitePoint(double x, double y) {
  return std::isfinite(x) && std::isfinite(y);
}

uint64_t Mix(uint64_t v) {
  // splitmix64's finaliser: neighbouring cells land in unrelated buckets.
  v ^= v >> 30;
  v *= 0xbf58476d1ce4e5b9ULL;
  v ^= v >> 27;
  v *= 0x94d049bb133111ebULL;
  v ^= v >> 31;
  return v;
}

}  // namespace

int64_t EndPointIndex::Cell(double v) {
  const double scaled = std::clamp(std::floor(v * kCellsPerUnit), -kCellLimit, kCellLimit);
  return static_cast<int64_t>(scaled);
}

double EndPointIndex::QueryReach(double x, double y) {
  // An end that agrees with (x, y) is at most the cap away, so its magnitude is at most the
  // cap larger; the tolerance grows with the magnitude, so this bounds every agreeing end's.
  const double magnitude = std::max(std::fabs(x), std::fabs(y)) + kChainToleranceCap;
  return 2 * ChainToleranceAt(magnitude);
}

bool EndPointIndex::Cells(double v, double reach, CellRange& range) {
  if (!std::isfinite(v)) return false;
  // Cell is monotonic, so the cells of v - reach and v + reach bound those of every
  // coordinate between them.
  range.first = Cell(v - reach);
  range.last = Cell(v + reach);
  return true;
}

uint64_t EndPointIndex::Bucket(int64_t cx, int64_t cy) const {
  return Mix(static_cast<uint64_t>(cx) * 0x9e3779b97f4a7c15ULL ^ static_cast<uint64_t>(cy)) & mask_;
}

EndPointIndex::EndPointIndex(const std::vector<TRenEntity>& elements) {
  std::vector<Entry> unsorted;
  unsorted.reserve(elements.size() * 2);
  for (size_t j = 0; j < elements.size(); ++j) {
    const TRenEntity& e = elements[j];
    const int32_t element = static_cast<int32_t>(j);
    if (FinitePoint(e.x1, e.y1)) unsorted.push_back({Cell(e.x1), Cell(e.y1), element});
    if (FinitePoint(e.x2, e.y2)) {
      const Entry second{Cell(e.x2), Cell(e.y2), element};
      // An element shorter than a cell needs to be found only once there.
      const bool sameCell = !unsorted.empty() && unsorted.back().element == element &&
                            unsorted.back().cx == second.cx && unsorted.back().cy == second.cy;
      if (!sameCell) unsorted.push_back(second);
    }
  }

  uint64_t buckets = 1;
  while (buckets < 2 * unsorted.size()) buckets *= 2;
  mask_ = buckets - 1;

  // Counting sort by bucket: the entries of one bucket lie side by side, in list order.
  bucketStart_.assign(buckets + 1, 0);
  for (const Entry& e : unsorted) ++bucketStart_[Bucket(e.cx, e.cy) + 1];
  for (size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  entries_.resize(unsorted.size());
  std::vector<uint32_t> fill(bucketStart_.begin(), bucketStart_.end() - 1);
  for (const Entry& e : unsorted) entries_[fill[Bucket(e.cx, e.cy)]++] = e;
}

}  // namespace qz58
