// Rooms as a drafter draws them, through the whole figure mode: double-line walls, columns,
// figures touching at a point, wall strips and slivers, labels of L-, U- and ring-shaped rooms,
// open boundaries. Each case runs at the origin and a million units away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "testsupport/runs/ModeRun.h"
#include "platform/TextHelpers.h"

namespace qz58 {
namespace {

using qz58::testing::ModeRun;
using Lines = std::vector<std::u16string>;

std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 128 ? static_cast<char>(c) : '?');
  return out;
}

// What a run shows the user: the area labels (sorted), the comments, the gap marks, and where
// each label and centroid mark went.
struct Seen {
  std::vector<std::string> areas;
  std::vector<std::u16string> comments;
  int gapMarks = 0;
  std::vector<std::pair<double, double>> labels;
  std::vector<std::pair<double, double>> centroids;
};

Seen Look(const Lines& out) {
  Seen s;
  for (const std::u16string& line : out) {
    const std::string l = Narrow(line);
    if (line.rfind(u"h#", 0) == 0) s.comments.push_back(line.substr(2));
    if (l.rfind("pt ", 0) == 0 && l.size() > 3 && l.substr(l.size() - 3) == " -5") ++s.gapMarks;
    double x = 0;
    double y = 0;
    if (l.rfind("pt ", 0) == 0 && l.substr(l.size() - 3) == " -6" &&
        std::sscanf(l.c_str(), "pt %lf %lf", &x, &y) == 2) {
      s.centroids.push_back({x, y});
    }
    if (l.rfind("ch ", 0) == 0) {
      if (std::sscanf(l.c_str(), "ch %lf %lf", &x, &y) == 2) s.labels.push_back({x, y});
      const size_t quote = l.find('"');
      // "12.0000???^u2": the number before the unit.
      std::string area = l.substr(quote + 1);
      area = area.substr(0, area.find_first_not_of("0123456789.-"));
      s.areas.push_back(area);
    }
  }
  std::sort(s.areas.begin(), s.areas.end());
  return s;
}

std::u16string Dropped(const char16_t* what, int count) {
  return what + IntToText(count) + u" 個は計算しませんでした。";
}
const char16_t kNarrow[] = u"部屋の幅に満たない図形 ";
const std::u16string kNoClosedFigure = u"閉図形を選択して下さい。";

std::u16string GapComment(const std::u16string& gap) {
  return u"隙間のある端点に印を付けました。最小の隙間は " + gap + u" です。";
}

// A drawing placed at (ox, oy).
struct At {
  ModeRun& r;
  double ox;
  double oy;
  void Line(double x1, double y1, double x2, double y2) const {
    r.Line(x1 + ox, y1 + oy, x2 + ox, y2 + oy);
  }
  void Rect(double x1, double y1, double x2, double y2) const {
    Line(x1, y1, x2, y1);
    Line(x2, y1, x2, y2);
    Line(x2, y2, x1, y2);
    Line(x1, y2, x1, y1);
  }
  void Poly(const std::vector<std::pair<double, double>>& c) const {
    for (size_t k = 0; k < c.size(); ++k) {
      const auto& a = c[k];
      const auto& b = c[(k + 1) % c.size()];
      Line(a.first, a.second, b.first, b.second);
    }
  }
};

struct RoomCase {
  const char* name;
  bool faces;
  bool holes;
  std::function<void(const At&)> draw;
  std::vector<std::string> areas;  // m², 4 decimals, sorted as text
  std::vector<std::u16string> comments;
  int gapMarks = 0;
};

void Double4200x3200(const At& a) {
  a.Rect(0, 0, 4200, 3200);
  a.Rect(100, 100, 4100, 3100);
}

void TwoRooms(const At& a) {
  a.Rect(0, 0, 8200, 3200);
  a.Rect(100, 100, 4050, 3100);
  a.Rect(4150, 100, 8100, 3100);
}

void FourRooms(const At& a) {
  a.Rect(0, 0, 8200, 6200);
  a.Rect(100, 100, 4050, 3050);
  a.Rect(4150, 100, 8100, 3050);
  a.Rect(100, 3150, 4050, 6100);
  a.Rect(4150, 3150, 8100, 6100);
}

// The wall lines run through: an outer and an inner outline, the partitions meeting the inner
// outline in T-junctions, crossing each other in the middle.
void GridWithJunctions(const At& a) {
  a.Rect(0, 0, 8200, 6200);
  a.Rect(100, 100, 8100, 6100);
  a.Line(4050, 100, 4050, 6100);
  a.Line(4150, 100, 4150, 6100);
  a.Line(100, 3050, 8100, 3050);
  a.Line(100, 3150, 8100, 3150);
}

