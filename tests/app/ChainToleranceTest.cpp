// When two element ends count as one point, and the chaining at real coordinates: rooms whose
// numbers carry 15 significant digits close wherever they lie; ends a thousandth apart never do.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "app/figures/ChainTolerance.h"
#include "app/figures/Chaining.h"
#include "app/RenElements.h"
#include "geometry/Primitives.h"

namespace qz58 {
namespace {

using qz58::testing::LineElement;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct AgreeCase {
  const char* name;
  double ax, ay, bx, by;
  bool agree;
};

class EndsAgreement : public ::testing::TestWithParam<AgreeCase> {};

TEST_P(EndsAgreement, AsTheToleranceOfTheirMagnitude) {
  const AgreeCase& c = GetParam();
  EXPECT_EQ(c.agree, EndsAgree(c.ax, c.ay, c.bx, c.by));
  EXPECT_EQ(c.agree, EndsAgree(c.bx, c.by, c.ax, c.ay));  // symmetric
}

// The tolerance: 1e-10 up to a magnitude of 1000, then 1e-13 of the magnitude, at most 1e-5.
const AgreeCase kAgreeCases[] = {
    {"origin_same", 0, 0, 0, 0, true},
    {"origin_within_1e-10", 0, 0, 0.9e-10, -0.9e-10, true},
    {"origin_beyond_1e-10", 0, 0, 1.1e-10, 0, false},
    {"hundred_still_1e-10", 100, 100, 100 + 1.5e-10, 100, false},
    // 10^5: 1e-8. A 15-digit number there is off by up to 5e-10.
    {"1e5_within", 1e5, 1e5, 1e5 + 9e-9, 1e5 - 9e-9, true},
    {"1e5_magnitude_of_the_larger_coordinate", 1e5, 2e5, 1e5 + 1.9e-8, 2e5, true},
    {"1e5_beyond", 1e5, 1e5, 1e5 + 1.1e-8, 1e5, false},
    // 10^7: 1e-6; 15 digits there are off by up to 5e-8.
    {"1e7_within", -1e7, 1e7, -1e7 + 0.9e-6, 1e7, true},
    {"1e7_beyond", -1e7, 1e7, -1e7, 1e7 + 1.2e-6, false},
    // From 10^8 on the cap of 1e-5.
    {"1e9_capped_within", 1e9, 0, 1e9 + 0.9e-5, 0, true},
    {"1e9_capped_beyond", 1e9, 0, 1e9 + 1.2e-5, 0, false},
    {"thousandth_at_origin", 0, 0, 1e-3, 0, false},
    {"thousandth_at_1e7", 1e7, 1e7, 1e7, 1e7 + 1e-3, false},
    {"thousandth_at_1e12", 1e12, 0, 1e12 + 1e-3, 0, false},
    {"not_a_number", kNaN, 0, kNaN, 0, false},
    {"infinite", kInf, 0, kInf, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, EndsAgreement, ::testing::ValuesIn(kAgreeCases),
                         [](const ::testing::TestParamInfo<AgreeCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == '-') ch = 'm';
                           }
                           return name;
                         });

TEST(ChainTolerance, GrowsWithTheMagnitudeBetweenItsBounds) {
  EXPECT_EQ(1e-10, ChainToleranceAt(0));
  EXPECT_EQ(1e-10, ChainToleranceAt(1000));
  EXPECT_DOUBLE_EQ(1e-8, ChainToleranceAt(1e5));
  EXPECT_DOUBLE_EQ(1e-6, ChainToleranceAt(1e7));
  EXPECT_EQ(1e-5, ChainToleranceAt(1e8));
  EXPECT_EQ(1e-5, ChainToleranceAt(1e300));
  EXPECT_EQ(1e-5, ChainToleranceAt(kInf));
}

// A number as the exchange file writes it: 15 significant digits.
double Written(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", v);
  return std::strtod(text, nullptr);
}

// A 4000 × 3000 room whose top is a semicircle of radius 2000, turned by `turn` degrees about
// the origin and moved by (dx, dy), every number written with 15 digits; the arc's ends are
// computed from its written centre, radius and angles, as the element list makes them.
std::vector<TRenEntity> ArcRoom(double dx, double dy, double turn) {
  auto place = [&](double x, double y, double& ox, double& oy) {
    RotatePointDeg(ox, oy, x, y, 0, 0, turn);
    ox = Written(ox + dx);
    oy = Written(oy + dy);
  };
  double ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0, ex = 0, ey = 0, ccx = 0, ccy = 0;
  place(0, 0, ax, ay);
  place(4000, 0, bx, by);
  place(4000, 3000, cx, cy);
  place(0, 3000, ex, ey);
  place(2000, 3000, ccx, ccy);
  TRenEntity arc;
  arc.id = 3;
  arc.tp = kRenArc;
  arc.cx = ccx;
  arc.cy = ccy;
  arc.cr = 2000;
  arc.he = 1;
  arc.sa = NormalizeDeg(Written(NormalizeDeg(turn)));
  arc.ea = NormalizeDeg(Written(NormalizeDeg(180 + turn)));
  EllipsePointDeg(arc.x1, arc.y1, arc.cx, arc.cy, arc.cr, 1, 0, arc.sa);
  EllipsePointDeg(arc.x2, arc.y2, arc.cx, arc.cy, arc.cr, 1, 0, arc.ea);
  return {LineElement(0, ax, ay, bx, by), LineElement(1, bx, by, cx, cy), arc,
          LineElement(2, ex, ey, ax, ay)};
}

struct FarRoomCase {
  double offset;
  double turn;
};

class FarRoomChains : public ::testing::TestWithParam<FarRoomCase> {};

TEST_P(FarRoomChains, CloseIntoOneFigure) {
  const FarRoomCase& c = GetParam();
  std::vector<TRenEntity> wre = ArcRoom(c.offset, -0.7 * c.offset, c.turn);
  std::vector<TRenEntities> res;
  ASSERT_TRUE(ChainElements(wre, std::vector<TJwwEntAttr>(wre.size()), res));
  ASSERT_EQ(1u, res.size());
  EXPECT_EQ(4, res[0].n);
}

TEST_P(FarRoomChains, AThousandthApartNeverClose) {
  const FarRoomCase& c = GetParam();
  std::vector<TRenEntity> wre = ArcRoom(c.offset, -0.7 * c.offset, c.turn);
  wre[3].x1 += 1e-3;  // the last wall stops a thousandth short of the arc
  std::vector<TRenEntities> res;
  ASSERT_TRUE(ChainElements(wre, std::vector<TJwwEntAttr>(wre.size()), res));
  EXPECT_TRUE(res.empty());
}

std::vector<FarRoomCase> FarRoomCases() {
  std::vector<FarRoomCase> cases;
  for (const double offset : {0.0, 1e3, 1e4, 1e5, 1e6, 1e7, -1e7}) {
    for (const double turn : {0.0, 30.0, 123.456789012345, 271.3}) cases.push_back({offset, turn});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Offsets, FarRoomChains, ::testing::ValuesIn(FarRoomCases()),
                         [](const ::testing::TestParamInfo<FarRoomCase>& info) {
                           return "case_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace qz58
