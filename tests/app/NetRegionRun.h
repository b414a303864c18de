// Whole figure-mode runs of rooms drawn as rings of lines with holes subtracted and solids on,
// and the checks of their answer: the area text against the exact net area, and the solids
// against the region (counter-clockwise, no two overlapping, none outside the room or in a
// hole, their areas adding up exactly to the net area).
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/runs/ModeRun.h"
#include "geometry/Expansion.h"
#include "geometry/Predicates.h"
#include "testsupport/reference/TriangulationCheck.h"

namespace qz58::testing {

using Ring = std::vector<Vec2>;

inline std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 128 ? static_cast<char>(c) : '?');
  return out;
}

// The rings of a JSON list of rings of points; a third coordinate is ignored.
inline std::vector<Ring> ReadRings(const std::string& text) {
  std::vector<Ring> rings;
  int depth = 0;
  std::vector<double> point;
  for (size_t k = 0; k < text.size();) {
    const char c = text[k];
    if (c == '[') {
      ++depth;
      if (depth == 2) rings.emplace_back();
      if (depth == 3) point.clear();
      ++k;
    } else if (c == ']') {
      if (depth == 3 && point.size() >= 2) rings.back().push_back({point[0], point[1]});
      --depth;
      ++k;
    } else if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9')) {
      size_t used = 0;
      point.push_back(std::stod(text.substr(k, 40), &used));
      k += used;
    } else {
      ++k;
    }
  }
  for (Ring& r : rings) {
    Ring clean;
    // Fewer than three corners make no ring: such a list is dropped below.
    for (const Vec2& p : r) {
      if (clean.empty() || clean.back().x != p.x || clean.back().y != p.y) clean.push_back(p);
    }
    while (clean.size() > 1 && clean.front().x == clean.back().x &&
           clean.front().y == clean.back().y) {
      clean.pop_back();
    }
    r = std::move(clean);
  }
  std::vector<Ring> kept;
  for (Ring& r : rings) {
    if (r.size() >= 3) kept.push_back(std::move(r));
  }
  return kept;
}

inline Expansion TwiceArea(const Ring& r) {
  Expansion sum;
  for (size_t k = 0; k < r.size(); ++k) {
    const Vec2 p = r[k];
    const Vec2 q = r[(k + 1) % r.size()];
    sum.AddProduct(p.x, q.y);
    sum.AddProduct(-q.x, p.y);
  }
  if (sum.Sign() < 0) sum.Negate();
  return sum;
}

inline bool InRing(Vec2 p, const Ring& r) {
  bool inside = false;
  for (size_t k = 0; k < r.size(); ++k) {
    const Vec2 a = r[k];
    const Vec2 b = r[(k + 1) % r.size()];
    if ((a.y > p.y) != (b.y > p.y)) {
      const int side = a.y < b.y ? Orient(a, b, p) : Orient(b, a, p);
      if (side > 0) inside = !inside;
    }
  }
  return inside;
}

