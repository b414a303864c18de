// Seeded drawings of the figure mode's input, for comparing the indexed steps with the straight
// ones and for the benchmarks: rectangles, grids whose nodes are shared by four segments,
// rounded rectangles, arcs and circles, half discs, nested figures, fans of lines around one
// point, ends that agree only within the tolerance (or just miss it), coordinates far from the
// origin and layer groups of different scales. Every drawing is made from its seed alone, with
// a generator of our own so that it is the same drawing on every platform.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "app/figures/ChainTolerance.h"
#include "exchange/TJGdata.h"
#include "geometry/Primitives.h"

namespace qz58::testing {

// splitmix64: small, fast and the same everywhere.
class DrawingRandom {
 public:
  explicit DrawingRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Uniform in 0 … n - 1.
  int32_t Below(int32_t n) { return static_cast<int32_t>(Next() % static_cast<uint64_t>(n)); }
  bool Chance(double p) { return Unit() < p; }

 private:
  uint64_t state_;
};

// What a drawing holds besides its figures.
struct DrawingStyle {
  double offsetX = 0;  // added to every coordinate: survey coordinates are far from the origin
  double offsetY = 0;
  bool mixedAttributes = true;  // vary layer group, layer, width, colour and line type
  bool mixedScales = false;     // each piece in a layer group of scale 1, 50 or 100
  double nearMiss = 0;          // the share of line ends moved by about a tolerance
};

// Collects the entities of a drawing, then hands them to an exchange state in a shuffled order
// (the order decides the chaining).
class DrawingBuilder {
 public:
  DrawingBuilder(uint64_t seed, DrawingStyle style) : random_(seed), style_(style) {}

  DrawingRandom& Random() { return random_; }

  void Line(double x1, double y1, double x2, double y2) {
    TJwwEntLine l;
    l.att = Attributes();
    l.x1 = Moved(X(x1));
    l.y1 = Moved(Y(y1));
    l.x2 = Moved(X(x2));
    l.y2 = Moved(Y(y2));
    if (random_.Chance(0.5)) {  // drawn in either direction
      std::swap(l.x1, l.x2);
      std::swap(l.y1, l.y2);
    }
    lines_.push_back(l);
  }

  void Arc(double cx, double cy, double r, double sa, double ea, double he = 1, double ka = 0) {
    TJwwEntArc a;
    a.att = Attributes();
    a.cx = X(cx);
    a.cy = Y(cy);
    a.cr = r * Scale();
    a.sa = sa;
    a.ea = ea;
    a.he = he;
    a.ka = ka;
    arcs_.push_back(a);
  }

  void Circle(double cx, double cy, double r) {
    TJwwEntCircle c;
    c.att = Attributes();
    c.cx = X(cx);
    c.cy = Y(cy);
    c.cr = r * Scale();
    circles_.push_back(c);
  }

  // A closed polyline of lines through the corners.
  void Polygon(const std::vector<std::pair<double, double>>& corners) {
    for (size_t k = 0; k < corners.size(); ++k) {
      const auto& a = corners[k];
      const auto& b = corners[(k + 1) % corners.size()];
      Line(a.first, a.second, b.first, b.second);
    }
  }

  void Rectangle(double x, double y, double w, double h) {
    Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
  }

  // A rectangle with quarter-round corners of radius r.
  void RoundedRectangle(double x, double y, double w, double h, double r) {
    Line(x + r, y, x + w - r, y);
    Line(x + w, y + r, x + w, y + h - r);
    Line(x + w - r, y + h, x + r, y + h);
    Line(x, y + h - r, x, y + r);
    Arc(x + w - r, y + r, r, 270, 0);
    Arc(x + w - r, y + h - r, r, 0, 90);
    Arc(x + r, y + h - r, r, 90, 180);
    Arc(x + r, y + r, r, 180, 270);
  }

  // A square whose bottom side has a semicircular notch bulging into it.
  void NotchedSquare(double x, double y, double side) {
    const double r = side / 5;
    Line(x, y, x + side / 2 - r, y);
    Arc(x + side / 2, y, r, 0, 180);
    Line(x + side / 2 + r, y, x + side, y);
    Line(x + side, y, x + side, y + side);
    Line(x + side, y + side, x, y + side);
    Line(x, y + side, x, y);
  }

