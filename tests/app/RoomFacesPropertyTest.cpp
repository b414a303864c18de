// Random floor plans through the faces mode, against what they were made of: rooms that are
// unions of the cells of a grid (their areas the sums of the cells', exact in integers), walls
// drawn twice or overlapping in part, stubs, columns on bridges, rooms touching at a corner,
// and plans of double-line walls; every plan turned by a random angle and moved up to a
// million units away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "testsupport/runs/ModeRun.h"
#include "testsupport/runs/RandomDrawings.h"

namespace qz58 {
namespace {

using qz58::testing::DrawingRandom;
using qz58::testing::ModeRun;

// Turns and moves every point of a plan.
struct Placement {
  double cos = 1;
  double sin = 0;
  double ox = 0;
  double oy = 0;
  void Line(ModeRun& r, double x1, double y1, double x2, double y2) const {
    r.Line(ox + cos * x1 - sin * y1, oy + sin * x1 + cos * y1, ox + cos * x2 - sin * y2,
           oy + sin * x2 + cos * y2);
  }
  void Rect(ModeRun& r, double x1, double y1, double x2, double y2) const {
    Line(r, x1, y1, x2, y1);
    Line(r, x2, y1, x2, y2);
    Line(r, x2, y2, x1, y2);
    Line(r, x1, y2, x1, y1);
  }
};

Placement RandomPlacement(DrawingRandom& random) {
  const double angle = random.Between(0, 2 * 3.14159265358979323846);
  return {std::cos(angle), std::sin(angle), std::floor(random.Between(0, 1e6)),
          std::floor(random.Between(0, 1e6))};
}

struct Outcome {
  std::vector<double> areas;  // sorted
  int centroidMarks = 0;
  int gapMarks = 0;
  std::vector<std::u16string> comments;
};

Outcome Look(const std::vector<std::u16string>& out) {
  Outcome o;
  for (const std::u16string& line : out) {
    std::string l;
    for (char16_t c : line) l.push_back(c < 128 ? static_cast<char>(c) : '?');
    if (line.rfind(u"h#", 0) == 0) o.comments.push_back(line.substr(2));
    if (l.rfind("pt ", 0) == 0 && l.size() > 3 && l.substr(l.size() - 3) == " -6") ++o.centroidMarks;
    if (l.rfind("pt ", 0) == 0 && l.size() > 3 && l.substr(l.size() - 3) == " -5") ++o.gapMarks;
    if (l.rfind("ch ", 0) == 0) {
      std::string number = l.substr(l.find('"') + 1);
      number.erase(std::remove(number.begin(), number.end(), ','), number.end());
      o.areas.push_back(std::atof(number.c_str()));
    }
  }
  std::sort(o.areas.begin(), o.areas.end());
  return o;
}

void ExpectAreas(std::vector<double> expected, const Outcome& seen, uint64_t seed) {
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(expected.size(), seen.areas.size()) << "seed " << seed;
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_NEAR(expected[k], seen.areas[k], 1e-3 + 1e-9 * expected[k]) << "seed " << seed;
  }
  EXPECT_EQ(static_cast<int>(expected.size()), seen.centroidMarks) << "seed " << seed;
  EXPECT_EQ(0, seen.gapMarks) << "seed " << seed;
}

// Union of cells, by index with path halving.
int32_t Root(std::vector<int32_t>& parent, int32_t k) {
  while (parent[static_cast<size_t>(k)] != k) {
    k = parent[static_cast<size_t>(k)] = parent[static_cast<size_t>(parent[static_cast<size_t>(k)])];
  }
  return k;
}

std::vector<double> Cuts(DrawingRandom& random, int32_t n) {
  std::vector<double> at{0};
  for (int32_t k = 0; k < n; ++k) at.push_back(at.back() + 2000 + 100 * random.Below(31));
  return at;
}

const std::u16string kOneNarrowPrefix = u"部屋の幅に満たない図形 ";

std::u16string NarrowComment(int count) {
  return kOneNarrowPrefix + std::u16string(1, static_cast<char16_t>(u'0' + count)) +
         u" 個は計算しませんでした。";
}

TEST(RoomFacesProperty, SingleWallPlansGiveExactlyTheirRooms) {
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    DrawingRandom random(seed);
    const int32_t nx = 2 + random.Below(3);
    const int32_t ny = 2 + random.Below(2);
    const std::vector<double> xs = Cuts(random, nx);
    const std::vector<double> ys = Cuts(random, ny);
    auto cell = [nx](int32_t i, int32_t j) { return j * nx + i; };
    std::vector<int32_t> parent(static_cast<size_t>(nx * ny));
    std::iota(parent.begin(), parent.end(), 0);
    // Interior walls: vertical ones between (i-1, j) and (i, j), horizontal between (i, j-1)
    // and (i, j); a removed wall joins two cells into one room.
    std::vector<char> vKept(static_cast<size_t>((nx + 1) * ny), 1);
    std::vector<char> hKept(static_cast<size_t>(nx * (ny + 1)), 1);
    for (int32_t j = 0; j < ny; ++j) {
      for (int32_t i = 1; i < nx; ++i) {
        if (!random.Chance(0.3)) continue;
        vKept[static_cast<size_t>(j * (nx + 1) + i)] = 0;
        parent[static_cast<size_t>(Root(parent, cell(i - 1, j)))] = Root(parent, cell(i, j));
      }
    }
    for (int32_t j = 1; j < ny; ++j) {
      for (int32_t i = 0; i < nx; ++i) {
        if (!random.Chance(0.3)) continue;
        hKept[static_cast<size_t>(j * nx + i)] = 0;
        parent[static_cast<size_t>(Root(parent, cell(i, j - 1)))] = Root(parent, cell(i, j));
      }
    }
    // Walls between cells of one room go too (a room is one face, with no wall inside it).
    for (int32_t j = 0; j < ny; ++j) {
      for (int32_t i = 1; i < nx; ++i) {
        if (Root(parent, cell(i - 1, j)) == Root(parent, cell(i, j)))
          vKept[static_cast<size_t>(j * (nx + 1) + i)] = 0;
      }
    }
    for (int32_t j = 1; j < ny; ++j) {
      for (int32_t i = 0; i < nx; ++i) {
        if (Root(parent, cell(i, j - 1)) == Root(parent, cell(i, j)))
          hKept[static_cast<size_t>(j * nx + i)] = 0;
      }
    }

    ModeRun r;
    r.settings.figureFinding = FigureFinding::Faces;
    r.settings.openingWidth = 0;  // the stubs and gaps here are no door openings
    r.settings.subtractHoles = true;
    r.settings.chk1 = r.settings.chk2 = true;
    const Placement at = RandomPlacement(random);
    // A wall: once, twice, or as two lines overlapping by 200 in the middle.
    auto wall = [&](double x1, double y1, double x2, double y2) {
      const double roll = random.Unit();
      if (roll < 0.15) {
        at.Line(r, x1, y1, x2, y2);
        at.Line(r, x2, y2, x1, y1);
      } else if (roll < 0.3) {
        const double mx = (x1 + x2) / 2;
        const double my = (y1 + y2) / 2;
        const double ux = (x2 - x1) / std::hypot(x2 - x1, y2 - y1) * 100;
        const double uy = (y2 - y1) / std::hypot(x2 - x1, y2 - y1) * 100;
        at.Line(r, x1, y1, mx + ux, my + uy);
        at.Line(r, mx - ux, my - uy, x2, y2);
      } else {
        at.Line(r, x1, y1, x2, y2);
      }
    };
    for (int32_t j = 0; j < ny; ++j) {
      for (int32_t i = 0; i <= nx; ++i) {
        if (vKept[static_cast<size_t>(j * (nx + 1) + i)]) wall(xs[i], ys[j], xs[i], ys[j + 1]);
      }
    }
    for (int32_t j = 0; j <= ny; ++j) {
      for (int32_t i = 0; i < nx; ++i) {
        if (hKept[static_cast<size_t>(j * nx + i)]) wall(xs[i], ys[j], xs[i + 1], ys[j]);
      }
    }

    std::vector<double> roomArea(static_cast<size_t>(nx * ny), 0);
    for (int32_t j = 0; j < ny; ++j) {
      for (int32_t i = 0; i < nx; ++i) {
        roomArea[static_cast<size_t>(Root(parent, cell(i, j)))] +=
            (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
      }
    }
    int columns = 0;
    for (int32_t j = 0; j < ny; ++j) {
      for (int32_t i = 0; i < nx; ++i) {
        const double cx = (xs[i] + xs[i + 1]) / 2;
        const double cy = (ys[j] + ys[j + 1]) / 2;
        const double roll = random.Unit();
        if (roll < 0.2) {
          // A stub wall into the cell from its lower wall, when that wall is there.
          if (hKept[static_cast<size_t>(j * nx + i)]) at.Line(r, cx, ys[j], cx, ys[j] + 600);
        } else if (roll < 0.4) {
          // A 300 × 300 column, on a bridge to the lower wall when that wall is there.
          at.Rect(r, cx - 150, cy - 150, cx + 150, cy + 150);
          if (hKept[static_cast<size_t>(j * nx + i)]) at.Line(r, cx, ys[j], cx, cy - 150);
          roomArea[static_cast<size_t>(Root(parent, cell(i, j)))] -= 300.0 * 300.0;
          ++columns;
        }
      }
    }
    std::vector<double> expected;
    for (int32_t k = 0; k < nx * ny; ++k) {
      if (Root(parent, k) == k) expected.push_back(roomArea[static_cast<size_t>(k)]);
    }
    // A room touching the plan at its upper right corner only.
    if (random.Chance(0.5)) {
      const double side = 2000 + 100 * random.Below(11);
      at.Rect(r, xs.back(), ys.back(), xs.back() + side, ys.back() + side);
      expected.push_back(side * side);
    }

    const Outcome seen = Look(r.RunSelectedFigures());
    ExpectAreas(expected, seen, seed);
    std::vector<std::u16string> comments;
    if (columns > 0) comments.push_back(NarrowComment(columns));
    EXPECT_EQ(comments, seen.comments) << "seed " << seed;
  }
}

TEST(RoomFacesProperty, DoubleWallPlansGiveTheRoomsAndNoWall) {
  for (uint64_t seed = 101; seed <= 160; ++seed) {
    DrawingRandom random(seed);
    const int32_t nx = 1 + random.Below(4);
    const int32_t ny = 1 + random.Below(3);
    const std::vector<double> xs = Cuts(random, nx);
    const std::vector<double> ys = Cuts(random, ny);
    // Where four rooms meet, the wall face holds a circle of t·√2 across its crossing: up to
    // 280 that stays narrower than the room width of 400.
    const double t = 50 + 10 * random.Below(24);
    ModeRun r;
    r.settings.figureFinding = FigureFinding::Faces;
    r.settings.openingWidth = 0;  // the stubs and gaps here are no door openings
    r.settings.subtractHoles = random.Chance(0.5);
    r.settings.chk1 = r.settings.chk2 = true;
    const Placement at = RandomPlacement(random);
    at.Rect(r, -t / 2, -t / 2, xs.back() + t / 2, ys.back() + t / 2);
    std::vector<double> expected;
    for (int32_t j = 0; j < ny; ++j) {
      for (int32_t i = 0; i < nx; ++i) {
        at.Rect(r, xs[i] + t / 2, ys[j] + t / 2, xs[i + 1] - t / 2, ys[j + 1] - t / 2);
        expected.push_back((xs[i + 1] - xs[i] - t) * (ys[j + 1] - ys[j] - t));
      }
    }
    const Outcome seen = Look(r.RunSelectedFigures());
    ExpectAreas(expected, seen, seed);
    EXPECT_EQ(std::vector<std::u16string>{NarrowComment(1)}, seen.comments) << "seed " << seed;
  }
}

}  // namespace
}  // namespace qz58
