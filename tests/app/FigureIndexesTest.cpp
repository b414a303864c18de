// The indexes behind the figure mode: the end-point grid of the chaining, the box tree of the
// nesting and the one-sum inward-arc test, each against the straight form it replaces.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "app/figures/ChainTolerance.h"
#include "app/figures/ContainingBoxIndex.h"
#include "app/figures/EndPointIndex.h"
#include "app/figures/FigureBoxes.h"
#include "app/measure/FigurePolygonArea.h"
#include "testsupport/runs/RandomDrawings.h"
#include "app/RenElements.h"
#include "geometry/Primitives.h"
#include "testsupport/reference/ReferenceNesting.h"
#include "testsupport/ScopedEscReader.h"

namespace qz58 {
namespace {

using qz58::testing::ArcElement;
using qz58::testing::BoxFigure;
using qz58::testing::DrawingRandom;
using qz58::testing::FigureOf;
using qz58::testing::LineElement;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kCell = 0x1.0p-15;  // the grid's cell width

bool Agree(double ax, double ay, double bx, double by) {
  return EndsAgree(ax, ay, bx, by);
}

std::set<int32_t> Visited(const EndPointIndex& index, double x, double y) {
  std::set<int32_t> visited;
  index.ForEachNear(x, y, [&](int32_t j) { visited.insert(j); });
  return visited;
}

// Every element with an end that agrees with (x, y) is visited.
void ExpectAllAgreeingVisited(const std::vector<TRenEntity>& elements, double x, double y) {
  const EndPointIndex index(elements);
  const std::set<int32_t> visited = Visited(index, x, y);
  for (size_t j = 0; j < elements.size(); ++j) {
    const TRenEntity& e = elements[j];
    if (Agree(e.x1, e.y1, x, y) || Agree(e.x2, e.y2, x, y)) {
      EXPECT_TRUE(visited.count(static_cast<int32_t>(j)))
          << "element " << j << " not found at (" << x << ", " << y << ")";
    }
  }
}

// ---- End-point grid ------------------------------------------------------------------------

struct EndCase {
  const char* name;
  double x;  // the query point; element 0 ends at (x + dx, y + dy)
  double y;
  double dx;
  double dy;
  bool agrees;  // what the chaining's comparison says about the two points
};

class EndPointGrid : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndPointGrid, FindsEveryAgreeingEnd) {
  const EndCase& c = GetParam();
  // Element 0 ends at the shifted point; element 1 lies a whole unit away and must not be
  // offered, element 2 is a line of no length at the shifted point.
  const std::vector<TRenEntity> elements = {
      LineElement(0, c.x + c.dx - 3, c.y + c.dy, c.x + c.dx, c.y + c.dy),
      LineElement(1, c.x + 1, c.y + 1, c.x + 2, c.y + 1),
      LineElement(2, c.x + c.dx, c.y + c.dy, c.x + c.dx, c.y + c.dy)};
  ASSERT_EQ(c.agrees, Agree(elements[0].x2, elements[0].y2, c.x, c.y));
  ExpectAllAgreeingVisited(elements, c.x, c.y);
  // Beyond about 1.4e14 the cells are clamped into one; there every element is offered.
  if (std::fabs(c.x) < 1e12) {
    EXPECT_FALSE(Visited(EndPointIndex(elements), c.x, c.y).count(1));
  }
}

const EndCase kEndCases[] = {
    {"same_point", 10, 20, 0, 0, true},
    {"within_tolerance", 10, 20, 0.9e-10, -0.9e-10, true},
    {"just_beyond_tolerance", 10, 20, 1.1e-10, 0, false},
    // The query lies on a cell border, the end just below it in the neighbouring cell.
    {"across_a_cell_border_below", 5 * kCell, 7 * kCell, -0.99e-10, -0.99e-10, true},
    {"across_a_cell_border_above", 5 * kCell - 0.5e-10, 7 * kCell - 0.5e-10, 0.99e-10, 0.99e-10,
     true},
    // Zero is a cell border too; the cells on its negative side are numbered -1, -2, ...
    {"across_zero", 0.4e-10, -0.4e-10, -0.9e-10, 0.9e-10, true},
    // Survey coordinates: the tolerance there is 1e-13 of the magnitude, 8.1e-8.
    {"far_from_origin_equal", 812345.678, 463210.987, 0, 0, true},
    {"far_from_origin_a_few_doubles_apart", 812345.678, 463210.987, 1.2e-9, 0, true},
    {"far_from_origin_within_tolerance", 812345.678, 463210.987, 8e-8, -8e-8, true},
    {"far_from_origin_beyond_tolerance", 812345.678, 463210.987, 8.3e-8, 0, false},
    // Ten kilometres: the tolerance is 1e-6, the cells 3e-5 wide.
    {"ten_kilometres_across_a_cell_border", 10000000 + 3 * kCell, -10000000 - 5 * kCell, -0.9e-6,
     0.9e-6, true},
    {"ten_kilometres_beyond_tolerance", 10000000.0, 10000000.0, 1.2e-6, 0, false},
    // Beyond 10^8 the tolerance stays at its cap of 1e-5.
    {"capped_tolerance_within", 1e9, 1e9, 0.9e-5, -0.9e-5, true},
    {"capped_tolerance_beyond", 1e9, 1e9, 1.2e-5, 0, false},
    {"a_thousandth_apart_far_out", 1e11, -1e11, 1e-3, 0, false},
    {"beyond_the_clamped_cells", 1e15, -1e15, 0, 0, true},
    {"near_the_largest_double", 1e300, 1e300, 0, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, EndPointGrid, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                           return std::string(info.param.name);
                         });

// Points near cell borders at every magnitude, and ends moved from them by a few tolerances:
// the grid must never lose one the comparison accepts.
TEST(EndPointGrid, NeverLosesAnEndNearACellBorder) {
  DrawingRandom random(7);
  for (int round = 0; round < 4000; ++round) {
    const double magnitude = std::ldexp(1.0, random.Below(70) - 30);
    const double tol = ChainToleranceAt(magnitude);
    const double cells = std::floor(random.Between(-1, 1) * magnitude / kCell);
    const double x = cells * kCell + random.Between(-3, 3) * tol;
    const double y = random.Between(-magnitude, magnitude);
    std::vector<TRenEntity> elements;
    for (int32_t j = 0; j < 8; ++j) {
      const double ex = x + random.Between(-2, 2) * tol;
      const double ey = y + (random.Chance(0.5) ? 0.0 : random.Between(-2, 2) * tol);
      elements.push_back(LineElement(j, ex, ey, ex + 1, ey));
    }
    ExpectAllAgreeingVisited(elements, x, y);
  }
}

TEST(EndPointGrid, EndsThatAreNotFiniteAgreeWithNothing) {
  const std::vector<TRenEntity> elements = {LineElement(0, kNaN, 0, 1, 1),
                                            LineElement(1, kInf, 0, 2, 2)};
  const EndPointIndex index(elements);
  EXPECT_EQ(std::set<int32_t>({0}), Visited(index, 1, 1));  // its finite end still counts
  EXPECT_TRUE(Visited(index, kNaN, 0).empty());
  EXPECT_TRUE(Visited(index, kInf, 0).empty());
  EXPECT_TRUE(Visited(EndPointIndex({}), 0, 0).empty());
}

// ---- Box tree --------------------------------------------------------------------------------

std::vector<int32_t> NestedBy(std::vector<TRenEntities> res, bool reference) {
  if (reference) {
    ReferenceNestFigures(res);
  } else {
    EXPECT_TRUE(NestFigures(res));
  }
  std::vector<int32_t> io;
  for (const TRenEntities& f : res) io.push_back(f.io);
  return io;
}

struct BoxCase {
  const char* name;
  std::vector<TRenEntities> boxes;
  std::vector<int32_t> io;
};

class BoxTree : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxTree, FirstContainingBox) {
  EXPECT_EQ(GetParam().io, NestedBy(GetParam().boxes, false));
  EXPECT_EQ(GetParam().io, NestedBy(GetParam().boxes, true));
}

