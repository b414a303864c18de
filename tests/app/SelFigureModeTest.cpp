#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/runs/ModeRun.h"
#include "geometry/Outline.h"
#include "geometry/Primitives.h"
#include "platform/TextHelpers.h"
#include "testsupport/ScopedEscReader.h"

namespace qz58 {
namespace {

using qz58::testing::ModeRun;
using Lines = std::vector<std::u16string>;

const std::u16string kNothingSelected = u"h#図形を選択して下さい。";
const std::u16string kNoClosedFigure = u"h#閉図形を選択して下さい。";
const std::u16string kEscComment = u"h#[ESC]キーを押しましたので中断します。";
const std::u16string kNotComputable = u"h#座標値が大きすぎるため計算できません。";
const std::u16string kOneSelfCrossing = u"h#自己交差する図形 1 個は計算しませんでした。";
const std::u16string kTwoSelfCrossing = u"h#自己交差する図形 2 個は計算しませんでした。";
const std::u16string kOneDegenerate = u"h#面積のない図形 1 個は計算しませんでした。";
const std::u16string kOneOpen = u"h#閉じていない図形 1 個は計算しませんでした。";
const std::u16string kTwoOpen = u"h#閉じていない図形 2 個は計算しませんでした。";

std::u16string GapComment(const std::u16string& gap) {
  return u"h#隙間のある端点に印を付けました。最小の隙間は " + gap + u" です。";
}

std::u16string GapMark(const std::u16string& x, const std::u16string& y) {
  return u"pt " + x + u" " + y + u" 1 0 -5";
}

// A 10 × 10 square whose last wall stops `gap` short of the first corner.
void OpenSquare(ModeRun& r, double gap) {
  r.Line(0, 0, 10, 0);
  r.Line(10, 0, 10, 10);
  r.Line(10, 10, 0, 10);
  r.Line(0, 10, 0, gap);
}

// 6000 × 5000 less the 4000 × 3000 notch at its upper right: area 18,000,000, centroid
// ((30·3000 − 12·4000) / 18, (30·2500 − 12·3500) / 18) = (2333.3…, 1833.3…).
void LRoom(ModeRun& r) {
  r.Lines({{0, 0}, {6000, 0}, {6000, 2000}, {2000, 2000}, {2000, 5000}, {0, 5000}});
}

TJwwEntAttr With(const std::function<void(TJwwEntAttr&)>& change) {
  TJwwEntAttr a = ModeRun::Usable();
  change(a);
  return a;
}

void NoDivisionDrawing(ModeRun& r) {
  r.settings.chk1 = r.settings.chk2 = true;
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
  EXPECT_EQ(0, run.work.ren);
  EXPECT_TRUE(run.work.wre.empty());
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
    // Nothing closes: the nearest open ends are marked whatever their distance.
    {"open_chain",
     [](ModeRun& r) {
       r.Line(0, 0, 10, 0);
       r.Line(10, 0, 10, 10);
     },
     {u"pn1", GapMark(u"0", u"0"), GapMark(u"10", u"10"), GapComment(u"14.1421"),
      kNoClosedFigure}},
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
    // Dropped, and the user is told why.
    {"bow_tie_of_lines",
     [](ModeRun& r) {
       r.Lines({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
     },
     {kOneSelfCrossing}},
    {"two_bow_ties_beside_a_square",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.Lines({{100, 0}, {110, 10}, {110, 0}, {100, 10}});
       r.Lines({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
       r.Lines({{200, 0}, {210, 10}, {210, 0}, {200, 10}});
     },
     [] {
       Lines lines = CentroidAndArea(u"5", u"5", u"100.0000mm^u2");
       lines.push_back(kTwoSelfCrossing);
       return lines;
     }()},
    // Three corners on one line (the middle one 5e-11 off it): closed, but no area once cleaned.
    {"flat_triangle",
     [](ModeRun& r) {
       r.Line(0, 0, 10, 0);
       r.Line(10, 0, 20, 1e-10);
       r.Line(20, 1e-10, 0, 0);
     },
     {kOneDegenerate}},
    // An open chain of two lines and a stray line, far from the square and from each other.
    {"open_chains_beside_a_square",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.Lines({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
       r.Line(50, 0, 60, 0);
       r.Line(60, 0, 60, 10);
       r.Line(100, 100, 120, 130);
     },
     [] {
       Lines lines = CentroidAndArea(u"5", u"5", u"100.0000mm^u2");
       lines.push_back(kTwoOpen);
       return lines;
     }()},
    // The gap's two open ends get a mark each; the comment gives the gap.
    {"square_half_a_unit_open",
     [](ModeRun& r) { OpenSquare(r, 0.5); },
     {u"pn1", GapMark(u"0", u"0"), GapMark(u"0", u"0.5"), GapComment(u"0.5000"), kNoClosedFigure}},
    {"square_open_beside_a_closed_one",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.Lines({{20, 0}, {30, 0}, {30, 10}, {20, 10}});
       OpenSquare(r, 0.25);
     },
     [] {
       Lines lines = CentroidAndArea(u"25", u"5", u"100.0000mm^u2");
       lines.insert(lines.end(),
                    {GapMark(u"0", u"0"), GapMark(u"0", u"0.25"), kOneOpen, GapComment(u"0.2500")});
       return lines;
     }()},
    {"gap_marks_switched_off",
     [](ModeRun& r) {
       r.settings.gapMarks = false;
       OpenSquare(r, 0.5);
     },
     {kNoClosedFigure}},
    // Ends a thousandth apart never chain, and show as a gap.
    {"square_a_thousandth_open",
     [](ModeRun& r) { OpenSquare(r, 1e-3); },
     {u"pn1", GapMark(u"0", u"0"), GapMark(u"0", u"0.001"), GapComment(u"0.0010"),
      kNoClosedFigure}},
    // Wider than 1 mm, and nothing closes: marked all the same.
    {"square_wide_open", [](ModeRun& r) { OpenSquare(r, 1.5); },
     {u"pn1", GapMark(u"0", u"0"), GapMark(u"0", u"1.5"), GapComment(u"1.5000"),
      kNoClosedFigure}},
    // 1 mm on paper at the layer group's scale: at 1:100 a gap of 50 is within reach (0.5 mm
    // on paper), one of 150 is not but is marked as nothing closes; the marks and the gap are
    // in the drawing's coordinates.
    {"gap_at_scale_100",
     [](ModeRun& r) {
       r.JG().LGrpScale[0] = 100;
       r.Line(0, 0, 1000, 0);
       r.Line(1000, 0, 1000, 1000);
       r.Line(1000, 1000, 0, 1000);
       r.Line(0, 1000, 0, 50);
     },
     {u"pn1", GapMark(u"0", u"0"), GapMark(u"0", u"50"), GapComment(u"50.0000"), kNoClosedFigure}},
    {"wide_gap_at_scale_100",
     [](ModeRun& r) {
       r.JG().LGrpScale[0] = 100;
       r.Line(0, 0, 1000, 0);
       r.Line(1000, 0, 1000, 1000);
       r.Line(1000, 1000, 0, 1000);
       r.Line(0, 1000, 0, 150);
     },
     {u"pn1", GapMark(u"0", u"0"), GapMark(u"0", u"150"), GapComment(u"150.0000"),
      kNoClosedFigure}},
    // A short stray line is no gap by itself.
    {"short_stray_line", [](ModeRun& r) { r.Line(0, 0, 0.3, 0); }, {kNoClosedFigure}},
    // A room standing in an L's notch lies in its box, not in its region: two results.
    {"room_in_the_notch_of_an_l",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       LRoom(r);
       r.Lines({{3000, 2500}, {5500, 2500}, {5500, 4500}, {3000, 4500}});
     },
     [] {
       Lines lines =
           CentroidAndArea(u"2333.33333333333", u"1833.33333333333", u"18,000,000.0000mm^u2");
       lines.insert(lines.end(),
                    {u"pt 4250 3500 1 0 -6", u"ch 4250 3500 1 0 \"5,000,000.0000mm^u2"});
       return lines;
     }()},
    {"rooms_overlapping_partly",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       LRoom(r);
       r.Lines({{1000, 1000}, {3000, 1000}, {3000, 3000}, {1000, 3000}});
     },
     [] {
       Lines lines =
           CentroidAndArea(u"2333.33333333333", u"1833.33333333333", u"18,000,000.0000mm^u2");
       lines.insert(lines.end(),
                    {u"pt 2000 2000 1 0 -6", u"ch 2000 2000 1 0 \"4,000,000.0000mm^u2"});
       return lines;
     }()},
    // A room in the foot of the L really lies inside it: one result, as before.
    {"room_in_the_foot_of_an_l",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       LRoom(r);
       r.Lines({{3000, 500}, {5500, 500}, {5500, 1500}, {3000, 1500}});
     },
     CentroidAndArea(u"2333.33333333333", u"1833.33333333333", u"18,000,000.0000mm^u2")},
    {"solids_without_lines",
     [](ModeRun& r) {
       NoDivisionDrawing(r);
       r.settings.chk3 = true;
       r.settings.scol = 255;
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

// A number as the exchange file writes it: 15 significant digits.
double Written(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", v);
  return std::strtod(text, nullptr);
}

struct FarRoomCase {
  bool scoop;        // the curved wall bulges into the room instead of out of it
  double he;         // 1: a circular arc; else an elliptic one, its y half-axis he · 2500
  double offset;     // the room's corner at (offset, −0.6 · offset)
  double turn;       // degrees about the room's corner
  bool clockwise;    // the lines listed the other way round
  const char* area;  // the area label at the origin
};

// A 4000 × 3000 room whose top wall is an arc of radius 2500 (x half-axis 2500 for the
// ellipse) from corner to corner, bulging 1000 up (a dome, centre 1500 below the wall) or down
// into the room (a scoop, centre 1500 above it), turned and moved, every number written with
// 15 digits. The arc spans θ = 2·atan(2000 / 1500) = 106.26°, 12 pieces of α = θ / 12. At the
// origin the dome adds the inscribed pieces less the centre's triangle,
// (12 · ½ · 2500² · sin α − ½ · 2500² · sin θ) · he = 2,772,550.9120 · he; the scoop takes
// away the tangent corners' pieces less that triangle,
// (12 · 2500² · tan(α / 2) − ½ · 2500² · sin θ) · he = 2,807,158.6026 · he.
void FarRoom(ModeRun& r, const FarRoomCase& c) {
  const double ox = c.offset;
  const double oy = -0.6 * c.offset;
  auto place = [&](double x, double y) {
    double px = 0;
    double py = 0;
    RotatePointDeg(px, py, x, y, 0, 0, c.turn);
    return std::pair<double, double>{Written(px + ox), Written(py + oy)};
  };
  std::vector<std::pair<double, double>> corners = {place(0, 3000), place(0, 0), place(4000, 0),
                                                    place(4000, 3000)};
  if (c.clockwise) std::reverse(corners.begin(), corners.end());
  for (size_t k = 0; k + 1 < corners.size(); ++k) {
    r.Line(corners[k].first, corners[k].second, corners[k + 1].first, corners[k + 1].second);
  }
  const double wallToCentre = 1500 * c.he;
  const auto centre = place(2000, c.scoop ? 3000 + wallToCentre : 3000 - wallToCentre);
  const double from = c.scoop ? 216.869897645844 : 36.869897645844;
  const double to = c.scoop ? 323.130102354156 : 143.130102354156;
  if (c.he == 1) {
    r.Arc(centre.first, centre.second, 2500, Written(NormalizeDeg(from + c.turn)),
          Written(NormalizeDeg(to + c.turn)));
  } else {
    r.Arc(centre.first, centre.second, 2500, from, to, c.he, Written(NormalizeDeg(c.turn)));
  }
}

std::vector<FarRoomCase> FarRoomCases() {
  struct Shape {
    bool scoop;
    double he;
    const char* area;
  };
  const Shape shapes[] = {{false, 1, "14,772,550.9120mm^u2"},
                          {true, 1, "9,192,841.3974mm^u2"},
                          {false, 0.5, "13,386,275.4560mm^u2"},
                          {true, 0.5, "10,596,420.6987mm^u2"}};
  std::vector<FarRoomCase> cases;
  for (const Shape& shape : shapes) {
    for (const double offset : {0.0, 1e3, 1e5, 1e6, 1e7, -1e7}) {
      for (const double turn : {0.0, 37.5, 123.456789012345}) {
        for (const bool clockwise : {false, true}) {
          cases.push_back({shape.scoop, shape.he, offset, turn, clockwise, shape.area});
        }
      }
    }
  }
  return cases;
}

// The area label as a number: "14,772,550.9120mm^u2" gives 14772550.912.
double LabelValue(std::string label) {
  label.erase(std::remove(label.begin(), label.end(), ','), label.end());
  return std::strtod(label.c_str(), nullptr);
}

class FarRoomRuns : public ::testing::TestWithParam<FarRoomCase> {};

// Wherever the room lies, it closes, nothing is reported as dropped, and it has the area it
// has at the origin: to the label's 4 decimals up to 10^5 from the origin. Further out the
// written numbers themselves move the corners by up to 5e-15 of the offset each, which moves
// the area by up to that times the perimeter (16,600) and √2: 1.2e-3 at 10^7.
TEST_P(FarRoomRuns, CloseWithTheirAreaAtTheOrigin) {
  const FarRoomCase& c = GetParam();
  ModeRun run;
  NoDivisionDrawing(run);
  FarRoom(run, c);
  const Lines out = run.RunSelectedFigures();
  ASSERT_FALSE(out.empty());
  for (const std::u16string& line : out) {
    EXPECT_NE(0u, line.rfind(u"h#", 0)) << Utf16ToUtf8(line);
  }
  EXPECT_EQ(1, std::count_if(out.begin(), out.end(),
                             [](const std::u16string& l) { return l.rfind(u"ch ", 0) == 0; }));
  const std::u16string& text = out.back();
  const std::string label = Utf16ToUtf8(text.substr(text.find(u'"') + 1));
  if (std::fabs(c.offset) <= 1e5) {
    EXPECT_EQ(c.area, label);
  } else {
    EXPECT_NEAR(LabelValue(c.area), LabelValue(label), 5e-15 * std::fabs(c.offset) * 16600 * 1.5)
        << label;
  }
}

// The room with its last wall moved a thousandth off the curved wall's end never closes.
TEST_P(FarRoomRuns, AThousandthApartNeverClose) {
  ModeRun run;
  NoDivisionDrawing(run);
  FarRoom(run, GetParam());
  TJwwEntLine& last = run.JG().EntLine.back();
  last.y2 += 1e-3;
  last.x2 += 1e-3;
  const Lines out = run.RunSelectedFigures();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(kNoClosedFigure, out.back());
}

INSTANTIATE_TEST_SUITE_P(Offsets, FarRoomRuns, ::testing::ValuesIn(FarRoomCases()),
                         [](const ::testing::TestParamInfo<FarRoomCase>& info) {
                           return std::string(info.param.scoop ? "scoop" : "dome") +
                                  (info.param.he == 1 ? "_circular_" : "_elliptic_") +
                                  std::to_string(info.index);
                         });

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
    r.settings.chk3 = true;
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
