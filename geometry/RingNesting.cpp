/*
 * Finds, for each outline, the smallest outline that holds it, then groups outlines into outer
 * rings with their holes. ImmediateContainers puts each non-empty outline's box in a HolderBoxes
 * tree. It settles every candidate whose box holds the inner one's box through a RingEdgeIndex,
 * which is built the first time that outline is tried as a holder. OuterRingsWithHoles only reads
 * the resulting container array: it counts each outline's chain of containers and pairs odd-depth
 * outlines with their containers.
 */
#include "geometry/RingNesting.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/EscPoll.h"
#include "geometry/Outline.h"
#include "geometry/RingEdgeIndex.h"
#include "geometry/SegmentTree.h"

namespace qz58 {

namespace {

struct Box {
  double minx = 0;
  double miny = 0;
  double maxx = 0;
  double maxy = 0;
};

// Requires a non-empty outline, since the box starts at the first point.
Box BoxOf(const std::vector<T1paField>& pts) {
  Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const T1paField& p : pts) {
    b.minx = std::min(b.minx, p.x);
    b.miny = std::min(b.miny, p.y);
    b.maxx = std::max(b.maxx, p.x);
    b.maxy = std::max(b.maxy, p.y);
  }
  return b;
}

bool BoxWithin(const Box& in, const Box& out) {
  return out.minx <= in.minx && out.miny <= in.miny && in.maxx <= out.maxx && in.maxy <= out.maxy;
}

bool FiniteBox(const Box& b) {
  return std::isfinite(b.minx) && std::isfinite(b.miny) && std::isfinite(b.maxx) &&
         std::isfinite(b.maxy);
}

// The outlines' boxes in a tree (each box as its diagonal), asked for the boxes that hold a
// given one; boxes that are not finite are kept aside and always asked.
class HolderBoxes {
 public:
  // Each box is entered as the segment from its lower-left to its upper-right corner, so with
  // margin 0 its leaf box is the box itself; `boxes` is held by reference and must outlive this
  // object.
  explicit HolderBoxes(const std::vector<Box>& boxes, const std::vector<size_t>& members)
      : boxes_(boxes), tree_(0, static_cast<int32_t>(boxes.size())) {
    std::vector<SegmentTree::Segment> diagonals;
    for (size_t k : members) {
      const Box& b = boxes[k];
      if (FiniteBox(b)) {
        diagonals.push_back({static_cast<int32_t>(k), {b.minx, b.miny}, {b.maxx, b.maxy}});
      } else {
        aside_.push_back(k);
      }
    }
    tree_.Build(diagonals, [] { return false; });
  }

  // Every k ≠ j whose box holds box j.
  void Holders(size_t j, std::vector<size_t>& out) {
    out.clear();
    const Box& in = boxes_[j];
    const auto take = [&](size_t k) {
      if (k != j && BoxWithin(in, boxes_[k])) out.push_back(k);
    };
    // Any box that holds box j contains its lower-left corner, so asking the tree at that one
    // point reaches every holder; BoxWithin then drops candidates that merely meet it.
    const Vec2 corner{in.minx, in.miny};
    tree_.ForEachNear(
        corner, corner,
        [&](int32_t id) {
          take(static_cast<size_t>(id));
          return true;
        },
        [] { return false; });
    for (size_t k : aside_) take(k);
  }

 private:
  const std::vector<Box>& boxes_;
  SegmentTree tree_;
  std::vector<size_t> aside_;
};

}  // namespace

bool ImmediateContainers(const std::vector<std::vector<T1paField>>& outlines,
                         std::vector<int32_t>& container) {
  const size_t count = outlines.size();
  container.assign(count, -1);
  std::vector<Box> boxes(count);
  std::vector<double> areas(count, 0);
  std::vector<size_t> members;
  for (size_t k = 0; k < count; ++k) {
    // An empty outline keeps container −1, gets no box and is never tried, neither as holder nor
    // as inner outline.
    if (outlines[k].empty()) continue;
    boxes[k] = BoxOf(outlines[k]);
    areas[k] = PolygonArea(static_cast<int32_t>(outlines[k].size()), outlines[k]);
    members.push_back(k);
  }
  // Holders are tried by the left side of their boxes, as they always have been: of two of the
  // same area, the first tried stays.
  std::vector<size_t> byLeft = members;
  std::sort(byLeft.begin(), byLeft.end(),
            [&](size_t a, size_t b) { return boxes[a].minx < boxes[b].minx; });
  std::vector<size_t> rank(count, 0);
  // rank[k] is k's position when members are ordered by the left side of their boxes.
  for (size_t r = 0; r < byLeft.size(); ++r) rank[byLeft[r]] = r;

  HolderBoxes holderBoxes(boxes, members);
  std::vector<std::unique_ptr<RingEdgeIndex>> edgeIndex(count);
  std::vector<size_t> holders;
  EscPoll poll(true, 64);
  for (size_t j : members) {
    if (poll.Step()) return false;
    holderBoxes.Holders(j, holders);
    std::sort(holders.begin(), holders.end(), [&](size_t a, size_t b) { return rank[a] < rank[b]; });
    for (size_t k : holders) {
      // Once a container is found, a candidate no smaller in area cannot improve on it; since
      // holders come in rank order, a later one of equal area is passed over and the leftmost
      // stays.
      if (container[j] >= 0 && areas[k] >= areas[static_cast<size_t>(container[j])]) continue;
      if (poll.Step()) return false;
      // Fewer than four points make no closed outline; the strict area test means outlines of
      // equal area never hold each other, so container chains grow strictly.
      if (outlines[j].size() < 4 || outlines[k].size() < 4 || !(areas[j] < areas[k])) continue;
      // Built on the first time outline k is tried as a holder, then reused for every later inner
      // outline.
      if (!edgeIndex[k]) {
        edgeIndex[k] = std::make_unique<RingEdgeIndex>();
        edgeIndex[k]->Build(outlines[k]);
      }
      if (edgeIndex[k]->HoldsOutline(outlines[j])) container[j] = static_cast<int32_t>(k);
    }
  }
  return true;
}

std::vector<RingWithHoles> OuterRingsWithHoles(const std::vector<int32_t>& container,
                                               const std::vector<bool>& present) {
  const size_t count = container.size();
  std::vector<int32_t> depth(count, 0);
  // Example: A holds B and B holds C gives container B = A and C = B, and depths A 0, B 1, C 2, so
  // A and C are outer and B is a hole of A.
  for (size_t k = 0; k < count; ++k) {
    // Each container is strictly larger, so the chain ends.
    for (int32_t c = container[k]; c >= 0; c = container[static_cast<size_t>(c)]) ++depth[k];
  }
  std::vector<RingWithHoles> out;
  std::vector<int32_t> slot(count, -1);
  for (size_t k = 0; k < count; ++k) {
    if (!present[k] || depth[k] % 2 != 0) continue;
    slot[k] = static_cast<int32_t>(out.size());
    out.push_back({static_cast<int32_t>(k), {}});
  }
  for (size_t k = 0; k < count; ++k) {
    if (!present[k] || depth[k] % 2 == 0) continue;
    // A hole's container has even depth, so it has a slot unless it is not present; in that case
    // the hole is dropped.
    const int32_t s = slot[static_cast<size_t>(container[k])];
    if (s >= 0) out[static_cast<size_t>(s)].holes.push_back(static_cast<int32_t>(k));
  }
  return out;
}

}  // namespace qz58