  // A half disc: the diameter and the arc over it; or a whole circle as two half arcs.
  void HalfDisc(double cx, double cy, double r, bool twoHalves) {
    Arc(cx, cy, r, 0, 180);
    if (twoHalves) {
      Arc(cx, cy, r, 180, 0);
    } else {
      Line(cx - r, cy, cx + r, cy);
    }
  }

  // A grid of n × m cells, every segment between two nodes drawn once: the inner nodes are
  // shared by four segments.
  void Grid(double x, double y, int32_t n, int32_t m, double cell) {
    for (int32_t i = 0; i <= n; ++i) {
      for (int32_t j = 0; j <= m; ++j) {
        if (i < n) Line(x + i * cell, y + j * cell, x + (i + 1) * cell, y + j * cell);
        if (j < m) Line(x + i * cell, y + j * cell, x + i * cell, y + (j + 1) * cell);
      }
    }
  }

  // Triangles around one centre, their sides shared: a node of many segments.
  void Fan(double cx, double cy, double r, int32_t spokes) {
    for (int32_t k = 0; k < spokes; ++k) {
      const double a0 = 2 * std::numbers::pi * k / spokes;
      const double a1 = 2 * std::numbers::pi * (k + 1) / spokes;
      Line(cx, cy, cx + r * std::cos(a0), cy + r * std::sin(a0));
      Line(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1),
           cy + r * std::sin(a1));
    }
  }

  // An outline of `bumps` semicircular arcs around a circle of radius r: each arc bulges
  // outwards or, every other one when `alternate`, inwards.
  void ScallopedOutline(double cx, double cy, double r, int32_t bumps, bool alternate) {
    for (int32_t k = 0; k < bumps; ++k) {
      const double a0 = 2 * std::numbers::pi * k / bumps;
      const double a1 = 2 * std::numbers::pi * (k + 1) / bumps;
      const double x0 = cx + r * std::cos(a0);
      const double y0 = cy + r * std::sin(a0);
      const double x1 = cx + r * std::cos(a1);
      const double y1 = cy + r * std::sin(a1);
      const double mx = (x0 + x1) / 2;
      const double my = (y0 + y1) / 2;
      const double half = std::hypot(x1 - x0, y1 - y0) / 2;
      const double chord = VecAngleDeg(x1 - x0, y1 - y0);
      // Counter-clockwise from x0 to x1 bulges to the right of the chord: out of the circle.
      if (alternate && k % 2 == 1) {
        Arc(mx, my, half, chord, chord + 180);
      } else {
        Arc(mx, my, half, chord + 180, chord + 360);
      }
    }
  }

  // A random mixture of all the figures above, scattered over a square of the given size, with
  // a few stray lines and open chains.
  void Mixture(int32_t pieces, double size) {
    for (int32_t p = 0; p < pieces; ++p) {
      if (style_.mixedScales) group_ = random_.Below(3);
      const double x = random_.Between(0, size);
      const double y = random_.Between(0, size);
      const double w = random_.Between(1, size / 8);
      const double h = random_.Between(1, size / 8);
      switch (random_.Below(12)) {
        case 0:
        case 1:
          Rectangle(x, y, w, h);
          break;
        case 2:
          RoundedRectangle(x, y, w, h, std::min(w, h) * random_.Between(0.05, 0.5));
          break;
        case 3:
          Circle(x, y, w / 2);
          break;
        case 4:
          HalfDisc(x, y, w / 2, random_.Chance(0.5));
          break;
        case 5:  // nested: a rectangle with a smaller one and a circle inside
          Rectangle(x, y, w, h);
          Rectangle(x + w / 4, y + h / 4, w / 2, h / 2);
          Circle(x + w / 2, y + h / 2, std::min(w, h) / 8);
          break;
        case 6:
          Grid(x, y, 1 + random_.Below(3), 1 + random_.Below(3), w / 2);
          break;
        case 7:
          Fan(x, y, w / 2, 3 + random_.Below(6));
          break;
        case 8:
          NotchedSquare(x, y, w);
          break;
        case 9:  // an elliptic arc closed by its chord, tilted
          EllipseSegment(x, y, w / 2, random_.Between(0.2, 0.9), random_.Between(0, 360));
          break;
        case 10:  // an open chain and a line drawn twice
          Line(x, y, x + w, y);
          Line(x + w, y, x + w, y + h);
          Line(x, y + h, x + w, y + h);
          Line(x + w, y + h, x, y + h);
          break;
        default:
          ScallopedOutline(x, y, w / 2, 4 + random_.Below(9), random_.Chance(0.5));
          break;
      }
    }
  }

