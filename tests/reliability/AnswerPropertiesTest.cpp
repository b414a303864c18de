// The promises the mode fuzz targets check in every answer, each shown to catch an answer that
// breaks it: a stub answer per broken promise, beside sound answers that must pass.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "testsupport/fuzzing/AnswerProperties.h"
#include "testsupport/fuzzing/FuzzHarness.h"

namespace qz58::fuzz {
namespace {

struct AnswerCase {
  const char* name;
  std::string answer;  // UTF-8, CR LF line ends
  AnswerSettings settings;
  const char* fault;  // a part of the expected fault; empty when the answer is sound
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

AnswerSettings Solids(bool squareMetres = false) {
  AnswerSettings s;
  s.solids = true;
  s.squareMetres = squareMetres;
  return s;
}

// Answers are read as the host reads them: UTF-8 with its signature (as these stubs are
// written), the ANSI code page without one.
// A 40 by 30 rectangle in two solids and its label; and the same rectangle, 1e6 out.
const std::string kRectangle =
    "\xEF\xBB\xBF" "sl 0 0 40 0 40 30\r\nsl 0 0 40 30 0 30\r\npt 20 15 1 0 -6\r\n"
    "ch 20 15 1 0 \"1,200.0000mm^u2\r\n";
const std::string kFarRectangle =
    "\xEF\xBB\xBF" "sl 1000000 1000000 1000040 1000000 1000040 1000030\r\n"
    "sl 1000000 1000000 1000040 1000030 1000000 1000030\r\n"
    "ch 1000020 1000015 1 0 \"1,200.0000mm^u2\r\n";

class AnswerPromise : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerPromise, HeldOrBrokenAsTheStubSays) {
  const AnswerCase& c = GetParam();
  const std::string fault = AnswerFault(c.answer, c.settings, false);
  if (std::string(c.fault).empty()) {
    EXPECT_EQ(fault, "");
  } else {
    EXPECT_NE(fault.find(c.fault), std::string::npos) << "fault: " << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stubs, AnswerPromise,
    ::testing::Values(
        AnswerCase{"rectangle_in_solids", kRectangle, Solids(), ""},
        AnswerCase{"far_rectangle_in_solids", kFarRectangle, Solids(), ""},
        AnswerCase{"two_figures_each_their_own_label",
                   kRectangle + "sl 100 0 110 0 110 10\r\nch 105 5 1 0 \"50.0000mm^u2\r\n",
                   Solids(), ""},
        AnswerCase{"square_metres",
                   "\xEF\xBB\xBF" "sl 0 0 4000 0 4000 3000\r\nsl 0 0 4000 3000 0 3000\r\n"
                   "ch 20 15 1 0 \"12.0000ｍ^u2\r\n",
                   Solids(true), ""},
        AnswerCase{"only_a_comment", "\xEF\xBB\xBF" "h#図形を選択して下さい。\r\n", AnswerSettings{}, ""},
        AnswerCase{"clockwise_figure", "sl 0 0 0 30 40 0\r\nch 1 1 1 0 \"600.0000mm^u2\r\n",
                   Solids(), ""},
        AnswerCase{"solids_turning_both_ways",
                   "sl 0 0 40 0 40 30\r\nsl 0 0 0 30 40 30\r\nch 20 15 1 0 \"1,200.0000mm^u2\r\n",
                   AnswerSettings{}, "turning against"},
        AnswerCase{"solid_of_two_corners", "sl 0 0 1 1\r\nh#x\r\n", AnswerSettings{},
                   "corners"},
        AnswerCase{"label_off_in_the_last_digit",
                   "sl 0 0 40 0 40 30\r\nsl 0 0 40 30 0 30\r\nch 20 15 1 0 \"1,200.0001mm^u2\r\n",
                   Solids(), "area label"},
        AnswerCase{"label_of_the_solids_before_it",
                   kRectangle + "sl 100 0 110 0 110 10\r\nch 105 5 1 0 \"1,250.0000mm^u2\r\n",
                   Solids(), "area label"},
        AnswerCase{"nothing_said", "\xEF\xBB\xBF" "lc1\r\n0 0 1 1\r\n", AnswerSettings{},
                   "without a label or a comment"},
        AnswerCase{"empty_answer", "hq\r\n", AnswerSettings{}, "without a label or a comment"},
        AnswerCase{"comment_counting_no_figure",
                   "\xEF\xBB\xBF" "h#自己交差する図形 0 個は計算しませんでした。\r\n",
                   AnswerSettings{}, "counts no figure"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// Without solids, or with the true curves, a label is not the sum of what the answer draws and
// is left unchecked; a stop cuts a figure's drawing short.
TEST(AnswerPromise, LabelsAreCheckedOnlyWhereTheSolidsAreTheFigure) {
  const std::string wrong = "sl 0 0 40 0 40 30\r\nch 20 15 1 0 \"1,200.0000mm^u2\r\n";
  EXPECT_EQ(AreaLabelFault(wrong, AnswerSettings{}, false), "");
  AnswerSettings exact = Solids();
  exact.exactCurves = true;
  EXPECT_EQ(AreaLabelFault(wrong, exact, false), "");
  EXPECT_EQ(AreaLabelFault(wrong, Solids(), true), "");
  EXPECT_NE(AreaLabelFault(wrong, Solids(), false), "");
}

// A figure line the host's reader would read otherwise than it was written.
TEST(AnswerPromise, FigureLinesMustReadBackAsWritten) {
  EXPECT_EQ(ReplyReadBackFault("lc1\r\n0 0 40 0\r\nci 20 15 5\r\n"), "");
  EXPECT_NE(ReplyReadBackFault("0 0 40 0 extra\r\n"), "");
}

}  // namespace
}  // namespace qz58::fuzz
