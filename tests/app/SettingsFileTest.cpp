/*
 * Tests how the settings file is read, normalised and written. A table of line lists goes through
 * SettingsFromLines to show how each of the 23 lines is parsed and clamped into TSettingsFields
 * and TWindowPosition. Tests on files then check the exact bytes of the default file, a round trip
 * of every field, several encodings and line ends, and that a failed save leaves the earlier file
 * in place. Every check compares against an Expected that starts from the defaults and has one
 * change applied to it, through ExpectSame.
 */
#include <gtest/gtest.h>

#if defined(__unix__)
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <functional>
#include <string>
#include <vector>

#include "app/settings/SettingsFile.h"
#include "platform/TempFolder.h"
#include "platform/TextFile.h"
#include "platform/TextHelpers.h"

namespace qz58 {
namespace {

using qz58::testing_support::ReadBytes;
using qz58::testing_support::TempFolder;
using qz58::testing_support::WriteBytes;

// The first fifteen lines, all that an older program writes.
std::vector<std::u16string> BaseDefaultLines() {
  return {u"50", u"50", u"0", u"0",        u"-1", u"0",  u"0", u"-1",
          u"0",  u"0",  u"0", u"12632256", u"12", u"12", u"0"};
}

std::vector<std::u16string> DefaultLines() {
  std::vector<std::u16string> lines = BaseDefaultLines();
  for (const char16_t* later : {u"1", u"0", u"0", u"0", u"0", u"400", u"2000", u"0"}) {
    lines.push_back(later);
  }
  return lines;
}

// lineNumber counts from 1 as in the file, so it must be 1 to 23. WithLine(13, u"2") replaces
// index 12, sep1.
std::vector<std::u16string> WithLine(int lineNumber, const std::u16string& text) {
  std::vector<std::u16string> lines = DefaultLines();
  lines[static_cast<size_t>(lineNumber - 1)] = text;
  return lines;
}

// A default-constructed Expected is the program's defaults, which the no_lines and default_lines
// cases rely on.
struct Expected {
  TSettingsFields fields;
  TWindowPosition position;
};

Expected Defaults() {
  return {};
}

// Starts from the defaults and applies one change, so each case states only what differs from
// them.
Expected Changed(const std::function<void(Expected&)>& change) {
  Expected e;
  change(e);
  return e;
}

struct LineCase {
  const char* name;
  std::vector<std::u16string> lines;
  Expected expected;
};

// Compares field by field, so a failure names the field that differs. Only left and top of the
// position are compared.
void ExpectSame(const Expected& want, const TSettingsFields& f, const TWindowPosition& p) {
  EXPECT_EQ(want.position.left, p.left);
  EXPECT_EQ(want.position.top, p.top);
  EXPECT_EQ(want.fields.col1, f.col1);
  EXPECT_EQ(want.fields.ltp1, f.ltp1);
  EXPECT_EQ(want.fields.wid1, f.wid1);
  EXPECT_EQ(want.fields.col2, f.col2);
  EXPECT_EQ(want.fields.ltp2, f.ltp2);
  EXPECT_EQ(want.fields.wid2, f.wid2);
  EXPECT_EQ(want.fields.chk1, f.chk1);
  EXPECT_EQ(want.fields.chk2, f.chk2);
  EXPECT_EQ(want.fields.chk3, f.chk3);
  EXPECT_EQ(want.fields.scol, f.scol);
  EXPECT_EQ(want.fields.sep1, f.sep1);
  EXPECT_EQ(want.fields.sep2, f.sep2);
  EXPECT_EQ(want.fields.unt1, f.unt1);
  EXPECT_EQ(want.fields.gapMarks, f.gapMarks);
  EXPECT_EQ(want.fields.exactCurves, f.exactCurves);
  EXPECT_EQ(want.fields.subtractHoles, f.subtractHoles);
  EXPECT_EQ(want.fields.triangleTable, f.triangleTable);
  EXPECT_EQ(want.fields.figureFinding, f.figureFinding);
  EXPECT_EQ(want.fields.roomWidth, f.roomWidth);
  EXPECT_EQ(want.fields.openingWidth, f.openingWidth);
  EXPECT_EQ(want.fields.areaSchedule, f.areaSchedule);
}

class SettingsLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(SettingsLines, ReadAndNormalised) {
  const LineCase& c = GetParam();
  TSettingsFields fields;
  fields.col1 = 77;  // anything left from before is overwritten by the defaults
  // Also not the default, so the no_lines case shows that the position is reset even when no line
  // gives it.
  TWindowPosition position{1, 2};
  SettingsFromLines(c.lines, fields, position);
  ExpectSame(c.expected, fields, position);
}

// Each case's name states its rule. A number reads as 0 when its line is empty, a word or has a
// trailing blank, and a leading $ reads it as hex ($10 is 16). sep1 and sep2 are then held between
// 3 and 3600. scol outside 0 to 16777215 becomes 0, and unt1 other than 0 or 1 becomes 0. Both
// widths are held between 0 and kMaxWidthSetting. Colour indexes and the window position are taken
// as read.
const LineCase kLineCases[] = {
    {"no_lines", {}, Defaults()},
    {"default_lines", DefaultLines(), Defaults()},
    {"two_lines_window_only", {u"120", u"-30"}, Changed([](Expected& e) {
       // A file of only two lines sets the window and leaves every field at its default.
       e.position = {120, -30};
     })},
    {"sep1_2_rises_to_3", WithLine(13, u"2"), Changed([](Expected& e) { e.fields.sep1 = 3; })},
    {"sep1_5000_falls_to_3600", WithLine(13, u"5000"),
     Changed([](Expected& e) { e.fields.sep1 = 3600; })},
    {"sep1_3600_kept", WithLine(13, u"3600"), Changed([](Expected& e) { e.fields.sep1 = 3600; })},
    {"sep2_word_reads_0_then_3", WithLine(14, u"twelve"),
     Changed([](Expected& e) { e.fields.sep2 = 3; })},
    {"sep2_3_kept", WithLine(14, u"3"), Changed([](Expected& e) { e.fields.sep2 = 3; })},
    {"scol_minus_1_black", WithLine(12, u"-1"), Changed([](Expected& e) { e.fields.scol = 0; })},
    {"scol_16777216_black", WithLine(12, u"16777216"),
     Changed([](Expected& e) { e.fields.scol = 0; })},
    {"scol_16777215_kept", WithLine(12, u"16777215"),
     Changed([](Expected& e) { e.fields.scol = 16777215; })},
    {"unt1_2_becomes_0", WithLine(15, u"2"), Defaults()},
    {"unt1_minus_1_becomes_0", WithLine(15, u"-1"), Defaults()},
    {"unt1_1_kept", WithLine(15, u"1"), Changed([](Expected& e) { e.fields.unt1 = 1; })},
    {"chk1_TRUE", WithLine(9, u"TRUE"), Changed([](Expected& e) { e.fields.chk1 = true; })},
    {"chk2_1", WithLine(10, u"1"), Changed([](Expected& e) { e.fields.chk2 = true; })},
    {"chk3_white_circle", WithLine(11, u"○"), Changed([](Expected& e) { e.fields.chk3 = true; })},
    {"chk3_FALSE", WithLine(11, u"FALSE"), Defaults()},
    {"chk1_empty_line", WithLine(9, u""), Defaults()},
    {"chk1_blank_before_word", WithLine(9, u" TRUE"), Defaults()},
    {"empty_wid1_reads_0_not_default", WithLine(5, u""),
     Changed([](Expected& e) { e.fields.wid1 = 0; })},
    {"hex_colour_index", WithLine(3, u"$10"), Changed([](Expected& e) { e.fields.col1 = 16; })},
    {"colour_index_not_range_checked", WithLine(6, u"999"),
     Changed([](Expected& e) { e.fields.col2 = 999; })},
    {"window_position_not_range_checked", WithLine(1, u"-5000"),
     Changed([](Expected& e) { e.position.left = -5000; })},
    {"number_with_trailing_blank_reads_0", WithLine(7, u"4 "), Defaults()},
    {"lines_after_the_23rd_ignored",
     [] {
       // 25 lines, the last one not a number: neither extra line changes any field.
       std::vector<std::u16string> lines = DefaultLines();
       lines.push_back(u"99");
       lines.push_back(u"garbage");
       return lines;
     }(),
     Defaults()},
    // An older program's file ends after line 15: the later settings keep their defaults,
    // gap marks on among them.
    {"old_file_of_15_lines_keeps_later_defaults", BaseDefaultLines(), Defaults()},
    {"gap_marks_0_off", WithLine(16, u"0"),
     Changed([](Expected& e) { e.fields.gapMarks = false; })},
    {"gap_marks_empty_line_off", WithLine(16, u""),
     Changed([](Expected& e) { e.fields.gapMarks = false; })},
    {"exact_curves_1", WithLine(17, u"1"),
     Changed([](Expected& e) { e.fields.exactCurves = true; })},
    {"subtract_holes_1", WithLine(18, u"1"),
     Changed([](Expected& e) { e.fields.subtractHoles = true; })},
    {"triangle_table_TRUE", WithLine(19, u"TRUE"),
     Changed([](Expected& e) { e.fields.triangleTable = true; })},
    {"area_table_1_triangles", WithLine(19, u"1"),
     Changed([](Expected& e) { e.fields.triangleTable = kTriangleAreaTable; })},
    {"area_table_2_coordinates", WithLine(19, u"2"),
     Changed([](Expected& e) { e.fields.triangleTable = kCoordinateAreaTable; })},
    {"area_table_minus_2_none", WithLine(19, u"-2"), Defaults()},
    {"figure_finding_1_faces", WithLine(20, u"1"),
     Changed([](Expected& e) { e.fields.figureFinding = FigureFinding::Faces; })},
    {"figure_finding_2_becomes_chain_ends", WithLine(20, u"2"), Defaults()},
    {"figure_finding_minus_1_becomes_chain_ends", WithLine(20, u"-1"), Defaults()},
    {"room_width_0_takes_every_face", WithLine(21, u"0"),
     Changed([](Expected& e) { e.fields.roomWidth = 0; })},
    {"room_width_1500", WithLine(21, u"1500"),
     Changed([](Expected& e) { e.fields.roomWidth = 1500; })},
    {"room_width_above_100000_clamped", WithLine(21, u"250000"),
     Changed([](Expected& e) { e.fields.roomWidth = kMaxWidthSetting; })},
    {"room_width_negative_becomes_0", WithLine(21, u"-3"),
     Changed([](Expected& e) { e.fields.roomWidth = 0; })},
    {"opening_width_0_closes_nothing", WithLine(22, u"0"),
     Changed([](Expected& e) { e.fields.openingWidth = 0; })},
    {"opening_width_above_100000_clamped", WithLine(22, u"100001"),
     Changed([](Expected& e) { e.fields.openingWidth = kMaxWidthSetting; })},
    {"area_schedule_1", WithLine(23, u"1"),
     Changed([](Expected& e) { e.fields.areaSchedule = true; })},
};

// Each row is reported under its own name, so names must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsLines, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                           return std::string(info.param.name);
                         });

