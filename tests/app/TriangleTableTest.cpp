/*
 * Checks the triangle area table: fixed-point decimal printing, rounding, exact products, halves,
 * cuts and sums; the choice of base and height for each triangle; the exact lines the table
 * drawing writes into the host data's text buffer; and the text size taken from the host's current
 * size. TableRun fills a TJGdata with a known text size and scale, then reads back the first
 * t_MemN buffer lines after each drawing. A checker parses the drawn table by position and works
 * out every product, the total, the half and the cut again from the printed digits alone, over
 * seeded random triangles near and far from the origin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/output/DecimalCells.h"
#include "app/output/TriangleTable.h"
#include "exchange/TJGdata.h"
#include "platform/TextHelpers.h"
#include "testsupport/PlainNumberFormat.h"

namespace qz58 {
namespace {

using Lines = std::vector<std::u16string>;

// ---------------------------------------------------------------------------------------------
// Printed decimals.

struct DecimalTextCase {
  const char* name;
  // The value is counted in units of the last decimal: 1234567890123 with 6 decimals prints as
  // 1,234,567.890123.
  long long units;
  int32_t decimals;
  // The grouping character; 0 prints the whole digits with no grouping, as the no_grouping_locale
  // case expects.
  char16_t thousands;
  std::u16string expected;
};

class DecimalTexts : public ::testing::TestWithParam<DecimalTextCase> {};

TEST_P(DecimalTexts, Text) {
  const DecimalTextCase& c = GetParam();
  // '.' is always the decimal point here; only grouping varies between cases.
  EXPECT_EQ(c.expected, DecimalText(FixedDecimal{c.units, c.decimals}, u'.', c.thousands));
}

// The last lambda turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalTexts,
    ::testing::Values(DecimalTextCase{"zero_three_decimals", 0, 3, u',', u"0.000"},
                      DecimalTextCase{"below_one", 5, 3, u',', u"0.005"},
                      DecimalTextCase{"whole_number", 42, 0, u',', u"42"},
                      DecimalTextCase{"grouped_millions", 1234567890123, 6, u',',
                                      u"1,234,567.890123"},
                      DecimalTextCase{"three_whole_digits_no_group", 999999, 3, u',', u"999.999"},
                      DecimalTextCase{"four_whole_digits_grouped", 1000000, 3, u',', u"1,000.000"},
                      DecimalTextCase{"no_grouping_locale", 1234567890123, 6, 0, u"1234567.890123"},
                      DecimalTextCase{"negative", -1500, 3, u',', u"-1.500"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RoundCase {
  const char* name;
  double value;
  // nullopt marks a value that must be refused: 1e15 and above, infinity and NaN, as the cases
  // show.
  std::optional<long long> units;
};

class RoundedUnits : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundedUnits, HalfAwayFromZero) {
  const RoundCase& c = GetParam();
  // The value is already counted in thousandths, so RoundToUnits only rounds it to a whole count
  // at 3 decimals: 2399.5 becomes 2400 units, that is 2.400.
  const std::optional<FixedDecimal> r = RoundToUnits(c.value, 3);
  // Both sides must agree on refusal before the units can be compared.
  ASSERT_EQ(c.units.has_value(), r.has_value());
  if (r) {
    EXPECT_EQ(static_cast<DecimalUnits>(*c.units), r->units);
    EXPECT_EQ(3, r->decimals);
  }
}

// 0.49999999999999994 is the largest double below 0.5; adding 0.5 to it in double arithmetic gives
// exactly 1.0, so a round-by-adding-a-half would wrongly give 1 where 0 is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundedUnits,
    ::testing::Values(RoundCase{"below_half", 2399.4999, 2399},
                      RoundCase{"exact_half", 2399.5, 2400}, RoundCase{"negative_half", -0.5, -1},
                      RoundCase{"just_below_half_binary", 0.49999999999999994, 0},
                      RoundCase{"fifteen_digits", 999999999999999.0, 999999999999999},
                      RoundCase{"sixteen_digits_refused", 1e15, std::nullopt},
                      RoundCase{"infinity_refused", INFINITY, std::nullopt},
                      RoundCase{"nan_refused", NAN, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecimalArithmetic, ProductHalfAndCutOfPrintedValues) {
  // 12.345 × 6.789 = 83.810205; half 41.9051025; cut to 41.90.
  const FixedDecimal product = Multiply(FixedDecimal{12345, 3}, FixedDecimal{6789, 3});
  // The product's decimals are the sum of the factors' (3 + 3 = 6), so nothing is rounded away.
  EXPECT_EQ(u"83.810205", DecimalText(product, u'.', u','));
  // Half stays exact by taking one more decimal: 83810205 units at 6 decimals becomes 419051025 at
  // 7.
  const FixedDecimal half = Half(product);
  EXPECT_EQ(u"41.9051025", DecimalText(half, u'.', u','));
  EXPECT_EQ(u"41.90", DecimalText(CutTo(half, 2), u'.', u','));
  // 0.999999 cut to two decimals is 0.99, not the rounded 1.00.
  EXPECT_EQ(u"0.99", DecimalText(CutTo(FixedDecimal{999999, 6}, 2), u'.', u','));
  EXPECT_DOUBLE_EQ(41.9051025, ToDouble(half));
}

TEST(DecimalArithmetic, SumRefusesToLeaveTheExactRange) {
  FixedDecimal sum{0, 6};
  // 6e36 units at 6 decimals fits once; the test expects the doubled 1.2e37 to be refused.
  const FixedDecimal big{static_cast<DecimalUnits>(6e36), 6};
  EXPECT_TRUE(AddTo(sum, big));
  // A refused add returns false and must leave the sum as it was, checked on the next line.
  EXPECT_FALSE(AddTo(sum, big));
  EXPECT_EQ(big.units, sum.units);  // left as it was
}

// ---------------------------------------------------------------------------------------------
// Base and height.

struct HeightCase {
  const char* name;
  // Corners as x1, y1, x2, y2, x3, y3.
  T3pField triangle;
  // Expected base length, height, the corner opposite the base and the foot of the height on the
  // base.
  double base, height, cornerX, cornerY, footX, footY;
};

class BasesAndHeights : public ::testing::TestWithParam<HeightCase> {};

TEST_P(BasesAndHeights, LongestSideAndFoot) {
  const HeightCase& c = GetParam();
  const TriangleHeight h = BaseAndHeight(c.triangle);
  // The tolerance grows with the foot's coordinates, so the cases 1e6 from the origin allow
  // proportionally more rounding.
  const double tolerance = 1e-9 * std::max(1.0, std::fabs(c.footX) + std::fabs(c.footY));
  EXPECT_NEAR(c.base, h.baseLength, tolerance);
  EXPECT_NEAR(c.height, h.height, tolerance);
  // The corner is one of the input points, so it must match exactly, not within a tolerance.
  EXPECT_EQ(c.cornerX, h.cornerX);
  EXPECT_EQ(c.cornerY, h.cornerY);
  EXPECT_NEAR(c.footX, h.footX, tolerance);
  EXPECT_NEAR(c.footY, h.footY, tolerance);
}

// The 3-4-5 triangle: the hypotenuse 5000 is the base, the height 4000 × 3000 / 5000 = 2400,
// its foot 9/25 of the way from the corner at (4000, 3000) towards the origin.
INSTANTIATE_TEST_SUITE_P(
    Cases, BasesAndHeights,
    ::testing::Values(
        HeightCase{
            "right_triangle_3_4_5", {0, 0, 4000, 0, 4000, 3000}, 5000, 2400, 4000, 0, 2560, 1920},
        HeightCase{"same_triangle_other_corner_order",
                   {4000, 3000, 0, 0, 4000, 0},
                   5000,
                   2400,
                   4000,
                   0,
                   2560,
                   1920},
        HeightCase{"far_from_origin_3_4_5",
                   {1e6, 1e6, 1e6 + 4000, 1e6, 1e6 + 4000, 1e6 + 3000},
                   5000,
                   2400,
                   1e6 + 4000,
                   1e6,
                   1e6 + 2560,
                   1e6 + 1920},
        HeightCase{"obtuse_foot_inside_base",
                   {0, 0, 10000, 0, 2000, 1000},
                   10000,
                   1000,
                   2000,
                   1000,
                   2000,
                   0},
        // Two equal longest sides (0–1 and 1–2, each √73): the first is the base; the height is
        // 48 / √73 and its foot 18/73 of the way from (0, 0) to (3, 8).
        HeightCase{"isosceles_tie_takes_first_side",
                   {0, 0, 3, 8, 6, 0},
                   std::sqrt(73.0),
                   48 / std::sqrt(73.0),
                   6,
                   0,
                   54.0 / 73,
                   144.0 / 73},
        HeightCase{"collinear_height_zero", {0, 0, 1000, 0, 3000, 0}, 3000, 0, 1000, 0, 1000, 0},
        HeightCase{"all_corners_equal", {7, 7, 7, 7, 7, 7}, 0, 0, 7, 7, 7, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The drawn table.

class TableRun {
 public:
  TableRun() {
    UsePlainNumberFormat();
    // Text size 1 of 2.5 mm at 1:100: texts 250 high, a digit 125 wide, no spacing.
    JG.Mojisyu[1].mw = 2.5;
    JG.Mojisyu[1].mh = 2.5;
    JG.Mojisyu[1].md = 0;
    JG.LGrpScale[0] = 100;
    // Runs only after the size table and scale have been filled in.
    JG.S_Init();
  }

  // Draws into JG and returns the first t_MemN lines of its text buffer; with no segments only the
  // triangles are listed.
  Lines Draw(const std::vector<T3pField>& triangles,
             const std::vector<ArcSegmentPieces>& segments = {}) {
    // settings stays default-constructed for every run.
    DrawTriangleTable(JG, settings, triangles, segments);
    return JG.t_Mem.Lines(static_cast<size_t>(JG.t_MemN));
  }

  TJGdata JG;
  TSettingsFields settings;
};

TEST(TriangleTable, OneRightTriangleEveryLine) {
  TableRun run;
  // Worked by hand: base 5.000, height 2.400, double area 12.000000, area 6.0000000.
  // Table left edge 4000 + 2 × 250; column widths 500 (番号), 625, 625, 1125 (12.000000) with
  // a gap of one full-width character (250); rows 375 apart from the baseline 3000 − 250.
  const Lines expected = {
      u"lc1",
      u"lt2",
      u"4000 0 2560 1920",
      u"cn\"$",
      u"cn1",
      u"cc0",
      u"ch 2604.16666666667 875 1 0 \"1",
      u"ch 4500 2750 1 0 \"三斜求積表（単位 m、ｍ^u2）",
      u"ch 4500 2375 1 0 \"番号",
      u"ch 5375 2375 1 0 \"底辺",
      u"ch 6250 2375 1 0 \"高さ",
      u"ch 7375 2375 1 0 \"倍面積",
      u"ch 4875 2000 1 0 \"1",
      u"ch 5250 2000 1 0 \"5.000",
      u"ch 6125 2000 1 0 \"2.400",
      u"ch 7000 2000 1 0 \"12.000000",
      u"ch 4500 1625 1 0 \"合計",
      u"ch 7000 1625 1 0 \"12.000000",
      u"ch 4500 1250 1 0 \"面積",
      u"ch 7000 1250 1 0 \"6.0000000",
      u"ch 8375 1250 1 0 \"6.00ｍ^u2",
  };
  // The expected line "4000 0 2560 1920" is the height from the corner (4000, 0) to its foot, the
  // same values as the right_triangle_3_4_5 base-and-height case.
  EXPECT_EQ(expected, run.Draw({{0, 0, 4000, 0, 4000, 3000}}));
}

TEST(TriangleTable, RightTriangleWithHalfCircleOnTwoChords) {
  TableRun run;
  // The half circle of radius 1 m on two chords of 90°: the printed θ = 1.570796 gives doubled
  // slivers 2 (θ − sin θ) = 1.1415920…, printed 1.141592; total 12.000000 + 1.141592 =
  // 13.141592, area 6.5707960, 0.0000003 m² below the true 6 + (π − 2)/2. The angle column
  // widens to "θ=1.570796(90°)" (twelve half-width characters and two full-width ones: 2000):
  // columns end at 5000, 5875, 8125, 9625.
  const Lines expected = {
      u"lc1",
      u"lt2",
      u"4000 0 2560 1920",
      u"cn\"$",
      u"cn1",
      u"cc0",
      u"ch 2604.16666666667 875 1 0 \"1",
      u"ch 4500 2750 1 0 \"三斜求積表（単位 m、ｍ^u2）",
      u"ch 4500 2375 1 0 \"番号",
      u"ch 5375 2375 1 0 \"底辺",
      u"ch 7750 2375 1 0 \"高さ",
      u"ch 8875 2375 1 0 \"倍面積",
      u"ch 4875 2000 1 0 \"1",
      u"ch 5250 2000 1 0 \"5.000",
      u"ch 7625 2000 1 0 \"2.400",
      u"ch 8500 2000 1 0 \"12.000000",
      u"ch 4500 1625 1 0 \"弓形",
      u"ch 5250 1625 1 0 \"1.000",
      u"ch 6125 1625 1 0 \"θ=1.570796(90°)",
      u"ch 8625 1625 1 0 \"1.141592",
      u"ch 9875 1625 1 0 \"＝2×r^u2×(θ−sinθ)",
      u"ch 4500 1250 1 0 \"合計",
      u"ch 8500 1250 1 0 \"13.141592",
      u"ch 4500 875 1 0 \"面積",
      u"ch 8500 875 1 0 \"6.5707960",
      u"ch 9875 875 1 0 \"6.57ｍ^u2",
  };
  // In the segment cases these positions carry the two radii, an ellipse flag, the angle in
  // degrees, the count of pieces and an inward flag.
  EXPECT_EQ(expected, run.Draw({{0, 0, 4000, 0, 4000, 3000}},
                               {ArcSegmentPieces{1000, 1000, false, 90, 2, false}}));
}

struct SegmentRowCase {
  const char* name;
  ArcSegmentPieces pieces;
  std::u16string radius;
  std::u16string angle;
  std::u16string doubled;  // worked by hand from the printed radius and angle
  std::u16string formula;
  std::u16string area;  // (12 + doubled) / 2
};

class SegmentRows : public ::testing::TestWithParam<SegmentRowCase> {};

TEST_P(SegmentRows, PrintedCellsAndSignedTotal) {
  const SegmentRowCase& c = GetParam();
  TableRun run;
  const Lines lines = run.Draw({{0, 0, 4000, 0, 4000, 3000}}, {c.pieces});
  std::vector<std::u16string> texts;
  // Keeps only the quoted text of each ch line, in output order.
  for (const std::u16string& l : lines) {
    const size_t quote = l.find(u'"');
    if (l.starts_with(u"ch ") && quote != std::u16string::npos)
      texts.push_back(l.substr(quote + 1));
  }
  // After the 弓形 label come radius, angle, doubled area and formula, then 合計 with its total, then
  // 面積 and the area at offsets 7 and 8.
  const auto label = std::find(texts.begin(), texts.end(), u"弓形");
  // At least five texts from the label on, so label[1] to label[4] exist.
  ASSERT_LE(5, texts.end() - label);
  EXPECT_EQ(c.radius, label[1]);
  EXPECT_EQ(c.angle, label[2]);
  EXPECT_EQ(c.doubled, label[3]);
  EXPECT_EQ(c.formula, label[4]);
  EXPECT_EQ(u"面積", label[7]);
  EXPECT_EQ(c.area, label[8]);
}

// Each area is (12.000000 + doubled) / 2 with seven decimals: (12.000000 + 0.626331) / 2 =
// 6.3131655.
INSTANTIATE_TEST_SUITE_P(
    ArcSegments, SegmentRows,
    ::testing::Values(
        // 2 · 4 · (θ − sin θ) with the printed θ = 0.785398: 0.6263307…
        SegmentRowCase{"outward_quarter_radius_2m_two_pieces",
                       {2000, 2000, false, 45, 2, false},
                       u"2.000",
                       u"θ=0.785398(45°)",
                       u"0.626331",
                       u"＝2×r^u2×(θ−sinθ)",
                       u"6.3131655"},
        // 2 · 4 · (2 tan(θ/2) − θ) with θ = 0.785398 = 0.34423147…: the polygon runs on
        // the tangent corners of an arc bulging into the figure, and the figure reaches past
        // them to the arc, so these slivers add as well.
        SegmentRowCase{"inward_quarter_radius_2m_two_pieces",
                       {2000, 2000, false, 45, 2, true},
                       u"2.000",
                       u"θ=0.785398(45°)",
                       u"0.344231",
                       u"＝2×r^u2×(2tan(θ/2)−θ)",
                       u"6.1721155"},
        // 3 · 1.5 · 4 · (θ − sin θ) with the printed θ = 1.570796: 10.274328…
        SegmentRowCase{"ellipse_3m_by_1_5m_on_its_rhombus",
                       {3000, 1500, true, 90, 4, false},
                       u"3.000×1.500",
                       u"θ=1.570796(90°)",
                       u"10.274328",
                       u"＝4×a×b×(θ−sinθ)",
                       u"11.1371640"},
        // A circle of 10 m on 7 chords: 7 · 100 · (θ − sin θ) with the printed angle
        // θ = 0.897598 rad is 81.036519…; the unprinted 2π/7 would give
        // 200π − 700 sin(2π/7) = 81.036493…, so the row follows the printed angle.
        SegmentRowCase{"circle_10m_on_seven_chords_printed_angle",
                       {10000, 10000, false, 360.0 / 7, 7, false},
                       u"10.000",
                       u"θ=0.897598(51.428571°)",
                       u"81.036519",
                       u"＝7×r^u2×(θ−sinθ)",
                       u"46.5182595"}),
    [](const auto& info) { return std::string(info.param.name); });

// A side of 2e15 is too long for the table, so the drawing writes one comment line, h# followed by
// kTableTooLargeComment, and nothing else.
TEST(TriangleTable, TooLongSidesGiveOnlyTheComment) {
  TableRun run;
  const Lines lines = run.Draw({{0, 0, 2e15, 0, 0, 1000}});
  EXPECT_EQ(Lines{std::u16string(u"h#") + kTableTooLargeComment}, lines);
}

struct TextSizeCase {
  const char* name;
  int32_t sizeNumber;
  double tableHeight;  // of the size number, or the free size for 0
  double scale;
  // Sets Zusun, under which the cases expect sizes left unscaled.
  bool paperCoordinates;
  TableTextSize expected;
};

class TableTextSizes : public ::testing::TestWithParam<TextSizeCase> {};

TEST_P(TableTextSizes, FromTheHostsCurrentSize) {
  const TextSizeCase& c = GetParam();
  TJGdata JG;
  JG.CurMjs = c.sizeNumber;
  // Both size table entry 3 and the free size are filled, so each case shows which of them is
  // read.
  JG.Mojisyu[3].mw = c.tableHeight;
  JG.Mojisyu[3].mh = c.tableHeight;
  JG.Mojisyu[3].md = 0.5;
  JG.CurMjsW = 3;
  JG.CurMjsH = c.tableHeight;
  JG.CurMjsD = 0.25;
  JG.LGrpScale[0] = c.scale;
  JG.Zusun = c.paperCoordinates;
  const TableTextSize s = CurrentTextSize(JG);
  EXPECT_EQ(c.expected.height, s.height);
  EXPECT_EQ(c.expected.fullWidth, s.fullWidth);
  EXPECT_EQ(c.expected.spacing, s.spacing);
}

// At 1:100 size 3 gives 3 × 100 = 300 for height and width and 0.5 × 100 = 50 for spacing; the
// free size at 1:50 gives 2.5 × 50 = 125, 3 × 50 = 150 and 0.25 × 50 = 12.5; paper coordinates
// leave 3, 3 and 0.5 as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableTextSizes,
    ::testing::Values(
        TextSizeCase{"size_table_at_1_100", 3, 3, 100, false, {300, 300, 50}},
        TextSizeCase{"free_size_at_1_50", 0, 2.5, 50, false, {125, 150, 12.5}},
        TextSizeCase{"paper_coordinates_ignore_the_scale", 3, 3, 100, true, {3, 3, 0.5}},
        TextSizeCase{"zero_height_takes_the_tables_default", 3, 0, 100, false, {300, 300, 50}},
        TextSizeCase{"overflowing_size_falls_back", 3, 1e300, 1e10, false, {3, 3, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriangleTable, NoTrianglesNoLines) {
  TableRun run;
  // No triangles give no lines at all, not even the title.
  EXPECT_TRUE(run.Draw({}).empty());
}

// ---------------------------------------------------------------------------------------------
// A checker's recomputation: parse the printed table and work every product, the total, the
// half and the cut out again from the printed digits alone.

struct PrintedNumber {
  // 128 bits keep the products of two printed numbers, and their sums, exact.
  __extension__ __int128 units = 0;
  int decimals = 0;
};

// "1,234.567" → 1234567 with 3 decimals; thousands commas are skipped.
std::optional<PrintedNumber> ParsePrinted(const std::u16string& text) {
  PrintedNumber n;
  bool point = false;
  bool digit = false;
  for (char16_t c : text) {
    // Commas are skipped wherever they stand, not only between groups of three.
    if (c == u',') continue;
    if (c == u'.') {
      // A second point makes the text unreadable as a number.
      if (point) return std::nullopt;
      point = true;
    } else if (c >= u'0' && c <= u'9') {
      n.units = n.units * 10 + (c - u'0');
      // Only digits after the point count as decimals.
      if (point) ++n.decimals;
      digit = true;
    } else {
      // Any other character, a minus sign or a unit among them, refuses the whole text.
      return std::nullopt;
    }
  }
  // Text with no digit, such as a lone point, is refused.
  if (!digit) return std::nullopt;
  return n;
}

struct TextCell {
  double x;
  std::u16string text;
};

// The "ch" texts by baseline, top row first, each row's cells from left to right.
std::vector<std::vector<TextCell>> TableRows(const Lines& lines, double tableLeft) {
  // std::greater orders the rows by baseline from the highest y down, which is the table's top row
  // first.
  std::map<double, std::vector<TextCell>, std::greater<>> rows;
  for (const std::u16string& line : lines) {
    // rfind at position 0 is a starts-with test.
    if (line.rfind(u"ch ", 0) != 0) continue;
    const size_t quote = line.find(u'"');
    // The text between "ch " and the quote starts with x and y; only those two are read.
    const std::string head = Utf16ToUtf8(line.substr(3, quote - 3));
    double x = 0;
    double y = 0;
    if (std::sscanf(head.c_str(), "%lf %lf", &x, &y) != 2) continue;
    if (x < tableLeft) continue;  // a triangle's number on the figure
    // Cells of one row are printed with the same baseline text, so their parsed y values are equal
    // map keys.
    rows[y].push_back(TextCell{x, line.substr(quote + 1)});
  }
  std::vector<std::vector<TextCell>> out;
  for (auto& [y, cells] : rows) {
    // Sorting by x puts each row's cells in column order.
    std::sort(cells.begin(), cells.end(),
              [](const TextCell& a, const TextCell& b) { return a.x < b.x; });
    out.push_back(cells);
  }
  return out;
}

std::vector<T3pField> RandomTriangles(uint64_t seed, double offset, double extent, double thinness,
                                      int count) {
  // Seeded per case so a failing triangle can be drawn again.
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<T3pField> tris;
  for (int k = 0; k < count; ++k) {
    const double ax = offset + unit(random) * extent;
    const double ay = offset + unit(random) * extent;
    const double bx = offset + unit(random) * extent;
    const double by = offset + unit(random) * extent;
    // The third corner near the line a–b when the case asks for thin triangles.
    const double t = unit(random);
    const double side = (unit(random) - 0.5) * thinness;
    // (-(by - ay), bx - ax) is a–b turned by 90°, so c lies side × |a–b| off the line: with
    // thinness 0.01 at most 0.5% of |a–b|.
    const double cx = ax + t * (bx - ax) - side * (by - ay);
    const double cy = ay + t * (by - ay) + side * (bx - ax);
    tris.push_back(T3pField{ax, ay, bx, by, cx, cy});
  }
  return tris;
}

struct CheckerCase {
  const char* name;
  uint64_t seed;
  double offset;
  double extent;
  double thinness;
  int count;
};

class CheckerRecomputes : public ::testing::TestWithParam<CheckerCase> {};

TEST_P(CheckerRecomputes, ProductsTotalHalfAndCut) {
  const CheckerCase& c = GetParam();
  const std::vector<T3pField> tris =
      RandomTriangles(c.seed, c.offset, c.extent, c.thinness, c.count);
  TableRun run;
  const Lines lines = run.Draw(tris);
  double maxX = -INFINITY;
  // The table starts right of every corner, so the largest corner x separates table cells from the
  // triangles' numbers on the figure.
  for (const T3pField& t : tris) maxX = std::max({maxX, t.x1, t.x2, t.x3});
  const std::vector<std::vector<TextCell>> rows = TableRows(lines, maxX);
  // Title, header, one row per triangle, total, area.
  ASSERT_EQ(tris.size() + 4, rows.size());
  // The title row has a single cell.
  ASSERT_EQ(1u, rows[0].size());
  EXPECT_EQ(0u, rows[0][0].text.rfind(u"三斜求積表", 0));
  ASSERT_EQ(4u, rows[1].size());
  EXPECT_EQ(u"倍面積", rows[1][3].text);

  // The sum of the printed double areas, worked exactly in 128 bits.
  __extension__ __int128 total = 0;
  for (size_t k = 0; k < tris.size(); ++k) {
    const std::vector<TextCell>& row = rows[k + 2];
    ASSERT_EQ(4u, row.size()) << k;
    EXPECT_EQ(Utf8ToUtf16(std::to_string(k + 1)), row[0].text);
    const std::optional<PrintedNumber> base = ParsePrinted(row[1].text);
    const std::optional<PrintedNumber> height = ParsePrinted(row[2].text);
    const std::optional<PrintedNumber> twice = ParsePrinted(row[3].text);
    ASSERT_TRUE(base && height && twice) << k;
    // Base and height print three decimals and the double area six, so their units multiply
    // exactly: 5000 × 2400 = 12000000, printed 12.000000.
    ASSERT_EQ(3, base->decimals);
    ASSERT_EQ(3, height->decimals);
    ASSERT_EQ(6, twice->decimals);
    // The printed double area must be the exact product of the printed base and height, not a
    // rounding of the true area.
    EXPECT_TRUE(base->units * height->units == twice->units) << k;
    total += twice->units;

    // The printed lengths are the true ones to the millimetre.
    const T3pField& t = tris[k];
    // The reference values use long double; the true height is |cross|, twice the area, over the
    // longest side.
    const long double sides[3] = {
        std::hypot(static_cast<long double>(t.x2) - t.x1, static_cast<long double>(t.y2) - t.y1),
        std::hypot(static_cast<long double>(t.x3) - t.x2, static_cast<long double>(t.y3) - t.y2),
        std::hypot(static_cast<long double>(t.x1) - t.x3, static_cast<long double>(t.y1) - t.y3)};
    const long double longest = std::max({sides[0], sides[1], sides[2]});
    const long double cross =
        (static_cast<long double>(t.x2) - t.x1) * (static_cast<long double>(t.y3) - t.y1) -
        (static_cast<long double>(t.y2) - t.y1) * (static_cast<long double>(t.x3) - t.x1);
    const long double trueHeight = std::fabs(cross) / longest;
    // Printed units are thousandths of a metre, that is millimetres, so each length must lie
    // within half a unit of the true one, plus a small slack.
    EXPECT_LE(std::fabs(static_cast<long double>(base->units) - longest), 0.5 + 1e-6) << k;
    EXPECT_LE(std::fabs(static_cast<long double>(height->units) - trueHeight), 0.5 + 1e-6) << k;
  }
  const std::vector<TextCell>& totalRow = rows[tris.size() + 2];
  ASSERT_EQ(2u, totalRow.size());
  EXPECT_EQ(u"合計", totalRow[0].text);
  const std::optional<PrintedNumber> printedTotal = ParsePrinted(totalRow[1].text);
  ASSERT_TRUE(printedTotal);
  ASSERT_EQ(6, printedTotal->decimals);
  // The printed total must equal the exact sum of the printed rows.
  EXPECT_TRUE(printedTotal->units == total);

  const std::vector<TextCell>& areaRow = rows[tris.size() + 3];
  // Label, half and the cut area with its unit.
  ASSERT_EQ(3u, areaRow.size());
  EXPECT_EQ(u"面積", areaRow[0].text);
  const std::optional<PrintedNumber> half = ParsePrinted(areaRow[1].text);
  ASSERT_TRUE(half);
  ASSERT_EQ(7, half->decimals);
  // The half has one decimal more than the total: 6.0000000 is 60000000 units, and 60000000 × 2 =
  // 12000000 × 10.
  EXPECT_TRUE(half->units * 2 == total * 10);
  const std::u16string cutText = areaRow[2].text;
  ASSERT_GE(cutText.size(), 4u);
  // The cut text ends in the four-character unit ｍ^u2.
  ASSERT_EQ(u"ｍ^u2", cutText.substr(cutText.size() - 4));
  const std::optional<PrintedNumber> cut = ParsePrinted(cutText.substr(0, cutText.size() - 4));
  ASSERT_TRUE(cut);
  ASSERT_EQ(2, cut->decimals);
  // Dropping 5 of the 7 decimals by integer division is a cut, never a rounding: 6.5707960 gives
  // 657, printed 6.57.
  EXPECT_TRUE(cut->units == half->units / 100000);
}

TEST_P(CheckerRecomputes, HeightFeetOnTheLongestSide) {
  const CheckerCase& c = GetParam();
  const std::vector<T3pField> tris =
      RandomTriangles(c.seed, c.offset, c.extent, c.thinness, c.count);
  TableRun run;
  const Lines lines = run.Draw(tris);
  std::vector<std::array<double, 4>> heightLines;
  for (const std::u16string& line : lines) {
    std::array<double, 4> v{};
    char rest = 0;
    // A height line has exactly four numbers and nothing after them; any further character fills
    // rest and makes the count 5, and ch or command lines give 0.
    if (std::sscanf(Utf16ToUtf8(line).c_str(), "%lf %lf %lf %lf%c", &v[0], &v[1], &v[2], &v[3],
                    &rest) == 4) {
      heightLines.push_back(v);
    }
  }
  // One height line per triangle, in the triangles' order.
  ASSERT_EQ(tris.size(), heightLines.size());
  for (size_t k = 0; k < tris.size(); ++k) {
    const T3pField& t = tris[k];
    const double px[3] = {t.x1, t.x2, t.x3};
    const double py[3] = {t.y1, t.y2, t.y3};
    // The longest side, found here independently, and the corner opposite it.
    int best = 0;
    double bestLength = -1;
    for (int s = 0; s < 3; ++s) {
      const double l = std::hypot(px[(s + 1) % 3] - px[s], py[(s + 1) % 3] - py[s]);
      // Strict > keeps the first of equal longest sides, as in the isosceles case above.
      if (l > bestLength) {
        bestLength = l;
        best = s;
      }
    }
    const double ax = px[best], ay = py[best];
    const double bx = px[(best + 1) % 3], by = py[(best + 1) % 3];
    // The corner not on the base, from which the height is drawn.
    const double cx = px[(best + 2) % 3], cy = py[(best + 2) % 3];
    const auto& h = heightLines[k];
    // The corner as printed: 15 significant digits.
    EXPECT_NEAR(cx, h[0], 1e-14 * std::fabs(cx)) << k;
    EXPECT_NEAR(cy, h[1], 1e-14 * std::fabs(cy)) << k;
    // The foot lies on the base, between its ends, and the height is perpendicular to it.
    const double ux = (bx - ax) / bestLength, uy = (by - ay) / bestLength;
    // along is the foot's distance from a along the base; off is its distance from the base line.
    const double along = (h[2] - ax) * ux + (h[3] - ay) * uy;
    const double off = -(h[2] - ax) * uy + (h[3] - ay) * ux;
    // The tolerance grows with the coordinates, since near 8.12e8 neighbouring doubles are about
    // 1e-7 apart.
    const double tolerance = 1e-9 * (bestLength + std::fabs(c.offset) + c.extent);
    EXPECT_NEAR(0.0, off, tolerance) << k;
    EXPECT_GE(along, -tolerance) << k;
    EXPECT_LE(along, bestLength + tolerance) << k;
    // The corner-to-foot vector must have no component along the base, so the height stands
    // perpendicular to it.
    const double dot = (cx - h[2]) * ux + (cy - h[3]) * uy;
    EXPECT_NEAR(0.0, dot, tolerance) << k;
  }
}

// The thin case puts the third corner within 0.5% of the base's length off it, far from the
// origin; many_small draws 300 triangles.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckerRecomputes,
    ::testing::Values(CheckerCase{"rooms_near_origin", 1, 0, 12000, 1.0, 12},
                      CheckerCase{"site_far_from_origin", 2, 1e6, 60000, 1.0, 30},
                      CheckerCase{"survey_coordinates_thin", 3, 8.12e8, 40000, 0.01, 25},
                      CheckerCase{"large_site", 4, -5e7, 3e6, 1.0, 40},
                      CheckerCase{"many_small", 5, 0, 2000, 0.5, 300}),
    [](const auto& info) { return std::string(info.param.name); });

// The rounding of the printed lengths is noted in the title when it moves the area by more
// than 0.01 m²: a 2000000.4 × 1000000.4 triangle prints 2,000.000 × 1,000.000, so the table's
// area 1,000,000.0000000 m² lies 0.60000008 m² below the true 1,000,000.60000008 m².
TEST(TriangleTable, RoundingDifferenceNotedInTitle) {
  TableRun run;
  // The corners' largest x, 2000000.4, also serves as tableLeft for TableRows.
  const Lines lines = run.Draw({{0, 0, 2000000.4, 0, 1000000, 1000000.4}});
  const std::vector<std::vector<TextCell>> rows = TableRows(lines, 2000000.4);
  ASSERT_FALSE(rows.empty());
  // The title carries the difference to four decimals, with its sign, after a full-width space.
  EXPECT_EQ(
      u"三斜求積表（単位 m、ｍ^u2）　座標による面積との差 -0.6000ｍ^u2 は辺長と高さの丸めによる",
      rows[0][0].text);
}

TEST(TriangleTable, SmallRoundingNotNoted) {
  TableRun run;
  // 3000.4 × 2000.4 / 2 mm² = 3.00120008 m²; the table says 3.0000000, 0.0012 below.
  const Lines lines = run.Draw({{0, 0, 3000.4, 0, 0, 2000.4}});
  const std::vector<std::vector<TextCell>> rows = TableRows(lines, 3000.4);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(u"三斜求積表（単位 m、ｍ^u2）", rows[0][0].text);
}

}  // namespace
}  // namespace qz58
