// Whole figure-mode runs with exact curves and with holes subtracted: the area text and the
// centroid mark against areas and centroids worked out by hand (π r², 4r/3π, …), at the origin
// and 10^6 away, at every division count.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "testsupport/runs/ModeRun.h"

namespace qz58::testing {
namespace {

constexpr double kPi = std::numbers::pi;

std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 128 ? static_cast<char>(c) : '?');
  return out;
}

// One result: the area text's number and its position (the centroid).
struct Measured {
  double area = 0;
  double gx = 0;
  double gy = 0;
};

std::vector<Measured> Results(const std::vector<std::u16string>& lines) {
  std::vector<Measured> out;
  for (const std::u16string& wide : lines) {
    const std::string line = Narrow(wide);
    if (line.rfind("ch ", 0) != 0) continue;
    Measured m;
    m.gx = std::stod(line.substr(3));
    const size_t second = line.find(' ', 3) + 1;
    m.gy = std::stod(line.substr(second));
    std::string label = line.substr(line.find('"') + 1);
    std::string digits;
    for (char c : label) {
      if (c != ',') digits.push_back(c);
    }
    m.area = std::stod(digits);
    out.push_back(m);
  }
  return out;
}

// The area text shows 4 decimals: the value worked by hand, rounded the same way.
double FourDecimals(double v) {
  return std::round(v * 10000) / 10000;
}

struct Offset {
  double x;
  double y;
};
const Offset kOffsets[] = {{0, 0}, {1e6, 1e6}, {-1e6, 3e5}};

TEST(ExactCurves, CircleIsPiRSquaredAtEveryChordCount) {
  const double r = 1200;
  const double expected = FourDecimals(kPi * r * r);  // 4,523,893.4212
  for (const Offset& o : kOffsets) {
    for (int32_t chords = 3; chords <= 3600; chords += (chords < 100 ? 1 : 7)) {
      ModeRun run;
      run.settings.exactCurves = true;
      run.settings.sep1 = chords;
      run.settings.chk1 = true;
      run.settings.chk2 = true;
      run.Circle(o.x, o.y, r);
      const std::vector<Measured> m = Results(run.RunSelectedFigures());
      ASSERT_EQ(m.size(), 1u) << chords;
      EXPECT_DOUBLE_EQ(m[0].area, expected) << chords;
      EXPECT_NEAR(m[0].gx, o.x, 1e-9 * r) << chords;
      EXPECT_NEAR(m[0].gy, o.y, 1e-9 * r) << chords;
    }
  }
}

TEST(ExactCurves, CircleAtTheLastChordCounts) {
  for (int32_t chords : {3597, 3598, 3599, 3600}) {
    ModeRun run;
    run.settings.exactCurves = true;
    run.settings.sep1 = chords;
    run.Circle(1e6, 1e6, 10);
    const std::vector<Measured> m = Results(run.RunSelectedFigures());
    ASSERT_EQ(m.size(), 1u);
    EXPECT_DOUBLE_EQ(m[0].area, FourDecimals(100 * kPi));
  }
}

TEST(ExactCurves, OffTheAreaIsTheChordPolygons) {
  ModeRun run;
  run.settings.sep1 = 12;
  run.Circle(0, 0, 1200);
  const std::vector<Measured> m = Results(run.RunSelectedFigures());
  ASSERT_EQ(m.size(), 1u);
  EXPECT_DOUBLE_EQ(m[0].area, 4320000.0);  // 3 r²
}

struct FigureCase {
  const char* name;
  // Draws the figure with its corner or centre at (x, y).
  void (*draw)(ModeRun& run, double x, double y);
  double area;  // worked by hand
  double gx;    // centroid relative to (x, y)
  double gy;
  double size;
};

