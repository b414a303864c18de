#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/figures/Chaining.h"
#include "app/RenElements.h"
#include "geometry/Primitives.h"
#include "testsupport/reference/ReferenceChaining.h"
#include "testsupport/ScopedEscReader.h"

namespace qz58 {
namespace {

using qz58::testing::ArcElement;
using qz58::testing::LineElement;

TJwwEntAttr Attr(int32_t lgrp, int32_t lay, int32_t wid, int32_t col, int32_t ltp) {
  TJwwEntAttr a;
  a.LGrp = lgrp;
  a.Lay = lay;
  a.Wid = wid;
  a.Col = col;
  a.Ltp = ltp;
  return a;
}

std::vector<TJwwEntAttr> SameAttrs(size_t n) {
  return std::vector<TJwwEntAttr>(n, Attr(0, 0, 0, 1, 1));
}

bool Near(double a, double b) {
  return std::fabs(a - b) <= 1e-9;
}

// Every element starts where the one before it ends, and the last ends where the first starts.
void ExpectHeadToTail(const TRenEntities& f) {
  ASSERT_EQ(static_cast<size_t>(f.n), f.re.size());
  for (int32_t k = 0; k < f.n; ++k) {
    const TRenEntity& a = f.re[static_cast<size_t>(k)];
    const TRenEntity& b = f.re[static_cast<size_t>((k + 1) % f.n)];
    EXPECT_TRUE(Near(a.x2, b.x1) && Near(a.y2, b.y1)) << "element " << k << " does not lead on";
  }
}

struct ChainCase {
  const char* name;
  std::vector<TRenEntity> elements;
  std::vector<std::vector<int32_t>> figures;  // expected ids of each figure, in order
};

class Chains : public ::testing::TestWithParam<ChainCase> {};

TEST_P(Chains, FindTheClosedFigures) {
  const ChainCase& c = GetParam();
  std::vector<TRenEntity> wre = c.elements;
  std::vector<TRenEntities> res;
  ASSERT_TRUE(ChainElements(wre, SameAttrs(wre.size()), res));
  ASSERT_EQ(c.figures.size(), res.size());
  std::vector<bool> used(wre.size(), false);
  for (size_t f = 0; f < res.size(); ++f) {
    ASSERT_EQ(c.figures[f].size(), res[f].re.size()) << "figure " << f;
    for (size_t k = 0; k < res[f].re.size(); ++k) {
      EXPECT_EQ(c.figures[f][k], res[f].re[k].id) << "figure " << f << " element " << k;
      used[static_cast<size_t>(res[f].re[k].id)] = true;
    }
    ExpectHeadToTail(res[f]);
  }
  // Elements of a figure stay taken; every other element is free again with no attempt mark.
  for (size_t k = 0; k < wre.size(); ++k) {
    if (used[k]) {
      EXPECT_EQ(~static_cast<int32_t>(k), wre[k].id) << "element " << k;
    } else {
      EXPECT_EQ(static_cast<int32_t>(k), wre[k].id) << "element " << k;
      EXPECT_EQ(0, wre[k].wk) << "element " << k;
    }
  }
}

const ChainCase kChainCases[] = {
    {"rectangle_head_to_tail",
     {LineElement(0, 0, 0, 10, 0), LineElement(1, 10, 0, 10, 5), LineElement(2, 10, 5, 0, 5),
      LineElement(3, 0, 5, 0, 0)},
     {{0, 1, 2, 3}}},
    {"rectangle_mixed_directions",
     {LineElement(0, 0, 0, 10, 0), LineElement(1, 0, 5, 10, 5), LineElement(2, 10, 5, 10, 0),
      LineElement(3, 0, 0, 0, 5)},
     {{0, 2, 1, 3}}},
    {"open_chain_of_three_lines",
     {LineElement(0, 0, 0, 10, 0), LineElement(1, 10, 0, 10, 5), LineElement(2, 10, 5, 0, 5)},
     {}},
    {"two_coinciding_lines", {LineElement(0, 0, 0, 10, 0), LineElement(1, 10, 0, 0, 0)}, {}},
    // The diameter folds straight back along the last step, but only lines are refused so.
    {"half_disc_line_then_arc",
     {LineElement(0, 0, 0, 10, 0), ArcElement(1, 5, 0, 5, 180, 0)},
     {{0, 1}}},
    {"half_disc_arc_then_line",
     {ArcElement(0, 5, 0, 5, 0, 180), LineElement(1, 0, 0, 10, 0)},
     {{0, 1}}},
    // The same arc twice would close a figure of no area.
    {"same_arc_twice", {ArcElement(0, 5, 0, 5, 0, 180), ArcElement(1, 5, 0, 5, 0, 180)}, {}},
    // Two half circles of one circle make a whole one.
    {"two_halves_of_a_circle",
     {ArcElement(0, 5, 0, 5, 0, 180), ArcElement(1, 5, 0, 5, 180, 0)},
     {{0, 1}}},
    // A stray line before the rectangle starts a failed attempt; it stays free.
    {"stray_line_then_triangle",
     {LineElement(0, 50, 50, 60, 60), LineElement(1, 0, 0, 10, 0), LineElement(2, 10, 0, 0, 10),
      LineElement(3, 0, 10, 0, 0)},
     {{1, 2, 3}}},
    {"two_separate_triangles",
     {LineElement(0, 0, 0, 10, 0), LineElement(1, 20, 0, 30, 0), LineElement(2, 10, 0, 0, 10),
      LineElement(3, 30, 0, 20, 10), LineElement(4, 0, 10, 0, 0), LineElement(5, 20, 10, 20, 0)},
     {{0, 2, 4}, {1, 3, 5}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Chains, ::testing::ValuesIn(kChainCases),
                         [](const ::testing::TestParamInfo<ChainCase>& info) {
                           return std::string(info.param.name);
                         });

// Several free elements continue the chain at (10, 0); which one is taken.
struct TieCase {
  const char* name;
  std::vector<TJwwEntAttr> attrs;  // element 0 is the start element
  int32_t start;
  int32_t expected;
};

class CandidateRanking : public ::testing::TestWithParam<TieCase> {};

// The end-point search and the straight scan both pick `expected`.
void ExpectBest(int32_t expected, const std::vector<TRenEntity>& wre,
                const std::vector<TJwwEntAttr>& attrs, int32_t start, double ex, double ey,
                double theta) {
  EXPECT_EQ(expected, MakeEndPointSearch(wre, attrs)->FindBest(start, ex, ey, theta));
  EXPECT_EQ(expected, ReferenceFindBestCandidate(wre, attrs, start, ex, ey, theta));
}

TEST_P(CandidateRanking, PicksTheBest) {
  const TieCase& c = GetParam();
  // The start element (index `start`) runs to (10, 0); elements 1 … 4 (or the others) all
  // leave from there in different directions.
  std::vector<TRenEntity> wre = {LineElement(0, 10, 0, 10, 10), LineElement(1, 10, 0, 20, 5),
                                 LineElement(2, 10, 0, 20, -5), LineElement(3, 10, 0, 15, 20),
                                 LineElement(4, 10, 0, 25, 0)};
  wre[static_cast<size_t>(c.start)] = LineElement(c.start, 0, 0, 10, 0);
  ExpectBest(c.expected, wre, c.attrs, c.start, 10, 0, 0.0);
}

const TJwwEntAttr kRef = Attr(1, 2, 3, 4, 5);

const TieCase kTieCases[] = {
    {"layer_group_outweighs_all_the_rest",
     {kRef, Attr(9, 2, 3, 4, 5), Attr(1, 9, 9, 9, 9), Attr(9, 9, 9, 9, 9), Attr(9, 9, 9, 9, 9)},
     0,
     2},
    {"layer_outweighs_width_colour_and_type",
     {kRef, Attr(1, 9, 3, 4, 5), Attr(1, 2, 9, 9, 9), Attr(9, 9, 9, 9, 9), Attr(9, 9, 9, 9, 9)},
     0,
     2},
    {"line_type_decides_when_all_else_equal",
     {kRef, Attr(1, 2, 3, 4, 9), Attr(1, 2, 3, 4, 9), Attr(1, 2, 3, 4, 5), Attr(1, 2, 3, 4, 9)},
     0,
     3},
    {"equal_score_nearer_in_the_list_wins",
     {Attr(9, 9, 9, 9, 9), Attr(9, 9, 9, 9, 9), Attr(9, 9, 9, 9, 9), kRef, Attr(9, 9, 9, 9, 9)},
     3,
     2},  // elements 2 and 4 are both one away; 0, 1 are farther... 2 comes first
    {"equal_distance_earlier_wins",
     {Attr(9, 9, 9, 9, 9), Attr(9, 9, 9, 9, 9), kRef, Attr(9, 9, 9, 9, 9), Attr(9, 9, 9, 9, 9)},
     2,
     1},
};

INSTANTIATE_TEST_SUITE_P(Cases, CandidateRanking, ::testing::ValuesIn(kTieCases),
                         [](const ::testing::TestParamInfo<TieCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(CandidateRanking, TakenElementsAndTheStartAreNoCandidates) {
  std::vector<TRenEntity> wre = {LineElement(0, 0, 0, 10, 0), LineElement(1, 10, 0, 20, 5)};
  wre[1].id = ~1;
  ExpectBest(-1, wre, SameAttrs(2), 0, 10, 0, 0.0);
}

TEST(CandidateRanking, EndsAgreeWithinTheAbsoluteTolerance) {
  std::vector<TRenEntity> wre = {LineElement(0, 0, 0, 10, 0), LineElement(1, 10 + 5e-11, 0, 20, 5),
                                 LineElement(2, 10 + 5e-10, 0, 20, -5)};
  ExpectBest(1, wre, SameAttrs(3), 0, 10, 0, 0.0);
  wre[1].id = ~1;
  ExpectBest(-1, wre, SameAttrs(3), 0, 10, 0, 0.0);
}

// A line leaving the current end straight back along the last step is refused when the start
// element is a line, whatever its score; a line in any other direction is fine.
TEST(CandidateRanking, FoldBackRefusedAfterALineStart) {
  std::vector<TRenEntity> wre = {LineElement(0, 0, 0, 10, 0), LineElement(1, 10, 0, 4, 0),
                                 LineElement(2, 10, 0, 4, 1)};
  std::vector<TJwwEntAttr> attrs = {kRef, kRef, Attr(9, 9, 9, 9, 9)};
  ExpectBest(2, wre, attrs, 0, 10, 0, 0.0);
  wre[2].id = ~2;
  ExpectBest(-1, wre, attrs, 0, 10, 0, 0.0);
}

TEST(CandidateRanking, FoldBackAllowedAfterAnArcStart) {
  // The arc from (0, 0) over the top to (10, 0) arrives heading along its chord, 0 degrees.
  std::vector<TRenEntity> wre = {ArcElement(0, 5, 0, 5, 180, 0), LineElement(1, 10, 0, 0, 0)};
  ExpectBest(1, wre, SameAttrs(2), 0, wre[0].x2, wre[0].y2, 0.0);
}

TEST(Chaining, EscStopsAtTheFirstPoll) {
  ScopedEscReader esc(1);
  std::vector<TRenEntity> wre = {LineElement(0, 0, 0, 10, 0), LineElement(1, 10, 0, 0, 10),
                                 LineElement(2, 0, 10, 0, 0)};
  std::vector<TRenEntities> res;
  EXPECT_FALSE(ChainElements(wre, SameAttrs(3), res));
  EXPECT_TRUE(res.empty());
}

}  // namespace
}  // namespace qz58