// A UTF-8 signature, then the same 23 texts as DefaultLines, each one ended by CR LF, the last
// included.
const char kDefaultFileBytes[] =
    "\xEF\xBB\xBF"
    "50\r\n50\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n0\r\n12632256\r\n12\r\n12\r\n0\r\n"
    "1\r\n0\r\n0\r\n0\r\n0\r\n400\r\n2000\r\n0\r\n";

TEST(SettingsFile, MissingFileGivesDefaults) {
  TempFolder folder;
  TSettingsFields fields;
  // Not the defaults, so the test shows that a missing file resets fields and position instead of
  // leaving them as they were.
  fields.sep1 = 40;
  TWindowPosition position{7, 8};
  LoadSettingsFile(TextFromPath(folder.Path() / "qz58.dat"), fields, position);
  ExpectSame(Defaults(), fields, position);
}

TEST(SettingsFile, DefaultsAreWrittenAsTwentyThreeUtf8LinesWithCrLf) {
  TempFolder folder;
  const auto file = folder.Path() / "qz58.dat";
  // The save's result is checked first; the file is then compared byte for byte, signature and
  // line ends included.
  ASSERT_TRUE(SaveSettingsFile(TextFromPath(file), TSettingsFields{}, TWindowPosition{}));
  EXPECT_EQ(std::string(kDefaultFileBytes), ReadBytes(file));
}

