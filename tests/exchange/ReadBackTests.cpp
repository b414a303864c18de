// Answers read back as the host reads them: every line the commands write must give the host
// exactly the figures and attributes the caller asked for, whatever the host's state before.
#include <gtest/gtest.h>

#include <functional>

#include "ExchangeTestSupport.h"
#include "platform/TextFile.h"

namespace qz58 {
namespace {

using testing_support::FileText;
using testing_support::TempFolder;
using testing_support::U8;

// Saves the answer and reads it as a host whose state came from `hostBefore` first: the
// host keeps the attributes of its own earlier lines until the answer changes them.
void ReadAnswerBack(TJGdata& source, const std::vector<std::string>& hostBefore, TJGdata& host) {
  // The answer goes through a real file, so the host reads exactly the bytes and encoding that
  // SaveTempFile writes rather than the in-memory buffer.
  TempFolder folder;
  const auto file = folder.File("JWC_TEMP.TXT");
  // EXPECT rather than ASSERT: a failed save is reported, but the host still parses whatever lines
  // were read, so a later mismatch shows what came out.
  EXPECT_TRUE(source.SaveTempFile(FileText(file)));
  TextLines saved;
  EXPECT_TRUE(ReadTextFile(file, saved));
  // The host's earlier lines are parsed into the same object before the answer, so any attribute
  // the answer leaves unwritten keeps the value those lines gave it.
  testing_support::ParseLines(host, hostBefore);
  // Each saved line goes through the reader's single-line parser, in file order, just as the host
  // reads the file.
  for (const std::u16string& line : saved.lines) TJGdataTestAccess::ParseLine(host, line);
}

// One call sequence and the packed colours its solids must read back as, in the order they were
// drawn.
struct SolidColourCase {
  const char* name;
  std::function<void(TJGdata&)> calls;
  std::vector<int32_t> solidColours;  // packed RGB of each solid read back, in order
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const SolidColourCase& c, std::ostream* os) {
  *os << c.name;
}

class SolidColourReadBack : public ::testing::TestWithParam<SolidColourCase> {};

// The host drew its last solid in 0x123456 before the program ran.
TEST_P(SolidColourReadBack, EverySolidComesOutInItsOwnColour) {
  // 1193046 is 0x123456, so a solid that relies on the host's cached solid colour instead of
  // writing its own reads back as 1193046 and fails the comparison.
  const SolidColourCase& c = GetParam();
  TJGdata jg;
  jg.S_Init();
  c.calls(jg);
  TJGdata host;
  ReadAnswerBack(jg, {"lc10 1193046"}, host);
  // ASSERT stops the test before the loop if the host read a different number of solids, so the
  // loop never indexes past EntSld3N.
  ASSERT_EQ(host.EntSld3N, static_cast<int32_t>(c.solidColours.size()));
  for (size_t i = 0; i < c.solidColours.size(); ++i) {
    EXPECT_EQ(host.EntSld3[i].Color, c.solidColours[i]) << "solid " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SolidColourReadBack,
    ::testing::Values(SolidColourCase{"line_in_colour_10_then_solid_in_black",
                                      [](TJGdata& jg) {
                                        // The line in colour 10 comes first, then a black solid:
                                        // the solid must still read back as 0, not as the host's
                                        // 0x123456.
                                        jg.S_Col(10, 0);
                                        jg.S_Line(0, 0, 1, 0);
                                        jg.S_SCol(0);
                                        jg.S_Solid3(0, 0, 1, 0, 0, 1);
                                      },
                                      {0}},
                      SolidColourCase{"solid_in_red_line_in_colour_10_then_solid_in_red_again",
                                      [](TJGdata& jg) {
                                        // Red is set twice with two lines in between, the second
                                        // of them in colour 10; both solids must read back as 255.
                                        jg.S_SCol(255);
                                        jg.S_Solid3(0, 0, 1, 0, 0, 1);
                                        jg.S_Col(3, 0);
                                        jg.S_Line(0, 0, 1, 0);
                                        jg.S_Col(10, 0);
                                        jg.S_Line(0, 0, 2, 0);
                                        jg.S_SCol(255);
                                        jg.S_Solid3(0, 0, 2, 0, 0, 2);
                                      },
                                      {255, 255}},
                      SolidColourCase{"solid_colour_by_components_after_colour_10",
                                      [](TJGdata& jg) {
                                        // S_SColRGB(0, 0, 0) packs to 0, and both solids must read
                                        // back as 0 after colour 10 was chosen.
                                        jg.S_Col(10, 0);
                                        jg.S_SColRGB(0, 0, 0);
                                        jg.S_Solid3(0, 0, 1, 0, 0, 1);
                                        jg.S_SColRGB(0, 0, 0);
                                        jg.S_Solid3(0, 0, 2, 0, 0, 2);
                                      },
                                      {0, 0}},
                      SolidColourCase{"solid_colour_after_an_ordinary_colour_is_written_again",
                                      [](TJGdata& jg) {
                                        // An ordinary colour set between two solids of the same
                                        // solid colour must not lose the second solid's colour on
                                        // the host.
                                        jg.S_SCol(0);
                                        jg.S_Solid3(0, 0, 1, 0, 0, 1);
                                        jg.S_Col(4, 0);
                                        jg.S_SCol(0);
                                        jg.S_Solid3(0, 0, 2, 0, 0, 2);
                                      },
                                      {0, 0}}));

// The expected buffer holds a single "lc10 0" line after "lc10", so the second S_SCol(0) with an
// unchanged value writes nothing.
TEST(SolidColourAfterColour10, IsWrittenOnceAndThenCachedAgain) {
  TJGdata jg;
  jg.S_Init();
  jg.S_Col(10, 0);
  jg.S_SCol(0);
  jg.S_SCol(0);
  EXPECT_EQ(testing_support::Buffer(jg), (std::vector<std::string>{"lc10", "lc10 0"}));
}

// One call sequence with both the exact lines it must buffer and the records the host must build
// from them.
struct OneLineCase {
  const char* name;
  std::function<void(TJGdata&)> calls;
  std::vector<std::string> written;  // the buffer, as saved
  std::vector<std::string> records;  // what the host reads back: kind and text or font
};

// Names a failing case in gtest's output.
void PrintTo(const OneLineCase& c, std::ostream* os) {
  *os << c.name;
}

class LineEndsInTexts : public ::testing::TestWithParam<OneLineCase> {};

// Checks both sides: the buffer must match `written` line for line, and the host must rebuild only
// the listed records, so a line end that split one line into two shows up in either list.
TEST_P(LineEndsInTexts, StayOnTheirOwnLine) {
  const OneLineCase& c = GetParam();
  TJGdata jg;
  jg.S_Init();
  c.calls(jg);
  EXPECT_EQ(testing_support::Buffer(jg), c.written);
  TJGdata host;
  ReadAnswerBack(jg, {}, host);
  std::vector<std::string> records;
  // EntNo is the file-order index: each entry gives a record kind in yn and, in no, its position
  // in that kind's own array.
  for (int32_t i = 0; i < host.EntN; ++i) {
    const TJwwEntNo& e = host.EntNo[static_cast<size_t>(i)];
    const auto n = static_cast<size_t>(e.no);
    if (e.yn == kKindText) {
      records.push_back("text '" + U8(host.EntText[n].st) + "' font '" + U8(host.EntText[n].fo) +
                        "'");
    } else if (e.yn == kKindDim) {
      records.push_back("dim '" + U8(host.EntDim[n].txt.st) + "'");
    } else {
      records.push_back("kind " + std::to_string(e.yn));
    }
  }
  EXPECT_EQ(records, c.records);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, LineEndsInTexts,
    ::testing::Values(OneLineCase{"text_with_crlf_lf_and_cr",
                                  [](TJGdata& jg) {
                                    // CRLF, LF and CR each become one blank: "a\r\nci 0 0 5\nb\rc"
                                    // turns into "a ci 0 0 5 b c", so "ci 0 0 5" never starts a
                                    // line and is never read as a circle.
                                    jg.S_Font(u"F");
                                    jg.S_Text(0, 1, 2, 1, 0, u"a\r\nci 0 0 5\nb\rc");
                                  },
                                  {"cn\"$F", "ch 1 2 1 0 \"a ci 0 0 5 b c"},
                                  {"text 'a ci 0 0 5 b c' font 'F'"}},
                      OneLineCase{"text_of_line_ends_only_has_nothing_visible",
                                  [](TJGdata& jg) { jg.S_Text(0, 1, 2, 1, 0, u"\r\n\n"); },
                                  {},
                                  {}},
                      OneLineCase{"two_line_ends_in_a_row_are_two_blanks",
                                  [](TJGdata& jg) {
                                    // Each LF becomes its own blank, so "x\n\ny" is written as "x
                                    // y" with two blanks.
                                    jg.S_Font(u"F");
                                    jg.S_Text(0, 0, 0, 1, 0, u"x\n\ny");
                                  },
                                  {"cn\"$F", "ch 0 0 1 0 \"x  y"},
                                  {"text 'x  y' font 'F'"}},
                      OneLineCase{"comment_with_a_figure_after_the_line_end",
                                  [](TJGdata& jg) { jg.S_Comment(u"面積\n0 0 1 0"); },
                                  {"h#面積 0 0 1 0"},
                                  {}},
                      OneLineCase{"font_name_with_a_line_end",
                                  [](TJGdata& jg) {
                                    // The line end in the font name becomes one blank, and the
                                    // second S_Font names the same cleaned font, so the buffer
                                    // holds a single cn line.
                                    jg.S_Font(u"ＭＳ\r\nci 0 0 5");
                                    jg.S_Text(0, 0, 0, 1, 0, u"t");
                                    jg.S_Font(u"ＭＳ ci 0 0 5");
                                  },
                                  {"cn\"$ＭＳ ci 0 0 5", "ch 0 0 1 0 \"t"},
                                  {"text 't' font 'ＭＳ ci 0 0 5'"}},
                      OneLineCase{"dimension_text_with_a_line_end",
                                  [](TJGdata& jg) {
                                    jg.S_Font(u"F");
                                    // The line end in the dimension text becomes a blank inside
                                    // the cs line, so the host stores one dimension and no circle.
                                    jg.S_Dim(0, 0, 10, 0, 5, 1, 1, 0, u"10\nci 0 0 5");
                                  },
                                  {"cn\"$F", "msg", "0 0 10 0", "cs 5 1 1 0 \"10 ci 0 0 5"},
                                  {"dim '10 ci 0 0 5'"}},
                      OneLineCase{"dimension_text_of_line_ends_only_gives_the_length",
                                  [](TJGdata& jg) { jg.S_Dim(0, 0, 3, 4, 5, 1, 1, 0, u"\n"); },
                                  {"msg", "0 0 3 4", "cs 5 1 1 0 \"5"},
                                  {"dim '5'"}}));

}  // namespace
}  // namespace qz58