inline std::string Text(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

struct Outcome {
  size_t labels = 0;
  double label = 0;
  double net = 0;
  size_t solids = 0;
  std::string fault;
  std::vector<std::u16string> comments;
  double seconds = 0;
};

// Draws every ring as lines (small coordinates scaled up by a power of two, then moved by the
// offset, both exactly) and runs the figure mode with holes subtracted and solids on. The
// region checked is the first ring less the rings numbered in `holes` (all others when null).
inline Outcome RunRings(std::vector<Ring> rings, Vec2 offset = {0, 0},
                        const std::vector<size_t>* holes = nullptr,
                        FigureFinding finding = FigureFinding::ChainEnds) {
  Outcome out;
  // Small coordinates are scaled up by a power of two (exactly) to drawing sizes.
  double extent = 0;
  for (const Ring& r : rings) {
    for (const Vec2& p : r) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
  }
  double factor = 1;
  while (extent * factor < 1000) factor *= 2;
  std::map<std::string, double> exact;
  for (Ring& r : rings) {
    for (Vec2& p : r) {
      p = {p.x * factor + offset.x, p.y * factor + offset.y};
      exact[Text(p.x)] = p.x;
      exact[Text(p.y)] = p.y;
    }
  }
  ModeRun run;
  run.settings.subtractHoles = true;
  run.settings.chk3 = true;
  run.settings.figureFinding = finding;
  // As faces every face is measured, the islands as rooms of their own.
  if (finding == FigureFinding::Faces) run.settings.roomWidth = 0;
  for (const Ring& r : rings) {
    if (r.size() < 2) continue;
    std::vector<std::pair<double, double>> corners;
    for (const Vec2& p : r) corners.push_back({p.x, p.y});
    run.Lines(corners);
  }
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::u16string> lines = run.RunSelectedFigures();
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<T3pField> tris;
  std::vector<size_t> result;  // the result each solid belongs to (its label follows it)
  auto number = [&](std::istringstream& in) {
    std::string word;
    in >> word;
    const auto it = exact.find(word);
    return it != exact.end() ? it->second : std::stod(word);
  };
  for (const std::u16string& wide : lines) {
    const std::string line = Narrow(wide);
    if (line.rfind("sl ", 0) == 0) {
      std::istringstream in(line.substr(3));
      T3pField t;
      t.x1 = number(in);
      t.y1 = number(in);
      t.x2 = number(in);
      t.y2 = number(in);
      t.x3 = number(in);
      t.y3 = number(in);
      tris.push_back(t);
      result.push_back(out.labels);
    } else if (line.rfind("ch ", 0) == 0) {
      std::string label = line.substr(line.find('"') + 1);
      std::string digits;
      for (char c : label) {
        if (c != ',') digits.push_back(c);
      }
      out.label = std::stod(digits);
      ++out.labels;
    } else if (line.rfind("h#", 0) == 0) {
      out.comments.push_back(wide);
    }
  }
  out.solids = tris.size();
  if (const char* dump = std::getenv("QZ58_RING_DUMP")) {
    // The solids and the rings as drawn, one per line, for a look from outside.
    std::FILE* f = std::fopen(dump, "w");
    if (f != nullptr) {
      for (const T3pField& t : tris) {
        std::fprintf(f, "T %.17g %.17g %.17g %.17g %.17g %.17g\n", t.x1, t.y1, t.x2, t.y2, t.x3,
                     t.y3);
      }
      for (const Ring& r : rings) {
        std::fprintf(f, "R");
        for (const Vec2& p : r) std::fprintf(f, " %.17g %.17g", p.x, p.y);
        std::fprintf(f, "\n");
      }
      std::fclose(f);
    }
  }

  std::vector<size_t> holeRings;
  if (holes != nullptr) {
    holeRings = *holes;
  } else {
    for (size_t h = 1; h < rings.size(); ++h) holeRings.push_back(h);
  }
  Expansion net = TwiceArea(rings[0]);
  for (size_t h : holeRings) net.Subtract(TwiceArea(rings[h]));
  out.net = net.Estimate() / 2;

  // Counter-clockwise, adding up to the net area. A figure without holes keeps the way it was
  // drawn: all its solids clockwise is its own division's answer.
  Expansion sum;
  std::vector<int> turn(out.labels + 1, 0);
  for (size_t k = 0; k < tris.size(); ++k) {
    const T3pField& t = tris[k];
    const Vec2 a{t.x1, t.y1}, b{t.x2, t.y2}, c{t.x3, t.y3};
    const int o = Orient(a, b, c);
    if (o == 0 && out.fault.empty()) out.fault = "a solid of no area";
    if (turn[result[k]] == 0) turn[result[k]] = o;
    if (o != turn[result[k]] && out.fault.empty()) out.fault = "solids turning both ways";
    Expansion twice = TwiceSignedArea(a, b, c);
    if (o < 0) twice.Negate();
    sum.Add(twice);
    sum.Compress();
  }
  sum.Subtract(net);
  if (sum.Sign() != 0 && out.fault.empty()) {
    out.fault = "solids add up to " + Text(out.net + sum.Estimate() / 2) + " for " + Text(out.net);
  }
  // No overlap: by the left sides of their boxes.
  std::vector<size_t> order(tris.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  auto minX = [&](size_t k) { return std::min({tris[k].x1, tris[k].x2, tris[k].x3}); };
  auto maxX = [&](size_t k) { return std::max({tris[k].x1, tris[k].x2, tris[k].x3}); };
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return minX(a) < minX(b); });
  for (size_t i = 0; i < order.size() && out.fault.empty(); ++i) {
    for (size_t j = i + 1; j < order.size() && minX(order[j]) < maxX(order[i]); ++j) {
      if (InteriorsOverlap(tris[order[i]], tris[order[j]])) {
        out.fault = "two solids overlap";
        break;
      }
    }
  }
  // None outside the outline or in a hole.
  for (const T3pField& t : tris) {
    if (!out.fault.empty()) break;
    const Vec2 g{(t.x1 + t.x2 + t.x3) / 3, (t.y1 + t.y2 + t.y3) / 3};
    if (!InRing(g, rings[0])) out.fault = "a solid outside the outline";
    for (size_t h : holeRings) {
      if (out.fault.empty() && InRing(g, rings[h])) out.fault = "a solid in a hole";
    }
  }
  if (out.net == 0 && out.labels == 0) return out;  // nothing left to measure
  if (out.labels != 1 && out.fault.empty()) out.fault = std::to_string(out.labels) + " labels";
  if (out.labels == 1 && out.fault.empty() &&
      std::fabs(out.label - out.net) > 0.5e-4 + 1e-12 * std::fabs(out.net)) {
    out.fault = "label " + Text(out.label) + " for " + Text(out.net);
  }
  return out;
}

}  // namespace qz58::testing
