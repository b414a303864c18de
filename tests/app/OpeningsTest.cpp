// Openings and doors in the faces mode, through the whole figure mode: rooms with door openings
// in walls of one and of two lines, door symbols in each orientation, double doors, openings
// too wide to close, and openings crossed by other lines. Each case runs at the origin and a
// million units away, turned by 0, 30 and 90 degrees.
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

// The area labels (sorted), the comments and the gap marks of a run.
struct Seen {
  std::vector<std::string> areas;
  std::vector<std::u16string> comments;
  int gapMarks = 0;
};

Seen Look(const std::vector<std::u16string>& out) {
  Seen s;
  for (const std::u16string& line : out) {
    std::string l;
    for (char16_t c : line) l.push_back(c < 128 ? static_cast<char>(c) : '?');
    if (line.rfind(u"h#", 0) == 0) s.comments.push_back(line.substr(2));
    if (l.rfind("pt ", 0) == 0 && l.size() > 3 && l.substr(l.size() - 3) == " -5") ++s.gapMarks;
    if (l.rfind("ch ", 0) == 0) {
      std::string area = l.substr(l.find('"') + 1);
      s.areas.push_back(area.substr(0, area.find_first_not_of("0123456789.-")));
    }
  }
  std::sort(s.areas.begin(), s.areas.end());
  return s;
}

std::u16string Openings(int closed, int doors) {
  return u"開口部 " + IntToText(closed) + u" 箇所を閉じ、扉 " + IntToText(doors) +
         u" 個を開口部として読みました。";
}
std::u16string Narrow(int count) {
  return u"部屋の幅に満たない図形 " + IntToText(count) + u" 個は計算しませんでした。";
}
std::u16string GapComment(const std::u16string& gap) {
  return u"隙間のある端点に印を付けました。最小の隙間は " + gap + u" です。";
}
const std::u16string kNoClosedFigure = u"閉図形を選択して下さい。";

// A drawing turned by `turn` degrees about the origin, then moved to (ox, oy).
struct At {
  ModeRun& r;
  double ox;
  double oy;
  double turn;
  void Place(double x, double y, double& px, double& py) const {
    const double k = turn * 3.14159265358979323846 / 180.0;
    px = x * std::cos(k) - y * std::sin(k) + ox;
    py = x * std::sin(k) + y * std::cos(k) + oy;
  }
  void Line(double x1, double y1, double x2, double y2) const {
    double a, b, c, d;
    Place(x1, y1, a, b);
    Place(x2, y2, c, d);
    r.Line(a, b, c, d);
  }
  void Arc(double cx, double cy, double radius, double sa, double ea) const {
    double a, b;
    Place(cx, cy, a, b);
    r.Arc(a, b, radius, sa + turn, ea + turn);
  }
  void Rect(double x1, double y1, double x2, double y2) const {
    Line(x1, y1, x2, y1);
    Line(x2, y1, x2, y2);
    Line(x2, y2, x1, y2);
    Line(x1, y2, x1, y1);
  }
};

// A 4000 × 3000 room in single lines whose bottom wall is open from x = a to x = b.
void RoomOpenBetween(const At& at, double a, double b) {
  at.Line(0, 0, a, 0);
  at.Line(b, 0, 4000, 0);
  at.Line(4000, 0, 4000, 3000);
  at.Line(4000, 3000, 0, 3000);
  at.Line(0, 3000, 0, 0);
}

void SingleWallOpening(const At& at) { RoomOpenBetween(at, 1000, 1900); }

// Walls 100 thick drawn as two lines, the bottom wall open from x = 1000 to 1900.
void DoubleWallOpeningWithoutJambs(const At& at) {
  at.Line(0, 0, 1000, 0);
  at.Line(1900, 0, 4200, 0);
  at.Line(4200, 0, 4200, 3200);
  at.Line(4200, 3200, 0, 3200);
  at.Line(0, 3200, 0, 0);
  at.Line(100, 100, 1000, 100);
  at.Line(1900, 100, 4100, 100);
  at.Line(4100, 100, 4100, 3100);
  at.Line(4100, 3100, 100, 3100);
  at.Line(100, 3100, 100, 100);
}

