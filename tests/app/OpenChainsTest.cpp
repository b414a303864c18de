// What the chaining leaves over: open chains counted, and the open ends of gaps with their
// sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/figures/OpenChains.h"
#include "app/RenElements.h"
#include "testsupport/ScopedEscReader.h"

namespace qz58 {
namespace {

using qz58::testing::ArcElement;
using qz58::testing::LineElement;

struct OpenCase {
  const char* name;
  std::vector<TRenEntity> elements;
  double reach;
  int32_t chains;
  std::vector<GapEnd> gapEnds;  // x, y and gap of each, in order
  double smallestGap;
};

class LeftOver : public ::testing::TestWithParam<OpenCase> {};

TEST_P(LeftOver, ChainsAndGaps) {
  const OpenCase& c = GetParam();
  OpenChains open;
  open.chains = -7;  // overwritten
  ASSERT_TRUE(FindOpenChains(c.elements, c.reach, open));
  EXPECT_EQ(c.chains, open.chains);
  ASSERT_EQ(c.gapEnds.size(), open.gapEnds.size());
  for (size_t k = 0; k < c.gapEnds.size(); ++k) {
    EXPECT_NEAR(c.gapEnds[k].x, open.gapEnds[k].x, 1e-9) << k;
    EXPECT_NEAR(c.gapEnds[k].y, open.gapEnds[k].y, 1e-9) << k;
    EXPECT_NEAR(c.gapEnds[k].gap, open.gapEnds[k].gap, 1e-9) << k;
  }
  EXPECT_NEAR(c.smallestGap, open.smallestGap, 1e-9);
}

TRenEntity Taken(TRenEntity e) {
  e.id = ~e.id;
  return e;
}

const OpenCase kOpenCases[] = {
    {"nothing", {}, 1, 0, {}, 0},
    {"only_taken_elements",
     {Taken(LineElement(0, 0, 0, 10, 0)), Taken(LineElement(1, 10, 0, 0, 0))},
     1,
     0,
     {},
     0},
    {"square_half_a_unit_open",
     {LineElement(0, 0, 0, 10, 0), LineElement(1, 10, 0, 10, 10), LineElement(2, 10, 10, 0, 10),
      LineElement(3, 0, 10, 0, 0.5)},
     1,
     1,
     {{0, 0, 0.5}, {0, 0.5, 0.5}},
     0.5},
    {"gaps_not_asked_for",
     {LineElement(0, 0, 0, 10, 0), LineElement(1, 10, 0, 10, 10), LineElement(2, 10, 10, 0, 10),
      LineElement(3, 0, 10, 0, 0.5)},
     0,
     1,
     {},
     0},
    {"two_chains_far_apart",
     {LineElement(0, 0, 0, 10, 0), LineElement(1, 10, 0, 10, 10), LineElement(2, 50, 50, 60, 50)},
     1,
     2,
     {},
     0},
    // A line's own two ends are no gap, however short it is.
    {"short_stray_line", {LineElement(0, 0, 0, 0.3, 0)}, 1, 1, {}, 0},
    // An arc from 1 to 359 degrees of radius 10: its ends 20 · sin 1° = 0.34904812874567 apart.
    {"arc_nearly_round",
     {ArcElement(0, 0, 0, 10, 1, 359)},
     1,
     1,
     {{9.99847695156391, 0.17452406437284, 0.34904812874567},
      {9.99847695156391, -0.17452406437284, 0.34904812874567}},
     0.34904812874567},
    // Three walls that do not quite meet: (10, 0) and (10.3, 0) are 0.3 apart, (10.5, 0.4) is
    // 0.2² + 0.4² = 0.2 under the root from (10.3, 0), 0.5² + 0.4² = 0.41 from (10, 0).
    {"three_loose_walls",
     {LineElement(0, 0, 0, 10, 0), LineElement(1, 10.3, 0, 20, 0),
      LineElement(2, 10.5, 0.4, 10.5, 10)},
     1,
     3,
     {{10, 0, 0.3}, {10.3, 0, 0.3}, {10.5, 0.4, 0.44721359549996}},
     0.3},
    // Ten kilometres out, ends 5e-7 apart agree: one chain, its open ends 14 apart.
    {"joined_within_the_tolerance_far_out",
     {LineElement(0, 1e7, 1e7, 1e7 + 10, 1e7),
      LineElement(1, 1e7 + 10 + 5e-7, 1e7, 1e7 + 10, 1e7 + 10)},
     1,
     1,
     {},
     0},
};

INSTANTIATE_TEST_SUITE_P(Cases, LeftOver, ::testing::ValuesIn(kOpenCases),
                         [](const ::testing::TestParamInfo<OpenCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(LeftOverEsc, StopsAtEveryPoll) {
  const std::vector<TRenEntity> elements = {LineElement(0, 0, 0, 10, 0),
                                            LineElement(1, 10, 0.5, 10, 10)};
  for (int64_t poll = 1; poll <= 5; ++poll) {
    ScopedEscReader esc(poll);
    OpenChains open;
    EXPECT_FALSE(FindOpenChains(elements, 1, open)) << "Esc from poll " << poll;
  }
}

}  // namespace
}  // namespace qz58
