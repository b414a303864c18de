#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "app/figures/Chaining.h"
#include "app/figures/FaceFigures.h"
#include "app/figures/FigureBoxes.h"
#include "app/figures/FigureElements.h"
#include "testsupport/runs/ModeRun.h"
#include "testsupport/runs/RandomDrawings.h"
#include "geometry/Primitives.h"
#include "testsupport/ScopedEscReader.h"

namespace qz58 {
namespace {

using testing::DrawingBuilder;
using testing::DrawingStyle;
using testing::ModeRun;

constexpr double kPi = std::numbers::pi;

// The figures of the selection as the faces mode finds them.
std::vector<TRenEntities> Faces(const TJGdata& JG) {
  std::vector<TRenEntities> res;
  std::vector<TRenEntity> wre;
  std::vector<TJwwEntAttr> attrs;
  EXPECT_TRUE(AddOneEntityFigures(JG, res));
  EXPECT_TRUE(CollectElements(JG, wre, attrs));
  EXPECT_TRUE(FaceFigures(res, wre));
  return res;
}

// The figures as the chaining finds them, boxes included.
std::vector<TRenEntities> Chained(const TJGdata& JG) {
  std::vector<TRenEntities> res;
  std::vector<TRenEntity> wre;
  std::vector<TJwwEntAttr> attrs;
  EXPECT_TRUE(AddOneEntityFigures(JG, res));
  const auto closed = static_cast<int32_t>(res.size());
  EXPECT_TRUE(CollectElements(JG, wre, attrs));
  EXPECT_TRUE(ChainElements(wre, attrs, res));
  EXPECT_TRUE(ChainedFigureBoxes(res, closed));
  return res;
}

// The true area of a figure from its elements: lines by their ends, arcs as arcs, each arc run
// the way its (x1, y1) says.
double TrueArea(const TRenEntities& f) {
  if (f.re.front().tp == kRenCircle || f.re.front().tp == kRenFullEllipse) {
    const TRenEntity& e = f.re.front();
    return kPi * e.cr * e.cr * std::fabs(e.he);
  }
  double twice = 0;
  for (const TRenEntity& e : f.re) {
    if (e.tp == kRenLine) {
      twice += e.x1 * e.y2 - e.y1 * e.x2;
      continue;
    }
    double sx = 0;
    double sy = 0;
    double ex = 0;
    double ey = 0;
    EllipsePointDeg(sx, sy, e.cx, e.cy, e.cr, e.he, e.ka, e.sa);
    EllipsePointDeg(ex, ey, e.cx, e.cy, e.cr, e.he, e.ka, e.ea);
    double sweep = NormalizeDeg(e.ea - e.sa) * kPi / 180;
    if (PointDist(sx, sy, e.x1, e.y1) > PointDist(ex, ey, e.x1, e.y1)) {
      std::swap(sx, ex);
      std::swap(sy, ey);
      sweep = -sweep;
    }
    twice += e.cx * (ey - sy) - e.cy * (ex - sx) + e.cr * e.cr * e.he * sweep;
  }
  return std::fabs(twice) / 2;
}

// The selection and scales of one exchange state in another.
void CopySelection(const TJGdata& from, TJGdata& to) {
  to.EntLine = from.EntLine;
  to.EntLineN = from.EntLineN;
  to.EntArc = from.EntArc;
  to.EntArcN = from.EntArcN;
  to.EntCirc = from.EntCirc;
  to.EntCircN = from.EntCircN;
  to.LGrpScale = from.LGrpScale;
  to.CurLGrp = from.CurLGrp;
  to.Zusun = from.Zusun;
}

// The area labels of a mode-2 run, in the order drawn.
std::vector<std::u16string> AreaLabels(const std::vector<std::u16string>& out) {
  std::vector<std::u16string> labels;
  for (const std::u16string& line : out) {
    if (line.rfind(u"ch ", 0) != 0 || line.find(u"^u2") == std::u16string::npos) continue;
    labels.push_back(line.substr(line.find(u'"') + 1));
  }
  return labels;
}

std::vector<std::u16string> RunFaces(const std::function<void(ModeRun&)>& draw, bool faces = true) {
  ModeRun run;
  run.settings.chk1 = true;  // without division lines and centroids the output stays short
  run.settings.chk2 = true;
  if (faces) run.settings.figureFinding = FigureFinding::Faces;
  run.settings.roomWidth = 0;  // these drawings are a few units across: every face is a room
  draw(run);
  return run.RunSelectedFigures();
}

// A floor: rooms 4 × 6 and 6 × 6 sharing a wall, their outer walls drawn as long lines
// running 1 past every corner, a door arc of radius 1 in the shared wall and a 0.5 × 0.5
// column in the larger room.
void Floor(ModeRun& r, double dx, double dy) {
  r.Line(dx - 1, dy, dx + 11, dy);
  r.Line(dx - 1, dy + 6, dx + 11, dy + 6);
  r.Line(dx, dy - 1, dx, dy + 7);
  r.Line(dx + 10, dy - 1, dx + 10, dy + 7);
  r.Line(dx + 4, dy, dx + 4, dy + 2);  // shared wall with a door gap 2..3
  r.Line(dx + 4, dy + 3, dx + 4, dy + 6);
  r.Line(dx + 4, dy + 2, dx + 5, dy + 2);  // the open door leaf
  r.Arc(dx + 4, dy + 2, 1, 0, 90);         // its swing, closing the gap
  r.Lines({{dx + 7, dy + 3}, {dx + 7.5, dy + 3}, {dx + 7.5, dy + 3.5}, {dx + 7, dy + 3.5}});
}

struct ModeCase {
  std::string name;
  std::function<void(ModeRun&)> draw;
  std::vector<std::u16string> labels;
};

class FacesModeCases : public ::testing::TestWithParam<ModeCase> {};

TEST_P(FacesModeCases, AreasOfTheRooms) {
  EXPECT_EQ(GetParam().labels, AreaLabels(RunFaces(GetParam().draw)));
}

INSTANTIATE_TEST_SUITE_P(
    Plans, FacesModeCases,
    ::testing::Values(
        // Faces in the order of their lowest line: the 6 × 6 room has lines 0 and 1.
        ModeCase{"two_rooms_sharing_a_wall",
                 [](ModeRun& r) {
                   r.Lines({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
                   r.Line(4, 0, 4, 6);
                 },
                 {u"36.0000mm^u2", u"24.0000mm^u2"}},
        ModeCase{"squares_touching_at_a_corner",
                 [](ModeRun& r) {
                   r.Lines({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
                   r.Lines({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
                 },
                 {u"1.0000mm^u2", u"1.0000mm^u2"}},
        ModeCase{"overshooting_walls",
                 [](ModeRun& r) {
                   r.Line(-1, 0, 11, 0);
                   r.Line(-1, 5, 11, 5);
                   r.Line(0, -1, 0, 6);
                   r.Line(10, 6, 10, -1);
                 },
                 {u"50.0000mm^u2"}},
        ModeCase{"stray_line_at_a_corner",
                 [](ModeRun& r) {
                   r.Lines({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
                   r.Line(4, 4, 5, 6);
                 },
                 {u"16.0000mm^u2"}},
        // The column is a face of its own inside the room; without holes the room is measured
        // whole, and the column (every width counting here) too.
        ModeCase{"room_with_a_column",
                 [](ModeRun& r) {
                   r.Lines({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
                   r.Lines({{4, 4}, {5, 4}, {5, 5}, {4, 5}});
                 },
                 {u"100.0000mm^u2", u"1.0000mm^u2"}},
        // The door (a leaf from the hinge as long as the swing's radius to its end) is read as
        // a door: leaf and swing bound nothing, and the gap in the wall is closed along it, so
        // the rooms are 4 × 6 and 6 × 6. The column in the right room is a face of its own.
        ModeCase{"floor_plan", [](ModeRun& r) { Floor(r, 0, 0); },
                 {u"24.0000mm^u2", u"36.0000mm^u2", u"0.2500mm^u2"}},
        // Curves that cannot be measured (a circle reaching past the largest double, a wall
        // across the whole range, an ellipse flattened to 1e-300) are left out; the rooms stay.
        ModeCase{"rooms_beside_a_circle_past_the_largest_double",
                 [](ModeRun& r) {
                   r.Lines({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
                   r.Line(4, 0, 4, 6);
                   r.Circle(1e308, 0, 1e308);
                 },
                 {u"36.0000mm^u2", u"24.0000mm^u2"}},
        ModeCase{"rooms_crossed_by_a_wall_across_the_whole_range",
                 [](ModeRun& r) {
                   r.Lines({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
                   r.Line(4, 0, 4, 6);
                   r.Line(-1.5e308, 3, 1.5e308, 3);
                 },
                 {u"36.0000mm^u2", u"24.0000mm^u2"}},
        ModeCase{"rooms_around_an_ellipse_flattened_to_nothing",
                 [](ModeRun& r) {
                   r.Lines({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
                   r.Line(4, 0, 4, 6);
                   r.Arc(7, 3, 1, 0, 360, 1e-300);
                 },
                 {u"36.0000mm^u2", u"24.0000mm^u2"}},
        ModeCase{"floor_plan_far_from_the_origin",
                 [](ModeRun& r) { Floor(r, 1e6, -1e6); },
                 {u"24.0000mm^u2", u"36.0000mm^u2", u"0.2500mm^u2"}}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST(FacesMode, CircleCrossingARectangleGivesThreeResults) {
  // The circle about the corner (10, 10) of radius 4 sticks out of the 10 × 10 square; its
  // quarter inside lies in the square's box, so two of the three faces are drawn: the square
  // less the quarter disc and the three quarters outside.
  std::vector<TRenEntities> faces;
  ModeRun run;
  run.Lines({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  run.Circle(10, 10, 4);
  faces = Faces(run.JG());
  ASSERT_EQ(3u, faces.size());
  std::vector<double> areas;
  for (const TRenEntities& f : faces) areas.push_back(TrueArea(f));
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(4 * kPi, areas[0], 1e-9);
  EXPECT_NEAR(12 * kPi, areas[1], 1e-9);
  EXPECT_NEAR(100 - 4 * kPi, areas[2], 1e-9);
}

TEST(FacesMode, PiecesAreElementsOrientedAlongTheFace) {
  ModeRun run;
  run.Lines({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
  run.Line(4, 6, 4, 0);
  const std::vector<TRenEntities> faces = Faces(run.JG());
  ASSERT_EQ(2u, faces.size());
  // The 6 × 6 room: the piece of line 0 from x = 4, line 1 whole, the piece of line 2 and the
  // wall run from its end (4, 0)… no: from (4, 6) down to (4, 0), against its own direction?
  // The wall was drawn from (4, 6) to (4, 0), the way this face runs it.
  const TRenEntities& right = faces[0];
  ASSERT_EQ(4, right.n);
  const double expected[4][5] = {
      {0, 4, 0, 10, 0}, {1, 10, 0, 10, 6}, {2, 10, 6, 4, 6}, {4, 4, 6, 4, 0}};
  for (int k = 0; k < 4; ++k) {
    const TRenEntity& e = right.re[static_cast<size_t>(k)];
    EXPECT_EQ(kRenLine, e.tp);
    EXPECT_EQ(expected[k][0], e.id) << k;
    EXPECT_EQ(expected[k][1], e.x1) << k;
    EXPECT_EQ(expected[k][2], e.y1) << k;
    EXPECT_EQ(expected[k][3], e.x2) << k;
    EXPECT_EQ(expected[k][4], e.y2) << k;
  }
  EXPECT_EQ(4, right.minx);
  EXPECT_EQ(0, right.miny);
  EXPECT_EQ(10, right.maxx);
  EXPECT_EQ(6, right.maxy);
  // The 4 × 6 room starts with the piece of line 0 up to x = 4.
  const TRenEntities& left = faces[1];
  ASSERT_EQ(4, left.n);
  EXPECT_EQ(0, left.re[0].id);
  EXPECT_EQ(0, left.re[0].x1);
  EXPECT_EQ(4, left.re[0].x2);
  EXPECT_EQ(24.0, TrueArea(left));
}

TEST(FacesMode, ArcPieceKeepsItsEllipseAndAnglesOfThePiece) {
  ModeRun run;
  run.Lines({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  run.Circle(10, 10, 4);
  const std::vector<TRenEntities> faces = Faces(run.JG());
  // The quarter disc inside the square: the circle's piece from 180 to 270 degrees, run from
  // (6, 10) to (10, 6), then the two sides back to (6, 10).
  bool seen = false;
  for (const TRenEntities& f : faces) {
    if (std::fabs(TrueArea(f) - 4 * kPi) > 1e-9) continue;
    seen = true;
    ASSERT_EQ(3, f.n);
    const TRenEntity& arc = f.re[0];
    EXPECT_EQ(kRenArc, arc.tp);
    EXPECT_EQ(0, arc.id);
    EXPECT_EQ(4, arc.cr);
    EXPECT_NEAR(180, arc.sa, 1e-9);
    EXPECT_NEAR(270, arc.ea, 1e-9);
    EXPECT_NEAR(6, arc.x1, 1e-9);
    EXPECT_NEAR(10, arc.y1, 1e-9);
    EXPECT_NEAR(10, arc.x2, 1e-9);
    EXPECT_NEAR(6, arc.y2, 1e-9);
    EXPECT_EQ(kRenLine, f.re[1].tp);
    EXPECT_NEAR(10, f.re[1].x2, 1e-12);
    EXPECT_NEAR(10, f.re[1].y2, 1e-12);
    EXPECT_NEAR(6, f.re[2].x2, 1e-9);
  }
  EXPECT_TRUE(seen);
}

TEST(FacesMode, WithTheSettingAtChainEndsTheSharedWallRoomsChainIntoOne) {
  const auto draw = [](ModeRun& r) {
    r.Lines({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
    r.Line(4, 0, 4, 6);
  };
  EXPECT_EQ(std::vector<std::u16string>{u"60.0000mm^u2"}, AreaLabels(RunFaces(draw, false)));
}

TEST(FacesMode, EscStopsTheRunWithItsComment) {
  ModeRun run;
  run.settings.figureFinding = FigureFinding::Faces;
  for (int k = 0; k <= 30; ++k) {
    run.Line(k, -1, k, 31);
    run.Line(-1, k, 31, k);
  }
  ScopedEscReader esc(150);
  const std::vector<std::u16string> out = run.RunSelectedFigures();
  ASSERT_FALSE(out.empty());
  EXPECT_NE(std::u16string::npos, out.back().find(u"[ESC]キーを押しましたので中断します。"));
  EXPECT_TRUE(AreaLabels(out).empty());
}

// The example floor plan as its exchange file holds it: three rooms as faces (the door read as
// a door, its opening closed) and, with every width a room, the column in the upper room as a face of its own; joining ends closes only
// the column.
TEST(FacesMode, ExampleFloorPlanAnswersTheWorkedAreas) {
  const std::string path = std::string(QZ58_SOURCE_DIR) + "/examples/floor_plan_walls.txt";
  for (const bool faces : {true, false}) {
    ModeRun run;
    run.JG().OpenTempFile(std::u16string(path.begin(), path.end()));
    if (faces) run.settings.figureFinding = FigureFinding::Faces;
    run.settings.roomWidth = 0;
    const std::vector<std::u16string> expected =
        faces ? std::vector<std::u16string>{u"17,500,000.0000mm^u2", u"24,000,000.0000mm^u2",
                                            u"12,500,000.0000mm^u2", u"160,000.0000mm^u2"}
              : std::vector<std::u16string>{u"160,000.0000mm^u2"};
    EXPECT_EQ(expected, AreaLabels(run.RunSelectedFigures())) << (faces ? "faces" : "chain ends");
  }
}

// Closed outlines that neither touch nor cross: the faces are exactly the chained figures,
// element for element, and the whole run answers byte for byte the same.
// The answer lines without the comments for the host.
std::vector<std::u16string> WithoutComments(std::vector<std::u16string> lines) {
  std::erase_if(lines, [](const std::u16string& line) { return line.starts_with(u"h#"); });
  return lines;
}

TEST(FacesProperty, SeparateOutlinesGiveTheChainedFigures) {
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    DrawingStyle style;
    // Far from the origin the ends of an arc and of the line meeting it agree only to the
    // coordinates' rounding, more than the chaining's tolerance: there the drawings keep to
    // outlines whose ends are the same numbers.
    const bool far = seed % 3 == 0;
    if (far) {
      style.offsetX = 1e6;
      style.offsetY = -2e6;
    }
    DrawingBuilder b(seed, style);
    auto& random = b.Random();
    for (int cell = 0; cell < 16; ++cell) {
      const double x = 10.0 * (cell % 4);
      const double y = 10.0 * (cell / 4);
      const double w = random.Between(2, 8);
      const double h = random.Between(2, 8);
      static constexpr int32_t kExactEnds[] = {0, 2, 4};
      const int32_t kind = far ? kExactEnds[random.Below(3)] : random.Below(7);
      switch (kind) {
        case 0:
          b.Rectangle(x, y, w, h);
          break;
        case 1:
          b.RoundedRectangle(x, y, w, h, std::min(w, h) * random.Between(0.05, 0.5));
          break;
        case 2:
          b.Circle(x + 4, y + 4, w / 2);
          break;
        case 3:
          b.HalfDisc(x + 4, y + 4, w / 2, random.Chance(0.5));
          break;
        case 4:
          b.Rectangle(x, y, w, h);
          b.Rectangle(x + w / 4, y + h / 4, w / 2, h / 2);
          b.Circle(x + w / 2, y + h / 2, std::min(w, h) / 8);
          break;
        case 5:
          b.NotchedSquare(x, y, w);
          break;
        default:
          b.EllipseSegment(x + 4, y + 4, w / 2, random.Between(0.2, 0.9), random.Between(0, 360));
          break;
      }
    }
    ModeRun run;
    b.Into(run.JG());
    const std::vector<TRenEntities> chained = Chained(run.JG());
    const std::vector<TRenEntities> faces = Faces(run.JG());
    ASSERT_EQ(chained.size(), faces.size()) << "seed " << seed;
    for (size_t j = 0; j < faces.size(); ++j) {
      const TRenEntities& c = chained[j];
      const TRenEntities& f = faces[j];
      ASSERT_EQ(c.n, f.n) << "seed " << seed << " figure " << j;
      EXPECT_EQ(c.minx, f.minx);
      EXPECT_EQ(c.miny, f.miny);
      EXPECT_EQ(c.maxx, f.maxx);
      EXPECT_EQ(c.maxy, f.maxy);
      for (int32_t k = 0; k < c.n; ++k) {
        const TRenEntity& ce = c.re[static_cast<size_t>(k)];
        const TRenEntity& fe = f.re[static_cast<size_t>(k)];
        EXPECT_EQ(ce.id, fe.id) << "seed " << seed << " figure " << j << " element " << k;
        EXPECT_EQ(ce.tp, fe.tp);
        EXPECT_EQ(ce.x1, fe.x1);
        EXPECT_EQ(ce.y1, fe.y1);
        EXPECT_EQ(ce.x2, fe.x2);
        EXPECT_EQ(ce.y2, fe.y2);
        EXPECT_EQ(ce.cx, fe.cx);
        EXPECT_EQ(ce.cr, fe.cr);
        EXPECT_EQ(ce.sa, fe.sa);
        EXPECT_EQ(ce.ea, fe.ea);
        EXPECT_EQ(ce.ka, fe.ka);
      }
    }
    // The drawings also hold loose pieces that close nothing: the chaining reports them (a
    // comment, gap marks) while the faces leave them out, so only the measured results are
    // compared.
    ModeRun chainRun;
    CopySelection(run.JG(), chainRun.JG());
    chainRun.settings.gapMarks = false;
    // Faces never lie inside each other: every one is measured, so the chained figures are
    // measured all, nested or not.
    chainRun.options.nesting = [](std::vector<TRenEntities>& res) {
      for (TRenEntities& f : res) f.io = -1;
      return true;
    };
    ModeRun faceRun;
    CopySelection(run.JG(), faceRun.JG());
    faceRun.settings.gapMarks = false;
    faceRun.settings.figureFinding = FigureFinding::Faces;
    faceRun.settings.openingWidth = 0;  // outlines near each other are no walls with openings
    faceRun.settings.roomWidth = 0;
    EXPECT_EQ(WithoutComments(chainRun.RunSelectedFigures()),
              WithoutComments(faceRun.RunSelectedFigures()))
        << "seed " << seed;
  }
}

}  // namespace
}  // namespace qz58
