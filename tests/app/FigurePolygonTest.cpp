#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/figures/FigureBoxes.h"
#include "app/measure/FigurePipeline.h"
#include "app/measure/FigurePolygonArea.h"
#include "testsupport/runs/ModeRun.h"
#include "app/measure/ModeWorkArea.h"
#include "app/RenElements.h"
#include "app/settings/SettingsFields.h"
#include "geometry/Outline.h"
#include "geometry/Primitives.h"
#include "testsupport/ScopedEscReader.h"

namespace qz58 {
namespace {

using qz58::testing::ArcElement;
using qz58::testing::BoxFigure;
using qz58::testing::CircleElement;
using qz58::testing::FigureOf;
using qz58::testing::LineElement;

constexpr double kDeg = std::numbers::pi / 180.0;

// A 20 × 20 square whose bottom side has a semicircular notch of radius 5 cut into it: the arc
// (centre (10, 0), upper half) bulges into the square, and the figure runs through it from
// (5, 0) to (15, 0), i.e. from its end angle back to its start angle.
TRenEntities NotchedSquare() {
  return FigureOf({LineElement(0, 0, 0, 5, 0), ArcElement(0, 10, 0, 5, 0, 180, true),
                   LineElement(0, 15, 0, 20, 0), LineElement(0, 20, 0, 20, 20),
                   LineElement(0, 20, 20, 0, 20), LineElement(0, 0, 20, 0, 0)});
}

// A half disc: the diameter from A = (0, 0) to B = (10, 0), then the arc from B over the top
// back to A.
TRenEntities HalfDisc() {
  return FigureOf({LineElement(0, 0, 0, 10, 0), ArcElement(0, 5, 0, 5, 0, 180, false)});
}

class FigurePolygon : public ::testing::Test {
 protected:
  TSettingsFields settings;
  ModeWorkArea work;

  bool Make(const TRenEntities& figure, double scale) {
    return MakeFigurePolygon(figure, scale, settings.sep1, settings.sep2, work);
  }