void ColumnInRoom(const At& a) {
  a.Rect(0, 0, 5000, 4000);
  a.Rect(2000, 1500, 2300, 1800);
}

void PlotWithTouchingStrip(const At& a) {
  a.Rect(0, 0, 10000, 10000);
  a.Poly({{4000, 500}, {4600, 0}, {4600, 9000}, {4000, 9000}});
}

void FigureEight(const At& a) {
  a.Rect(0, 0, 3000, 3000);
  a.Rect(3000, 3000, 6000, 6000);
}

// A room, a door leaf against its wall, a wall strip along another and a sliver of two
// strokes in a corner.
void RoomWithLeafStripAndSliver(const At& a) {
  a.Rect(0, 0, 6000, 4000);
  a.Rect(1000, 0, 1050, 800);        // door leaf, 50 wide
  a.Line(0, 3850, 6000, 3850);       // wall strip, 150 wide, across the room
  a.Line(5990, 0, 6000, 10);         // sliver in the corner
}

void HalfMmGap(const At& a) {
  a.Line(0, 0, 20000, 0);
  a.Line(20000, 0, 20000, 20000);
  a.Line(20000, 20000, 0, 20000);
  a.Line(0, 20000, 0, 0.5);
}

void OpenByThreeMetres(const At& a) {
  a.Line(0, 0, 20000, 0);
  a.Line(20000, 0, 20000, 20000);
  a.Line(20000, 20000, 0, 20000);
  a.Line(0, 20000, 0, 3000);
}

// The same two squares drawn so that the chaining walks from the first into the second at the
// corner they share and back: one chain passing that corner twice.
void FigureEightWalked(const At& a) {
  a.Line(0, 0, 3000, 0);
  a.Line(3000, 0, 3000, 3000);
  a.Line(3000, 3000, 6000, 3000);
  a.Line(6000, 3000, 6000, 6000);
  a.Line(6000, 6000, 3000, 6000);
  a.Line(3000, 6000, 3000, 3000);
  a.Line(3000, 3000, 0, 3000);
  a.Line(0, 3000, 0, 0);
}

const RoomCase kRoomCases[] = {
    {"room_inside_double_wall", true, true, Double4200x3200, {"12.0000"}, {Dropped(kNarrow, 1)}},
    {"room_inside_double_wall_holes_off", true, false, Double4200x3200, {"12.0000"},
     {Dropped(kNarrow, 1)}},
    {"two_rooms_in_double_walls", true, true, TwoRooms, {"11.8500", "11.8500"},
     {Dropped(kNarrow, 1)}},
    {"four_rooms_in_double_walls", true, true, FourRooms,
     {"11.6525", "11.6525", "11.6525", "11.6525"}, {Dropped(kNarrow, 1)}},
    // The ring, the partitions' strips (four arms and the square where they cross) and four
    // rooms.
    {"grid_of_rooms_with_junctions", true, true, GridWithJunctions,
     {"11.6525", "11.6525", "11.6525", "11.6525"}, {Dropped(kNarrow, 6)}},
    {"column_in_room_holes_on", true, true, ColumnInRoom, {"19.9100"}, {Dropped(kNarrow, 1)}},
    {"column_in_room_holes_off", true, false, ColumnInRoom, {"20.0000"}, {Dropped(kNarrow, 1)}},
    {"plot_with_strip_touching_holes_on", true, true, PlotWithTouchingStrip,
     {"5.2500", "94.7500"}, {}},
    {"plot_with_strip_touching_holes_off", true, false, PlotWithTouchingStrip,
     {"100.0000", "5.2500"}, {}},
    {"plot_with_strip_touching_chain_mode", false, false, PlotWithTouchingStrip,
     {"100.0000", "5.2500"}, {}},
    {"figure_eight_faces", true, false, FigureEight, {"9.0000", "9.0000"}, {}},
    {"figure_eight_chains", false, false, FigureEight, {"9.0000", "9.0000"}, {}},
    {"figure_eight_walked_faces", true, false, FigureEightWalked, {"9.0000", "9.0000"}, {}},
    {"figure_eight_walked_chains", false, false, FigureEightWalked, {"9.0000", "9.0000"}, {}},
    {"leaf_strip_and_sliver_told", true, true, RoomWithLeafStripAndSliver, {"23.0600"},
     {Dropped(kNarrow, 3)}},
    {"half_mm_gap_faces", true, true, HalfMmGap, {}, {GapComment(u"0.5000"), kNoClosedFigure}, 2},
    {"half_mm_gap_chains", false, false, HalfMmGap, {},
     {GapComment(u"0.5000"), kNoClosedFigure}, 2},
    {"open_by_three_metres_faces", true, true, OpenByThreeMetres, {},
     {GapComment(u"3,000.0000"), kNoClosedFigure}, 2},
    {"open_by_three_metres_chains", false, false, OpenByThreeMetres, {},
     {GapComment(u"3,000.0000"), kNoClosedFigure}, 2},
};

