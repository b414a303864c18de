// The attribute commands with their cache, the number mappings, and the plain buffer
// commands. Each case starts from a read host file, then S_Init, then the calls.
#include <gtest/gtest.h>

#include <functional>

#include "ExchangeTestSupport.h"

namespace qz58 {
namespace {

using testing_support::Buffer;
using testing_support::ParseLines;
using A = TJGdataTestAccess;

// hostLines are parsed before S_Init so host colour, width, font and size exist to fall back on;
// written is the expected buffer.
struct CommandCase {
  const char* name;
  std::vector<std::string> hostLines;  // read before S_Init
  std::function<void(TJGdata&)> calls;
  std::vector<std::string> written;
};

// Prints the case by name, since the struct holds a std::function.
void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.name;
}

class AttributeCommands : public ::testing::TestWithParam<CommandCase> {};

// Each case reads the host lines, resets the cache with S_Init, runs the calls and compares the
// whole buffer.
TEST_P(AttributeCommands, WriteTheirLinesOnlyWhenTheCacheDiffers) {
  const CommandCase& c = GetParam();
  TJGdata jg;
  ParseLines(jg, c.hostLines);
  jg.S_Init();
  c.calls(jg);
  EXPECT_EQ(Buffer(jg), c.written);
}

// The name lambda makes each case name the test name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Calls, AttributeCommands,
    ::testing::Values(CommandCase{"S_Col_first_call_writes_even_the_cached_value",
                                  {},
                                  [](TJGdata& jg) {
                                    // After S_Init the first call writes even though 1 equals the
                                    // reset cached colour; the identical second call writes
                                    // nothing.
                                    jg.S_Col(1, 0);
                                    jg.S_Col(1, 0);
                                  },
                                  {"lc1"}},
                      CommandCase{"S_Col_converts_with_mode_1",
                                  {"lc5"},
                                  [](TJGdata& jg) {
                                    // Mode 1 gives 10 as 101, falls back to host colour 5 for 0
                                    // and keeps 9; mode 0 writes 0 as is.
                                    jg.S_Col(10, 1);
                                    jg.S_Col(0, 1);
                                    jg.S_Col(9, 1);
                                    jg.S_Col(0, 0);
                                  },
                                  {"lc101", "lc5", "lc9", "lc0"}},
                      CommandCase{"S_Ltp_converts_with_mode_1",
                                  {"lt3"},
                                  [](TJGdata& jg) {
                                    // 10 becomes 11, 19 becomes 31, 18 becomes 19 and -2 falls
                                    // back to the host's 3; S_Ltp(3, 0) then matches the cache and
                                    // writes nothing, so six calls give five lines.
                                    jg.S_Ltp(10, 1);
                                    jg.S_Ltp(19, 1);
                                    jg.S_Ltp(18, 1);
                                    jg.S_Ltp(-2, 1);
                                    jg.S_Ltp(3, 0);
                                    jg.S_Ltp(12, 0);
                                  },
                                  {"lt11", "lt31", "lt19", "lt3", "lt12"}},
                      CommandCase{"S_Wid_writes_nothing_without_a_host_width_line",
                                  {},
                                  [](TJGdata& jg) {
                                    // With no host lw line read, no width line is written at all.
                                    jg.S_Wid(5);
                                    jg.S_Wid(-1);
                                  },
                                  {}},
                      CommandCase{"S_Wid_current_width_and_clamping",
                                  {"lw7"},
                                  [](TJGdata& jg) {
                                    // -1 writes the host width 7, the repeat of 7 is cached, 40000
                                    // becomes 0, 30000 is kept, and -5 becomes 0, written because
                                    // it differs from 30000.
                                    jg.S_Wid(-1);
                                    jg.S_Wid(7);
                                    jg.S_Wid(40000);
                                    jg.S_Wid(30000);
                                    jg.S_Wid(-5);
                                  },
                                  {"lw7", "lw0", "lw30000", "lw0"}},
                      CommandCase{"S_Wid_current_width_out_of_range_is_0",
                                  {"lw40000"},
                                  [](TJGdata& jg) { jg.S_Wid(-1); },
                                  {"lw0"}},
                      CommandCase{
                          "S_Mjs_numbered_and_free_size",
                          {},
                          [](TJGdata& jg) {
                            // A numbered size writes only "cn3" and ignores the other values, so
                            // the call with 9s is cached; free size 0 writes all four values, a
                            // repeat writes nothing, a new spacing rewrites, and mode 1 turns 10
                            // into 101.
                            jg.S_Mjs(3, 0, 0, 0, 0, 0);
                            jg.S_Mjs(3, 9, 9, 9, 9, 0);
                            jg.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
                            jg.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
                            jg.S_Mjs(0, 2.5, 2.5, 0.25, 1, 0);
                            jg.S_Mjs(0, 2.5, 2.5, 0.25, 10, 1);
                          },
                          {"cn3", "cn0 2.5 2.5 0 1", "cn0 2.5 2.5 0.25 1", "cn0 2.5 2.5 0.25 101"}},
                      CommandCase{"S_Mjs_out_of_range_takes_the_host_free_size",
                                  {"cn0 4 5 0.5 3"},
                                  [](TJGdata& jg) { jg.S_Mjs(11, 1, 1, 1, 1, 0); },
                                  {"cn0 4 5 0.5 3"}},
                      CommandCase{"S_Mjs_out_of_range_takes_the_host_size_number",
                                  {"cn6"},
                                  [](TJGdata& jg) { jg.S_Mjs(-1, 1, 1, 1, 1, 0); },
                                  {"cn6"}},
                      CommandCase{"S_Mbs_clamps_to_0",
                                  {},
                                  [](TJGdata& jg) {
                                    // 9 becomes 0 and writes cc0, 0 then matches the cache, 8 is
                                    // kept.
                                    jg.S_Mbs(9);
                                    jg.S_Mbs(0);
                                    jg.S_Mbs(8);
                                  },
                                  {"cc0", "cc8"}},
                      CommandCase{"S_Font_empty_and_angle_brackets_mean_the_host_font",
                                  {"cn\"$ＭＳ 明朝"},
                                  [](TJGdata& jg) {
                                    // Empty and "<>" both mean the host font, so the second call
                                    // matches the cache and writes nothing.
                                    jg.S_Font(u"");
                                    jg.S_Font(u"<>");
                                    jg.S_Font(u"Arial Black");
                                  },
                                  {"cn\"$ＭＳ 明朝", "cn\"$Arial Black"}},
                      CommandCase{"S_Font_without_host_font_writes_an_empty_name",
                                  {},
                                  [](TJGdata& jg) { jg.S_Font(u""); },
                                  {"cn\"$"}},
                      CommandCase{"S_LGrp_hex_and_forced_layer",
                                  {},
                                  [](TJGdata& jg) {
                                    // Groups and layers are written in hex (12 as C, 15 as F); a
                                    // repeated S_Lay or S_LGrp is cached, but a group change
                                    // forces the next layer line even for the cached layer 15.
                                    jg.S_LGrp(12);
                                    jg.S_Lay(0);
                                    jg.S_Lay(0);
                                    jg.S_LGrp(12);
                                    jg.S_Lay(15);
                                    jg.S_LGrp(0);
                                    jg.S_Lay(15);
                                  },
                                  {"lgC", "ly0", "lyF", "lg0", "lyF"}},
                      CommandCase{"S_PCol_with_and_without_conversion",
                                  {"lc4"},
                                  [](TJGdata& jg) {
                                    // The repeat of 1 is cached; mode 1 falls back to host colour
                                    // 4 for 0 and gives 12 as 103.
                                    jg.S_PCol(1, 0);
                                    jg.S_PCol(1, 0);
                                    jg.S_PCol(0, 1);
                                    jg.S_PCol(12, 1);
                                  },
                                  {"pn1", "pn4", "pn103"}},
                      CommandCase{"S_SCol_writes_again_after_any_S_Col",
                                  {},
                                  [](TJGdata& jg) {
                                    // The solid colour is written as "lc10 value"; a repeat is
                                    // cached, but any S_Col in between makes the same value be
                                    // written again.
                                    jg.S_SCol(255);
                                    jg.S_SCol(255);
                                    jg.S_Col(3, 0);
                                    jg.S_SCol(255);
                                  },
                                  {"lc10 255", "lc3", "lc10 255"}},
                      CommandCase{"S_SCol_clamps_packed_values",
                                  {},
                                  [](TJGdata& jg) {
                                    // 16777216 becomes 0; -1 also becomes 0 and matches the cache,
                                    // so only two lines appear.
                                    jg.S_SCol(16777216);
                                    jg.S_SCol(-1);
                                    jg.S_SCol(16777215);
                                  },
                                  {"lc10 0", "lc10 16777215"}},
                      CommandCase{"S_SCol_makes_colour_10_current",
                                  {},
                                  [](TJGdata& jg) {
                                    // After S_SCol, colour 10 is current, so S_Col(10, 0) writes
                                    // nothing.
                                    jg.S_SCol(0);
                                    jg.S_Col(10, 0);
                                  },
                                  {"lc10 0"}},
                      CommandCase{"S_SColRGB_packs_and_clamps_components",
                                  {},
                                  [](TJGdata& jg) {
                                    // 1 + 2·256 + 3·65536 = 197121; 256 and -1 become 0 and 255
                                    // gives 255·65536 = 16711680.
                                    jg.S_SColRGB(1, 2, 3);
                                    jg.S_SColRGB(256, -1, 255);
                                  },
                                  {"lc10 197121", "lc10 16711680"}},
                      CommandCase{"S_Attr_integer_form",
                                  {},
                                  [](TJGdata& jg) {
                                    // 7 writes z1 to z3, 8 writes z4, and 24 writes only z5,
                                    // matching A_Attr's 24 to 16; repeating 7 writes its three
                                    // lines again.
                                    jg.S_Attr(24);
                                    jg.S_Attr(7);
                                    jg.S_Attr(8);
                                    jg.S_Attr(7);
                                  },
                                  {"z5", "z1", "z2", "z3", "z4", "z1", "z2", "z3"}},
                      CommandCase{"S_Attr_five_argument_forms",
                                  {},
                                  [](TJGdata& jg) {
                                    // The bool form writes z1, z3 and z4; in the integer form the
                                    // nonzero 5, 1 and 1 count as set, giving z2 and z5.
                                    jg.S_Attr(true, false, true, true, false);
                                    jg.S_Attr(0, 5, 0, 1, 1);
                                  },
                                  {"z1", "z3", "z4", "z2", "z5"}},
                      CommandCase{"S_Comment_and_S_Area_are_not_cached",
                                  {"hn 0 0.5 100 -2"},
                                  [](TJGdata& jg) {
                                    // Comments go out as h# lines, and S_Area writes the host's hn
                                    // line unchanged, on every call.
                                    jg.S_Comment(u"面積を計算しました。");
                                    jg.S_Comment(u"面積を計算しました。");
                                    jg.S_Area();
                                    jg.S_Area();
                                  },
                                  {"h#面積を計算しました。", "h#面積を計算しました。",
                                   "hn 0 0.5 100 -2", "hn 0 0.5 100 -2"}},
                      CommandCase{"S_Init_forces_every_line_again",
                                  {},
                                  [](TJGdata& jg) {
                                    // S_Init clears the cache, so the same lg0 and lc1 are written
                                    // a second time.
                                    jg.S_LGrp(0);
                                    jg.S_Col(1, 0);
                                    jg.S_Init();
                                    jg.S_LGrp(0);
                                    jg.S_Col(1, 0);
                                  },
                                  {"lg0", "lc1", "lg0", "lc1"}},
                      CommandCase{"SendMem_writes_unchanged_and_leaves_the_cache",
                                  {},
                                  [](TJGdata& jg) {
                                    // SendMem's raw line leaves the cache at 2, so the next
                                    // S_Col(2, 0) writes nothing although the buffer now ends in
                                    // lc7.
                                    jg.S_Col(2, 0);
                                    jg.SendMem(u"lc7");
                                    jg.S_Col(2, 0);
                                  },
                                  {"lc2", "lc7"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Buffered lines and their count are discarded; later commands start a new buffer without another
// S_Init.
TEST(StopJwwGaibu, EmptiesTheBuffer) {
  TJGdata jg;
  jg.S_Init();
  jg.S_Comment(u"x");
  jg.S_Line(0, 0, 1, 1);
  jg.StopJwwGaibu();
  EXPECT_EQ(jg.t_MemN, 0);
  EXPECT_TRUE(jg.t_Mem.empty());
  jg.S_Comment(u"y");
  EXPECT_EQ(Buffer(jg), std::vector<std::string>{"h#y"});
}

// S_Init returns the cached attributes to their defaults with every force flag set, while IPNo and
// Attr keep 4 and 2 as read from the host lines.
TEST(S_Init, ResetsTheCacheButNotTheRecordContext) {
  TJGdata jg;
  ParseLines(jg, {"lg3", "lc5", "pn4", "lc10 99", "cn\"$x", "hhp4", "z2"});
  jg.S_Init();
  EXPECT_TRUE(A::AllFlagsSet(jg));
  EXPECT_EQ(A::LGrp(jg), 0);
  EXPECT_EQ(A::Col(jg), 1);
  EXPECT_EQ(A::PtCol(jg), 1);
  EXPECT_EQ(A::SlCol(jg), 0);
  EXPECT_EQ(A::Font(jg), u"<ＭＳ ゴシック>");
  EXPECT_EQ(A::IPNo(jg), 4);
  EXPECT_EQ(A::Attr(jg), 2);
}

// One input and the value the mapping must return for it.
struct MappingCase {
  int32_t in;
  int32_t expected;
};

// Zero and below fall back to host colour 6, 1 to 9 are kept, and from 10 up 91 is added (10 to
// 101, 265 to 356).
TEST(ConvCol, ProgramColoursToHostColours) {
  TJGdata jg;
  ParseLines(jg, {"lc6"});
  for (const MappingCase& c : std::vector<MappingCase>{
           {-3, 6}, {0, 6}, {1, 1}, {9, 9}, {10, 101}, {11, 102}, {265, 356}}) {
    EXPECT_EQ(A::ConvCol(jg, c.in), c.expected) << c.in;
  }
}

// Zero and below fall back to host line type 5, 1 to 9 are kept, 10 to 18 gain 1, and from 19 up
// 12 is added (19 to 31, 20 to 32).
TEST(ConvLtp, ProgramLineTypesToHostLineTypes) {
  TJGdata jg;
  ParseLines(jg, {"lt5"});
  for (const MappingCase& c : std::vector<MappingCase>{
           {0, 5}, {-1, 5}, {1, 1}, {9, 9}, {10, 11}, {18, 19}, {19, 31}, {20, 32}}) {
    EXPECT_EQ(A::ConvLtp(jg, c.in), c.expected) << c.in;
  }
}

// Results pack the first component in the lowest byte, e.g. 110 gives 192 + 128·256 + 64·65536;
// 10, 117 and 0 give 0.
TEST(ColToRGB, HostColourNumbersToPackedValues) {
  TJGdata jg;
  for (const MappingCase& c : std::vector<MappingCase>{{1, 192 * 256 + 192 * 65536},
                                                       {2, 0},
                                                       {6, 255 * 65536},
                                                       {8, 255 + 128 * 65536},
                                                       {102, 255},
                                                       {110, 192 + 128 * 256 + 64 * 65536},
                                                       {116, 128 + 128 * 256 + 128 * 65536},
                                                       {10, 0},
                                                       {117, 0},
                                                       {0, 0}}) {
    EXPECT_EQ(A::ColToRGB(jg, c.in), c.expected) << c.in;
  }
}

}  // namespace
}  // namespace qz58