// The same with the wall body drawn as one closed outline: jamb lines across the wall.
void DoubleWallOpeningWithJambs(const At& at) {
  const double c[][2] = {{0, 0},       {1000, 0},    {1000, 100}, {100, 100},
                         {100, 3100},  {4100, 3100}, {4100, 100}, {1900, 100},
                         {1900, 0},    {4200, 0},    {4200, 3200}, {0, 3200}};
  for (size_t k = 0; k < 12; ++k) {
    at.Line(c[k][0], c[k][1], c[(k + 1) % 12][0], c[(k + 1) % 12][1]);
  }
}

// A door with its leaf and swing in an unbroken wall: neither notches the room.
void SwingOverUnbrokenWall(const At& at) {
  at.Rect(0, 0, 4000, 3000);
  at.Line(1000, 0, 1000, 800);
  at.Arc(1000, 0, 800, 0, 90);
}

// Doors 800 wide in the opening from x = 1000 to 1800, in every orientation.
void DoorHingeLeftSwingIn(const At& at) {
  RoomOpenBetween(at, 1000, 1800);
  at.Line(1000, 0, 1000, 800);
  at.Arc(1000, 0, 800, 0, 90);
}
void DoorHingeRightSwingIn(const At& at) {
  RoomOpenBetween(at, 1000, 1800);
  at.Line(1800, 0, 1800, 800);
  at.Arc(1800, 0, 800, 90, 180);
}
void DoorHingeLeftSwingOut(const At& at) {
  RoomOpenBetween(at, 1000, 1800);
  at.Line(1000, 0, 1000, -800);
  at.Arc(1000, 0, 800, 270, 360);
}
void DoorHingeRightSwingOut(const At& at) {
  RoomOpenBetween(at, 1000, 1800);
  at.Line(1800, 0, 1800, -800);
  at.Arc(1800, 0, 800, 180, 270);
}

// A door in a wall of two lines with jambs; the leaf stands on the inner face.
void DoorInDoubleWall(const At& at) {
  DoubleWallOpeningWithJambs(at);  // opening 1000 … 1900 in the wall 0 … 100
  at.Line(1000, 100, 1000, 1000);
  at.Arc(1000, 100, 900, 0, 90);
}

// Two leaves of 800 in an opening of 1600, their swings meeting in the middle.
void DoubleDoors(const At& at) {
  RoomOpenBetween(at, 1000, 2600);
  at.Line(1000, 0, 1000, 800);
  at.Arc(1000, 0, 800, 0, 90);
  at.Line(2600, 0, 2600, 800);
  at.Arc(2600, 0, 800, 90, 180);
}

void OpeningOf2500(const At& at) { RoomOpenBetween(at, 1000, 3500); }

// A furniture line across the opening: the opening is closed up to it from both sides.
void OpeningCrossedByFurniture(const At& at) {
  SingleWallOpening(at);
  at.Line(1400, -500, 1400, 500);
}

// Two rooms over a corridor, each with a door opening into it.
void TwoRoomsAndCorridor(const At& at) {
  at.Line(0, -1500, 8000, -1500);
  at.Line(8000, -1500, 8000, 3000);
  at.Line(8000, 3000, 0, 3000);
  at.Line(0, 3000, 0, -1500);
  at.Line(0, 0, 1000, 0);
  at.Line(1900, 0, 5000, 0);
  at.Line(5900, 0, 8000, 0);
  at.Line(4000, 0, 4000, 3000);
}

// A wall that stops 0.5 short of the corner it meets.
void HalfMmCorner(const At& at) {
  at.Line(0, 0, 20000, 0);
  at.Line(20000, 0, 20000, 20000);
  at.Line(20000, 20000, 0, 20000);
  at.Line(0, 20000, 0, 0.5);
}

// A gap in a wall that leads nowhere: a wall piece standing alone beside the room.
void GapLeadingNowhere(const At& at) {
  at.Rect(0, 0, 4000, 3000);
  at.Line(5000, 0, 6000, 0);
  at.Line(6500, 0, 8000, 0);
}

struct OpeningCase {
  const char* name;
  int32_t widest;  // settings line 22
  std::function<void(const At&)> draw;
  std::vector<std::string> areas;  // m², sorted as text
  std::vector<std::u16string> comments;
  int gapMarks = 0;
};