class RoomFaces : public ::testing::TestWithParam<std::tuple<RoomCase, double>> {};

TEST_P(RoomFaces, ShowsTheRoomsAPersonSees) {
  const RoomCase& c = std::get<0>(GetParam());
  const double offset = std::get<1>(GetParam());
  ModeRun r;
  r.settings.unt1 = 1;
  r.settings.figureFinding = c.faces ? FigureFinding::Faces : FigureFinding::ChainEnds;
  r.settings.subtractHoles = c.holes;
  // Openings are not closed here: these are the faces of the lines as drawn.
  r.settings.openingWidth = 0;
  c.draw(At{r, offset, offset / 2});
  const Seen seen = Look(r.RunSelectedFigures());
  EXPECT_EQ(c.areas, seen.areas);
  EXPECT_EQ(c.comments, seen.comments);
  EXPECT_EQ(c.gapMarks, seen.gapMarks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoomFaces, ::testing::Combine(::testing::ValuesIn(kRoomCases), ::testing::Values(0.0, 1e6)),
    [](const ::testing::TestParamInfo<std::tuple<RoomCase, double>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == 0 ? "_at_origin" : "_far_out");
    });

// Label placement: the centroid mark stays at the centroid; the label moves to the room's
// visual centre when the centroid lies outside the room.
struct LabelCase {
  const char* name;
  std::function<void(const At&)> draw;
  double gx, gy;  // the centroid, relative to the drawing's origin
  // The label lies inside the room: a test of the label point relative to the origin.
  std::function<bool(double, double)> inside;
  bool moved;
};

const LabelCase kLabelCases[] = {
    // Arms 1000 wide and 6000 long: centroid (1863.63…, 1863.63…), in the corner's elbow.
    {"thin_l_room",
     [](const At& a) {
       a.Poly({{0, 0}, {6000, 0}, {6000, 1000}, {1000, 1000}, {1000, 6000}, {0, 6000}});
     },
     20500.0 / 11, 20500.0 / 11,
     [](double x, double y) { return (x > 0 && x < 6000 && y > 0 && y < 1000) ||
                                     (x > 0 && x < 1000 && y > 0 && y < 6000); },
     true},
    // Base 6000 × 1000 and two arms 1000 × 4000: centroid (3000, 1500 · …) in the open middle.
    {"u_room",
     [](const At& a) {
       a.Poly({{0, 0}, {6000, 0}, {6000, 5000}, {5000, 5000}, {5000, 1000}, {1000, 1000},
               {1000, 5000}, {0, 5000}});
     },
     3000, (6e6 * 500 + 2 * 4e6 * 3000) / 14e6,
     [](double x, double y) { return (y > 0 && y < 1000 && x > 0 && x < 6000) ||
                                     (y > 0 && y < 5000 && ((x > 0 && x < 1000) ||
                                                            (x > 5000 && x < 6000))); },
     true},
    // A room in the shape of an L whose centroid stays inside: the label stays there too.
    {"wide_l_room",
     [](const At& a) {
       a.Poly({{0, 0}, {6000, 0}, {6000, 2000}, {2000, 2000}, {2000, 5000}, {0, 5000}});
     },
     7000.0 / 3, 5500.0 / 3, [](double, double) { return true; }, false},
};

class RoomLabels : public ::testing::TestWithParam<std::tuple<LabelCase, double>> {};