// r = 1000 quarter round: the two radii and the arc; centroid 4r/3π from both radii.
void QuarterRound(ModeRun& run, double x, double y) {
  run.Line(x, y, x + 1000, y);
  run.Arc(x, y, 1000, 0, 90);
  run.Line(x, y + 1000, x, y);
}
// Half round on a diameter of 2000.
void HalfRound(ModeRun& run, double x, double y) {
  run.Line(x - 1000, y, x + 1000, y);
  run.Arc(x, y, 1000, 0, 180);
}
// A full ellipse of radii 1000 and 400, tilted by 30 degrees.
void FullEllipse(ModeRun& run, double x, double y) {
  run.Arc(x, y, 1000, 0, 360, 0.4, 30);
}
// Half an ellipse (radii 1000, 400) on its long axis, the axis tilted by 90 degrees: the
// half lies left of the axis.
void HalfEllipseTilted(ModeRun& run, double x, double y) {
  run.Arc(x, y, 1000, 0, 180, 0.4, 90);
  run.Line(x, y - 1000, x, y + 1000);
}
// The square of side 1000 with a half circle of radius 200 cut into its lower side (the arc
// bulges into the square).
void NotchedSquare(ModeRun& run, double x, double y) {
  run.Line(x, y, x + 300, y);
  run.Arc(x + 500, y, 200, 0, 180);
  run.Line(x + 700, y, x + 1000, y);
  run.Line(x + 1000, y, x + 1000, y + 1000);
  run.Line(x + 1000, y + 1000, x, y + 1000);
  run.Line(x, y + 1000, x, y);
}
// The same half circle bulging out below the square.
void BulgingSquare(ModeRun& run, double x, double y) {
  run.Line(x, y, x + 300, y);
  run.Arc(x + 500, y, 200, 180, 360);
  run.Line(x + 700, y, x + 1000, y);
  run.Line(x + 1000, y, x + 1000, y + 1000);
  run.Line(x + 1000, y + 1000, x, y + 1000);
  run.Line(x, y + 1000, x, y);
}

const double kHalfDisc200 = kPi * 200 * 200 / 2;
const double kHalfDiscArm = 4 * 200 / (3 * kPi);
const FigureCase kFigures[] = {
    {"quarter_round", QuarterRound, kPi * 1e6 / 4, 4000 / (3 * kPi), 4000 / (3 * kPi), 1000},
    {"half_round", HalfRound, kPi * 1e6 / 2, 0, 4000 / (3 * kPi), 1000},
    {"full_ellipse", FullEllipse, kPi * 1000 * 400, 0, 0, 1000},
    {"half_ellipse_tilted", HalfEllipseTilted, kPi * 1000 * 400 / 2, -1600 / (3 * kPi), 0, 1000},
    {"notched_square_inward_arc", NotchedSquare, 1e6 - kHalfDisc200, 500,
     (1e6 * 500 - kHalfDisc200 * kHalfDiscArm) / (1e6 - kHalfDisc200), 1000},
    {"square_with_outward_arc", BulgingSquare, 1e6 + kHalfDisc200, 500,
     (1e6 * 500 - kHalfDisc200 * kHalfDiscArm) / (1e6 + kHalfDisc200), 1000},
};

class ExactFigure : public ::testing::TestWithParam<FigureCase> {};