// Each value differs from its default, and sep1 sits on its upper bound of 3600, so a field
// written to the wrong line or read back clamped would fail.
TEST(SettingsFile, RoundTripKeepsEveryValue) {
  TempFolder folder;
  const std::u16string file = TextFromPath(folder.Path() / "qz58.dat");
  TSettingsFields written;
  written.col1 = 265;
  written.ltp1 = 50;
  written.wid1 = 30000;
  written.col2 = 4;
  written.ltp2 = 19;
  written.wid2 = -1;
  written.chk1 = true;
  written.chk2 = false;
  written.chk3 = true;
  written.scol = 0x123456;
  written.sep1 = 3600;
  written.sep2 = 3;
  written.unt1 = 1;
  written.gapMarks = false;
  written.exactCurves = true;
  written.subtractHoles = true;
  written.triangleTable = true;
  written.figureFinding = FigureFinding::Faces;
  written.roomWidth = 2750;
  written.openingWidth = 900;
  written.areaSchedule = true;
  const TWindowPosition where{-12, 345};
  ASSERT_TRUE(SaveSettingsFile(file, written, where));

  TSettingsFields read;
  TWindowPosition readWhere;
  LoadSettingsFile(file, read, readWhere);
  ExpectSame(Expected{written, where}, read, readWhere);
}

