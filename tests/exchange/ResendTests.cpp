// The re-send family: S_EntAll and S_EntAllp with their overrides, the polyline regrouping,
// the Esc stop every 100 records, and a full round trip through the exchange file.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ExchangeTestSupport.h"
#include "base/EscPressed.h"

namespace qz58 {
namespace {

using testing_support::Buffer;
using testing_support::DumpRecords;
using testing_support::ParseLines;

// Installs an Esc reader for the test's lifetime: the key reads as held down from the
// `pressedFromPoll`-th poll on (0: never), and the polls are counted.
class EscKeyScript {
 public:
  // The counter lives in a shared_ptr, so the lambda given to SetEscKeyReader and Polls() share
  // one count. The lambda holds its own copy, so the counter stays alive for as long as the reader
  // is installed. With pressedFromPoll 3, polls 1 and 2 read false and every poll from 3 on reads
  // true.
  explicit EscKeyScript(int64_t pressedFromPoll) : polls_(std::make_shared<int64_t>(0)) {
    auto polls = polls_;
    SetEscKeyReader([polls, pressedFromPoll] {
      ++*polls;
      return pressedFromPoll > 0 && *polls >= pressedFromPoll;
    });
  }
  // Removes the reader so that later code does not see this script's key state. Each test declares
  // its script before its TJGdata, so the script is destroyed last.
  ~EscKeyScript() { SetEscKeyReader(nullptr); }
  int64_t Polls() const { return *polls_; }

