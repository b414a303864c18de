#include "app/figures/OpenChains.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <unordered_map>

#include "app/figures/ChainTolerance.h"
#include "app/figures/EndPointIndex.h"
#include "geometry/EscPressed.h"
#include "geometry/Primitives.h"

namespace qz58 {

namespace {

// Groups of elements joined by agreeing ends (union by index, with path halving).
class Groups {
 public:
  explicit Groups(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), size_t{0}); }
  size_t Root(size_t k) {
    while (parent_[k] != k) k = parent_[k] = parent_[parent_[k]];
    return k;
  }
  void Join(size_t a, size_t b) {
    a = Root(a);
    b = Root(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<size_t> parent_;
};

struct End {
  double x;
  double y;
  size_t element;  // in the leftover list
};

// The open ends in square cells of side `reach`: the ends within reach of a point lie in the
// 3 × 3 cells around its own.
class EndGrid {
 public:
  EndGrid(const std::vector<End>& ends, double reach) : ends_(ends), reach_(reach) {
    for (size_t k = 0; k < ends.size(); ++k)
      cells_[Key(Cell(ends[k].x), Cell(ends[k].y))].push_back(k);
  }

  // The nearest end to end k other than k itself (and other than the far end of the same
  // line), within reach; false when there is none.
  bool Nearest(size_t k, bool lineOwnEndsApart, double& distance) const {
    const End& e = ends_[k];
    const int64_t cx = Cell(e.x);
    const int64_t cy = Cell(e.y);
    bool found = false;
    for (int64_t dx = -1; dx <= 1; ++dx) {
      for (int64_t dy = -1; dy <= 1; ++dy) {
        const auto it = cells_.find(Key(cx + dx, cy + dy));
        if (it == cells_.end()) continue;
        for (const size_t m : it->second) {
          if (m == k || (lineOwnEndsApart && ends_[m].element == e.element)) continue;
          const double d = PointDist(e.x, e.y, ends_[m].x, ends_[m].y);
          if (d <= reach_ && (!found || d < distance)) {
            distance = d;
            found = true;
          }
        }
      }
    }
    return found;
  }

 private:
  // Far out the cells are clamped together; the distance test still decides.
  int64_t Cell(double v) const {
    return static_cast<int64_t>(std::clamp(std::floor(v / reach_), -1e15, 1e15));
  }
  static uint64_t Key(int64_t cx, int64_t cy) {
    return static_cast<uint64_t>(cx) * 0x9e3779b97f4a7c15ULL ^ static_cast<uint64_t>(cy);
  }

  const std::vector<End>& ends_;
  double reach_;
  // Cells that share a key share a list; the distance test sorts them out.
  std::unordered_map<uint64_t, std::vector<size_t>> cells_;
};

// (x, y) lies on element e, away from its ends (within the chaining's tolerance there).
bool LiesOnElement(double x, double y, const TRenEntity& e) {
  const double tol = ChainToleranceAt(std::max(std::fabs(x), std::fabs(y)));
  if (e.tp == kRenLine) {
    if (x < std::min(e.x1, e.x2) - tol || x > std::max(e.x1, e.x2) + tol ||
        y < std::min(e.y1, e.y2) - tol || y > std::max(e.y1, e.y2) + tol) {
      return false;
    }
    const double dx = e.x2 - e.x1;
    const double dy = e.y2 - e.y1;
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) return false;
    // Measured from the nearer end, so that far-off walls keep their digits.
    const bool fromFirst = PointDist(x, y, e.x1, e.y1) <= PointDist(x, y, e.x2, e.y2);
    const double ox = fromFirst ? e.x1 : e.x2;
    const double oy = fromFirst ? e.y1 : e.y2;
    return std::fabs((x - ox) * dy - (y - oy) * dx) / length <= tol;
  }
  if (e.tp != kRenArc) return false;
  if (std::fabs(PointDist(x, y, e.cx, e.cy) - e.cr) > tol) return false;
  const double a = NormalizeDeg(VecAngleDeg(x - e.cx, y - e.cy) - e.sa);
  return a <= NormalizeDeg(e.ea - e.sa);
}

}  // namespace

bool FindOpenChains(const std::vector<TRenEntity>& wre, double reach, OpenChains& out,
                    const OpenEndRules& rules) {
  out = {};
  std::vector<TRenEntity> left;
  for (const TRenEntity& e : wre) {
    if (EscPressed()) return false;
    if (e.id >= 0) left.push_back(e);
  }
  if (left.empty()) return true;

  const EndPointIndex index(left);
  Groups groups(left.size());
  std::vector<End> open;
  for (size_t k = 0; k < left.size(); ++k) {
    if (EscPressed()) return false;
    const TRenEntity& e = left[k];
    for (int side = 0; side < 2; ++side) {
      const double x = side == 0 ? e.x1 : e.x2;
      const double y = side == 0 ? e.y1 : e.y2;
      bool joined = false;
      index.ForEachNear(x, y, [&](int32_t j) {
        const size_t other = static_cast<size_t>(j);
        if (other == k) return;
        const TRenEntity& o = left[other];
        if (EndsAgree(x, y, o.x1, o.y1) || EndsAgree(x, y, o.x2, o.y2)) {
          groups.Join(k, other);
          joined = true;
        }
      });
      if (!joined && rules.endOnElementJoins) {
        for (size_t m = 0; m < left.size() && !joined; ++m) {
          joined = m != k && LiesOnElement(x, y, left[m]);
        }
      }
      if (!joined && std::isfinite(x) && std::isfinite(y)) open.push_back({x, y, k});
    }
  }
  for (size_t k = 0; k < left.size(); ++k) {
    if (groups.Root(k) == k) ++out.chains;
  }
  out.openEnds = static_cast<int32_t>(open.size());

  if (!(reach > 0) || open.empty()) return true;
  const EndGrid grid(open, reach);
  for (size_t k = 0; k < open.size(); ++k) {
    if (EscPressed()) return false;
    double gap = 0;
    const bool line = left[open[k].element].tp == kRenLine;
    if (!grid.Nearest(k, line, gap)) continue;
    out.gapEnds.push_back({open[k].x, open[k].y, gap});
    if (out.gapEnds.size() == 1 || gap < out.smallestGap) out.smallestGap = gap;
  }
  return true;
}

}  // namespace qz58

namespace qz58 {

bool FindNearestOpenEnds(const std::vector<TRenEntity>& wre, double reach, size_t maxGaps,
                         OpenChains& out, const OpenEndRules& rules) {
  if (!FindOpenChains(wre, reach, out, rules)) return false;
  // Each pass costs about as much as the first while the cells hold few ends; the reach stops
  // growing once it spans any drawing that can be measured.
  while (out.gapEnds.empty() && out.openEnds >= 2 && reach < 1e200) {
    reach *= 10;
    if (!FindOpenChains(wre, reach, out, rules)) return false;
  }
  std::stable_sort(out.gapEnds.begin(), out.gapEnds.end(),
                   [](const GapEnd& a, const GapEnd& b) { return a.gap < b.gap; });
  if (out.gapEnds.size() > 2 * maxGaps) out.gapEnds.resize(2 * maxGaps);
  return true;
}

}  // namespace qz58