const BoxCase kBoxCases[] = {
    {"no_figures", {}, {}},
    // Three levels: the innermost box lies in both others; the lower index wins.
    {"three_levels_outermost_first",
     {BoxFigure(0, 0, 10, 10), BoxFigure(1, 1, 9, 9), BoxFigure(2, 2, 8, 8)},
     {-1, 0, 0}},
    {"three_levels_innermost_first",
     {BoxFigure(2, 2, 8, 8), BoxFigure(1, 1, 9, 9), BoxFigure(0, 0, 10, 10)},
     {1, 2, -1}},
    {"equal_boxes_contain_nothing", {BoxFigure(0, 0, 1, 1), BoxFigure(0, 0, 1, 1)}, {-1, -1}},
    {"margin_of_the_tolerance",
     {BoxFigure(0, 0, 10, 10), BoxFigure(0.5e-10, 1, 9, 9), BoxFigure(2e-10, 1, 9, 9),
      BoxFigure(1, 1, 10 - 2e-10, 9)},
     {-1, -1, 0, 0}},
    {"touching_one_side", {BoxFigure(0, 0, 10, 10), BoxFigure(1, 1, 10, 9)}, {-1, -1}},
    {"side_by_side",
     {BoxFigure(0, 0, 1, 1), BoxFigure(2, 0, 3, 1), BoxFigure(4, 0, 5, 1)},
     {-1, -1, -1}},
    // A figure with a corner that is not finite is inside nothing and contains nothing, even
    // where its box contains another's.
    {"not_finite_boxes",
     {BoxFigure(kNaN, 0, 10, 10), BoxFigure(1, 1, 2, 2), BoxFigure(-kInf, -kInf, kInf, kInf),
      BoxFigure(kNaN, 1, 2, 2)},
     {-1, -1, -1, -1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BoxTree, ::testing::ValuesIn(kBoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                           return std::string(info.param.name);
                         });

// Thousands of boxes: nested towers, equal boxes, boxes a tolerance apart and scattered ones.
TEST(BoxTree, RandomBoxesAsAllPairs) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    DrawingRandom random(seed);
    std::vector<TRenEntities> boxes;
    while (boxes.size() < 3000) {
      const double x = std::round(random.Between(0, 100));
      const double y = std::round(random.Between(0, 100));
      switch (random.Below(4)) {
        case 0: {  // a tower of nested boxes, in either order
          const int32_t levels = 1 + random.Below(6);
          const bool outwards = random.Chance(0.5);
          for (int32_t k = 0; k < levels; ++k) {
            const double d = outwards ? k : levels - k;
            boxes.push_back(BoxFigure(x - d, y - d, x + 1 + d, y + 1 + d));
          }
          break;
        }
        case 1:  // the same box again
          if (!boxes.empty())
            boxes.push_back(
                boxes[static_cast<size_t>(random.Below(static_cast<int32_t>(boxes.size())))]);
          break;
        case 2: {  // a box one tolerance inside or outside another
          const double m = (random.Chance(0.5) ? 0.9 : 1.1) * kEps * random.Below(3);
          boxes.push_back(BoxFigure(x, y, x + 5, y + 5));
          boxes.push_back(BoxFigure(x + m, y + m, x + 5 - m, y + 5 - m));
          break;
        }
        default:
          boxes.push_back(BoxFigure(x, y, x + random.Between(0, 30), y + random.Between(0, 30)));
          break;
      }
    }
    EXPECT_EQ(NestedBy(boxes, true), NestedBy(boxes, false)) << "seed " << seed;
  }
}

