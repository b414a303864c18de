#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "geometry/Arrangement.h"
#include "geometry/Expansion.h"
#include "testsupport/ScopedEscReader.h"

namespace qz58 {
namespace {

constexpr double kPi = std::numbers::pi;

ArrangementCurve Seg(double x1, double y1, double x2, double y2) {
  ArrangementCurve c;
  c.segment = true;
  c.a = {x1, y1};
  c.b = {x2, y2};
  return c;
}

ArrangementCurve Arc(double cx, double cy, double r, double sa, double sweep, double he = 1,
                     double ka = 0) {
  ArrangementCurve c;
  c.segment = false;
  c.c = {cx, cy};
  c.r = r;
  c.he = he;
  c.ka = ka;
  c.sa = sa;
  c.sweep = sweep;
  return c;
}

ArrangementCurve Circle(double cx, double cy, double r) {
  return Arc(cx, cy, r, 0, 360);
}

// The closed outline through the corners as segments.
void Outline(std::vector<ArrangementCurve>& out, const std::vector<Vec2>& corners) {
  for (size_t k = 0; k < corners.size(); ++k) {
    const Vec2 a = corners[k];
    const Vec2 b = corners[(k + 1) % corners.size()];
    out.push_back(Seg(a.x, a.y, b.x, b.y));
  }
}

// The true area of a face, worked from its pieces relative to `at` (the arcs as arcs).
double FaceArea(const std::vector<ArrangementCurve>& curves, const ArrangementFace& face, Vec2 at) {
  double twice = 0;
  for (const ArrangementPiece& p : face) {
    const Vec2 a{p.from.x - at.x, p.from.y - at.y};
    const Vec2 b{p.to.x - at.x, p.to.y - at.y};
    const ArrangementCurve& c = curves[static_cast<size_t>(p.curve)];
    if (c.segment) {
      twice += a.x * b.y - a.y * b.x;
    } else {
      const Vec2 m{c.c.x - at.x, c.c.y - at.y};
      twice += m.x * (b.y - a.y) - m.y * (b.x - a.x) + c.r * c.r * c.he * (p.u1 - p.u0) * kPi / 180;
    }
  }
  return twice / 2;
}

std::vector<double> SortedAreas(const std::vector<ArrangementCurve>& curves,
                                const std::vector<ArrangementFace>& faces, Vec2 at) {
  std::vector<double> areas;
  for (const ArrangementFace& f : faces) areas.push_back(FaceArea(curves, f, at));
  std::sort(areas.begin(), areas.end());
  return areas;
}

std::vector<ArrangementCurve> Moved(std::vector<ArrangementCurve> curves, double dx, double dy) {
  for (ArrangementCurve& c : curves) {
    c.a = {c.a.x + dx, c.a.y + dy};
    c.b = {c.b.x + dx, c.b.y + dy};
    c.c = {c.c.x + dx, c.c.y + dy};
  }
  return curves;
}

struct FaceCase {
  std::string name;
  std::function<std::vector<ArrangementCurve>()> drawing;
  std::vector<double> areas;  // ascending, worked by hand
};

class FaceCases : public ::testing::TestWithParam<FaceCase> {};

void ExpectAreas(const std::vector<ArrangementCurve>& curves, Vec2 at,
                 const std::vector<double>& expected) {
  std::vector<ArrangementFace> faces;
  ASSERT_TRUE(FindBoundedFaces(curves, 1e-10, faces));
  const std::vector<double> areas = SortedAreas(curves, faces, at);
  ASSERT_EQ(expected.size(), areas.size());
  for (size_t k = 0; k < areas.size(); ++k) {
    EXPECT_NEAR(expected[k], areas[k], 1e-9 * std::max(1.0, expected[k])) << "face " << k;
  }
}

TEST_P(FaceCases, BoundedFacesHaveTheWorkedAreas) {
  ExpectAreas(GetParam().drawing(), {0, 0}, GetParam().areas);
}

TEST_P(FaceCases, FarFromTheOriginTheFacesAreTheSame) {
  const double far = 1e6;
  ExpectAreas(Moved(GetParam().drawing(), far, -far), {far, -far}, GetParam().areas);
}

const double kRt5 = std::sqrt(5.0);

INSTANTIATE_TEST_SUITE_P(
    Drawings, FaceCases,
    ::testing::Values(
        // 10 × 6 with a wall at x = 4: 4 × 6 and 6 × 6.
        FaceCase{"two_rooms_sharing_a_wall",
                 [] {
                   std::vector<ArrangementCurve> c;
                   Outline(c, {{0, 0}, {10, 0}, {10, 6}, {0, 6}});
                   c.push_back(Seg(4, 0, 4, 6));
                   return c;
                 },
                 {24, 36}},
        FaceCase{"squares_touching_at_a_corner",
                 [] {
                   std::vector<ArrangementCurve> c;
                   Outline(c, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
                   Outline(c, {{1, 1}, {2, 1}, {2, 2}, {1, 2}});
                   return c;
                 },
                 {1, 1}},
        // Four walls running 1 past every corner: the 10 × 5 room only.
        FaceCase{"overshooting_walls",
                 [] {
                   return std::vector<ArrangementCurve>{Seg(-1, 0, 11, 0), Seg(-1, 5, 11, 5),
                                                        Seg(0, -1, 0, 6), Seg(10, 6, 10, -1)};
                 },
                 {50}},
        FaceCase{"stray_line_at_a_corner",
                 [] {
                   std::vector<ArrangementCurve> c;
                   Outline(c, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
                   c.push_back(Seg(4, 4, 5, 6));
                   c.push_back(Seg(5, 6, 7, 6));
                   return c;
                 },
                 {16}},
        // The room's face is its outer boundary (100); the column is a face of its own (1).
        FaceCase{"room_with_a_column",
                 [] {
                   std::vector<ArrangementCurve> c;
                   Outline(c, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
                   Outline(c, {{4, 4}, {5, 4}, {5, 5}, {4, 5}});
                   return c;
                 },
                 {1, 100}},
        // Circle of radius 4 about the square's corner (10, 10): a quarter disc 4π inside,
        // 100 − 4π left of the square, 12π of the disc outside.
        FaceCase{"circle_crossing_a_rectangle",
                 [] {
                   std::vector<ArrangementCurve> c;
                   Outline(c, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
                   c.push_back(Circle(10, 10, 4));
                   return c;
                 },
                 {4 * kPi, 12 * kPi, 100 - 4 * kPi}},
        // Unit circle in the 2 × 2 square, touching each side: the disc and four corners of
        // (4 − π) / 4.
        FaceCase{"circle_touching_the_sides_of_a_square",
                 [] {
                   std::vector<ArrangementCurve> c;
                   Outline(c, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
                   c.push_back(Circle(1, 1, 1));
                   return c;
                 },
                 {1 - kPi / 4, 1 - kPi / 4, 1 - kPi / 4, 1 - kPi / 4, kPi}},
        // 10 × 6 with corners rounded by quarter arcs of radius 1 that meet the lines
        // tangentially: 60 − (4 − π).
        FaceCase{"rounded_rectangle_arcs_meeting_lines_tangentially",
                 [] {
                   return std::vector<ArrangementCurve>{Seg(1, 0, 9, 0),   Arc(9, 1, 1, 270, 90),
                                                        Seg(10, 1, 10, 5), Arc(9, 5, 1, 0, 90),
                                                        Seg(9, 6, 1, 6),   Arc(1, 5, 1, 90, 90),
                                                        Seg(0, 5, 0, 1),   Arc(1, 1, 1, 180, 90)};
                 },
                 {56 + kPi}},
        // A door: the wall gap 0..1 on x = 0 closed by a quarter arc of radius 1 about (0, 0)
        // and the leaf from (0, 0) to (1, 0) lying on the wall y = 0: the quarter disc π/4 and
        // the room 4 × 3 less it.
        FaceCase{"door_arc_in_a_room",
                 [] {
                   std::vector<ArrangementCurve> c;
                   Outline(c, {{0, 0}, {4, 0}, {4, 3}, {0, 3}});
                   c.push_back(Arc(0, 0, 1, 0, 90));
                   return c;
                 },
                 {kPi / 4, 12 - kPi / 4}},
        // Two circles of radius 2 with centres 2 apart: the lens is two caps of 4π/3 − √3,
        // 8π/3 − 2√3; each of the two other faces is 4π less the lens.
        FaceCase{"two_crossing_circles",
                 [] {
                   return std::vector<ArrangementCurve>{Circle(0, 0, 2), Circle(2, 0, 2)};
                 },
                 {8 * kPi / 3 - 2 * std::sqrt(3.0), 4 * kPi - (8 * kPi / 3 - 2 * std::sqrt(3.0)),
                  4 * kPi - (8 * kPi / 3 - 2 * std::sqrt(3.0))}},
        // Ellipse with half axes 4 and 2 about (0, 0) cut by the line x = 0 into halves of 4π.
        FaceCase{
            "ellipse_cut_by_a_line",
            [] {
              return std::vector<ArrangementCurve>{Arc(0, 0, 4, 0, 360, 0.5), Seg(0, -3, 0, 3)};
            },
            {4 * kPi, 4 * kPi}},
        // Ellipses of half axes 2 and 1 about (0, 0), one along x and one along y (flatness 2
        // tilted 0): they cross at x² = y² = 4/5, the shared lens is 4ab·atan(b/a) = 8·atan(1/2)
        // and each ellipse's 2π less the lens leaves two equal lobes.
        FaceCase{"two_ellipses_crossing_at_right_angles",
                 [] {
                   return std::vector<ArrangementCurve>{Arc(0, 0, 2, 0, 360, 0.5),
                                                        Arc(0, 0, 1, 0, 360, 2)};
                 },
                 {kPi - 4 * std::atan(0.5), kPi - 4 * std::atan(0.5), kPi - 4 * std::atan(0.5),
                  kPi - 4 * std::atan(0.5), 8 * std::atan(0.5)}},
        // The same pair turned by 30 degrees about (0, 0): the same faces.
        FaceCase{"two_tilted_ellipses_crossing_at_right_angles",
                 [] {
                   return std::vector<ArrangementCurve>{Arc(0, 0, 2, 0, 360, 0.5, 30),
                                                        Arc(0, 0, 2, 0, 360, 0.5, 120)};
                 },
                 {kPi - 4 * std::atan(0.5), kPi - 4 * std::atan(0.5), kPi - 4 * std::atan(0.5),
                  kPi - 4 * std::atan(0.5), 8 * std::atan(0.5)}},
        // The diagonal y = x through the 6 × 4 rectangle from (0, 0) to (4, 4): the triangle above
        // it (0, 0), (4, 4), (0, 4) of 8, and the rest, 16.
        FaceCase{"rectangle_crossed_by_a_long_diagonal",
                 [] {
                   std::vector<ArrangementCurve> c;
                   Outline(c, {{0, 0}, {6, 0}, {6, 4}, {0, 4}});
                   c.push_back(Seg(-2, -2, 8, 8));  // crosses (0,0) and (4,4)
                   return c;
                 },
                 {8, 16}},
        FaceCase{"chord_of_a_circle_at_y_1",
                 [] {
                   // Circle radius 2 about 0 cut at y = 1 (x = ±√3): the cap 4π/3 − √3 and the
                   // rest 8π/3 + √3.
                   return std::vector<ArrangementCurve>{Circle(0, 0, 2), Seg(-3, 1, 3, 1)};
                 },
                 {4 * kPi / 3 - std::sqrt(3.0), 8 * kPi / 3 + std::sqrt(3.0)}},
        FaceCase{"circle_across_a_strip",
                 [] {
                   // The strip 0 ≤ y ≤ 4 meets the circle about (10, 2) of radius 3 only on
                   // y = 0 and y = 4, at x = 10 ± √5. The rectangle 0..20 × 0..4 cuts the disc
                   // into the part inside (the strip of the disc) and two equal caps above and
                   // below; the disc cuts the rectangle into equal left and right parts.
                   std::vector<ArrangementCurve> c;
                   Outline(c, {{0, 0}, {20, 0}, {20, 4}, {0, 4}});
                   c.push_back(Circle(10, 2, 3));
                   return c;
                 },
                 // cap above y = 4 (distance 2 from the centre, r = 3): 9·acos(2/3) − 2√5 each.
                 {9 * std::acos(2.0 / 3) - 2 * kRt5, 9 * std::acos(2.0 / 3) - 2 * kRt5,
                  9 * kPi - 2 * (9 * std::acos(2.0 / 3) - 2 * kRt5),
                  (80 - (9 * kPi - 2 * (9 * std::acos(2.0 / 3) - 2 * kRt5))) / 2,
                  (80 - (9 * kPi - 2 * (9 * std::acos(2.0 / 3) - 2 * kRt5))) / 2}}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return info.param.name; });

TEST(Arrangement, NothingClosedGivesNoFace) {
  std::vector<ArrangementFace> faces;
  ASSERT_TRUE(FindBoundedFaces({Seg(0, 0, 1, 0), Seg(1, 0, 1, 1), Seg(1, 1, 2, 5)}, 1e-10, faces));
  EXPECT_TRUE(faces.empty());
}

TEST(Arrangement, EndsWithinTheToleranceMeet) {
  std::vector<ArrangementFace> faces;
  ASSERT_TRUE(FindBoundedFaces(
      {Seg(0, 0, 3, 0), Seg(3, 5e-11, 3, 2), Seg(3, 2, 0, 2), Seg(0, 2, 0, 0)}, 1e-10, faces));
  ASSERT_EQ(1u, faces.size());
  faces.clear();
  ASSERT_TRUE(FindBoundedFaces(
      {Seg(0, 0, 3, 0), Seg(3, 1e-3, 3, 2), Seg(3, 2, 0, 2), Seg(0, 2, 0, 0)}, 1e-10, faces));
  EXPECT_TRUE(faces.empty());
}

TEST(Arrangement, WallDrawnTwiceCountsOnce) {
  std::vector<ArrangementCurve> c;
  Outline(c, {{0, 0}, {10, 0}, {10, 6}, {0, 6}});
  c.push_back(Seg(4, 0, 4, 6));
  c.push_back(Seg(4, 6, 4, 0));
  c.push_back(Seg(0, 0, 5, 0));  // lies on the bottom wall
  ExpectAreas(c, {0, 0}, {24, 36});
}

TEST(Arrangement, EscStopsTheSearch) {
  std::vector<ArrangementCurve> c;
  for (int k = 0; k <= 40; ++k) {
    c.push_back(Seg(k, -1, k, 41));
    c.push_back(Seg(-1, k, 41, k));
  }
  ScopedEscReader esc(3);
  std::vector<ArrangementFace> faces;
  EXPECT_FALSE(FindBoundedFaces(c, 1e-10, faces));
  EXPECT_GE(esc.Polls(), 3);
}

// Curves that cannot be measured (reaching beyond 1e50, or a semi-axis outside 1e-50 … 1e50)
// are left out as if they were not selected; the rest of the drawing keeps its faces. Each
// drawing is a 10 × 6 room with a wall at x = 4 (faces 24 and 36) plus the curve named.
struct UnmeasurableCase {
  std::string name;
  std::vector<ArrangementCurve> extra;
  std::vector<double> areas;  // ascending
};

class UnmeasurableCases : public ::testing::TestWithParam<UnmeasurableCase> {};

TEST_P(UnmeasurableCases, AreLeftOutAndTheRoomsStay) {
  std::vector<ArrangementCurve> c;
  Outline(c, {{0, 0}, {10, 0}, {10, 6}, {0, 6}});
  c.push_back(Seg(4, 0, 4, 6));
  for (const ArrangementCurve& e : GetParam().extra) c.push_back(e);
  ExpectAreas(c, {0, 0}, GetParam().areas);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, UnmeasurableCases,
    ::testing::Values(
        // Across the room to 1e300: the drawing's extent overflows.
        UnmeasurableCase{"line_from_the_room_to_1e300", {Seg(2, 3, 1e300, 1e300)}, {24, 36}},
        // Beyond the largest double: the drawing's extent is infinite and, without the check,
        // every point would fall into one cell, the circle's own points into none.
        UnmeasurableCase{
            "circle_reaching_past_the_largest_double", {Circle(1e308, 0, 1e308)}, {24, 36}},
        UnmeasurableCase{"wall_across_the_whole_range", {Seg(-1.5e308, 3, 1.5e308, 3)}, {24, 36}},
        UnmeasurableCase{"line_at_1e300", {Seg(1e300, 0, 1e300, 1e300)}, {24, 36}},
        // A circle about the room whose box overflows.
        UnmeasurableCase{"circle_of_radius_1e300", {Circle(5, 3, 1e300)}, {24, 36}},
        UnmeasurableCase{
            "circle_of_radius_1e300_at_1e300", {Circle(1e300, 1e300, 1e300)}, {24, 36}},
        UnmeasurableCase{"ellipse_flattened_to_1e300", {Arc(5, 3, 1, 0, 360, 1e300)}, {24, 36}},
        UnmeasurableCase{
            "ellipse_flattened_to_1e_minus_300", {Arc(5, 3, 1, 0, 360, 1e-300)}, {24, 36}},
        UnmeasurableCase{
            "circle_of_radius_1e_minus_300_on_the_wall", {Circle(4, 3, 1e-300)}, {24, 36}},
        UnmeasurableCase{"arc_at_1e60", {Arc(1e60, 0, 1, 0, 180)}, {24, 36}}),
    [](const ::testing::TestParamInfo<UnmeasurableCase>& info) { return info.param.name; });

// Within reach the faces stay, however large: a square of side 1e48 at 1e49; just beyond, none.
TEST(Arrangement, FarSquaresWithinReachAreFaces) {
  std::vector<ArrangementCurve> c;
  Outline(c, {{1e49, 1e49}, {1.1e49, 1e49}, {1.1e49, 1.1e49}, {1e49, 1.1e49}});
  ExpectAreas(c, {1e49, 1e49}, {1e96});
  ExpectAreas(Moved(c, 1e50, 0), {1.1e50, 1e49}, {});
}

TEST(Arrangement, ToleranceThatIsNotANumberIsNone) {
  for (const double tol : {std::nan(""), -1.0, std::numeric_limits<double>::infinity()}) {
    std::vector<ArrangementCurve> c;
    Outline(c, {{0, 0}, {10, 0}, {10, 6}, {0, 6}});
    c.push_back(Seg(4, 0, 4, 6));
    std::vector<ArrangementFace> faces;
    ASSERT_TRUE(FindBoundedFaces(c, tol, faces));
    EXPECT_EQ(2u, faces.size()) << tol;
  }
}

// Random grids of crossing walls on a 1/8 raster: the faces are the cells between neighbouring
// lines, and their exact areas add up to the grid's outline exactly.
TEST(ArrangementProperty, GridFacesSumToTheOutlineExactly) {
  std::mt19937_64 rng(7);
  for (int round = 0; round < 20; ++round) {
    auto raster = [&](int lo, int hi) {
      return (lo + static_cast<int>(rng() % static_cast<uint64_t>(hi - lo))) / 8.0;
    };
    std::vector<double> xs;
    std::vector<double> ys;
    const int nx = 2 + static_cast<int>(rng() % 12);
    const int ny = 2 + static_cast<int>(rng() % 12);
    while (xs.size() < static_cast<size_t>(nx)) {
      const double x = raster(0, 800);
      if (std::find(xs.begin(), xs.end(), x) == xs.end()) xs.push_back(x);
    }
    while (ys.size() < static_cast<size_t>(ny)) {
      const double y = raster(0, 800);
      if (std::find(ys.begin(), ys.end(), y) == ys.end()) ys.push_back(y);
    }
    const auto [xmin, xmax] = std::minmax_element(xs.begin(), xs.end());
    const auto [ymin, ymax] = std::minmax_element(ys.begin(), ys.end());
    std::vector<ArrangementCurve> c;
    const double offset = round % 2 == 0 ? 0.0 : 1048576.0;
    for (double x : xs) {
      c.push_back(Seg(offset + x, offset + *ymin - raster(0, 16), offset + x,
                      offset + *ymax + raster(0, 16)));
    }
    for (double y : ys) {
      c.push_back(Seg(offset + *xmax + raster(0, 16), offset + y, offset + *xmin - raster(0, 16),
                      offset + y));
    }
    std::vector<ArrangementFace> faces;
    ASSERT_TRUE(FindBoundedFaces(c, 1e-10, faces));
    EXPECT_EQ(static_cast<size_t>((nx - 1) * (ny - 1)), faces.size());
    Expansion sum;
    for (const ArrangementFace& f : faces) {
      for (const ArrangementPiece& p : f) {
        sum.AddProduct(p.from.x - offset, p.to.y - offset);
        sum.AddProduct(-(p.from.y - offset), p.to.x - offset);
      }
      sum.Compress();
    }
    Expansion expected;
    expected.AddProduct(2 * (*xmax - *xmin), *ymax - *ymin);
    sum.Subtract(expected);
    EXPECT_EQ(0, sum.Sign()) << "round " << round;
  }
}

// Random oblique lines from side to side of a square: the faces tile the square, so their
// areas add up to it.
TEST(ArrangementProperty, ObliqueLinesTileTheSquare) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int round = 0; round < 10; ++round) {
    std::vector<ArrangementCurve> c;
    Outline(c, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    const int lines = 5 + round * 3;
    for (int k = 0; k < lines; ++k) {
      // From the left side to the right side, or from the bottom to the top: every crossing
      // lies inside the square.
      if (k % 2 == 0) {
        c.push_back(Seg(0, 100 * unit(rng), 100, 100 * unit(rng)));
      } else {
        c.push_back(Seg(100 * unit(rng), 0, 100 * unit(rng), 100));
      }
    }
    std::vector<ArrangementFace> faces;
    ASSERT_TRUE(FindBoundedFaces(c, 1e-10, faces));
    double total = 0;
    for (const ArrangementFace& f : faces) {
      const double a = FaceArea(c, f, {0, 0});
      EXPECT_GT(a, 0);
      total += a;
    }
    EXPECT_NEAR(10000.0, total, 1e-7) << "round " << round;
  }
}

}  // namespace
}  // namespace qz58
