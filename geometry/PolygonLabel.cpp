#include "geometry/PolygonLabel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace qz58 {

namespace {

// The rings moved so that the box's lower corner is 0, with the box's size.
struct LocalRings {
  std::vector<std::vector<Vec2>> rings;
  Vec2 origin;
  double width = 0;
  double height = 0;
  bool usable = false;
};

LocalRings MakeLocal(const PolygonRings& rings) {
  LocalRings out;
  double minx = std::numeric_limits<double>::infinity();
  double miny = minx;
  double maxx = -minx;
  double maxy = -minx;
  for (const std::vector<Vec2>& ring : rings) {
    for (const Vec2 p : ring) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return out;
      minx = std::min(minx, p.x);
      miny = std::min(miny, p.y);
      maxx = std::max(maxx, p.x);
      maxy = std::max(maxy, p.y);
    }
  }
  if (!(minx <= maxx)) return out;
  out.origin = {minx, miny};
  out.width = maxx - minx;
  out.height = maxy - miny;
  for (const std::vector<Vec2>& ring : rings) {
    std::vector<Vec2> local;
    local.reserve(ring.size());
    for (const Vec2 p : ring) local.push_back({p.x - minx, p.y - miny});
    // A closing corner adds nothing: the last edge joins the last corner to the first anyway.
    if (local.size() > 1 && local.front().x == local.back().x &&
        local.front().y == local.back().y) {
      local.pop_back();
    }
    if (local.size() >= 2) out.rings.push_back(std::move(local));
  }
  out.usable = !out.rings.empty() && std::isfinite(out.width) && std::isfinite(out.height);
  return out;
}

double SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
  double x = a.x;
  double y = a.y;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  if (dx != 0 || dy != 0) {
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    if (t > 1) {
      x = b.x;
      y = b.y;
    } else if (t > 0) {
      x += dx * t;
      y += dy * t;
    }
  }
  const double ex = p.x - x;
  const double ey = p.y - y;
  return ex * ex + ey * ey;
}

// Distance from p to the nearest ring, negative outside the region.
double SignedDistance(Vec2 p, const std::vector<std::vector<Vec2>>& rings) {
  bool inside = false;
  double best = std::numeric_limits<double>::infinity();
  for (const std::vector<Vec2>& ring : rings) {
    for (size_t k = 0, prev = ring.size() - 1; k < ring.size(); prev = k++) {
      const Vec2 a = ring[k];
      const Vec2 b = ring[prev];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
        inside = !inside;
      }
      best = std::min(best, SegmentDistanceSquared(p, a, b));
    }
  }
  const double d = std::sqrt(best);
  return inside ? d : -d;
}

struct Cell {
  Vec2 centre;
  double half = 0;      // half the cell's side
  double distance = 0;  // from the centre to the outline, signed
  double reach = 0;     // the most any point of the cell can have: distance + half · √2
};

Cell MakeCell(Vec2 centre, double half, const std::vector<std::vector<Vec2>>& rings) {
  Cell c;
  c.centre = centre;
  c.half = half;
  c.distance = SignedDistance(centre, rings);
  c.reach = c.distance + half * std::sqrt(2.0);
  return c;
}

// The centroid of the outline's area (outline and holes by the even-odd rule): a good first
// guess for a plain room; the box's centre when the area is nil.
Cell CentroidCell(const LocalRings& local) {
  double area = 0;
  double cx = 0;
  double cy = 0;
  for (const std::vector<Vec2>& ring : local.rings) {
    for (size_t k = 0, prev = ring.size() - 1; k < ring.size(); prev = k++) {
      const Vec2 a = ring[k];
      const Vec2 b = ring[prev];
      const double f = a.x * b.y - b.x * a.y;
      cx += (a.x + b.x) * f;
      cy += (a.y + b.y) * f;
      area += f * 3;
    }
  }
  Vec2 at{local.width / 2, local.height / 2};
  if (area != 0 && std::isfinite(cx / area) && std::isfinite(cy / area)) at = {cx / area, cy / area};
  return MakeCell(at, 0, local.rings);
}

struct ByReach {
  bool operator()(const Cell& a, const Cell& b) const { return a.reach < b.reach; }
};

// The search. With a target, it stops as soon as a point at least `target` inside is found or
// no cell can hold one; `found` then tells which.
PolygonPole Search(const LocalRings& local, double precision, double target, bool* found) {
  PolygonPole pole;
  const double side = std::min(local.width, local.height);
  if (!(side > 0)) {
    pole.at = {local.origin.x, local.origin.y};
    if (found) *found = target <= 0;
    return pole;
  }
  const double half = side / 2;
  std::priority_queue<Cell, std::vector<Cell>, ByReach> queue;
  for (double x = 0; x < local.width; x += side) {
    for (double y = 0; y < local.height; y += side) {
      queue.push(MakeCell({x + half, y + half}, half, local.rings));
    }
  }
  Cell best = CentroidCell(local);
  const Cell boxCentre = MakeCell({local.width / 2, local.height / 2}, 0, local.rings);
  if (boxCentre.distance > best.distance) best = boxCentre;
  // Below this size a cell decides nothing more: the distances are known to about a 1e-9 of
  // the box, and a region within a thousandth of the target counts as reaching it (a search
  // to the last digit along a corridor exactly as wide as the target would split it into cells
  // without end).
  const double rounding = std::max(1e-9 * std::max(local.width, local.height), 1e-3 * target);
  bool decided = false;
  while (!queue.empty()) {
    if (found && best.distance >= target) {
      decided = true;
      *found = true;
      break;
    }
    const Cell cell = queue.top();
    queue.pop();
    if (cell.distance > best.distance) best = cell;
    if (found) {
      if (cell.reach < target) break;  // the best cell left cannot hold the target
      if (cell.half <= rounding) {
        if (cell.distance >= target - 2 * rounding) {
          decided = true;
          *found = true;
          break;
        }
        continue;
      }
    } else if (cell.reach - best.distance <= precision) {
      continue;
    }
    const double h = cell.half / 2;
    queue.push(MakeCell({cell.centre.x - h, cell.centre.y - h}, h, local.rings));
    queue.push(MakeCell({cell.centre.x + h, cell.centre.y - h}, h, local.rings));
    queue.push(MakeCell({cell.centre.x - h, cell.centre.y + h}, h, local.rings));
    queue.push(MakeCell({cell.centre.x + h, cell.centre.y + h}, h, local.rings));
  }
  if (found && !decided) *found = best.distance >= target;
  pole.at = {best.centre.x + local.origin.x, best.centre.y + local.origin.y};
  pole.distance = std::max(0.0, best.distance);
  return pole;
}

}  // namespace

bool PointLiesInside(const PolygonRings& rings, Vec2 p) {
  const LocalRings local = MakeLocal(rings);
  if (!local.usable || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return SignedDistance({p.x - local.origin.x, p.y - local.origin.y}, local.rings) > 0;
}

PolygonPole FindPolygonPole(const PolygonRings& rings, double precision) {
  const LocalRings local = MakeLocal(rings);
  if (!local.usable) return {};
  if (!(precision > 0)) precision = std::max(local.width, local.height) / 1000;
  return Search(local, precision, 0, nullptr);
}

bool PolygonIsAtLeastWide(const PolygonRings& rings, double width) {
  if (!(width > 0)) return true;
  const LocalRings local = MakeLocal(rings);
  if (!local.usable) return false;
  bool found = false;
  Search(local, 0, width / 2, &found);
  return found;
}

}  // namespace qz58
