// The add family: attribute setters (A_Col, A_Mjs, …), adders (A_Line … A_SolidG) with their
// degenerate-figure tests, the explicit-attribute overloads, and the adders' equivalence with
// what the reader stores for the lines the entity commands write.
#include <gtest/gtest.h>

#include <functional>

#include "ExchangeTestSupport.h"

namespace qz58 {
namespace {

using testing_support::Buffer;
using testing_support::DumpRecords;
using testing_support::ParseLines;
using A = TJGdataTestAccess;

// With host colour 4 and line type 5 read first, mode 1 converts program numbers (10 becomes 101,
// 0 falls back to the host's 4) and mode 0 stores them unchanged. Each colour setter also
// refreshes aCol with the packed value of that host colour, first component in the lowest byte.
TEST(A_Setters, ColourLineTypeAndPointColourWithConversion) {
  TJGdata jg;
  ParseLines(jg, {"lc4", "lt5"});
  jg.A_Col(10, 1);
  EXPECT_EQ(A::Col(jg), 101);
  EXPECT_EQ(jg.aCol, 0);  // 101 is black
  jg.A_Col(0, 1);
  EXPECT_EQ(A::Col(jg), 4);
  EXPECT_EQ(jg.aCol, 192 + 192 * 256);  // colour 4: 192, 192, 0
  jg.A_Col(102, 0);
  EXPECT_EQ(jg.aCol, 255);
  // Mode 1 maps line type 19 to 31, and 0 falls back to the host's line type 5.
  jg.A_Ltp(19, 1);
  EXPECT_EQ(A::Ltp(jg), 31);
  jg.A_Ltp(0, 1);
  EXPECT_EQ(A::Ltp(jg), 5);
  // The point colour is stored as given with mode 0, and aCol follows it to the packed value of
  // colour 6.
  jg.A_PCol(6, 0);
  EXPECT_EQ(A::PtCol(jg), 6);
  EXPECT_EQ(jg.aCol, 255 * 65536);
  jg.A_LGrp(99);  // unchecked
  jg.A_Lay(-4);
  EXPECT_EQ(A::LGrp(jg), 99);
  EXPECT_EQ(A::Lay(jg), -4);
}

// Host width 12 and host font are read first, so the setters have something to fall back on.
TEST(A_Setters, WidthCodeFontAndSolidColourAreClamped) {
  TJGdata jg;
  ParseLines(jg, {"lw12", "cn\"$ＭＳ 明朝"});
  // -1 asks for the host's current width (12 here); 40000 lies out of range and becomes 0.
  jg.A_Wid(-1);
  EXPECT_EQ(A::Wid(jg), 12);
  jg.A_Wid(40000);
  EXPECT_EQ(A::Wid(jg), 0);
  // Code 9 is out of range and becomes 0; 4 is kept.
  jg.A_Mbs(9);
  EXPECT_EQ(A::Mbs(jg), 0);
  jg.A_Mbs(4);
  EXPECT_EQ(A::Mbs(jg), 4);
  // "<>" stands for the font read from the host's cn"$ line.
  jg.A_Font(u"<>");
  EXPECT_EQ(A::Font(jg), u"ＭＳ 明朝");
  // 16777216, one above the largest 24-bit packed value, becomes 0.
  jg.A_SCol(16777216);
  EXPECT_EQ(A::SlCol(jg), 0);
  // An out-of-range component becomes 0 rather than 255: 300 drops out, leaving 1 + 2·256 = 513,
  // and aSCol holds the same value.
  jg.A_SColRGB(1, 2, 300);
  EXPECT_EQ(A::SlCol(jg), 1 + 2 * 256);
  EXPECT_EQ(jg.aSCol, 1 + 2 * 256);
}

// S_Wid writes nothing without a host lw line, but A_Wid still stores the width.
TEST(A_Setters, WidthWithoutHostWidthLineIsStillSet) {
  TJGdata jg;
  jg.A_Wid(7);
  EXPECT_EQ(A::Wid(jg), 7);
}

// Size 11 is out of range, so the whole host free size from "cn0 4 5 0.5 3" replaces the values
// passed in.
TEST(A_Setters, TextSizeOutOfRangeTakesTheHostFreeSize) {
  TJGdata jg;
  ParseLines(jg, {"cn0 4 5 0.5 3"});
  jg.A_Mjs(11, 1, 1, 1, 1, 0);
  EXPECT_EQ(A::Mjs(jg), 0);
  EXPECT_EQ(A::MjsW(jg), 4);
  EXPECT_EQ(A::MjsH(jg), 5);
  EXPECT_EQ(A::MjsC(jg), 3);
  // The last argument 1 converts colour 10 to 101, as ConvCol does.
  jg.A_Mjs(2, 7, 8, 9, 10, 1);
  EXPECT_EQ(A::Mjs(jg), 2);
  EXPECT_EQ(A::MjsW(jg), 7);  // stored even for a numbered size
  EXPECT_EQ(A::MjsC(jg), 101);
}

// 8 alone is kept but dropped beside 16 (24 gives 16, 31 gives 23), and 32 gives 0.
TEST(A_Attr, FlagsAsTheHostTakesThem) {
  TJGdata jg;
  for (const auto& [in, out] :
       std::vector<std::pair<int32_t, int32_t>>{{24, 16}, {7, 7}, {8, 8}, {31, 23}, {32, 0}}) {
    jg.A_Attr(in);
    EXPECT_EQ(A::Attr(jg), out) << in;
  }
}

// calls runs after S_Init; records is the expected dump, one string per stored figure.
struct AddCase {
  const char* name;
  std::function<void(TJGdata&)> calls;
  std::vector<std::string> records;
};

// Lets gtest print a case by its name instead of the bytes of a struct holding a std::function.
void PrintTo(const AddCase& c, std::ostream* os) {
  *os << c.name;
}

class Adders : public ::testing::TestWithParam<AddCase> {};

// Besides the records, the per-kind counts must add up to EntN, and t_MemN must stay 0, since
// adders store figures and write no lines.
TEST_P(Adders, StoreRecordsLikeTheReaderAndWriteNothing) {
  const AddCase& c = GetParam();
  TJGdata jg;
  jg.S_Init();
  c.calls(jg);
  EXPECT_EQ(DumpRecords(jg), c.records);
  EXPECT_EQ(jg.EntN, testing_support::CountSum(jg));
  EXPECT_EQ(jg.t_MemN, 0);
}

// Its seven values show up in this order in a record's bracket, e.g. "[9 3 4 5 6 7 2]".
const TJwwEntAttr kExplicit{9, 3, 4, 5, 6, 7, 2};

// The name lambda turns each case name into the test name, so names must stay unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Calls, Adders,
    ::testing::Values(
        AddCase{"A_Line_and_equal_points",
                [](TJGdata& jg) {
                  // Equal points store nothing, and a second point 1e-11 away counts as equal, so
                  // the only record is the last line, carrying the colour 3 and attribute 1 set
                  // before it.
                  jg.A_Line(0, 0, 0, 0);
                  jg.A_Line(kExplicit, 1, 1, 1, 1 + 1e-11);
                  jg.A_Col(3, 0);
                  jg.A_Attr(1);
                  jg.A_Line(0, 0, 1, 0);
                },
                {"line [0 0 0 3 1 0 1] crv0 0 0 1 0"}},
        AddCase{"A_Line_explicit_attributes_include_the_indicated_point",
                [](TJGdata& jg) { jg.A_Line(kExplicit, 0, 0, 1, 0); },
                {"line [9 3 4 5 6 7 2] crv0 0 0 1 0"}},
        AddCase{"A_Ten_and_A_Mark_take_the_point_colour",
                [](TJGdata& jg) {
                  // A_Ten and A_Mark take point colour 5; in the dump the mark's 0 is stored as 1
                  // and its 12 as -3, while the explicit call keeps 2 and -7.
                  jg.A_PCol(5, 0);
                  jg.A_Ten(1, 2);
                  jg.A_Mark(1, 2, 0, 45, 12);
                  jg.A_Mark(kExplicit, 1, 2, 2, 0, -7);
                },
                {"point [0 0 0 5 1 0 0] 1 2", "mark [0 0 0 5 1 0 0] 1 2 1 45 -3",
                 "mark [9 3 4 5 6 7 2] 1 2 2 0 -7"}},
        AddCase{"A_Circle_and_A_Arc",
                [](TJGdata& jg) {
                  // Radius 1e-10 and radius 0 store nothing; the stored arc shows its sixth
                  // argument 0 as 1.
                  jg.A_Circle(0, 0, 1e-10);
                  jg.A_Circle(0, 0, 2);
                  jg.A_Arc(0, 0, 0, 0, 90, 1, 0);
                  jg.A_Arc(0, 0, 3, 0, 90, 0, 15);
                },
                {"circle [0 0 0 1 1 0 0] 0 0 2", "arc [0 0 0 1 1 0 0] 0 0 3 0 90 1 15"}},
        AddCase{"A_Text_size_from_the_table_and_free_size",
                [](TJGdata& jg) {
                  // Size 3 takes width 4, height 5, spacing 0.5 and colour 7 from the Mojisyu
                  // entry, and the default font appears because none was set.
                  jg.Mojisyu[3] = {4, 5, 0.5, 7};
                  jg.A_Mjs(3, 0, 0, 0, 0, 0);
                  jg.A_Mbs(2);
                  jg.A_Text(0, 1, 2, 1, 0, u"abc");
                  // The free size brings its own values and colour 6; cc2 from A_Mbs(2) shows in
                  // both records.
                  jg.A_Mjs(0, 2.5, 3.5, 0, 6, 0);
                  jg.A_Font(u"Arial");
                  // Text number 12 is stored as no0.
                  jg.A_Text(12, 1, 2, 0, 1, u"x y");
                  // With both values after the point 0 the text is dropped, as is text of blanks
                  // only, ideographic space included.
                  jg.A_Text(0, 1, 2, 0, 0, u"dropped");
                  jg.A_Text(0, 1, 2, 1, 0, u" \u3000 ");
                },
                {"text [0 0 0 7 1 0 0] no0 cc2 cn3 4 5 0.5 1 2 1 0 fo'<ＭＳ ゴシック>' st'abc'",
                 "text [0 0 0 6 1 0 0] no0 cc2 cn0 2.5 3.5 0 1 2 0 1 fo'Arial' st'x y'"}},
        AddCase{"A_Text_explicit_colour_stays_the_text_colour",
                [](TJGdata& jg) { jg.A_Text(kExplicit, 4, 1, 2, 1, 0, u"t"); },
                {"text [9 3 4 5 6 7 2] no4 cc0 cn1 3 3 0 1 2 1 0 fo'<ＭＳ ゴシック>' st't'"}},
        AddCase{"A_Dim_empty_text_stores_the_length",
                [](TJGdata& jg) {
                  // Empty text stores the length: (0,0) to (3,4) gives 5. A zero-length dimension
                  // and one with its seventh argument 0 are dropped; the text keeps colour 2 even
                  // with explicit attributes.
                  jg.A_Dim(0, 0, 3, 4, 1, 1, 1, 0, u"");
                  jg.A_Dim(1, 1, 1, 1, 1, 1, 1, 0, u"x");
                  jg.A_Dim(0, 0, 3, 4, 1, 1, 0, 0, u"x");
                },
                {"dim [0 0 0 1 1 0 0] line [0 0 0 1 1 0 0] crv0 0 0 3 4 text [0 0 0 2 1 0 0] "
                 "no2 cc0 cn1 3 3 0 1 1 1 0 fo'<ＭＳ ゴシック>' st'5'"}},
        AddCase{"A_Dim_explicit_attributes_keep_the_table_colour",
                [](TJGdata& jg) { jg.A_Dim(kExplicit, 0, 0, 3, 4, 1, 1, 1, 0, u"x"); },
                {"dim [9 3 4 5 6 7 2] line [9 3 4 5 6 7 2] crv0 0 0 3 4 text [9 3 4 2 6 7 2] "
                 "no2 cc0 cn1 3 3 0 1 1 1 0 fo'<ＭＳ ゴシック>' st'x'"}},
        AddCase{"A_Solid2_and_A_Solid3_take_the_solid_colour",
                [](TJGdata& jg) {
                  // A_SCol(255) gives rgb255; equal corners and a triangle whose third point
                  // repeats the first are dropped.
                  jg.A_SCol(255);
                  jg.A_Solid2(0, 0, 1, 1);
                  jg.A_Solid2(0, 0, 0, 0);
                  jg.A_Solid3(0, 0, 1, 0, 0, 1);
                  jg.A_Solid3(0, 0, 1, 0, 0, 0);
                },
                {"sld2 [0 0 0 1 1 0 0] rgb255 0 0 1 1", "sld3 [0 0 0 1 1 0 0] rgb255 0 0 1 0 0 1"}},
        AddCase{
            "A_Solid4_reductions",
            [](TJGdata& jg) {
              jg.A_Solid4(0, 0, 1, 0, 0, 0, 0, 1);  // P1 = P3: nothing
              jg.A_Solid4(0, 0, 0, 0, 1, 0, 1, 1);  // P1 = P2: P1 P3 P4
              jg.A_Solid4(0, 0, 2, 0, 2, 2, 0, 2);
            },
            {"sld3 [0 0 0 1 1 0 0] rgb0 0 0 1 0 1 1", "sld4 [0 0 0 1 1 0 0] rgb0 0 0 2 0 2 2 0 2"}},
        // The triangle a quadrilateral reduces to gets the explicit attributes too.
        AddCase{"A_Solid4_explicit_attributes_on_a_reduced_triangle",
                [](TJGdata& jg) { jg.A_Solid4(kExplicit, 0, 0, 0, 0, 1, 0, 1, 1); },
                {"sld3 [9 3 4 5 6 7 2] rgb0 0 0 1 0 1 1"}},
        AddCase{"A_SolidC_A_SolidD_codes",
                [](TJGdata& jg) {
                  // Only the A_SolidC call with -1 yields a record, and only the second A_SolidD
                  // call does.
                  jg.A_SolidC(1, 2, 3, 1, 0, 0, 90, 1);
                  jg.A_SolidC(1, 2, 3, 1, 0, 0, 90, -1);
                  jg.A_SolidD(1, 2, 3, 1, 0, 0, 90, 5);
                  jg.A_SolidD(1, 2, 3, 0.5, 10, 0, 90, 100);
                },
                {"sc [0 0 0 1 1 0 0] rgb0 1 2 3 1 0 0 90 -1",
                 "se [0 0 0 1 1 0 0] rgb0 1 2 3 0.5 10 0 90 100"}},
        AddCase{"A_SolidO_A_SolidG_inner_radius",
                [](TJGdata& jg) {
                  // A last value equal to the radius 3 stores nothing, 1 is stored; a fourth
                  // argument of 0 drops the second A_SolidG.
                  jg.A_SolidO(0, 0, 3, 1, 0, 0, 360, 3);
                  jg.A_SolidO(0, 0, 3, 1, 0, 0, 360, 1);
                  jg.A_SolidG(kExplicit, 0, 0, 3, 1, 0, 0, 90, 2);
                  jg.A_SolidG(kExplicit, 0, 0, 3, 0, 0, 0, 90, 2);
                },
                {"so [0 0 0 1 1 0 0] rgb0 0 0 3 1 0 0 360 1",
                 "sg [9 3 4 5 6 7 2] rgb0 0 0 3 1 0 0 90 2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An adder stores what the reader stores for the line its entity command writes.
struct EquivalenceCase {
  const char* name;
  // add runs on a fresh TJGdata without S_Init, while send runs after S_Init so its lines land in
  // the buffer.
  std::function<void(TJGdata&)> add;
  std::function<void(TJGdata&)> send;
};

void PrintTo(const EquivalenceCase& c, std::ostream* os) {
  *os << c.name;
}

class AddersVersusEntityCommands : public ::testing::TestWithParam<EquivalenceCase> {};

// The sent buffer is parsed back by the reader, so equal dumps mean an adder and its entity
// command agree, including what they drop or reduce.
TEST_P(AddersVersusEntityCommands, StoreWhatTheReaderReadsBack) {
  const EquivalenceCase& c = GetParam();
  TJGdata added;
  c.add(added);
  TJGdata sent;
  sent.S_Init();
  c.send(sent);
  TJGdata read;
  ParseLines(read, Buffer(sent));
  // Equal dumps also cover zero-length lines and reduced quadrilaterals, and the A_Text case
  // checks that a quote in the text round-trips through the written line.
  EXPECT_EQ(DumpRecords(added), DumpRecords(read));
}

INSTANTIATE_TEST_SUITE_P(
    Figures, AddersVersusEntityCommands,
    ::testing::Values(
        EquivalenceCase{"A_Line_S_Line", [](TJGdata& j) { j.A_Line(0.5, 1, 2, -3); },
                        [](TJGdata& j) { j.S_Line(0.5, 1, 2, -3); }},
        EquivalenceCase{"A_Line_S_Line_zero_length", [](TJGdata& j) { j.A_Line(1, 1, 1, 1); },
                        [](TJGdata& j) { j.S_Line(1, 1, 1, 1); }},
        EquivalenceCase{"A_Ten_S_Ten", [](TJGdata& j) { j.A_Ten(1, 2); },
                        [](TJGdata& j) { j.S_Ten(1, 2); }},
        EquivalenceCase{"A_Mark_S_Mark", [](TJGdata& j) { j.A_Mark(1, 2, 0, 30, 20); },
                        [](TJGdata& j) { j.S_Mark(1, 2, 0, 30, 20); }},
        EquivalenceCase{"A_Circle_S_Circle", [](TJGdata& j) { j.A_Circle(1, 2, 3); },
                        [](TJGdata& j) { j.S_Circle(1, 2, 3); }},
        EquivalenceCase{"A_Arc_S_Arc", [](TJGdata& j) { j.A_Arc(1, 2, 3, 10, 200, 0.5, 45); },
                        [](TJGdata& j) { j.S_Arc(1, 2, 3, 10, 200, 0.5, 45); }},
        EquivalenceCase{"A_Text_S_Text", [](TJGdata& j) { j.A_Text(5, 1, 2, 0.8, 0.6, u"a \"b"); },
                        [](TJGdata& j) { j.S_Text(5, 1, 2, 0.8, 0.6, u"a \"b"); }},
        EquivalenceCase{"A_Dim_S_Dim", [](TJGdata& j) { j.A_Dim(0, 0, 3, 4, 1, 2, 0, 1, u""); },
                        [](TJGdata& j) { j.S_Dim(0, 0, 3, 4, 1, 2, 0, 1, u""); }},
        EquivalenceCase{"A_Solid2_S_Solid2", [](TJGdata& j) { j.A_Solid2(0, 0, 1, 2); },
                        [](TJGdata& j) { j.S_Solid2(0, 0, 1, 2); }},
        EquivalenceCase{"A_Solid3_S_Solid3", [](TJGdata& j) { j.A_Solid3(0, 0, 1, 0, 0, 1); },
                        [](TJGdata& j) { j.S_Solid3(0, 0, 1, 0, 0, 1); }},
        EquivalenceCase{"A_Solid4_S_Solid4_quadrilateral",
                        [](TJGdata& j) { j.A_Solid4(0, 0, 2, 0, 2, 2, 0, 2); },
                        [](TJGdata& j) { j.S_Solid4(0, 0, 2, 0, 2, 2, 0, 2); }},
        EquivalenceCase{"A_Solid4_S_Solid4_reduced",
                        [](TJGdata& j) { j.A_Solid4(0, 0, 1, 0, 1, 0, 1, 1); },
                        [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 0, 1, 1); }},
        EquivalenceCase{"A_SolidC_S_SolidC",
                        [](TJGdata& j) { j.A_SolidC(1, 2, 3, 0.5, 10, 20, 90, 5); },
                        [](TJGdata& j) { j.S_SolidC(1, 2, 3, 0.5, 10, 20, 90, 5); }},
        EquivalenceCase{"A_SolidD_S_SolidD",
                        [](TJGdata& j) { j.A_SolidD(1, 2, 3, 0.5, 10, 20, 90, 100); },
                        [](TJGdata& j) { j.S_SolidD(1, 2, 3, 0.5, 10, 20, 90, 100); }},
        EquivalenceCase{"A_SolidO_S_SolidO",
                        [](TJGdata& j) { j.A_SolidO(1, 2, 3, 1, 0, 0, 360, 1.5); },
                        [](TJGdata& j) { j.S_SolidO(1, 2, 3, 1, 0, 0, 360, 1.5); }},
        EquivalenceCase{"A_SolidG_S_SolidG",
                        [](TJGdata& j) { j.A_SolidG(1, 2, 3, 1, 0, 0, 360, 1.5); },
                        [](TJGdata& j) { j.S_SolidG(1, 2, 3, 1, 0, 0, 360, 1.5); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qz58