  double PolygonAreaOfVt1() { return PolygonArea(work.vtn1, work.vt1); }
  void ExpectPoint(int k, double x, double y) {
    ASSERT_LT(k, work.vtn1);
    EXPECT_NEAR(x, work.vt1[static_cast<size_t>(k)].x, 1e-9) << "point " << k;
    EXPECT_NEAR(y, work.vt1[static_cast<size_t>(k)].y, 1e-9) << "point " << k;
  }
};

// RenArea with 36 pieces: chords give the inscribed half 72-gon of the notch, tangent corners
// the circumscribed one; the notch is cut out of the square's 400.
TEST_F(FigurePolygon, RenAreaOfTheNotchedSquare) {
  const TRenEntities f = NotchedSquare();
  EXPECT_NEAR(400 - 36 * 0.5 * 25 * std::sin(5 * kDeg), FigureArea(-1, f.n, f.re), 1e-9);
  EXPECT_NEAR(400 - 36 * 25 * std::tan(2.5 * kDeg), FigureArea(1, f.n, f.re), 1e-9);
  // Tangent corners of an arc that bulges into the figure make it smaller: an inward arc.
  EXPECT_GE(FigureArea(-1, f.n, f.re), FigureArea(1, f.n, f.re));
}

TEST_F(FigurePolygon, RenAreaOfTheHalfDisc) {
  const TRenEntities f = HalfDisc();
  EXPECT_NEAR(36 * 0.5 * 25 * std::sin(5 * kDeg), FigureArea(-1, f.n, f.re), 1e-9);
  EXPECT_NEAR(36 * 25 * std::tan(2.5 * kDeg), FigureArea(1, f.n, f.re), 1e-9);
}

// notched_square_inward_arc: the 12 tangent corners lie outside the notch's circle, at radius
// 5 / cos 7.5° in the middle of each piece, followed by the arc's far end (15, 0).
TEST_F(FigurePolygon, NotchedSquareInwardArcGetsTangentCorners) {
  settings.sep2 = 12;
  ASSERT_TRUE(Make(NotchedSquare(), 1.0));
  ASSERT_EQ(2 + 13 + 4, work.vtn1);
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
  settings.sep2 = 12;
  ASSERT_TRUE(Make(HalfDisc(), 1.0));
  ASSERT_EQ(14, work.vtn1);
  ExpectPoint(0, 0, 0);
  ExpectPoint(1, 10, 0);
  for (int m = 1; m <= 12; ++m) {
    ExpectPoint(1 + m, 5 + 5 * std::cos(15 * m * kDeg), 5 * std::sin(15 * m * kDeg));
  }
  EXPECT_NEAR(12 * 0.5 * 25 * std::sin(15 * kDeg), PolygonAreaOfVt1(), 1e-9);
}

TEST_F(FigurePolygon, QuarterCircleInThreeChords) {
  settings.sep2 = 3;
  const TRenEntities f =
      FigureOf({LineElement(0, 0, 0, 10, 0), ArcElement(0, 0, 0, 10, 0, 90, false),
                LineElement(0, 0, 10, 0, 0)});
  ASSERT_TRUE(Make(f, 1.0));
  ASSERT_EQ(6, work.vtn1);
  ExpectPoint(2, 10 * std::cos(30 * kDeg), 5);
  ExpectPoint(3, 5, 10 * std::sin(60 * kDeg));
  ExpectPoint(4, 0, 10);
  ExpectPoint(5, 0, 0);
}

TEST_F(FigurePolygon, CircleIsTheInscribedPolygonFromAngleZero) {
  settings.sep1 = 12;
  ASSERT_TRUE(Make(FigureOf({CircleElement(3, 4, 10)}), 1.0));
  ASSERT_EQ(13, work.vtn1);
  for (int m = 0; m <= 12; ++m) {
    ExpectPoint(m, 3 + 10 * std::cos(30 * m * kDeg), 4 + 10 * std::sin(30 * m * kDeg));
  }
  EXPECT_NEAR(300, PolygonAreaOfVt1(), 1e-9);
}

// The last point of a circle is its first point, exactly, however finely it is divided.
TEST_F(FigurePolygon, CircleClosesOnItsFirstPoint) {
  settings.sep1 = 3600;
  ASSERT_TRUE(Make(FigureOf({CircleElement(1000, 500, 700)}), 1.0));
  ASSERT_EQ(3601, work.vtn1);
  EXPECT_EQ(work.vt1.front().x, work.vt1.back().x);
  EXPECT_EQ(work.vt1.front().y, work.vt1.back().y);
}

// An arc's last point is the element's second end, exactly: where the chain goes on.
TEST_F(FigurePolygon, OutwardArcEndsOnItsElementEnd) {
  settings.sep2 = 1000;
  const TRenEntities f = HalfDisc();
  ASSERT_TRUE(Make(f, 2.0));
  ASSERT_EQ(1002, work.vtn1);
  EXPECT_EQ(f.re[1].x2 * 2, work.vt1.back().x);
  EXPECT_EQ(f.re[1].y2 * 2, work.vt1.back().y);
}

TEST_F(FigurePolygon, InwardArcEndsOnItsElementEnd) {
  settings.sep2 = 12;
  const TRenEntities f = NotchedSquare();
  ASSERT_TRUE(Make(f, 1.0));
  // (0, 0), (5, 0), 12 tangent corners, then the far end.
  EXPECT_EQ(f.re[1].x2, work.vt1[14].x);
  EXPECT_EQ(f.re[1].y2, work.vt1[14].y);
}

// Large figures divided finely come through whole: a step-by-step angle that overshot the end
// made them fold back on themselves and be dropped as self-crossing.
struct FineCase {
  const char* name;
  int32_t sep1;
  int32_t sep2;
  void (*draw)(qz58::testing::ModeRun&);
  std::u16string area;  // the area text that ends the answer
};

class FineDivision : public ::testing::TestWithParam<FineCase> {};

TEST_P(FineDivision, FigureKeptWithItsArea) {
  qz58::testing::ModeRun run;
  run.settings.sep1 = GetParam().sep1;
  run.settings.sep2 = GetParam().sep2;
  run.settings.chk1 = run.settings.chk2 = true;
  GetParam().draw(run);
  const std::vector<std::u16string> answer = run.RunSelectedFigures();
  ASSERT_FALSE(answer.empty());
  const std::u16string& last = answer.back();
  ASSERT_GE(last.size(), GetParam().area.size());
  EXPECT_EQ(GetParam().area, last.substr(last.size() - GetParam().area.size()));
}

const FineCase kFineCases[] = {
    // 0.5 · 3600 · 700² · sin 0.1°
    {"large_circle_3600_chords", 3600, 12,
     [](qz58::testing::ModeRun& r) { r.Circle(1000, 500, 700); }, u"1,539,379.6187mm^u2"},
    // half a 2000-gon of radius 5000: 1000 · 0.5 · 5000² · sin 0.18°
    {"large_half_disc_1000_pieces", 12, 1000,
     [](qz58::testing::ModeRun& r) {
       r.Arc(1000, 500, 5000, 0, 180);
       r.Line(-4000, 500, 6000, 500);
     },
     u"39,269,843.5735mm^u2"},
    // a 20000 square less a notch of radius 5000 in 1000 tangent corners: 20000² − 1000 · 5000²
    // · tan 0.09°
    {"large_notched_square_1000_pieces", 12, 1000,
     [](qz58::testing::ModeRun& r) {
       r.Line(0, 0, 5000, 0);
       r.Arc(10000, 0, 5000, 0, 180);
       r.Line(15000, 0, 20000, 0);
       r.Line(20000, 0, 20000, 20000);
       r.Line(20000, 20000, 0, 20000);
       r.Line(0, 20000, 0, 0);
     },
     u"360,730,059.5319mm^u2"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FineDivision, ::testing::ValuesIn(kFineCases),
                         [](const ::testing::TestParamInfo<FineCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(FigurePolygon, TiltedEllipseStartsOnItsLongAxis) {
  settings.sep1 = 4;
  TRenEntity e;
  e.tp = kRenFullEllipse;
  e.cr = 10;
  e.he = 0.5;
  e.ka = 90;
  e.ea = 360;
  ASSERT_TRUE(Make(FigureOf({e}), 2.0));  // the scale multiplies the points
  ASSERT_EQ(5, work.vtn1);
  ExpectPoint(0, 0, 20);
  ExpectPoint(1, -10, 0);
  ExpectPoint(2, 0, -20);
  ExpectPoint(3, 10, 0);
}

TEST_F(FigurePolygon, EscBeforeTheFirstElementStops) {
  ScopedEscReader esc(1);
  EXPECT_FALSE(Make(HalfDisc(), 1.0));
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

TEST(FigureNesting, FirstStrictlyContainingBoxWins) {
  std::vector<TRenEntities> res = {
      BoxFigure(1, 1, 2, 2),      // inside 1 and 2: the first one found is 1
      BoxFigure(0, 0, 10, 10),    //
      BoxFigure(-1, -1, 11, 11),  // contains 1 and 0
      BoxFigure(0, 0, 10, 10),    // equal to 1: not inside it, but inside 2
      BoxFigure(0, 0, 5, 5),      // touches 1's edge: not strictly inside 1 or 3; inside 2
      BoxFigure(20, 20, 30, 30),  // alone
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
  std::vector<TRenEntities> res = {BoxFigure(0, 0, 10, 10), BoxFigure(5e-11, 1, 9, 9),
                                   BoxFigure(2e-10, 1, 9, 9)};
  ASSERT_TRUE(NestFigures(res));
  EXPECT_EQ(-1, res[1].io);
  EXPECT_EQ(0, res[2].io);
}

}  // namespace
}  // namespace qz58
