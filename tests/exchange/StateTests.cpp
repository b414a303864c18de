// Defaults after construction, block growth of the record arrays and the output buffer, and
// the bookkeeping operations of the exchange state.
#include <gtest/gtest.h>

#include "ExchangeTestSupport.h"

namespace qz58 {
namespace {

using testing_support::ParseLines;
using A = TJGdataTestAccess;

// A new TJGdata has no records and no buffer lines. The record arrays stay empty until the first
// record arrives. The indicated points, the 16 layer groups and the 256 layers have their full
// sizes from the start.
TEST(TJGdataCreate, EveryCountIsZeroAndTheTablesHaveTheirSizes) {
  TJGdata jg;
  EXPECT_EQ(jg.EntN, 0);
  EXPECT_EQ(testing_support::CountSum(jg), 0);
  EXPECT_EQ(jg.IPointN, 0);
  EXPECT_EQ(jg.t_MemN, 0);
  EXPECT_EQ(jg.t_PLineN, 0);
  ASSERT_EQ(jg.IPoints.size(), 100u);
  for (const TJwwIndPoint& p : jg.IPoints) EXPECT_FALSE(p.flg);
  EXPECT_EQ(jg.LGrpStat.size(), 16u);
  EXPECT_EQ(jg.LGrpName.size(), 16u);
  EXPECT_EQ(jg.LayStat.size(), 256u);
  EXPECT_EQ(jg.LayName.size(), 256u);
  EXPECT_TRUE(jg.EntNo.empty());
  EXPECT_TRUE(jg.EntLine.empty());
  EXPECT_TRUE(jg.t_Mem.empty());
}

TEST(TJGdataCreate, HostSettingsAndCurrentAttributesHaveTheirDefaults) {
  TJGdata jg;
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_FALSE(jg.Zusun);
  EXPECT_FALSE(jg.WidF);
  for (const double s : jg.LGrpScale) EXPECT_EQ(s, 1.0);
  EXPECT_EQ(jg.ZumenXsize, 1189.0);
  EXPECT_EQ(jg.ZumenYsize, 841.0);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(jg.Mojisyu[k].mw, 3.0) << k;
    EXPECT_EQ(jg.Mojisyu[k].mh, 3.0) << k;
    EXPECT_EQ(jg.Mojisyu[k].md, 0.0) << k;
    EXPECT_EQ(jg.Mojisyu[k].mc, 2) << k;
  }
  EXPECT_EQ(jg.RGB.size(), 357u);  // 1..356 in the host's numbering
  EXPECT_EQ(jg.CurLGrp, 0);
  EXPECT_EQ(jg.CurCol, 1);
  EXPECT_EQ(jg.CurLtp, 1);
  EXPECT_EQ(jg.CurWid, 0);
  EXPECT_EQ(jg.CurMjs, 1);
  EXPECT_EQ(jg.CurMjsW, 2.0);
  EXPECT_EQ(jg.CurMjsH, 2.0);
  EXPECT_EQ(jg.CurMjsC, 1);
  EXPECT_TRUE(jg.CurFont.empty());
  EXPECT_EQ(testing_support::LineText(jg.EntSunLine), "[0 0 0 1 1 0 0] crv0 0 0 1 0");
}

TEST(TJGdataCreate, AttributeStateHasItsDefaults) {
  TJGdata jg;
  // Checks the state that the accessor class exposes, not the public Cur fields checked above.
  EXPECT_TRUE(A::AllFlagsSet(jg));
  EXPECT_EQ(A::Font(jg), u"<ＭＳ ゴシック>");
  EXPECT_EQ(A::Col(jg), 1);
  EXPECT_EQ(A::Ltp(jg), 1);
  EXPECT_EQ(A::Mjs(jg), 1);
  EXPECT_EQ(A::MjsW(jg), 2.0);
  EXPECT_EQ(A::PtCol(jg), 1);
  EXPECT_EQ(A::SlCol(jg), 0);
  EXPECT_FALSE(A::CrvFl(jg));
  EXPECT_FALSE(A::DimFl(jg));
}

// The record arrays and the buffer grow in blocks of 1000 entries.
struct GrowthCase {
  const char* name;
  int32_t added;
  size_t expectedLength;
};

class BlockGrowth : public ::testing::TestWithParam<GrowthCase> {};

// Each round adds one line record and one buffer line, so all three arrays grow together.
TEST_P(BlockGrowth, RecordArrayIndexAndBufferLengths) {
  const GrowthCase& c = GetParam();
  TJGdata jg;
  for (int32_t i = 0; i < c.added; ++i) {
    TJGdataTestAccess::ParseLine(jg, u"0 0 " + IntToText(i + 1) + u" 0");
    jg.SendMem(u"x");
  }
  EXPECT_EQ(jg.EntLineN, c.added);
  EXPECT_EQ(jg.EntN, c.added);
  EXPECT_EQ(jg.t_MemN, c.added);
  // Capacities round the count up to the next multiple of 1000: 1 and 1000 give 1000, 1001 gives
  // 2000, and 2001 gives 3000.
  EXPECT_EQ(jg.EntLine.size(), c.expectedLength);
  EXPECT_EQ(jg.EntNo.size(), c.expectedLength);
  EXPECT_EQ(jg.t_Mem.size(), c.expectedLength);
  // The last record is the one at index count - 1, and nothing before it was lost.
  EXPECT_EQ(jg.EntLine[static_cast<size_t>(c.added) - 1].x2, c.added);
  EXPECT_EQ(jg.EntLine[0].x2, 1);
  // The index stores each record's number within its kind, counted from 0, so the last line has
  // number added - 1.
  EXPECT_EQ(jg.EntNo[static_cast<size_t>(c.added) - 1].no, c.added - 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, BlockGrowth,
                         ::testing::Values(GrowthCase{"first", 1, 1000},
                                           GrowthCase{"thousandth", 1000, 1000},
                                           GrowthCase{"thousand_and_first", 1001, 2000},
                                           GrowthCase{"two_thousand_and_first", 2001, 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TJGdataSetEntNo, StoresThePairUncheckedInFileOrder) {
  TJGdata jg;
  // Neither the kind nor the number is checked: kind -1 and number -5 are kept as given, and EntN
  // counts both entries.
  jg.SetEntNo(7, 99);
  jg.SetEntNo(-1, -5);
  ASSERT_EQ(jg.EntN, 2);
  EXPECT_EQ(jg.EntNo[0].yn, 7);
  EXPECT_EQ(jg.EntNo[0].no, 99);
  EXPECT_EQ(jg.EntNo[1].yn, -1);
  EXPECT_EQ(jg.EntNo[1].no, -5);
}

TEST(TJGdataSetEntAttr, TakesTheRunningAttributeState) {
  TJGdata jg;
  // Each line sets one field of the attribute text, by position: hhp7 gives the first field 7, lg3
  // through lw9 the next five, and z2 the last.
  ParseLines(jg, {"hhp7", "lg3", "ly5", "lc4", "lt2", "lw9", "z2"});
  TJwwEntAttr at;
  jg.SetEntAttr(at);
  EXPECT_EQ(testing_support::AttrText(at), "[7 3 5 4 2 9 2]");
}

TEST(TJGdataCopyEntAttr, CopiesAllSevenFieldsIncludingTheIndicatedPoint) {
  TJGdata jg;
  TJwwEntAttr target;
  // The first and last fields, 12 and 16, are copied as given, like the five between them.
  jg.CopyEntAttr(target, TJwwEntAttr{12, 1, 2, 3, 4, 5, 16});
  EXPECT_EQ(testing_support::AttrText(target), "[12 1 2 3 4 5 16]");
}

TEST(TJGdataDataFree, ReleasesTheArraysAndKeepsTheCounts) {
  TJGdata jg;
  ParseLines(jg, {"0 0 1 1", "ci 0 0 5"});
  jg.SendMem(u"x");
  // DataFree empties the arrays but keeps the counts, so afterwards the counts no longer match the
  // array sizes and must not be used as indexes.
  jg.DataFree();
  EXPECT_EQ(jg.EntLineN, 1);
  EXPECT_EQ(jg.EntCircN, 1);
  EXPECT_EQ(jg.EntN, 2);
  EXPECT_EQ(jg.t_MemN, 1);
  EXPECT_TRUE(jg.EntLine.empty());
  EXPECT_TRUE(jg.t_Mem.empty());
  EXPECT_TRUE(jg.IPoints.empty());
}

}  // namespace
}  // namespace qz58