TEST_P(ExactFigure, AreaAndCentroidOfTheTrueCurves) {
  const FigureCase& c = GetParam();
  for (const Offset& o : kOffsets) {
    for (int32_t pieces : {3, 4, 12, 36, 360, 3600}) {
      ModeRun run;
      run.settings.exactCurves = true;
      run.settings.sep1 = pieces;
      run.settings.sep2 = pieces;
      c.draw(run, o.x, o.y);
      const std::vector<Measured> m = Results(run.RunSelectedFigures());
      ASSERT_EQ(m.size(), 1u) << pieces;
      EXPECT_DOUBLE_EQ(m[0].area, FourDecimals(c.area)) << pieces << " at " << o.x;
      EXPECT_NEAR(m[0].gx, o.x + c.gx, 1e-9 * c.size) << pieces << " at " << o.x;
      EXPECT_NEAR(m[0].gy, o.y + c.gy, 1e-9 * c.size) << pieces << " at " << o.x;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExactFigure, ::testing::ValuesIn(kFigures),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Holes ----

struct HoleCase {
  const char* name;
  void (*draw)(ModeRun& run, double x, double y);
  bool exact;
  std::vector<Measured> expected;  // relative to (x, y)
};

// A room of 6000 × 4000 with a column of 400 × 400 and a stair well of 1000 × 2000.
void RoomWithColumnAndStairWell(ModeRun& run, double x, double y) {
  run.Lines({{x, y}, {x + 6000, y}, {x + 6000, y + 4000}, {x, y + 4000}});
  run.Lines(
      {{x + 1000, y + 1000}, {x + 1400, y + 1000}, {x + 1400, y + 1400}, {x + 1000, y + 1400}});
  run.Lines(
      {{x + 4000, y + 1000}, {x + 5000, y + 1000}, {x + 5000, y + 3000}, {x + 4000, y + 3000}});
}
// The same room with a round column of radius 300 at (3000, 2000).
void RoomWithRoundColumn(ModeRun& run, double x, double y) {
  run.Lines({{x, y}, {x + 6000, y}, {x + 6000, y + 4000}, {x, y + 4000}});
  run.Circle(x + 3000, y + 2000, 300);
}
// A hole in a hole: a 100 × 100 room, a 60 × 60 well in it and a 20 × 20 island in the well.
void IslandInWell(ModeRun& run, double x, double y) {
  run.Lines({{x, y}, {x + 100, y}, {x + 100, y + 100}, {x, y + 100}});
  run.Lines({{x + 20, y + 20}, {x + 80, y + 20}, {x + 80, y + 80}, {x + 20, y + 80}});
  run.Lines({{x + 40, y + 40}, {x + 60, y + 40}, {x + 60, y + 60}, {x + 40, y + 60}});
}
// Holes touching: a triangle hole in the room's corner (sharing the corner point), and two
// square holes touching each other at one corner.
void TouchingHoles(ModeRun& run, double x, double y) {
  run.Lines({{x, y}, {x + 100, y}, {x + 100, y + 100}, {x, y + 100}});
  run.Lines({{x, y}, {x + 20, y + 10}, {x + 10, y + 20}});
  run.Lines({{x + 40, y + 40}, {x + 60, y + 40}, {x + 60, y + 60}, {x + 40, y + 60}});
  run.Lines({{x + 60, y + 60}, {x + 80, y + 60}, {x + 80, y + 80}, {x + 60, y + 80}});
}
// A diamond hole whose lowest corner lies on the room's lower side.
void HoleOnTheOutline(ModeRun& run, double x, double y) {
  run.Lines({{x, y}, {x + 100, y}, {x + 100, y + 100}, {x, y + 100}});
  run.Lines({{x + 50, y}, {x + 60, y + 10}, {x + 50, y + 20}, {x + 40, y + 10}});
}

// Net areas and centroids worked by hand (area-weighted sums of the rectangles).
const double kRoomArea = 24e6 - 0.16e6 - 2e6;
const double kRoomGx = (24e6 * 3000 - 0.16e6 * 1200 - 2e6 * 4500) / kRoomArea;
const double kRoomGy = (24e6 * 2000 - 0.16e6 * 1200 - 2e6 * 2000) / kRoomArea;
// Round column: 12 chords of a circle of radius 300 is 3 · 300² = 270000; exactly π · 300².
// Touching: the triangle (0,0), (20,10), (10,20) has area 150 and centroid (10, 10).
const double kTouchArea = 10000 - 150 - 400 - 400;
const double kTouchGx = (10000 * 50 - 150 * 10 - 400 * 50 - 400 * 70) / kTouchArea;

const HoleCase kHoles[] = {
    {"room_with_column_and_stair_well",
     RoomWithColumnAndStairWell,
     false,
     {{kRoomArea, kRoomGx, kRoomGy}}},
    {"round_column_chords", RoomWithRoundColumn, false, {{24e6 - 270000, 3000, 2000}}},
    {"round_column_exact", RoomWithRoundColumn, true, {{24e6 - kPi * 90000, 3000, 2000}}},
    {"hole_in_a_hole", IslandInWell, false, {{10000 - 3600, 50, 50}, {400, 50, 50}}},
    {"holes_touching_the_outline_and_each_other",
     TouchingHoles,
     false,
     {{kTouchArea, kTouchGx, kTouchGx}}},
    {"hole_touching_the_outline_side",
     HoleOnTheOutline,
     false,
     {{10000 - 200, 50, (500000 - 200 * 10) / 9800.0}}},
};

class Holes : public ::testing::TestWithParam<HoleCase> {};

TEST_P(Holes, NetAreaAndCentroid) {
  const HoleCase& c = GetParam();
  for (const Offset& o : kOffsets) {
    ModeRun run;
    run.settings.subtractHoles = true;
    run.settings.exactCurves = c.exact;
    c.draw(run, o.x, o.y);
    const std::vector<Measured> m = Results(run.RunSelectedFigures());
    ASSERT_EQ(m.size(), c.expected.size()) << o.x;
    for (size_t k = 0; k < m.size(); ++k) {
      EXPECT_DOUBLE_EQ(m[k].area, FourDecimals(c.expected[k].area)) << k << " at " << o.x;
      EXPECT_NEAR(m[k].gx, o.x + c.expected[k].gx, 1e-9 * 6000) << k << " at " << o.x;
      EXPECT_NEAR(m[k].gy, o.y + c.expected[k].gy, 1e-9 * 6000) << k << " at " << o.x;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Holes, ::testing::ValuesIn(kHoles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Holes, OffTheRoomIsMeasuredWithItsColumn) {
  ModeRun run;
  RoomWithColumnAndStairWell(run, 0, 0);
  const std::vector<Measured> m = Results(run.RunSelectedFigures());
  ASSERT_EQ(m.size(), 1u);
  EXPECT_DOUBLE_EQ(m[0].area, 24e6);
}

}  // namespace
}  // namespace qz58::testing
