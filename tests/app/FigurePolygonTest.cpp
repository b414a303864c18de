#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "app/FigureBoxes.h"
#include "app/Form1.h"
#include "app/RenElements.h"
#include "geometry/EscPressed.h"
#include "geometry/Outline.h"
#include "geometry/Primitives.h"

namespace qz58 {
namespace {

using qz58::testing::ArcElement;
using qz58::testing::LineElement;

constexpr double kDeg = std::numbers::pi / 180.0;

TRenEntities Figure(std::vector<TRenEntity> elements) {
  TRenEntities f;
  f.n = static_cast<int32_t>(elements.size());
  f.re = std::move(elements);
  return f;
}

// A 20 × 20 square whose bottom side has a semicircular notch of radius 5 cut into it: the arc
// (centre (10, 0), upper half) bulges into the square, and the figure runs through it from
// (5, 0) to (15, 0), i.e. from its end angle back to its start angle.
TRenEntities NotchedSquare() {
  return Figure({LineElement(0, 0, 0, 5, 0), ArcElement(0, 10, 0, 5, 0, 180, true),
                 LineElement(0, 15, 0, 20, 0), LineElement(0, 20, 0, 20, 20),
                 LineElement(0, 20, 20, 0, 20), LineElement(0, 0, 20, 0, 0)});
}

// A half disc: the diameter from A = (0, 0) to B = (10, 0), then the arc from B over the top
// back to A.
TRenEntities HalfDisc() {
  return Figure({LineElement(0, 0, 0, 10, 0), ArcElement(0, 5, 0, 5, 0, 180, false)});
}

class FigurePolygon : public ::testing::Test {
 protected:
  TForm1 form{u"/qz58-no-such-folder/qz58", {}};