  void EllipseSegment(double cx, double cy, double r, double he, double ka) {
    const double sa = random_.Between(0, 180);
    const double ea = sa + random_.Between(60, 300);
    Arc(cx, cy, r, sa, ea, he, ka);
    // Its chord, from the arc's end back to its start, through the same points as the arc's.
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    EllipsePointDeg(x1, y1, cx, cy, r, he, ka, sa);
    EllipsePointDeg(x2, y2, cx, cy, r, he, ka, ea);
    Line(x2, y2, x1, y1);
  }

  // Hands the entities over in a shuffled order (lines among themselves, arcs and circles
  // likewise), replacing what `JG` held.
  void Into(TJGdata& JG) {
    Shuffle(lines_);
    Shuffle(arcs_);
    Shuffle(circles_);
    JG.LGrpScale.fill(1.0);
    for (int32_t g = 0; g < kGroups; ++g) JG.LGrpScale[static_cast<size_t>(g)] = kGroupScales[g];
    JG.CurLGrp = 0;
    JG.EntLine = lines_;
    JG.EntLineN = static_cast<int32_t>(lines_.size());
    JG.EntArc = arcs_;
    JG.EntArcN = static_cast<int32_t>(arcs_.size());
    JG.EntCirc = circles_;
    JG.EntCircN = static_cast<int32_t>(circles_.size());
  }

  size_t Entities() const { return lines_.size() + arcs_.size() + circles_.size(); }

 private:
  TJwwEntAttr Attributes() {
    TJwwEntAttr a;
    a.Col = 1;
    a.Ltp = 1;
    if (style_.mixedAttributes) {
      a.Lay = random_.Below(2);
      a.Wid = random_.Below(2);
      a.Col = 1 + random_.Below(2);
      a.Ltp = 1 + random_.Below(2);
      if (random_.Chance(0.02)) a.Col = 9;  // not used by the mode
    }
    a.LGrp = group_;
    return a;
  }

  // Drawing coordinates in the current layer group: the figure mode divides them by the
  // group's scale again (not always exactly), so a figure keeps its size whatever its group.
  double Scale() const { return kGroupScales[group_]; }
  double X(double x) const { return (x + style_.offsetX) * Scale(); }
  double Y(double y) const { return (y + style_.offsetY) * Scale(); }

  // A line end moved by about one tolerance of the chaining at its magnitude, so that it
  // agrees with its neighbour or just misses it: 0.5, 0.99, 1.01 or 2 tolerances, either way.
  double Moved(double v) {
    if (style_.nearMiss <= 0 || !random_.Chance(style_.nearMiss)) return v;
    static constexpr double kShifts[] = {0.5, 0.99, 1.01, 2};
    const double shift =
        kShifts[random_.Below(4)] * ChainToleranceAt(std::fabs(v) / Scale()) * Scale();
    return random_.Chance(0.5) ? v + shift : v - shift;
  }

  template <typename T>
  void Shuffle(std::vector<T>& v) {
    for (size_t k = v.size(); k > 1; --k) {
      std::swap(v[k - 1], v[static_cast<size_t>(random_.Below(static_cast<int32_t>(k)))]);
    }
  }

  static constexpr int32_t kGroups = 3;
  static constexpr double kGroupScales[kGroups] = {1, 50, 100};

  DrawingRandom random_;
  DrawingStyle style_;
  int32_t group_ = 0;  // the layer group of the entities being added
  std::vector<TJwwEntLine> lines_;
  std::vector<TJwwEntArc> arcs_;
  std::vector<TJwwEntCircle> circles_;
};

}  // namespace qz58::testing