const OpeningCase kOpeningCases[] = {
    {"single_wall_opening", 2000, SingleWallOpening, {"12.0000"}, {Openings(1, 0)}},
    {"single_wall_opening_none", 0, SingleWallOpening, {},
     {GapComment(u"900.0000"), kNoClosedFigure}, 2},
    {"double_wall_opening_without_jambs", 2000, DoubleWallOpeningWithoutJambs, {"12.0000"},
     {Openings(2, 0), Narrow(1)}},
    // The wall body and the strip across the opening are walls.
    {"double_wall_opening_with_jambs", 2000, DoubleWallOpeningWithJambs, {"12.0000"},
     {Openings(2, 0), Narrow(2)}},
    {"swing_over_unbroken_wall", 2000, SwingOverUnbrokenWall, {"12.0000"}, {Openings(0, 1)}},
    {"door_hinge_left_swing_in", 2000, DoorHingeLeftSwingIn, {"12.0000"}, {Openings(1, 1)}},
    {"door_hinge_right_swing_in", 2000, DoorHingeRightSwingIn, {"12.0000"}, {Openings(1, 1)}},
    {"door_hinge_left_swing_out", 2000, DoorHingeLeftSwingOut, {"12.0000"}, {Openings(1, 1)}},
    {"door_hinge_right_swing_out", 2000, DoorHingeRightSwingOut, {"12.0000"}, {Openings(1, 1)}},
    {"door_in_double_wall", 2000, DoorInDoubleWall, {"12.0000"}, {Openings(2, 1), Narrow(2)}},
    {"double_doors", 2000, DoubleDoors, {"12.0000"}, {Openings(1, 2)}},
    {"opening_of_2500_not_closed", 2000, OpeningOf2500, {},
     {GapComment(u"2,500.0000"), kNoClosedFigure}, 2},
    {"opening_of_2500_closed_at_3000", 3000, OpeningOf2500, {"12.0000"}, {Openings(1, 0)}},
    {"opening_crossed_by_furniture", 2000, OpeningCrossedByFurniture, {"12.0000"},
     {Openings(1, 0)}},
    {"two_rooms_and_corridor", 2000, TwoRoomsAndCorridor, {"12.0000", "12.0000", "12.0000"},
     {Openings(2, 0)}},
    {"half_mm_corner", 2000, HalfMmCorner, {"400.0000"}, {Openings(1, 0)}},
    {"half_mm_corner_none", 0, HalfMmCorner, {}, {GapComment(u"0.5000"), kNoClosedFigure}, 2},
    // The gap between the wall pieces, and the wall's end to the room's corner 1000 away.
    {"gap_leading_nowhere", 2000, GapLeadingNowhere, {"12.0000"}, {Openings(2, 0)}},
};

class Openings_ : public ::testing::TestWithParam<std::tuple<OpeningCase, double, double>> {};

TEST_P(Openings_, ClosesTheRoomsAPersonSees) {
  const OpeningCase& c = std::get<0>(GetParam());
  const double offset = std::get<1>(GetParam());
  const double turn = std::get<2>(GetParam());
  ModeRun r;
  r.settings.unt1 = 1;
  r.settings.figureFinding = FigureFinding::Faces;
  r.settings.subtractHoles = true;
  r.settings.openingWidth = c.widest;
  c.draw(At{r, offset, offset / 2, turn});
  const Seen seen = Look(r.RunSelectedFigures());
  EXPECT_EQ(c.areas, seen.areas);
  EXPECT_EQ(c.comments, seen.comments);
  EXPECT_EQ(c.gapMarks, seen.gapMarks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Openings_,
    ::testing::Combine(::testing::ValuesIn(kOpeningCases), ::testing::Values(0.0, 1e6),
                       ::testing::Values(0.0, 30.0, 90.0)),
    [](const ::testing::TestParamInfo<std::tuple<OpeningCase, double, double>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == 0 ? "_at_origin" : "_far_out") + "_turned_" +
             std::to_string(static_cast<int>(std::get<2>(info.param)));
    });

// In the chaining mode the opening width changes nothing.
TEST(Openings, ChainingModeIgnoresTheOpeningWidth) {
  ModeRun r;
  r.settings.unt1 = 1;
  r.settings.openingWidth = 2000;
  SingleWallOpening(At{r, 0, 0, 0});
  const Seen seen = Look(r.RunSelectedFigures());
  EXPECT_TRUE(seen.areas.empty());
  EXPECT_EQ((std::vector<std::u16string>{GapComment(u"900.0000"), kNoClosedFigure}),
            seen.comments);
}

}  // namespace
}  // namespace qz58