TEST(BoxTree, EscStopsTheNesting) {
  std::vector<TRenEntities> boxes = {BoxFigure(0, 0, 10, 10), BoxFigure(1, 1, 2, 2),
                                     BoxFigure(3, 3, 4, 4)};
  for (int64_t poll = 1; poll <= 4; ++poll) {
    ScopedEscReader esc(poll);
    EXPECT_FALSE(NestFigures(boxes)) << "Esc from poll " << poll;
  }
}

// ---- Inward arcs ---------------------------------------------------------------------------

// A w × h rectangle at (x, y) whose corners are quarter arcs of radius r, running
// counter-clockwise; `inward` turns the corners into notches bulging into the figure.
TRenEntities RoundedRectangle(double x, double y, double w, double h, double r, bool inward) {
  std::vector<TRenEntity> e;
  const double corners[4][2] = {{x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
  // Unit vectors along the sides, in the figure's direction.
  const double along[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (int k = 0; k < 4; ++k) {
    const double* c = corners[k];
    const double* in = along[k];
    const double* out = along[(k + 1) % 4];
    const double* prevCorner = corners[(k + 3) % 4];
    e.push_back(LineElement(0, prevCorner[0] + r * in[0], prevCorner[1] + r * in[1],
                            c[0] - r * in[0], c[1] - r * in[1]));
    // Outward corner: centre inside the rectangle; notch: centre on the corner itself.
    const double cx = inward ? c[0] : c[0] - r * in[0] + r * out[0];
    const double cy = inward ? c[1] : c[1] - r * in[1] + r * out[1];
    const double from = VecAngleDeg(c[0] - r * in[0] - cx, c[1] - r * in[1] - cy);
    const double to = VecAngleDeg(c[0] + r * out[0] - cx, c[1] + r * out[1] - cy);
    // Outward corners turn left (counter-clockwise), notches turn right.
    e.push_back(inward ? ArcElement(0, cx, cy, r, to, from, true)
                       : ArcElement(0, cx, cy, r, from, to, false));
  }
  return FigureOf(e);
}

// A half disc of radius r about (cx, cy): the diameter from left to right, then the upper half
// circle from its right end back to its left end, bulging away from the diameter.
TRenEntities HalfDisc(double cx, double cy, double r) {
  return FigureOf(
      {LineElement(0, cx - r, cy, cx + r, cy), ArcElement(0, cx, cy, r, 0, 180, false)});
}

enum class Decision { kOutward, kInward, kEither };

struct InwardCase {
  const char* name;
  TRenEntities figure;
  Decision decision;  // for every arc of the figure
  bool needsExact;    // some decision lies within the rounding of the floating-point estimate
};

class InwardArcDecisions : public ::testing::TestWithParam<InwardCase> {};

// The straight sums RenArea(-1) and RenArea(k) and a bound on how far each may lie from the
// exact areas of the figure's points: a term's two products round, and so does every addition.
// The bound takes the largest coordinate for every product, generously.
struct StraightAreas {
  double whole = 0;
  double withCorners = 0;
  double bound = 0;
};

StraightAreas StraightOf(const TRenEntities& f, int32_t k) {
  StraightAreas s;
  s.whole = FigureArea(-1, f.n, f.re);
  s.withCorners = FigureArea(k, f.n, f.re);
  double largest = 0;
  for (int32_t m = 0; m < f.n; ++m) {
    const TRenEntity& e = f.re[static_cast<size_t>(m)];
    for (const double v : {e.x1, e.y1, e.x2, e.y2}) largest = std::fmax(largest, std::fabs(v));
    if (e.tp != kRenLine) {
      largest = std::fmax(largest, std::fabs(e.cx) + 2 * e.cr);
      largest = std::fmax(largest, std::fabs(e.cy) + 2 * e.cr);
    }
  }
  const double terms = 40.0 * f.n;
  const double u = std::numeric_limits<double>::epsilon() / 2;
  s.bound = 8 * (terms + 2) * terms * u * largest * largest;
  return s;
}

// Every arc whose straight sums are farther apart than their rounding decided as
// RenArea(-1) >= RenArea(k) decides it; the number of such arcs is given back.
int32_t ExpectStraightDecisions(const TRenEntities& f, InwardArcs& inwardArcs) {
  int32_t compared = 0;
  for (int32_t k = 0; k < f.n; ++k) {
    if (f.re[static_cast<size_t>(k)].tp == kRenLine) continue;
    const StraightAreas s = StraightOf(f, k);
    if (!(std::fabs(s.whole - s.withCorners) > s.bound)) continue;
    ++compared;
    EXPECT_EQ(s.whole >= s.withCorners, inwardArcs.IsInward(k)) << "arc " << k;
  }
  return compared;
}

TEST_P(InwardArcDecisions, OnTheGeometry) {
  const InwardCase& c = GetParam();
  const TRenEntities& f = c.figure;
  InwardArcs inwardArcs(f.n, f.re);
  ExpectStraightDecisions(f, inwardArcs);
  for (int32_t k = 0; k < f.n; ++k) {
    if (f.re[static_cast<size_t>(k)].tp == kRenLine || c.decision == Decision::kEither) continue;
    EXPECT_EQ(c.decision == Decision::kInward, inwardArcs.IsInward(k)) << "arc " << k;
  }
  EXPECT_EQ(c.needsExact, inwardArcs.ExactDecisions() > 0);
}

const InwardCase kInwardCases[] = {
    {"rounded_rectangle", RoundedRectangle(0, 0, 40, 30, 5, false), Decision::kOutward, false},
    {"rectangle_with_notched_corners", RoundedRectangle(0, 0, 40, 30, 5, true), Decision::kInward,
     false},
    {"rounded_rectangle_far_from_origin",
     RoundedRectangle(812000, 463000, 60000, 40000, 500, false), Decision::kOutward, false},
    {"notched_corners_far_from_origin", RoundedRectangle(812000, 463000, 60000, 40000, 500, true),
     Decision::kInward, false},
    // Far out the plain sums of the coordinates' products round far above what the arc
    // changes: a small figure there was judged by the rounding.
    {"half_disc_far_from_origin", HalfDisc(12345678, 8765432, 1), Decision::kOutward, false},
    {"half_disc_at_origin", HalfDisc(0, 0, 1), Decision::kOutward, false},
    {"small_fillets_far_from_origin", RoundedRectangle(12345678, 8765432, 3, 2, 0.5, false),
     Decision::kOutward, false},
    {"small_notches_far_from_origin", RoundedRectangle(12345678, 8765432, 3, 2, 0.5, true),
     Decision::kInward, false},
    {"fillets_at_the_limit_of_the_doubles", RoundedRectangle(-3e7, 2e7, 6, 4, 1e-3, false),
     Decision::kOutward, false},
    // Corners of 1e-12 on a small figure: chords and tangent corners differ by less than the
    // points' own rounding, so only exact arithmetic decides on the points as they are.
    {"vanishing_fillets_far_from_origin", RoundedRectangle(812000, 463000, 60, 40, 1e-12, false),
     Decision::kEither, false},
    {"vanishing_notches_far_from_origin", RoundedRectangle(812000, 463000, 60, 40, 1e-12, true),
     Decision::kEither, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, InwardArcDecisions, ::testing::ValuesIn(kInwardCases),
                         [](const ::testing::TestParamInfo<InwardCase>& info) {
                           return std::string(info.param.name);
                         });

// Corners from a thousandth down to far below the doubles' spacing, near and far from the
// origin: where the straight sums are sure, they decide alike; where the corner is large
// enough to matter, fillets are outward and notches inward wherever the figure lies.
TEST(InwardArcDecisionsTiny, SameAsRenAreaWhereItIsSure) {
  for (const double origin : {0.0, 1000.0, 812000.0, 3e7}) {
    for (double r = 1e-3; r > 1e-14; r /= 7) {
      for (const bool inward : {false, true}) {
        const TRenEntities f = RoundedRectangle(origin, origin / 2, 60, 40, r, inward);
        InwardArcs inwardArcs(f.n, f.re);
        SCOPED_TRACE(::testing::Message() << "origin " << origin << " radius " << r);
        ExpectStraightDecisions(f, inwardArcs);
        if (r < 1e-7) continue;
        for (int32_t k = 1; k < f.n; k += 2) EXPECT_EQ(inward, inwardArcs.IsInward(k)) << k;
      }
    }
  }
}

// Coordinates that are not finite: every decision is the straight one.
TEST(InwardArcDecisionsNotFinite, SameAsRenArea) {
  TRenEntities f = RoundedRectangle(0, 0, 40, 30, 5, false);
  f.re[0].x1 = kInf;
  f.re[2].y2 = kNaN;
  InwardArcs inwardArcs(f.n, f.re);
  const double whole = FigureArea(-1, f.n, f.re);
  for (int32_t k = 1; k < f.n; k += 2) {
    EXPECT_EQ(whole >= FigureArea(k, f.n, f.re), inwardArcs.IsInward(k)) << "arc " << k;
  }
}

}  // namespace
}  // namespace qz58
