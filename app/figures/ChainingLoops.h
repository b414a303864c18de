// A closed walk that passes a point twice (two squares touching at a corner, walked as one
// figure-eight; a room whose outline runs to a column and back) is split at those points into
// closed walks that pass no point twice. Each of them encloses its own region, or nothing (a
// stub walked out and back), so each can be measured, or told, on its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qz58 {

// The closed walks of `walk` (its items in order, each running from StartOf to EndOf, the last
// ending where the first starts), each as the indices of its items in walk order; the walks
// come in the order of their first item. `same` tells whether two points are one.
template <class Item, class Point, class StartOf, class EndOf, class Same>
std::vector<std::vector<size_t>> SplitAtRevisitedPoints(const std::vector<Item>& walk,
                                                        StartOf startOf, EndOf endOf,
                                                        Same same) {
  std::vector<std::vector<size_t>> loops;
  if (walk.empty()) return loops;
  std::vector<size_t> path;            // items on the path not yet closed into a loop
  std::vector<Point> points{startOf(walk.front())};  // the path's points: its start, each end
  for (size_t k = 0; k < walk.size(); ++k) {
    path.push_back(k);
    const Point end = endOf(walk[k]);
    size_t back = points.size();
    for (size_t p = points.size(); p-- > 0;) {
      if (same(points[p], end)) {
        back = p;
        break;
      }
    }
    if (back == points.size()) {
      points.push_back(end);
      continue;
    }
    // The path came back to its point `back`: the items since then make one loop.
    loops.emplace_back(path.begin() + static_cast<std::ptrdiff_t>(back), path.end());
    path.resize(back);
    points.resize(back + 1);
  }
  // A walk that does not end where it started leaves items over; they make one walk too.
  if (!path.empty()) loops.push_back(path);
  std::sort(loops.begin(), loops.end(),
            [](const std::vector<size_t>& a, const std::vector<size_t>& b) {
              return a.front() < b.front();
            });
  return loops;
}

}  // namespace qz58
