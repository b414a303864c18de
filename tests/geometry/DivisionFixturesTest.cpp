// Every outline that once divided wrongly, with what a complete division must give: the
// triangle count and the area and centroid worked out by hand (or from the closed forms of
// arcs and regular polygons). Each runs through the division and through the pass-by-pass
// reference, at the origin, far from it and in both directions of travel.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "DivisionTestSupport.h"
#include "testsupport/reference/ReferenceDivision.h"
#include "testsupport/reference/TestPolygons.h"
#include "testsupport/reference/TriangulationCheck.h"

namespace qz58 {
namespace {

struct DivisionFixture {
  const char* name;
  std::vector<XY> corners;
  int32_t triangles;
  double area;
  double cx;
  double cy;
};

// The notch of notched_square_inward_arc: a half circle of radius 200 about (500, 1000)
// bulging into the square, as `chords` chords from (700, 1000) to (300, 1000).
std::vector<XY> NotchedSquare(int chords) {
  std::vector<XY> corners{{0, 0}, {1000, 0}, {1000, 1000}};
  for (int j = 0; j <= chords; ++j) {
    const double t = -std::numbers::pi * j / chords;
    corners.push_back({500 + 200 * std::cos(t), 1000 + 200 * std::sin(t)});
  }
  corners.push_back({0, 1000});
  return corners;
}

std::vector<XY> RegularPolygon(int vertices, double radius) {
  std::vector<XY> corners;
  for (int k = 0; k < vertices; ++k) {
    const double t = 2 * std::numbers::pi * k / vertices;
    corners.push_back({radius * std::cos(t), radius * std::sin(t)});
  }
  return corners;
}

constexpr double kSliver = 1.0 / 1024;  // exact in binary, also at 1e6 from the origin

const DivisionFixture kFixtures[] = {
    {"triangle_gives_itself", {{0, 0}, {4, 0}, {0, 3}}, 1, 6, 4.0 / 3, 1},
    {"square_tie_to_the_first_vertex", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, 100, 5, 5},
    // 200 at (10, 5) and 100 at (5, 15).
    {"l_shape_reflex_corner",
     {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}},
     4,
     300,
     25.0 / 3,
     25.0 / 3},
    // 900 at (15, 15) without 200 at (15, 20).
    {"u_shape_two_reflex_corners",
     {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}},
     6,
     700,
     15,
     95.0 / 7},
    {"collinear_run_on_an_edge", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}}, 4, 3, 1.5, 0.5},
    // A bar 7 x 1 (centroid height 0.5) with four teeth 1 x 2 (centroid height 2).
    {"comb_four_teeth",
     {{0, 0},
      {7, 0},
      {7, 3},
      {6, 3},
      {6, 1},
      {5, 1},
      {5, 3},
      {4, 3},
      {4, 1},
      {3, 1},
      {3, 3},
      {2, 3},
      {2, 1},
      {1, 1},
      {1, 3},
      {0, 3}},
     14,
     15,
     3.5,
     1.3},
    {"thin_sliver",
     {{0, 0}, {1000, 0}, {1000, kSliver}},
     1,
     500 * kSliver,
     2000.0 / 3,
     kSliver / 3},
    // 1e6 less eight fan triangles of 20000 sin(pi/8); centroid height from the fan's
    // moment 20000 sin(pi/8) (8000 - 400/3 cot(pi/16)).
    {"notched_square_inward_arc", NotchedSquare(8), 11, 938770.650821585636523, 500,
     472.853508844919771931},
    // 15e6 sin(12 degrees).
    {"circle_30_radius_1000", RegularPolygon(30, 1000), 28, 3118675.36226639005653, 0, 0},
};

void PrintTo(const DivisionFixture& f, std::ostream* os) {
  *os << f.name;
}

struct Placement {
  const char* name;
  double dx;
  double dy;
  bool reversed;
};

const Placement kPlacements[] = {
    {"at_origin", 0, 0, false},
    {"at_origin_reversed", 0, 0, true},
    {"far_from_origin", 1e6, -1e6, false},
    {"far_from_origin_reversed", 1e6, -1e6, true},
};

void PrintTo(const Placement& p, std::ostream* os) {
  *os << p.name;
}

std::vector<T1paField> Place(const DivisionFixture& f, const Placement& p) {
  std::vector<XY> corners;
  for (const XY& c : f.corners) corners.push_back({c.x + p.dx, c.y + p.dy});
  const std::vector<T1paField> outline = ClosedOutline(corners);
  return p.reversed ? Reversed(outline) : outline;
}

struct AreaAndCentroid {
  double area = 0;
  double cx = 0;
  double cy = 0;
};

// Sums over the triangles taken relative to (ox, oy), so that far from the origin the
// products stay small; the area is the absolute value of the signed sum.
AreaAndCentroid OfTriangles(const std::vector<T3pField>& tris, double ox, double oy) {
  double twiceArea = 0;
  double mx = 0;
  double my = 0;
  for (const T3pField& t : tris) {
    const double x1 = t.x1 - ox, y1 = t.y1 - oy;
    const double x2 = t.x2 - ox, y2 = t.y2 - oy;
    const double x3 = t.x3 - ox, y3 = t.y3 - oy;
    const double a = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
    twiceArea += a;
    mx += a * (x1 + x2 + x3) / 3;
    my += a * (y1 + y2 + y3) / 3;
  }
  return {std::fabs(twiceArea) / 2, mx / twiceArea + ox, my / twiceArea + oy};
}

class DivisionFixtures : public ::testing::TestWithParam<std::tuple<DivisionFixture, Placement>> {};

void ExpectDivision(const char* which, const DivisionFixture& f, const Placement& p,
                    const std::vector<T1paField>& outline, const DivisionResult& r) {
  SCOPED_TRACE(which);
  EXPECT_TRUE(r.completed);
  ASSERT_EQ(r.nTris, f.triangles);
  EXPECT_EQ(TriangulationFault(outline, r.tris, r.nTris, r.lines, r.nLines), "");
  const AreaAndCentroid got = OfTriangles(r.tris, p.dx, p.dy);
  EXPECT_NEAR(got.area, f.area, f.area * 1e-12);
  // The centroid within a billionth of the outline's size from where it must be.
  const double size = std::sqrt(f.area);
  EXPECT_NEAR(got.cx, f.cx + p.dx, size * 1e-9);
  EXPECT_NEAR(got.cy, f.cy + p.dy, size * 1e-9);
}

TEST_P(DivisionFixtures, DivideCompletelyWithTheirAreaAndCentroid) {
  const auto& [f, p] = GetParam();
  const std::vector<T1paField> outline = Place(f, p);
  ExpectDivision("division", f, p, outline, RunDivision(outline));

  DivisionResult reference;
  reference.completed =
      ReferenceDividePolygon(static_cast<int32_t>(outline.size()), reference.nLines,
                             reference.nTris, 1, outline, reference.lines, reference.tris);
  reference.lines.resize(reference.nLines);
  reference.tris.resize(reference.nTris);
  ExpectDivision("reference", f, p, outline, reference);
}

INSTANTIATE_TEST_SUITE_P(Outlines, DivisionFixtures,
                         ::testing::Combine(::testing::ValuesIn(kFixtures),
                                            ::testing::ValuesIn(kPlacements)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace qz58
