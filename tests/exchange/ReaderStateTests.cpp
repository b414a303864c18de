// The reader's header lines, attribute lines (first-occurrence rule) and indicated points.
#include <gtest/gtest.h>

#include "ExchangeTestSupport.h"

namespace qz58 {
namespace {

using testing_support::ParseLines;
using testing_support::U16;
using A = TJGdataTestAccess;

// Header lines set drawing values but store no record, so EntN stays 0; the file name keeps its
// blanks and backslashes, and the sixteen hs values fill LGrpScale 0 to 15.
TEST(ReaderHeader, DrawingSettingsScalesSheetAreaAndZusun) {
  TJGdata jg;
  ParseLines(
      jg, {"file=C:\\jww\\my drawing.jww", "hk 1.5", "hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 0.5",
           "hzs 420 297", "bz", "hn -1 -2 3.5 4"});
  EXPECT_EQ(jg.ZumenFile, u"C:\\jww\\my drawing.jww");
  EXPECT_EQ(jg.Jikukaku, 1.5);
  EXPECT_EQ(jg.LGrpScale[0], 1);
  EXPECT_EQ(jg.LGrpScale[9], 10);
  EXPECT_EQ(jg.LGrpScale[15], 0.5);
  EXPECT_EQ(jg.ZumenXsize, 420);
  EXPECT_EQ(jg.ZumenYsize, 297);
  EXPECT_TRUE(jg.Zusun);
  EXPECT_EQ(jg.AreaX1, -1);
  EXPECT_EQ(jg.AreaY1, -2);
  EXPECT_EQ(jg.AreaX2, 3.5);
  EXPECT_EQ(jg.AreaY2, 4);
  EXPECT_EQ(jg.EntN, 0);
}

TEST(ReaderHeader, ShortHeaderLinesChangeNothing) {
  TJGdata jg;
  // Each line gives one value too few (hs 15 of 16, hcw 9 of 10, hzs one of two), and each is
  // ignored whole: the scale stays 1, the width of text size 1 stays 3, and the sheet width stays
  // 1189.
  ParseLines(jg, {"hs 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2", "hcw 1 2 3 4 5 6 7 8 9", "hzs 5"});
  EXPECT_EQ(jg.LGrpScale[0], 1.0);
  EXPECT_EQ(jg.Mojisyu[1].mw, 3.0);
  EXPECT_EQ(jg.ZumenXsize, 1189.0);
}

TEST(ReaderHeader, TextSizeTableFillsEntriesOneToTen) {
  TJGdata jg;
  // Entries 1 to 10 take the values in order; hcw fills mw, hch mh, hcd md and hcc mc, so entry
  // 4's height is the fourth hch value, 14.
  ParseLines(jg, {"hcw 1 2 3 4 5 6 7 8 9 10", "hch 11 12 13 14 15 16 17 18 19 20",
                  "hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1", "hcc 1 2 3 4 5 6 7 8 9 10"});
  EXPECT_EQ(jg.Mojisyu[1].mw, 1);
  EXPECT_EQ(jg.Mojisyu[10].mw, 10);
  EXPECT_EQ(jg.Mojisyu[4].mh, 14);
  EXPECT_EQ(jg.Mojisyu[10].md, 1);
  EXPECT_EQ(jg.Mojisyu[7].mc, 7);
}

TEST(ReaderHeader, ColourTableTakesValueKInEntryKAndStopsAt356) {
  TJGdata jg;
  // The k-th value goes into entry k: eight values fill RGB[1] to RGB[8], and RGB[9] stays 0.
  ParseLines(jg, {"hrgb 1 2 3 4 5 6 7 255"});
  EXPECT_EQ(jg.RGB[1], 1);
  EXPECT_EQ(jg.RGB[8], 255);
  EXPECT_EQ(jg.RGB[9], 0);

  // With values 1 to 399, entry 356 holds 356 and the later values have no entry to go to.
  std::string longLine = "hrgb";
  for (int k = 1; k <= 399; ++k) longLine += " " + std::to_string(k);
  TJGdata big;
  ParseLines(big, {longLine});
  EXPECT_EQ(big.RGB[356], 356);  // more values than entries: the rest is ignored
}

TEST(ReaderHeader, LayerGroupAndLayerNamesJoinTheirParts) {
  TJGdata jg;
  // LayName is indexed by group times 16 plus layer, so layer 5 of group 2 is entry 37.
  ParseLines(jg, {"lg2", "lgn壁 外部", "ly5", "lyn  通り芯"});
  EXPECT_EQ(jg.LGrpName[2], u"壁 外部");
  // A name split off the keyword keeps the blank that joins the parts.
  EXPECT_EQ(jg.LayName[2 * 16 + 5], u" 通り芯");
}

TEST(ReaderAttributes, LayerGroupStatusAndLayerStatus) {
  TJGdata jg;
  // ly3 takes the running group set by lgA, giving entry 10 * 16 + 3; lgZ then makes group 0 the
  // running group.
  ParseLines(jg, {"lgA 1", "ly3 2", "lgZ 4"});
  EXPECT_EQ(jg.LGrpStat[10], 1);
  EXPECT_EQ(jg.LayStat[10 * 16 + 3], 2);
  EXPECT_EQ(jg.LGrpStat[0], 4);
  EXPECT_EQ(A::LGrp(jg), 0);
}

// The first line of each kind also gives the host's current value; later lines change only
// the running state.
TEST(ReaderAttributes, FirstOccurrenceRuleSetsTheCurrentValuesOnce) {
  TJGdata jg;
  // The first lg, ly, lc, lt, lw and cn lines set the Cur values; the second set below changes
  // only the running values read through the test access, and WidF records that an lw line was
  // seen.
  ParseLines(jg, {"lg3", "ly4", "lc5", "lt6", "lw7", "cn0 2.5 3.5 0.5 8", "cn\"$ＭＳ ゴシック",
                  "lg1", "ly2", "lc9", "lt2", "lw3", "cn4", "cn\"$ＭＳ 明朝"});
  EXPECT_EQ(jg.CurLGrp, 3);
  EXPECT_EQ(jg.CurLay, 4);
  EXPECT_EQ(jg.CurCol, 5);
  EXPECT_EQ(jg.CurLtp, 6);
  EXPECT_EQ(jg.CurWid, 7);
  EXPECT_EQ(jg.CurMjs, 0);
  EXPECT_EQ(jg.CurMjsW, 2.5);
  EXPECT_EQ(jg.CurMjsH, 3.5);
  EXPECT_EQ(jg.CurMjsD, 0.5);
  EXPECT_EQ(jg.CurMjsC, 8);
  EXPECT_EQ(jg.CurFont, u"ＭＳ ゴシック");
  EXPECT_TRUE(jg.WidF);

  EXPECT_EQ(A::LGrp(jg), 1);
  EXPECT_EQ(A::Lay(jg), 2);
  EXPECT_EQ(A::Col(jg), 9);
  EXPECT_EQ(A::Ltp(jg), 2);
  EXPECT_EQ(A::Wid(jg), 3);
  EXPECT_EQ(A::Mjs(jg), 4);
  EXPECT_EQ(A::MjsW(jg), 2.5);  // a numbered size leaves the free size as it was
  EXPECT_EQ(A::Font(jg), u"ＭＳ 明朝");
}

// An empty font name does not count as the first font line, so the next named font becomes the
// current font.
TEST(ReaderAttributes, EmptyFontLineLeavesTheCurrentFontForTheNextOne) {
  TJGdata jg;
  ParseLines(jg, {"cn\"$", "cn\"$ＭＳ 明朝"});
  EXPECT_EQ(jg.CurFont, u"ＭＳ 明朝");
}

TEST(ReaderAttributes, SolidColourPointColourAndCodeValues) {
  TJGdata jg;
  // "lc10 255" gives both colour 10 and solid colour 255, pn sets the point colour, and cc9 is
  // rejected and leaves the code at 0.
  ParseLines(jg, {"lc10 255", "pn7", "cc9"});
  EXPECT_EQ(A::SlCol(jg), 255);
  EXPECT_EQ(A::Col(jg), 10);
  EXPECT_EQ(A::PtCol(jg), 7);
  EXPECT_EQ(A::Mbs(jg), 0);  // outside 0..8
  ParseLines(jg, {"cc8"});
  EXPECT_EQ(A::Mbs(jg), 8);
}

struct IndicatedPointCase {
  const char* name;
  const char* line;
  // The slots the cases fill run from 1 to 99, so 0 is free to mean that no slot was filled.
  int slot;  // 0: no slot filled
  double x, y;
  int marker;
};

void PrintTo(const IndicatedPointCase& c, std::ostream* os) {
  *os << c.name;
}

class ReaderIndicatedPoint : public ::testing::TestWithParam<IndicatedPointCase> {};

TEST_P(ReaderIndicatedPoint, FillsItsSlot) {
  const IndicatedPointCase& c = GetParam();
  TJGdata jg;
  TJGdataTestAccess::ParseLine(jg, U16(c.line));
  // Keeps the highest flagged slot; a single line fills at most one slot, so this is the slot it
  // filled, or 0 when none was.
  int filled = 0;
  for (size_t i = 0; i < jg.IPoints.size(); ++i) {
    if (jg.IPoints[i].flg) {
      filled = static_cast<int>(i);
    }
  }
  EXPECT_EQ(filled, c.slot);
  // IPointN counts the hp lines taken, so it is 1 exactly when a slot was filled.
  EXPECT_EQ(jg.IPointN, c.slot == 0 ? 0 : 1);
  EXPECT_EQ(jg.EntN, 0);
  if (c.slot == 0) return;
  EXPECT_EQ(jg.IPoints[c.slot].x, c.x);
  EXPECT_EQ(jg.IPoints[c.slot].y, c.y);
  EXPECT_EQ(jg.IPoints[c.slot].sta, c.marker);
}

// The marker after the number gives sta: none 0, "-" 1, "ln" 2, "ci" 3, "ch" 4; a number outside 1
// to 99, too large to read, or made of letters, or a missing y, stores no point.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderIndicatedPoint,
    ::testing::Values(IndicatedPointCase{"plain", "hp1 10 20", 1, 10, 20, 0},
                      IndicatedPointCase{"dash_marker", "hp3- 1.5 -2", 3, 1.5, -2, 1},
                      IndicatedPointCase{"ln_marker", "hp12ln 1 2", 12, 1, 2, 2},
                      IndicatedPointCase{"ci_marker", "hp45ci 1 2", 45, 1, 2, 3},
                      IndicatedPointCase{"ch_marker", "hp99ch 1 2", 99, 1, 2, 4},
                      IndicatedPointCase{"number_0_is_ignored", "hp0 1 2", 0, 0, 0, 0},
                      IndicatedPointCase{"number_100_is_ignored", "hp100 1 2", 0, 0, 0, 0},
                      IndicatedPointCase{"negative_number_is_ignored", "hp-5 1 2", 0, 0, 0, 0},
                      IndicatedPointCase{"huge_number_is_ignored", "hp99999999999 1 2", 0, 0, 0, 0},
                      IndicatedPointCase{"letters_are_ignored", "hpx 1 2", 0, 0, 0, 0},
                      IndicatedPointCase{"missing_y_is_no_point", "hp1 10", 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The second line overwrites slot 3's coordinates, but IPointN counts both lines, giving 2.
TEST(ReaderIndicatedPoint, SecondLineForASlotReplacesTheFirstAndCountsTwice) {
  TJGdata jg;
  ParseLines(jg, {"hp3 1 1", "hp3 2 2"});
  EXPECT_EQ(jg.IPointN, 2);
  EXPECT_EQ(jg.IPoints[3].x, 2);
}

TEST(ReaderIndicatedPoint, LeavesPolylineAndDimensionBlocksOpen) {
  TJGdata jg;
  // The hp and hhp lines inside the polyline block do not close it: the next coordinate line still
  // joins polyline 1 and takes the pending number 1.
  ParseLines(jg, {"pl", "hp1 0 0", "hhp1", "0 0 1 0"});
  ASSERT_EQ(jg.EntLineN, 1);
  EXPECT_EQ(jg.EntLine[0].CrvNo, 1);
  EXPECT_EQ(jg.EntLine[0].att.IPNo, 1);
}

TEST(ReaderIndicatedPoint, HhpMarkersCutTheNumber) {
  // The number is read only up to the ln, ci or ch marker, and a bare "hhp" gives 0.
  for (const auto& [line, expected] : std::vector<std::pair<const char*, int>>{
           {"hhp12", 12}, {"hhp12ln", 12}, {"hhp7ci", 7}, {"hhp8ch", 8}, {"hhp", 0}}) {
    TJGdata jg;
    TJGdataTestAccess::ParseLine(jg, U16(line));
    EXPECT_EQ(A::IPNo(jg), expected) << line;
  }
}

// Lines longer than the field limit do not overrun anything; the fields beyond the limit
// are dropped.
TEST(ReaderFields, LineWithMoreThan400FieldsIsCut) {
  // The 1000 values of 7 go far past the field limit; the fields that are kept still reach entry
  // 356, and the rest are dropped without overrunning anything.
  std::string line = "hrgb";
  for (int k = 1; k <= 1000; ++k) line += " 7";
  TJGdata jg;
  ParseLines(jg, {line});
  EXPECT_EQ(jg.RGB[356], 7);
}

}  // namespace
}  // namespace qz58