TEST_P(RoomLabels, LabelInsideMarkAtCentroid) {
  const LabelCase& c = std::get<0>(GetParam());
  const double offset = std::get<1>(GetParam());
  for (const bool faces : {false, true}) {
    ModeRun r;
    r.settings.figureFinding = faces ? FigureFinding::Faces : FigureFinding::ChainEnds;
    c.draw(At{r, offset, offset});
    const Seen seen = Look(r.RunSelectedFigures());
    ASSERT_EQ(1u, seen.labels.size());
    ASSERT_EQ(1u, seen.centroids.size());
    const double tolerance = 1e-6 * std::max(1.0, offset);
    EXPECT_NEAR(c.gx, seen.centroids[0].first - offset, tolerance);
    EXPECT_NEAR(c.gy, seen.centroids[0].second - offset, tolerance);
    const double lx = seen.labels[0].first - offset;
    const double ly = seen.labels[0].second - offset;
    EXPECT_TRUE(c.inside(lx, ly)) << lx << " " << ly;
    EXPECT_EQ(c.moved, std::fabs(lx - c.gx) > tolerance || std::fabs(ly - c.gy) > tolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoomLabels, ::testing::Combine(::testing::ValuesIn(kLabelCases), ::testing::Values(0.0, 1e6)),
    [](const ::testing::TestParamInfo<std::tuple<LabelCase, double>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == 0 ? "_at_origin" : "_far_out");
    });

// A ring-shaped room (a room around a stair well drawn as its own outline): the centroid lies
// in the well, the ring's label in the ring, the well's at its own centre.
TEST(RoomLabels, RingRoomLabelInTheRing) {
  for (const double offset : {0.0, 1e6}) {
    ModeRun r;
    r.settings.unt1 = 1;
    r.settings.figureFinding = FigureFinding::Faces;
    r.settings.subtractHoles = true;
    const At a{r, offset, offset};
    a.Rect(0, 0, 6000, 6000);
    a.Rect(1000, 1000, 5000, 5000);
    const Seen seen = Look(r.RunSelectedFigures());
    ASSERT_EQ((std::vector<std::string>{"16.0000", "20.0000"}), seen.areas);
    ASSERT_EQ(2u, seen.labels.size());
    int inRing = 0;
    for (const auto& [x, y] : seen.labels) {
      const double lx = x - offset;
      const double ly = y - offset;
      const bool inWell = lx > 1000 && lx < 5000 && ly > 1000 && ly < 5000;
      if (!inWell && lx > 0 && lx < 6000 && ly > 0 && ly < 6000) ++inRing;
    }
    EXPECT_EQ(1, inRing);
  }
}

// Nothing closes and thirty open corners lie about: only the ends of the 20 smallest gaps are
// marked, and the comment gives the smallest. Each corner's ends are 1000 · √2 apart, the
// corners 5000 + 100·k apart from each other.
TEST(OpenEnds, AtMostTheTwentySmallestGapsMarkedWhenNothingCloses) {
  for (const bool faces : {false, true}) {
    ModeRun r;
    r.settings.figureFinding = faces ? FigureFinding::Faces : FigureFinding::ChainEnds;
    double x = 0;
    for (int k = 0; k < 30; ++k) {
      r.Line(x, 0, x + 1000, 0);
      r.Line(x + 1000, 0, x + 1000, 1000);
      x += 6000 + 100 * k;
    }
    const Seen seen = Look(r.RunSelectedFigures());
    EXPECT_EQ(40, seen.gapMarks);
    EXPECT_EQ((std::vector<std::u16string>{GapComment(u"1,414.2136"), kNoClosedFigure}),
              seen.comments);
  }
}

// With rooms measured, the faces mode marks only the dangling ends within reach (1 mm on
// paper): a wall stopping half a millimetre short of another's end; a wall ending against the
// middle of another is no open end.
TEST(OpenEnds, FacesModeMarksGapsBesideItsRooms) {
  for (const double offset : {0.0, 1e6}) {
    ModeRun r;
    r.settings.unt1 = 1;
    r.settings.figureFinding = FigureFinding::Faces;
    r.settings.openingWidth = 0;  // the gap stays open
    const At a{r, offset, offset};
    a.Rect(0, 0, 4000, 3000);
    a.Line(2000, 0, 2000, 1000);       // a stub against the wall's middle: not open
    a.Line(5000, 0, 9000, 0);          // a second room whose last wall stops 0.5 short
    a.Line(9000, 0, 9000, 3000);
    a.Line(9000, 3000, 5000, 3000);
    a.Line(5000, 3000, 5000, 0.5);
    const Seen seen = Look(r.RunSelectedFigures());
    EXPECT_EQ(std::vector<std::string>{"12.0000"}, seen.areas);
    EXPECT_EQ(2, seen.gapMarks);
    EXPECT_EQ(std::vector<std::u16string>{GapComment(u"0.5000")}, seen.comments);
  }
}

}  // namespace
}  // namespace qz58
