// The closed forms of arc segments and whole ellipses against values worked out by hand
// (half discs, quarter segments, half ellipses) and against the boundary integral summed
// numerically in long double, near the origin and far from it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/CurveSegment.h"

namespace qz58 {
namespace {

constexpr double kPi = std::numbers::pi;

struct SegmentCase {
  const char* name;
  EllipseShape shape;
  double startDeg;
  double sweepDeg;
  double area;  // worked by hand
  double gx;    // centroid
  double gy;
};

// r = 10: half disc above the x axis, 4r/3π above the centre.
// Quarter segment of r = 10 from 0 to 90 degrees: area r²(π/4 − 1/2) = 28.539816…, centroid on
// the bisector at 4 r sin³45° / (3 (π/2 − 1)) = 5.8981 from the centre.
// Half ellipse r = 10, second radius 5: area π·10·5/2, centroid 4·5/3π above the centre; tilted
// by 90 degrees the centroid moves to the left of the centre.
const double kQuarterArea = 100 * (kPi / 4 - 0.5);
const double kQuarterDistance = 4 * 10 * std::pow(std::sqrt(0.5), 3) / (3 * (kPi / 2 - 1));
const SegmentCase kSegments[] = {
    {"half_disc_at_origin", {0, 0, 10, 1, 0}, 0, 180, 50 * kPi, 0, 40 / (3 * kPi)},
    {"half_disc_far_away", {1e6, -2e6, 10, 1, 0}, 0, 180, 50 * kPi, 1e6, -2e6 + 40 / (3 * kPi)},
    {"half_disc_clockwise", {3, 4, 10, 1, 0}, 180, -180, -50 * kPi, 3, 4 + 40 / (3 * kPi)},
    {"quarter_segment",
     {0, 0, 10, 1, 0},
     0,
     90,
     kQuarterArea,
     kQuarterDistance* std::sqrt(0.5),
     kQuarterDistance* std::sqrt(0.5)},
    {"quarter_segment_from_the_end_angle_back",
     {0, 0, 10, 1, 0},
     90,
     -90,
     -kQuarterArea,
     kQuarterDistance* std::sqrt(0.5),
     kQuarterDistance* std::sqrt(0.5)},
    {"half_ellipse", {0, 0, 10, 0.5, 0}, 0, 180, 25 * kPi, 0, 20 / (3 * kPi)},
    {"half_ellipse_tilted_90", {7, 7, 10, 0.5, 90}, 0, 180, 25 * kPi, 7 - 20 / (3 * kPi), 7},
    {"half_ellipse_far_away_tilted_90",
     {1e6, 1e6, 10, 0.5, 90},
     0,
     180,
     25 * kPi,
     1e6 - 20 / (3 * kPi),
     1e6},
};

class ArcSegment : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(ArcSegment, AreaAndCentroidAsWorkedByHand) {
  const SegmentCase& c = GetParam();
  // Moments taken about a point of the arc, as the figures do.
  const double ox = c.shape.cx + c.shape.r;
  const double oy = c.shape.cy;
  const AreaMoments m = ArcSegmentMoments(c.shape, c.startDeg, c.sweepDeg, ox, oy);
  const double size = c.shape.r;
  EXPECT_NEAR(m.area, c.area, 1e-12 * size * size);
  EXPECT_NEAR(ox + m.mx / m.area, c.gx, 1e-9 * size);
  EXPECT_NEAR(oy + m.my / m.area, c.gy, 1e-9 * size);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcSegment, ::testing::ValuesIn(kSegments),
                         [](const auto& info) { return std::string(info.param.name); });

// The boundary integrals A = ½∮(x dy − y dx), Mx = ½∮x² dy, My = −½∮y² dx over the arc and
// its chord, summed by the midpoint rule in long double (relative to the local origin).
AreaMoments NumericSegment(const EllipseShape& e, double startDeg, double sweepDeg, double ox,
                           double oy) {
  const long double pi = 3.141592653589793238462643383279502884L;
  const long double tilt = e.tiltDeg * pi / 180;
  auto point = [&](long double t, long double& x, long double& y) {
    const long double u = e.r * std::cos(t);
    const long double w = e.r * e.flat * std::sin(t);
    x = e.cx - ox + u * std::cos(tilt) - w * std::sin(tilt);
    y = e.cy - oy + u * std::sin(tilt) + w * std::cos(tilt);
  };
  long double area = 0;
  long double mx = 0;
  long double my = 0;
  auto edge = [&](long double x0, long double y0, long double x1, long double y1) {
    const long double xm = (x0 + x1) / 2;
    const long double ym = (y0 + y1) / 2;
    const long double dx = x1 - x0;
    const long double dy = y1 - y0;
    area += (xm * dy - ym * dx) / 2;
    // Exact for straight pieces: ∫x² dy over a segment = dy (x0² + x0 x1 + x1²) / 3.
    mx += dy * (x0 * x0 + x0 * x1 + x1 * x1) / 6;
    my -= dx * (y0 * y0 + y0 * y1 + y1 * y1) / 6;
  };
  const int steps = 200000;
  const long double t0 = startDeg * pi / 180;
  const long double dt = sweepDeg * pi / 180 / steps;
  long double xs = 0;
  long double ys = 0;
  point(t0, xs, ys);
  long double xp = xs;
  long double yp = ys;
  for (int k = 1; k <= steps; ++k) {
    long double x = 0;
    long double y = 0;
    point(t0 + dt * k, x, y);
    edge(xp, yp, x, y);
    xp = x;
    yp = y;
  }
  edge(xp, yp, xs, ys);
  return AreaMoments{static_cast<double>(area), static_cast<double>(mx), static_cast<double>(my)};
}

TEST(ArcSegment, MatchesTheBoundaryIntegralForManyArcs) {
  struct Arc {
    EllipseShape e;
    double start;
    double sweep;
  };
  const std::vector<Arc> arcs = {
      {{0, 0, 1, 1, 0}, 10, 300},          {{5, -3, 2.5, 0.3, 17}, 200, -145},
      {{1e6, 1e6, 800, 0.7, 123}, 33, 77}, {{-1e6, 3e5, 50, 1.8, 300}, 350, 20},
      {{0, 0, 1000, 1, 0}, 0, 0.5},        {{2, 2, 3, 0.01, 45}, 90, 359},
  };
  for (const Arc& a : arcs) {
    const double ox = a.e.cx + a.e.r * std::cos(a.start * kPi / 180) * 1.0001;
    const double oy = a.e.cy + a.e.r * std::sin(a.start * kPi / 180) * 0.9999;
    const AreaMoments exact = ArcSegmentMoments(a.e, a.start, a.sweep, ox, oy);
    const AreaMoments numeric = NumericSegment(a.e, a.start, a.sweep, ox, oy);
    const double size = a.e.r * std::max(1.0, a.e.flat);
    // The midpoint sums of 200000 pieces are within about 1e-10 relative of the integrals.
    EXPECT_NEAR(exact.area, numeric.area, 1e-9 * size * size) << a.start << " " << a.sweep;
    EXPECT_NEAR(exact.mx, numeric.mx, 1e-9 * size * size * size) << a.start << " " << a.sweep;
    EXPECT_NEAR(exact.my, numeric.my, 1e-9 * size * size * size) << a.start << " " << a.sweep;
  }
}

TEST(FullEllipse, AreaIsPiTimesTheRadiiAndCentroidTheCentre) {
  const EllipseShape e{1e6 + 3, -1e6, 1200, 0.25, 37};
  const AreaMoments m = FullEllipseMoments(e, 1e6, -1e6 + 1);
  EXPECT_NEAR(m.area, kPi * 1200 * 300, 1e-9);
  EXPECT_NEAR(1e6 + m.mx / m.area, 1e6 + 3, 1e-9);
  EXPECT_NEAR(-1e6 + 1 + m.my / m.area, -1e6, 1e-9);
}

TEST(SweepMinusSine, KeepsItsDigitsForTinySweeps) {
  // Δ − sin Δ = Δ³/6 − Δ⁵/120 + …: for Δ = 1e-3 that is 1.66666658333333e-10.
  EXPECT_NEAR(SweepMinusSine(1e-3), 1.6666665833333336e-10, 1e-24);
  EXPECT_NEAR(SweepMinusSine(-1e-3), -1.6666665833333336e-10, 1e-24);
  EXPECT_DOUBLE_EQ(SweepMinusSine(1e-8), 1e-24 / 6);
  EXPECT_NEAR(SweepMinusSine(kPi), kPi, 1e-15);
  EXPECT_NEAR(SweepMinusSine(0.999), 0.999 - std::sin(0.999), 1e-16);
}

}  // namespace
}  // namespace qz58