 private:
  std::shared_ptr<int64_t> polls_;
};

// The eight arguments of S_EntAll and S_EntAllp, in call order; -1 leaves each record's own value.
// A braced list fills the fields from a1, so {3} sets only a1 and {-1, -1, 10} sets only a3, and
// the rest stay -1.
struct Overrides {
  int32_t a1 = -1, a2 = -1, a3 = -1, a4 = -1, a5 = -1, a6 = -1, a7 = -1, a8 = -1;
};

struct ResendCase {
  const char* name;
  std::vector<std::string> hostLines;
  Overrides ov;
  bool polylines;  // S_EntAllp instead of S_EntAll
  // The expected output buffer afterwards, one string per line, as Buffer() returns it.
  std::vector<std::string> written;
};

// Lets gtest print a failing parameter by its case name instead of the struct's raw bytes.
void PrintTo(const ResendCase& c, std::ostream* os) {
  *os << c.name;
}

class Resend : public ::testing::TestWithParam<ResendCase> {};

TEST_P(Resend, WritesTheStoredRecordsWithTheirAttributes) {
  const ResendCase& c = GetParam();
  // A reader that never reads Esc, so every case runs its re-send to the end.
  EscKeyScript neverPressed(0);
  TJGdata jg;
  ParseLines(jg, c.hostLines);
  // Called after parsing and before the re-send, in the same order as every other test in this
  // file.
  jg.S_Init();
  const Overrides& o = c.ov;
  if (c.polylines) {
    jg.S_EntAllp(o.a1, o.a2, o.a3, o.a4, o.a5, o.a6, o.a7, o.a8);
  } else {
    jg.S_EntAll(o.a1, o.a2, o.a3, o.a4, o.a5, o.a6, o.a7, o.a8);
  }
  EXPECT_EQ(Buffer(jg), c.written);
}

// Layer group 1, layer 2, colour 3, type 4 and width 5 for two lines, then colour 6 for a circle,
// a block, and point colour 7 for a point. The expected outputs show the second line written
// without repeating the attribute lines, and the block left out.
const std::vector<std::string> kMixedHost = {"lg1",      "ly2",        "lc3",     "lt4",
                                             "lw5",      "0 0 1 0",    "0 0 2 0", "lc6",
                                             "ci 0 0 5", "BL 1 1 blk", "pn7",     "pt 1 2"};

// After an override, the current group and layer are written back (lg1 ly2 after {3}, ly2 after a
// layer 0 override). A value of 16 for a1 and a2 keeps each record's own layer. A colour override
// also recolours points (pn9). For solids, a8 is written after colour 10, or 0 when it is -1. The
// bz line goes before the attribute lines. S_EntAll writes polylines in file order without pl and
// #, while S_EntAllp writes them after the other records as pl … # blocks.
INSTANTIATE_TEST_SUITE_P(
    Records, Resend,
    ::testing::Values(
        ResendCase{"S_EntAll_own_attributes_once_per_run_and_no_blocks",
                   kMixedHost,
                   {},
                   false,
                   {"lg1", "ly2", "lc3", "lt4", "lw5", "0 0 1 0", "0 0 2 0", "lc6", "ci 0 0 5",
                    "pn7", "pt 1 2"}},
        ResendCase{"S_EntAll_layer_group_override_then_current_restored",
                   kMixedHost,
                   {3},
                   false,
                   {"lg3", "ly2", "lc3", "lt4", "lw5", "0 0 1 0", "0 0 2 0", "lc6", "ci 0 0 5",
                    "pn7", "pt 1 2", "lg1", "ly2"}},
        ResendCase{"S_EntAll_layer_override_16_keeps_own",
                   kMixedHost,
                   {16, 16},
                   false,
                   {"lg1", "ly2", "lc3", "lt4", "lw5", "0 0 1 0", "0 0 2 0", "lc6", "ci 0 0 5",
                    "pn7", "pt 1 2"}},
        ResendCase{"S_EntAll_colour_type_width_overrides",
                   kMixedHost,
                   {-1, 0, 9, 2, 8},
                   false,
                   {"lg1", "ly0", "lc9", "lt2", "lw8", "0 0 1 0", "0 0 2 0", "ci 0 0 5", "pn9",
                    "pt 1 2", "ly2"}},
        ResendCase{
            "S_EntAll_text_colour_override_makes_a_free_size",
            {"cn3", "cc2", "cn\"$ＭＳ 明朝", "z3", "ch 1 2 1 0 \"文字"},
            {-1, -1, -1, -1, -1, 5, 4},
            false,
            {"lg0", "ly0", "cn0 3 3 0 5", "cc4", "cn\"$ＭＳ 明朝", "z3", "ch 1 2 1 0 \"文字"}},
        ResendCase{"S_EntAll_text_with_its_own_size",
                   {"cn3", "cc2", "ch 1 2 1 0 \"t"},
                   {},
                   false,
                   {"lg0", "ly0", "cn3", "cc2", "cn\"$<ＭＳ ゴシック>", "ch 1 2 1 0 \"t"}},
        ResendCase{"S_EntAll_solid_colour_own_and_override",
                   {"lc10 255", "sl 0 0 1 0 0 1", "lc4", "sl 0 0 2 0 0 2"},
                   {},
                   false,
                   {"lg0", "ly0", "lc10 255", "sl 0 0 1 0 0 1", "lc4", "sl 0 0 2 0 0 2"}},
        ResendCase{"S_EntAll_solid_override_10_with_packed_colour",
                   {"lc4", "sl 0 0 1 0 0 1"},
                   {-1, -1, 10, -1, -1, -1, -1, 255},
                   false,
                   {"lg0", "ly0", "lc10 255", "sl 0 0 1 0 0 1"}},
        ResendCase{"S_EntAll_solid_override_10_without_packed_colour",
                   {"lc4", "sl 0 0 1 0 0 1"},
                   {-1, -1, 10},
                   false,
                   {"lg0", "ly0", "lc10 0", "sl 0 0 1 0 0 1"}},
        ResendCase{"S_EntAll_zusun_first",
                   {"bz", "0 0 1 0"},
                   {},
                   false,
                   {"bz", "lg0", "ly0", "lc1", "lt1", "0 0 1 0"}},
        ResendCase{"S_EntAll_dimension",
                   {"lc2", "msg", "0 0 10 0", "cs 5 1 1 0 \"10"},
                   {},
                   false,
                   {"lg0", "ly0", "lc2", "lt1", "cn1", "cc0", "cn\"$<ＭＳ ゴシック>", "msg",
                    "0 0 10 0", "cs 5 1 1 0 \"10"}},
        ResendCase{"S_EntAll_writes_polylines_in_file_order_without_blocks",
                   {"ci 0 0 1", "pl", "0 0 1 0", "1 0 1 1", "#", "ci 0 0 2"},
                   {},
                   false,
                   {"lg0", "ly0", "lc1", "lt1", "ci 0 0 1", "0 0 1 0", "1 0 1 1", "ci 0 0 2"}},
        ResendCase{"S_EntAllp_polyline_after_the_other_records",
                   {"ci 0 0 1", "pl", "0 0 1 0", "1 0 1 1", "1 1 0 1", "#", "0 0 5 5", "ci 0 0 2"},
                   {},
                   true,
                   {"lg0", "ly0", "lc1", "lt1", "ci 0 0 1", "0 0 5 5", "ci 0 0 2", "pl", "0 0 1 0",
                    "1 0 1 1", "1 1 0 1", "#"}},
        ResendCase{"S_EntAllp_one_line_polyline_still_a_block",
                   {"pl", "0 0 1 0", "#"},
                   {},
                   true,
                   {"lg0", "ly0", "lc1", "lt1", "pl", "0 0 1 0", "#"}},
        ResendCase{"S_EntAllp_polylines_by_number_and_attributes_inside",
                   {"lc2", "pl", "0 0 1 0", "#", "lc3", "pl", "5 5 6 5", "z1", "6 5 6 6", "#"},
                   {},
                   true,
                   {"lg0", "ly0", "lc2", "lt1", "pl", "0 0 1 0", "#", "lc3", "pl", "5 5 6 5", "z1",
                    "6 5 6 6", "#"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Returns first, followed by count circle lines of radius 1 to count. The parsed data then holds
// count circle records, with first only setting an attribute.
std::vector<std::string> ManyCircles(int count, const char* first) {
  std::vector<std::string> lines{first};
  for (int i = 1; i <= count; ++i) lines.push_back("ci 0 0 " + std::to_string(i));
  return lines;
}

TEST(S_EntAll, PollsTheEscKeyEveryHundredRecords) {
  EscKeyScript script(0);
  TJGdata jg;
  ParseLines(jg, ManyCircles(250, "lg0"));
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(script.Polls(), 3);  // records 0, 100 and 200
  // Four attribute lines (lg0 ly0 lc1 lt1), then one line per circle; no circle repeats an
  // attribute line.
  EXPECT_EQ(jg.t_MemN, 4 + 250);
}

// A stop discards everything, lines sent before the re-send included; only the closing
// layer lines remain, and none when the cache already holds the current layer.
TEST(S_EntAll, EscStopEmptiesTheBufferAndRestoresTheLayer) {
  {
    // Esc reads as pressed from the second poll, which falls at record 100, so the re-send stops
    // part way through.
    EscKeyScript script(2);
    TJGdata jg;
    ParseLines(jg, ManyCircles(250, "lg0"));
    jg.S_Init();
    // A line sent before the re-send, to show that the stop discards it as well.
    jg.S_Comment(u"before");
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(Buffer(jg), std::vector<std::string>{});
  }
  {
    EscKeyScript script(2);
    TJGdata jg;
    ParseLines(jg, ManyCircles(250, "lg5"));
    jg.S_Init();
    // Group 3 overrides the current group 5, yet the stop still writes the current group and layer
    // back, which leaves lg5 and ly0.
    jg.S_EntAll(3, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(Buffer(jg), (std::vector<std::string>{"lg5", "ly0"}));
  }
}

TEST(S_EntAllp, EscStopInThePolylinePassEmptiesTheBuffer) {
  EscKeyScript script(3);  // poll 1: record 0; poll 2: polyline 1; poll 3: polyline 2
  TJGdata jg;
  ParseLines(jg, {"pl", "0 0 1 0", "#", "pl", "0 0 2 0", "#", "pl", "0 0 3 0", "#"});
  jg.S_Init();
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Buffer(jg), std::vector<std::string>{});
  // No poll follows the one that stopped the pass.
  EXPECT_EQ(script.Polls(), 3);
}

TEST(S_EntAll, SkipsIndexEntriesThatNameNoRecord) {
  TJGdata jg;
  ParseLines(jg, {"ci 0 0 1"});
  // These entries name a circle past the only one parsed, a negative line number and an unknown
  // kind 42. Both calls write the parsed circle once and skip all three entries.
  jg.SetEntNo(kKindCircle, 5);
  jg.SetEntNo(kKindLine, -1);
  jg.SetEntNo(42, 0);
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  // The second call writes the circle without attribute lines, because the first call already left
  // matching attributes.
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Buffer(jg),
            (std::vector<std::string>{"lg0", "ly0", "lc1", "lt1", "ci 0 0 1", "ci 0 0 1"}));
}

// Every record kind, polylines, a dimension and attribute changes between records; re-sent
// with all overrides -1, saved, and read back: the same records with the same attributes.
TEST(S_EntAllp, RoundTripThroughTheExchangeFileKeepsEveryRecord) {
  const std::vector<std::string> host = {
      "hk 0", "bz", "lg0", "ly0", "lc1", "lt1", "lw0", "cn1", "cc0", "cn\"$ＭＳ ゴシック", "pn1",
      // lines with changing attributes and flags
      "0 0 10 0", "lg2", "ly3", "lc5", "lt2", "lw4", "z1", "10 0 10 10", "lt1", "lw0", "lc6", "z2",
      "z5", "ci 5 5 2.5", "ci 5 5 3 0 180 0.5 30",
      // a polyline, a second one with a flag inside
      "pl", "0 0 1 0", "1 0 1 1", "#", "lc7", "pl", "2 2 3 2", "z3", "3 2 3 3", "#",
      // texts with a numbered and a free size, a code and another font
      "cn2", "cc3", "z3", "cv 1 1 0 1 \"縦書き", "cn0 2.5 3.5 0.5 9", "cn\"$ＭＳ 明朝",
      "ch 0 0 1 0 \"a \"b\" c", "cn1", "cc0", "cn\"$ＭＳ ゴシック",
      // points and marks
      "pn4", "pt 1 2", "z4", "pt 3 4 2 90 5",
      // a dimension
      "lc2", "msg", "0 5 10 5", "cs 5 6 1 0 \"10",
      // solids in a packed colour, one in a colour number
      "lc10 255", "sl 0 0 1 0", "sl 0 0 1 0 0 1", "sl 0 0 2 0 2 2 0 2", "sc 0 0 3 1 0 0 90 5",
      "se 0 0 3 1 0 0 90 100", "so 0 0 3 1 0 0 360 1", "sg 0 0 3 1 0 0 360 2", "lc4",
      "sl 5 5 6 5 5 6", "lc1",
      // a block, which is not re-sent
      "BL 1 1 name", "0 0 0 7"};

  testing_support::TempFolder folder;
  const auto file = folder.File("JWC_TEMP.TXT");
  // The file is written as UTF-8 with a byte order mark and CRLF line ends before OpenTempFile
  // reads it.
  std::string bytes = "\xEF\xBB\xBF";
  for (const std::string& line : host) bytes += line + "\r\n";
  testing_support::WriteBytes(file, bytes);

  TJGdata source;
  ASSERT_TRUE(source.OpenTempFile(testing_support::FileText(file)));
  source.S_Init();
  source.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  // The re-sent buffer is saved over the file it was read from, so the second read checks what the
  // save wrote.
  ASSERT_TRUE(source.SaveTempFile(testing_support::FileText(file)));

  TJGdata answer;
  ASSERT_TRUE(answer.OpenTempFile(testing_support::FileText(file)));
  // Both flags are false on a new TJGdata, so true here means the saved file still sets them.
  EXPECT_TRUE(answer.MojiCode);
  EXPECT_TRUE(answer.Zusun);

  std::vector<std::string> expected;
  // Block records are dropped from the expectation because the re-send leaves blocks out.
  for (const std::string& record : DumpRecords(source)) {
    if (record.rfind("block ", 0) != 0) expected.push_back(record);
  }
  std::vector<std::string> actual = DumpRecords(answer);
  // Guards the expectation itself: if the source dump lost records, the set comparison below could
  // still pass.
  EXPECT_EQ(expected.size(), 22u);
  // The polylines come after the other records; compare as sets of records.
  std::sort(expected.begin(), expected.end());
  std::sort(actual.begin(), actual.end());
  EXPECT_EQ(actual, expected);
  // The block definition did not pass through the save.
  EXPECT_EQ(answer.EntBlkN, 0);
}

}  // namespace
}  // namespace qz58
