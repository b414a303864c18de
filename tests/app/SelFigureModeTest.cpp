#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/ModeRun.h"
#include "geometry/EscPressed.h"
#include "geometry/Outline.h"
#include "platform/TextHelpers.h"

namespace qz58 {
namespace {

using qz58::testing::ModeRun;
using Lines = std::vector<std::u16string>;

const std::u16string kNothingSelected = u"h#図形を選択して下さい。";
const std::u16string kNoClosedFigure = u"h#閉図形を選択して下さい。";
const std::u16string kEscComment = u"h#[ESC]キーを押しましたので中断します。";
const std::u16string kNotComputable = u"h#座標値が大きすぎるため計算できません。";

TJwwEntAttr With(const std::function<void(TJwwEntAttr&)>& change) {
  TJwwEntAttr a = ModeRun::Usable();
  change(a);
  return a;
}

void NoDivisionDrawing(ModeRun& r) {
  r.form.chk1 = r.form.chk2 = true;
}

// Only the centroid mark and the area text: what a figure gives with chk1 and chk2 set, as
// the first result of the run.
Lines CentroidAndArea(const std::u16string& x, const std::u16string& y,
                      const std::u16string& area) {
  return {u"pn1", u"pt " + x + u" " + y + u" 1 0 -6",       u"cn\"$", u"cn1",
          u"cc0", u"ch " + x + u" " + y + u" 1 0 \"" + area};
}

struct FigureCase {
  const char* name;
  std::function<void(ModeRun&)> setup;
  Lines expected;
};

class SelectedFigures : public ::testing::TestWithParam<FigureCase> {};

TEST_P(SelectedFigures, Output) {
  ModeRun run;
  GetParam().setup(run);
  EXPECT_EQ(GetParam().expected, run.RunSelectedFigures());
  EXPECT_EQ(0, run.form.ren);
  EXPECT_TRUE(run.form.wre.empty());
}

const double kInf = std::numeric_limits<double>::infinity();

const FigureCase kFigureCases[] = {
    {"nothing_selected", [](ModeRun&) {}, {kNothingSelected}},
    {"only_colour_9",
     [](ModeRun& r) {
       r.Lines({{0, 0}, {10, 0}, {0, 10}}, With([](TJwwEntAttr& a) { a.Col = 9; }));
     },
     {kNoClosedFigure}},
    {"only_line_type_9",
     [](ModeRun& r) { r.Circle(0, 0, 5, With([](TJwwEntAttr& a) { a.Ltp = 9; })); },
     {kNoClosedFigure}},
    {"only_marked_z1",
     [](ModeRun& r) { r.Circle(0, 0, 5, With([](TJwwEntAttr& a) { a.Attr = 1; })); },
     {kNoClosedFigure}},
    {"only_marked_z3",
     [](ModeRun& r) { r.Arc(0, 0, 5, 0, 360, 1, 0, With([](TJwwEntAttr& a) { a.Attr = 4 | 2; })); },
     {kNoClosedFigure}},
    {"open_chain",
     [](ModeRun& r) {
       r.Line(0, 0, 10, 0);
       r.Line(10, 0, 10, 10);
     },
     {kNoClosedFigure}},
    // "z2" does not exclude: the circle of radius 10 becomes the inscribed 12-gon of area 300.
    {"circle_marked_z2",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.Circle(50, 50, 10, With([](TJwwEntAttr& a) { a.Attr = 2; }));
     },
     CentroidAndArea(u"50", u"50", u"300.0000mm^u2")},
    {"circle_radius_10",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.Circle(50, 50, 10);
     },
     CentroidAndArea(u"50", u"50", u"300.0000mm^u2")},
    // A full circle given as an arc of 0 to 360 degrees, and one of 30 to 30 degrees.
    {"full_arc_0_to_360",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.Arc(50, 50, 10, 0, 360);
     },
     CentroidAndArea(u"50", u"50", u"300.0000mm^u2")},
    {"full_arc_30_to_30",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.Arc(50, 50, 10, 30, 30);
     },
     CentroidAndArea(u"50", u"50", u"300.0000mm^u2")},
    // Each rectangle gets its own result; the second one repeats no attribute line.
    {"two_rectangles",
     [](ModeRun& r) {
       r.Lines({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
       r.Lines({{20, 0}, {30, 0}, {30, 10}, {20, 10}});
     },
     {u"lc1", u"lt1", u"0 10 10 0", u"pn1", u"pt 3.33333333333333 3.33333333333333 1 0 -4",
      u"pt 6.66666666666667 6.66666666666667 1 0 -4", u"pt 5 5 1 0 -6", u"cn\"$", u"cn1", u"cc0",
      u"ch 5 5 1 0 \"100.0000mm^u2", u"20 10 30 0", u"pt 23.3333333333333 3.33333333333333 1 0 -4",
      u"pt 26.6666666666667 6.66666666666667 1 0 -4", u"pt 25 5 1 0 -6",
      u"ch 25 5 1 0 \"100.0000mm^u2"}},
    // The circle lies inside the rectangle's box: only the rectangle is computed, its area
    // taking in the circle's.
    {"rectangle_with_circle_inside",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.Lines({{0, 0}, {40, 0}, {40, 30}, {0, 30}});
       r.Circle(20, 15, 5);
     },
     CentroidAndArea(u"20", u"15", u"1,200.0000mm^u2")},
    {"bow_tie_of_lines",
     [](ModeRun& r) {
       r.Lines({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
     },
     {}},
    {"solids_without_lines",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.form.chk3 = true;
       r.form.scol = 255;
       r.Lines({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
     },
     {u"lc10 255", u"sl 0 10 0 0 10 0", u"sl 10 0 10 10 0 10", u"pn1", u"pt 5 5 1 0 -6", u"cn\"$",
      u"cn1", u"cc0", u"ch 5 5 1 0 \"100.0000mm^u2"}},
    // A rectangle of layer group 1 (scale 100) drawn while group 0 (scale 50) is current: its
    // polygon has half the coordinates as read.
    {"layer_group_scales",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.JG().LGrpScale[0] = 50;
       r.JG().LGrpScale[1] = 100;
       r.Lines({{0, 0}, {200, 0}, {200, 100}, {0, 100}}, With([](TJwwEntAttr& a) { a.LGrp = 1; }));
     },
     CentroidAndArea(u"50", u"25", u"5,000.0000mm^u2")},
    {"scale_one_asked_by_the_host",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.JG().Zusun = true;
       r.JG().LGrpScale[0] = 50;
       r.JG().LGrpScale[1] = 100;
       r.Lines({{0, 0}, {200, 0}, {200, 100}, {0, 100}}, With([](TJwwEntAttr& a) { a.LGrp = 1; }));
     },
     CentroidAndArea(u"100", u"50", u"20,000.0000mm^u2")},
    // A scale of 0 would make the conversion factor infinite; it counts as 1.
    {"layer_group_scale_zero",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.JG().LGrpScale[0] = 0;
       r.Lines({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
     },
     CentroidAndArea(u"100", u"50", u"20,000.0000mm^u2")},
    {"layer_group_scale_not_a_number",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.JG().LGrpScale[0] = std::nan("");
       r.Lines({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
     },
     CentroidAndArea(u"100", u"50", u"20,000.0000mm^u2")},
    // Entities whose numbers are not finite are left out; the rectangle is computed as alone.
    {"infinite_entities_left_out",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.Line(0, 0, kInf, 5);
       r.Circle(kInf, 0, 5);
       r.Arc(0, 0, 5, 0, kInf);
       r.Arc(0, 0, 5, std::nan(""), 90);
       r.Lines({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
     },
     CentroidAndArea(u"100", u"50", u"20,000.0000mm^u2")},
    // Coordinates so large that the division's products overflow: without the check the figure
    // came out with no triangle, an area of 0 and its centroid at the origin. It is left out,
    // the others are drawn, and one comment at the end says why.
    {"too_large_circle_alone",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.Circle(0, 0, 1e154);
     },
     {kNotComputable}},
    {"too_large_figures_beside_a_square",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.Circle(-1e155, 0, 1e154);
       r.Lines({{0, 0}, {1e160, 0}, {1e160, 1e160}, {0, 1e160}});
       r.Lines({{-200, 0}, {-100, 0}, {-100, 100}, {-200, 100}});
     },
     [] {
       Lines lines = CentroidAndArea(u"-150", u"50", u"10,000.0000mm^u2");
       lines.push_back(kNotComputable);
       return lines;
     }()},
    {"only_infinite_entities",
     [](ModeRun& r) {
       r.Line(0, 0, kInf, 5);
       r.Circle(0, 0, kInf);
     },
     {kNoClosedFigure}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SelectedFigures, ::testing::ValuesIn(kFigureCases),
                         [](const ::testing::TestParamInfo<FigureCase>& info) {
                           return std::string(info.param.name);
                         });

// Large but computable: the circle of radius 10^100 is drawn as the 12-gon of area 3·10^200
// (its centroid off the origin by the rounding of such coordinates), with no comment.
TEST(SelectedFigureShapes, HugeCircleStillComputed) {
  ModeRun run;
  NoDivisionDrawing(run);
  run.Circle(0, 0, 1e100);
  const Lines lines = run.RunSelectedFigures();
  ASSERT_FALSE(lines.empty());
  const std::u16string& area = lines.back();
  EXPECT_EQ(area.rfind(u"ch ", 0), 0u) << Utf16ToUtf8(area);
  EXPECT_NE(area.find(u"\"2"), std::u16string::npos) << Utf16ToUtf8(area);
  // 3·10^200 has 201 digits before the point: 67 groups of three, 66 separators.
  const size_t quote = area.find(u'"');
  EXPECT_EQ(area.size() - quote - 1, 201 + 66 + std::u16string(u".0000mm^u2").size());
}

// A half disc closed by its diameter: the arc bulges away from the figure, so it is divided
// into chords, the inscribed half 24-gon of area 12 · ½ · 5² · sin 15°.
TEST(SelectedFigureShapes, HalfDiscUsesChords) {
  ModeRun run;
  NoDivisionDrawing(run);
  run.Line(0, 0, 10, 0);
  run.Arc(5, 0, 5, 0, 180);
  const Lines out = run.RunSelectedFigures();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(u"38.8229mm^u2", out.back().substr(out.back().find(u'"') + 1));
}

// Esc held down from the k-th poll on: the run ends with the lines of the full run up to that
// point, followed by the Esc comment once. For every k.
TEST(SelectedFigureEsc, EveryStopKeepsAPrefixAndAddsOneComment) {
  auto setup = [](ModeRun& r) {
    r.form.chk3 = true;
    r.Lines({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    r.Lines({{20, 0}, {30, 0}, {30, 10}, {20, 10}});
    r.Circle(50, 50, 10);
    r.Line(60, 0, 70, 0);
    r.Arc(65, 0, 5, 0, 180);
  };
  Lines full;
  int64_t polls = 0;
  {
    ScopedEscReader never;
    ModeRun run;
    setup(run);
    full = run.RunSelectedFigures();
    polls = never.Polls();
  }
  ASSERT_GT(polls, 20);
  ASSERT_GT(full.size(), 20u);
  for (int64_t k = 1; k <= polls + 1; ++k) {
    ScopedEscReader esc(k);
    ModeRun run;
    setup(run);
    const Lines out = run.RunSelectedFigures();
    if (k > polls) {
      EXPECT_EQ(full, out);
      continue;
    }
    ASSERT_FALSE(out.empty()) << "k = " << k;
    EXPECT_EQ(kEscComment, out.back()) << "k = " << k;
    const Lines head(out.begin(), out.end() - 1);
    ASSERT_LE(head.size(), full.size()) << "k = " << k;
    EXPECT_TRUE(std::equal(head.begin(), head.end(), full.begin())) << "k = " << k;
    if (k == 1) {
      EXPECT_TRUE(head.empty());
    }
  }
}

}  // namespace
}  // namespace qz58
