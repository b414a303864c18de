#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/runs/ModeRun.h"
#include "platform/TextHelpers.h"

namespace qz58 {
namespace {

using qz58::testing::ModeRun;
using Lines = std::vector<std::u16string>;
using Points = std::vector<std::pair<double, double>>;

const std::u16string kTooFew = u"h#最低３点以上指定して下さい。";
const std::u16string kSelfCrossing = u"h#自己交差しています。再指定して下さい。";

// The 100 × 100 square with default settings: the outline, the one division line, both
// triangle centroids, the polygon's centroid and the area text. The division cuts the first
// corner (all four rate 90 degrees), so the line runs from (0, 100) to (100, 0).
const Lines kSquare = {
    u"lc1",
    u"lt1",
    u"0 0 100 0",
    u"100 0 100 100",
    u"100 100 0 100",
    u"0 100 0 0",
    u"0 100 100 0",
    u"pn1",
    u"pt 33.3333333333333 33.3333333333333 1 0 -4",
    u"pt 66.6666666666667 66.6666666666667 1 0 -4",
    u"pt 50 50 1 0 -6",
    u"cn\"$",
    u"cn1",
    u"cc0",
    u"ch 50 50 1 0 \"10,000.0000mm^u2",
};

Lines SquareWithLastLine(const std::u16string& text) {
  Lines lines = kSquare;
  lines.back() = text;
  return lines;
}

struct PointCase {
  const char* name;
  Points points;  // numbered from 1; a NaN x leaves that number out
  std::function<void(ModeRun&)> setup;
  Lines expected;
};

class IndicatedPoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(IndicatedPoints, Output) {
  const PointCase& c = GetParam();
  ModeRun run;
  for (size_t k = 0; k < c.points.size(); ++k) {
    if (std::isnan(c.points[k].first)) continue;
    run.Point(static_cast<int>(k) + 1, c.points[k].first, c.points[k].second);
  }
  if (c.setup) c.setup(run);
  EXPECT_EQ(c.expected, run.RunIndicatedPoints());
  EXPECT_EQ(0, run.work.vtn1);
  EXPECT_TRUE(run.work.vt1.empty() && run.work.vt2.empty() && run.work.lt.empty() &&
              run.work.lt2.empty() && run.work.tr.empty());
}

const double kGap = std::nan("");
const double kInf = std::numeric_limits<double>::infinity();

const PointCase kPointCases[] = {
    {"square", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, nullptr, kSquare},
    {"square_in_square_metres",
     {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
     [](ModeRun& r) { r.settings.unt1 = 1; },
     SquareWithLastLine(u"ch 50 50 1 0 \"0.0100ｍ^u2")},
    {"square_with_first_point_repeated",
     {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}},
     nullptr,
     kSquare},
    {"square_with_a_point_on_an_edge",
     {{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}},
     nullptr,
     kSquare},
    // Solids for both triangles after the solid colour, then the outline (the colour line comes
    // again: the solid colour replaced it), the centroid mark and the text.
    {"all_three_check_boxes",
     {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
     [](ModeRun& r) { r.settings.chk1 = r.settings.chk2 = r.settings.chk3 = true; },
     {u"lc10 12632256", u"sl 0 100 0 0 100 0", u"sl 100 0 100 100 0 100", u"lc1", u"lt1",
      u"0 0 100 0", u"100 0 100 100", u"100 100 0 100", u"0 100 0 0", u"pn1", u"pt 50 50 1 0 -6",
      u"cn\"$", u"cn1", u"cc0", u"ch 50 50 1 0 \"10,000.0000mm^u2"}},
    // Indices of the settings lists become the host's numbers: colour 10 is 101, line type 10
    // is 11. With a width line in the host's file the widths are written too.
    {"settings_indices_and_widths",
     {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
     [](ModeRun& r) {
       r.settings.col1 = 10;
       r.settings.ltp1 = 10;
       r.settings.wid1 = 5;
       r.settings.col2 = 3;
       r.settings.ltp2 = 2;
       r.settings.wid2 = -1;
       r.JG().WidF = true;
       r.JG().CurWid = 7;
     },
     {u"lc101",
      u"lt11",
      u"lw5",
      u"0 0 100 0",
      u"100 0 100 100",
      u"100 100 0 100",
      u"0 100 0 0",
      u"lc3",
      u"lt2",
      u"lw7",
      u"0 100 100 0",
      u"pn3",
      u"pt 33.3333333333333 33.3333333333333 1 0 -4",
      u"pt 66.6666666666667 66.6666666666667 1 0 -4",
      u"pn101",
      u"lw5",
      u"pt 50 50 1 0 -6",
      u"cn\"$",
      u"cn1",
      u"cc0",
      u"ch 50 50 1 0 \"10,000.0000mm^u2"}},
    {"no_points", {}, nullptr, {kTooFew}},
    {"point_three_missing", {{0, 0}, {100, 0}, {kGap, 0}, {0, 100}}, nullptr, {kTooFew}},
    {"three_points_on_a_line", {{0, 0}, {50, 50}, {100, 100}}, nullptr, {kTooFew}},
    {"two_points_repeated", {{0, 0}, {10, 0}, {0, 0}, {10, 0}}, nullptr, {kTooFew}},
    {"bow_tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, nullptr, {kSelfCrossing}},
    // A point whose coordinate is not a finite number ends the list like a missing one.
    {"infinite_point_ends_the_list", {{0, 0}, {100, 0}, {kInf, 100}, {0, 100}}, nullptr, {kTooFew}},
    // A layer-group scale of 0 would make every point "the same point"; it counts as 1.
    {"layer_group_scale_zero_counts_as_one",
     {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
     [](ModeRun& r) { r.JG().LGrpScale[0] = 0; },
     kSquare},
    {"negative_layer_group_scale_counts_as_one",
     {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
     [](ModeRun& r) { r.JG().LGrpScale[0] = -2; },
     kSquare},
    // Coordinates so large that the area overflows: no line with an infinity, one comment.
    {"area_overflow",
     {{0, 0}, {1e200, 0}, {1e200, 1e200}, {0, 1e200}},
     [](ModeRun& r) { r.settings.chk1 = r.settings.chk2 = true; },
     {u"h#座標値が大きすぎるため計算できません。"}},
    // Larger still: the division's products overflow. Without the check no triangle was cut
    // and the area was drawn as 0 at the origin.
    {"division_overflow",
     {{0, 0}, {1e154, 0}, {1e154, 1e154}, {0, 1e154}},
     nullptr,
     {u"h#座標値が大きすぎるため計算できません。"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, IndicatedPoints, ::testing::ValuesIn(kPointCases),
                         [](const ::testing::TestParamInfo<PointCase>& info) {
                           return std::string(info.param.name);
                         });

// The L shape: four triangles cover it exactly with three division lines inside it; area 300
// and centroid (25/3, 25/3), written 8.33333333333333 in both coordinates: the moments are
// summed with their rounding carried along, so the sum of the triangles' moments is 2500 in x
// as in y (summed plainly, x came out just above it and was written 8.33333333333334).
TEST(IndicatedPointsShapes, LShapeDividedIntoFourTriangles) {
  ModeRun run;
  const Points corners = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
  for (size_t k = 0; k < corners.size(); ++k) {
    run.Point(static_cast<int>(k) + 1, corners[k].first, corners[k].second);
  }
  const Lines expected = {
      u"lc1",
      u"lt1",
      u"0 0 20 0",
      u"20 0 20 10",
      u"20 10 10 10",
      u"10 10 10 20",
      u"10 20 0 20",
      u"0 20 0 0",
      u"0 0 20 10",
      u"0 0 10 10",
      u"0 20 10 10",
      u"pn1",
      u"pt 13.3333333333333 3.33333333333333 1 0 -4",
      u"pt 10 6.66666666666667 1 0 -4",
      u"pt 3.33333333333333 10 1 0 -4",
      u"pt 6.66666666666667 16.6666666666667 1 0 -4",
      u"pt 8.33333333333333 8.33333333333333 1 0 -6",
      u"cn\"$",
      u"cn1",
      u"cc0",
      u"ch 8.33333333333333 8.33333333333333 1 0 \"300.0000mm^u2",
  };
  EXPECT_EQ(expected, run.RunIndicatedPoints());
}

// Clockwise and counter-clockwise give the same area and centroid.
TEST(IndicatedPointsShapes, DirectionOfTravelDoesNotChangeTheResult) {
  const Points ccw = {{0, 0}, {30, 0}, {30, 10}, {12, 10}, {12, 25}, {0, 25}};
  Points cw(ccw.rbegin(), ccw.rend());
  Lines results[2];
  for (int d = 0; d < 2; ++d) {
    ModeRun run;
    const Points& pts = d == 0 ? ccw : cw;
    for (size_t k = 0; k < pts.size(); ++k) {
      run.Point(static_cast<int>(k) + 1, pts[k].first, pts[k].second);
    }
    run.settings.chk1 = run.settings.chk2 = true;
    results[d] = run.RunIndicatedPoints();
  }
  // Area 30·10 + 12·15 = 480, centroid ((300·15 + 180·6) / 480, (300·5 + 180·17.5) / 480).
  ASSERT_GE(results[0].size(), 2u);
  EXPECT_EQ(u"pt 11.625 9.6875 1 0 -6", results[0][results[0].size() - 5]);
  EXPECT_EQ(u"ch 11.625 9.6875 1 0 \"480.0000mm^u2", results[0].back());
  EXPECT_EQ(results[0][results[0].size() - 5], results[1][results[1].size() - 5]);
  EXPECT_EQ(results[0].back(), results[1].back());
}

}  // namespace
}  // namespace qz58