  double PolygonAreaOfVt1() { return PolygonArea(form.vtn1, form.vt1); }
  void ExpectPoint(int k, double x, double y) {
    ASSERT_LT(k, form.vtn1);
    EXPECT_NEAR(x, form.vt1[static_cast<size_t>(k)].x, 1e-9) << "point " << k;
    EXPECT_NEAR(y, form.vt1[static_cast<size_t>(k)].y, 1e-9) << "point " << k;
  }
};

// RenArea with 36 pieces: chords give the inscribed half 72-gon of the notch, tangent corners
// the circumscribed one; the notch is cut out of the square's 400.
TEST_F(FigurePolygon, RenAreaOfTheNotchedSquare) {
  const TRenEntities f = NotchedSquare();
  EXPECT_NEAR(400 - 36 * 0.5 * 25 * std::sin(5 * kDeg), form.RenArea(-1, f.n, f.re), 1e-9);
  EXPECT_NEAR(400 - 36 * 25 * std::tan(2.5 * kDeg), form.RenArea(1, f.n, f.re), 1e-9);
  // Tangent corners of an arc that bulges into the figure make it smaller: an inward arc.
  EXPECT_GE(form.RenArea(-1, f.n, f.re), form.RenArea(1, f.n, f.re));
}

TEST_F(FigurePolygon, RenAreaOfTheHalfDisc) {
  const TRenEntities f = HalfDisc();
  EXPECT_NEAR(36 * 0.5 * 25 * std::sin(5 * kDeg), form.RenArea(-1, f.n, f.re), 1e-9);
  EXPECT_NEAR(36 * 25 * std::tan(2.5 * kDeg), form.RenArea(1, f.n, f.re), 1e-9);
}

// notched_square_inward_arc: the 12 tangent corners lie outside the notch's circle, at radius
// 5 / cos 7.5° in the middle of each piece, followed by the arc's far end (15, 0).
TEST_F(FigurePolygon, NotchedSquareInwardArcGetsTangentCorners) {
  form.sep2 = 12;
  ASSERT_TRUE(form.MakeFigurePolygon(NotchedSquare(), 1.0));
  ASSERT_EQ(2 + 13 + 4, form.vtn1);
  ExpectPoint(0, 0, 0);
  ExpectPoint(1, 5, 0);
  const double rc = 5 / std::cos(7.5 * kDeg);
  for (int m = 0; m < 12; ++m) {
    const double a = (172.5 - 15 * m) * kDeg;
    ExpectPoint(2 + m, 10 + rc * std::cos(a), rc * std::sin(a));
  }
  ExpectPoint(14, 15, 0);
  ExpectPoint(15, 20, 0);
  ExpectPoint(18, 0, 0);
  // The polygon's area is smaller than the true 400 − 12.5π: half a circumscribed 24-gon is cut.
  EXPECT_NEAR(400 - 12 * 25 * std::tan(7.5 * kDeg), PolygonAreaOfVt1(), 1e-9);
  EXPECT_LT(PolygonAreaOfVt1(), 400 - 12.5 * std::numbers::pi);
}

TEST_F(FigurePolygon, HalfDiscOutwardArcGetsChords) {
  form.sep2 = 12;
  ASSERT_TRUE(form.MakeFigurePolygon(HalfDisc(), 1.0));
  ASSERT_EQ(14, form.vtn1);
  ExpectPoint(0, 0, 0);
  ExpectPoint(1, 10, 0);
  for (int m = 1; m <= 12; ++m) {
    ExpectPoint(1 + m, 5 + 5 * std::cos(15 * m * kDeg), 5 * std::sin(15 * m * kDeg));
  }
  EXPECT_NEAR(12 * 0.5 * 25 * std::sin(15 * kDeg), PolygonAreaOfVt1(), 1e-9);
}

TEST_F(FigurePolygon, QuarterCircleInThreeChords) {
  form.sep2 = 3;
  const TRenEntities f = Figure({LineElement(0, 0, 0, 10, 0), ArcElement(0, 0, 0, 10, 0, 90, false),
                                 LineElement(0, 0, 10, 0, 0)});
  ASSERT_TRUE(form.MakeFigurePolygon(f, 1.0));
  ASSERT_EQ(6, form.vtn1);
  ExpectPoint(2, 10 * std::cos(30 * kDeg), 5);
  ExpectPoint(3, 5, 10 * std::sin(60 * kDeg));
  ExpectPoint(4, 0, 10);
  ExpectPoint(5, 0, 0);
}

TEST_F(FigurePolygon, CircleIsTheInscribedPolygonFromAngleZero) {
  form.sep1 = 12;
  TRenEntity c;
  c.tp = kRenCircle;
  c.cx = 3;
  c.cy = 4;
  c.cr = 10;
  c.he = 1;
  c.ea = 360;
  ASSERT_TRUE(form.MakeFigurePolygon(Figure({c}), 1.0));
  ASSERT_EQ(13, form.vtn1);
  for (int m = 0; m <= 12; ++m) {
    ExpectPoint(m, 3 + 10 * std::cos(30 * m * kDeg), 4 + 10 * std::sin(30 * m * kDeg));
  }
  EXPECT_NEAR(300, PolygonAreaOfVt1(), 1e-9);
}

TEST_F(FigurePolygon, TiltedEllipseStartsOnItsLongAxis) {
  form.sep1 = 4;
  TRenEntity e;
  e.tp = kRenFullEllipse;
  e.cr = 10;
  e.he = 0.5;
  e.ka = 90;
  e.ea = 360;
  ASSERT_TRUE(form.MakeFigurePolygon(Figure({e}), 2.0));  // the scale multiplies the points
  ASSERT_EQ(5, form.vtn1);
  ExpectPoint(0, 0, 20);
  ExpectPoint(1, -10, 0);
  ExpectPoint(2, 0, -20);
  ExpectPoint(3, 10, 0);
}

TEST_F(FigurePolygon, EscBeforeTheFirstElementStops) {
  ScopedEscReader esc(1);
  EXPECT_FALSE(form.MakeFigurePolygon(HalfDisc(), 1.0));
}

// Boxes and nesting.
TEST(FigureBoxes, ChainedBoxesTakeInTheArcs) {
  std::vector<TRenEntities> res = {HalfDisc()};
  ASSERT_TRUE(ChainedFigureBoxes(res, 0));
  EXPECT_NEAR(0, res[0].minx, 1e-12);
  EXPECT_NEAR(0, res[0].miny, 1e-12);
  EXPECT_NEAR(10, res[0].maxx, 1e-12);
  EXPECT_NEAR(5, res[0].maxy, 1e-12);  // the arc's top at 90 degrees is one of its 73 points
}

TRenEntities Box(double minx, double miny, double maxx, double maxy) {
  TRenEntities f;
  f.minx = minx;
  f.miny = miny;
  f.maxx = maxx;
  f.maxy = maxy;
  return f;
}

TEST(FigureNesting, FirstStrictlyContainingBoxWins) {
  std::vector<TRenEntities> res = {
      Box(1, 1, 2, 2),      // inside 1 and 2: the first one found is 1
      Box(0, 0, 10, 10),    //
      Box(-1, -1, 11, 11),  // contains 1 and 0
      Box(0, 0, 10, 10),    // equal to 1: not inside it, but inside 2
      Box(0, 0, 5, 5),      // touches 1's edge: not strictly inside 1 or 3; inside 2
      Box(20, 20, 30, 30),  // alone
  };
  ASSERT_TRUE(NestFigures(res));
  EXPECT_EQ(1, res[0].io);
  EXPECT_EQ(2, res[1].io);
  EXPECT_EQ(-1, res[2].io);
  EXPECT_EQ(2, res[3].io);
  EXPECT_EQ(2, res[4].io);
  EXPECT_EQ(-1, res[5].io);
}

TEST(FigureNesting, MarginOfTheTolerance) {
  std::vector<TRenEntities> res = {Box(0, 0, 10, 10), Box(5e-11, 1, 9, 9), Box(2e-10, 1, 9, 9)};
  ASSERT_TRUE(NestFigures(res));
  EXPECT_EQ(-1, res[1].io);
  EXPECT_EQ(0, res[2].io);
}

}  // namespace
}  // namespace qz58