// The same settings (window 10, 20; chk1 set by a white circle; sep1 24; unt1 1) in the
// encodings a user's editor may have left.
struct EncodingCase {
  // Names the test row; it must be a valid test name.
  const char* name;
  // The whole file's content, signature included.
  std::string bytes;
};

// Writes the byte order mark, then each code unit as two bytes in the order chosen: u'1' (0x31)
// becomes 31 00 little-endian and 00 31 big-endian.
std::string Utf16(const std::u16string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    const char hi = static_cast<char>(c >> 8);
    const char lo = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return bytes;
}

const std::u16string kEncodedText =
    u"10\r\n20\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n-1\r\n○\r\n0\r\n0\r\n12632256\r\n24\r\n12\r\n1\r\n";

class SettingsEncodings : public ::testing::TestWithParam<EncodingCase> {};

// Every encoding must give the same settings as the UTF-8 case.
TEST_P(SettingsEncodings, ReadTheSame) {
  TempFolder folder;
  const auto file = folder.Path() / "qz58.dat";
  WriteBytes(file, GetParam().bytes);
  TSettingsFields fields;
  TWindowPosition position;
  LoadSettingsFile(TextFromPath(file), fields, position);
  ExpectSame(Changed([](Expected& e) {
               e.position = {10, 20};
               e.fields.chk1 = true;
               e.fields.sep1 = 24;
               e.fields.unt1 = 1;
             }),
             fields, position);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsEncodings,
    ::testing::Values(
        EncodingCase{"utf8_signature", "\xEF\xBB\xBF" + Utf16ToUtf8(kEncodedText)},
        EncodingCase{"utf16_little_endian", Utf16(kEncodedText, false)},
        EncodingCase{"utf16_big_endian", Utf16(kEncodedText, true)},
        // No signature: the ANSI code page, where the white circle is 81 9B.
        EncodingCase{"cp932_without_signature",
                     "10\r\n20\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n-1\r\n\x81\x9B\r\n0\r\n0\r\n"
                     "12632256\r\n24\r\n12\r\n1\r\n"},
        EncodingCase{"cp932_lone_lf_and_cr_line_ends",
                     "10\n20\r0\n0\r-1\n0\n0\n-1\n\x81\x9B\n0\n0\n12632256\n24\n12\n1"}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) {
      // Each encoding is reported under its own name.
      return std::string(info.param.name);
    });

#if defined(__unix__)
// A write that fails (here: the file size limit of the process is one byte) must leave the
// settings the user had, not delete them.
TEST(SettingsFile, FailedWriteKeepsThePreviousFile) {
  // The file holds only two lines, so after a failed save it must still be exactly these bytes.
  TempFolder folder;
  const auto file = folder.Path() / "qz58.dat";
  const std::string previous =
      "\xEF\xBB\xBF"
      "100\r\n200\r\n";
  WriteBytes(file, previous);

  // Forks, so the one-byte size limit and the ignored SIGXFSZ apply only to the child, not to the
  // test process.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With soft and hard limits of one byte, and the signal ignored, a longer write fails with an
    // error instead of ending the child.
    rlimit limit{1, 1};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The exit code is inverted: 0 when the save reports failure, 1 when it reports success. _exit
    // skips the child's exit handlers and buffered output inherited from the test process.
    const bool written = SaveSettingsFile(TextFromPath(file), TSettingsFields{}, TWindowPosition{});
    ::_exit(written ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  // A child ended by a signal has no exit code to check.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << "the write should have failed";
  EXPECT_EQ(previous, ReadBytes(file));
}
#endif

}  // namespace
}  // namespace qz58
