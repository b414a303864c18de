// The area schedule: which room names go to which row, and a checker that reads the printed
// table back out of the answer and recomputes the 坪 column and the totals from the printed
// cells alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/output/AreaSchedule.h"
#include "platform/TextHelpers.h"
#include "testsupport/runs/ModeRun.h"

namespace qz58 {
namespace {

using testing::ModeRun;

void Text(ModeRun& run, double x, double y, const std::u16string& text) {
  TJwwEntText t;
  t.att = ModeRun::Usable();
  t.x1 = x;
  t.y1 = y;
  t.x2 = 1;
  t.y2 = 0;
  t.st = text;
  run.JG().EntText.push_back(t);
  run.JG().EntTextN = static_cast<int32_t>(run.JG().EntText.size());
}

// ---- Reading the table back, as a checker would ---------------------------------------------

struct TextCommand {
  double x = 0;
  double y = 0;
  std::u16string text;
};

std::vector<std::u16string> Fields(const std::u16string& line) {
  std::vector<std::u16string> fields;
  std::u16string field;
  for (char16_t c : line) {
    if (c == u' ') {
      if (!field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

std::vector<TextCommand> Texts(const std::vector<std::u16string>& answer) {
  std::vector<TextCommand> texts;
  for (const std::u16string& line : answer) {
    if (line.rfind(u"ch ", 0) != 0) continue;
    const size_t quote = line.find(u'"');
    const std::vector<std::u16string> f = Fields(line.substr(0, quote));
    texts.push_back(TextCommand{TextToDouble(f[1]), TextToDouble(f[2]), line.substr(quote + 1)});
  }
  return texts;
}

struct PrintedTable {
  std::u16string title;
  std::vector<std::vector<std::u16string>> rows;  // after the header, 合計 last; cells by x
};

// The title and, below it, the rows of texts sharing a base line, each left to right.
PrintedTable ReadTable(const std::vector<std::u16string>& answer) {
  PrintedTable table;
  const std::vector<TextCommand> texts = Texts(answer);
  auto title = std::find_if(texts.begin(), texts.end(), [](const TextCommand& t) {
    return t.text.rfind(u"面積表", 0) == 0;
  });
  if (title == texts.end()) return table;
  table.title = title->text;
  std::map<double, std::vector<TextCommand>, std::greater<double>> lines;
  for (auto t = title + 1; t != texts.end(); ++t) lines[t->y].push_back(*t);
  for (auto& [y, cells] : lines) {
    std::sort(cells.begin(), cells.end(),
              [](const TextCommand& a, const TextCommand& b) { return a.x < b.x; });
    std::vector<std::u16string> row;
    for (const TextCommand& c : cells) row.push_back(c.text);
    table.rows.push_back(row);
  }
  if (!table.rows.empty()) table.rows.erase(table.rows.begin());  // the header
  return table;
}

// Hundredths from a printed cell ("1,234.56" -> 123456).
long long Hundredths(const std::u16string& cell) {
  std::string digits;
  for (char16_t c : cell) {
    if (c >= u'0' && c <= u'9') digits += static_cast<char>(c);
  }
  return std::stoll(digits);
}

// What a checker does with the printed table: every 坪 cell is its area cell times 121/400
// rounded to hundredths (half up), and the 合計 row sums each column.
void CheckPrintedArithmetic(const PrintedTable& table, bool squareMetres) {
  ASSERT_GE(table.rows.size(), 2u);
  long long areaSum = 0;
  long long tsuboSum = 0;
  for (size_t r = 0; r + 1 < table.rows.size(); ++r) {
    const std::vector<std::u16string>& row = table.rows[r];
    const long long area = Hundredths(row[row.size() - 2]);
    const long long tsubo = Hundredths(row.back());
    const long long denominator = squareMetres ? 400 : 400LL * 1000000;
    EXPECT_EQ(tsubo, (2 * area * 121 + denominator) / (2 * denominator)) << "row " << r + 1;
    areaSum += area;
    tsuboSum += tsubo;
  }
  const std::vector<std::u16string>& total = table.rows.back();
  ASSERT_EQ(total.size(), 3u);
  EXPECT_EQ(total[0], u"合計");
  EXPECT_EQ(Hundredths(total[1]), areaSum);
  EXPECT_EQ(Hundredths(total[2]), tsuboSum);
}

// ---- Cases --------------------------------------------------------------------------------------

struct ScheduleCase {
  const char* name;
  void (*draw)(ModeRun&);
  bool subtractHoles;
  bool faces;
  // The rows as printed: number, name (when any), area, 坪; the 合計 row last.
  std::vector<std::vector<std::u16string>> rows;
};

void PrintTo(const ScheduleCase& c, std::ostream* os) {
  *os << c.name;
}

class AreaScheduleRows : public ::testing::TestWithParam<ScheduleCase> {};

// Two rooms side by side: 4 x 3 m and 3 x 3 m.
void TwoRooms(ModeRun& run) {
  run.Lines({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
  run.Lines({{5000, 0}, {8000, 0}, {8000, 3000}, {5000, 3000}});
}

void RoomsWithoutNames(ModeRun& run) {
  TwoRooms(run);
  Text(run, 9000, 1000, u"外の文字");  // outside every room
}

// Two names in the first room, given bottom first: read top to bottom. In the second, two
// names whose base lines lie closer than half the text height (the host's size, 2) are one
// line, read left to right.
void RoomWithTwoNames(ModeRun& run) {
  TwoRooms(run);
  Text(run, 1000, 1000, u"ＤＫ");
  Text(run, 1000, 2000, u"居間");
  Text(run, 6500, 1500, u"寝室");
  Text(run, 6000, 1500.5, u"主");
}

// A 600 x 600 column in a 4 x 3 m room, its name inside the column.
void NameInColumn(ModeRun& run) {
  run.Lines({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
  run.Lines({{1700, 1200}, {2300, 1200}, {2300, 1800}, {1700, 1800}});
  Text(run, 500, 500, u"居間");
  Text(run, 1800, 1400, u"柱");
}

// 10 x 10 m, a 4 x 4 m courtyard in it, a 2 x 2 m pavilion in the courtyard.
void IslandInHole(ModeRun& run) {
  run.Lines({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
  run.Lines({{3000, 3000}, {7000, 3000}, {7000, 7000}, {3000, 7000}});
  run.Lines({{4000, 4000}, {6000, 4000}, {6000, 6000}, {4000, 6000}});
  Text(run, 1000, 1000, u"回廊");
  Text(run, 3500, 3500, u"中庭");
  Text(run, 4500, 4500, u"東屋");
}

// A text on the side two rooms share goes to the first room in result order only.
void NameOnSharedWall(ModeRun& run) {
  run.Lines({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
  run.Lines({{4000, 0}, {7000, 0}, {7000, 3000}, {4000, 3000}});
  Text(run, 4000, 1500, u"境");
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, AreaScheduleRows,
    ::testing::Values(
        ScheduleCase{"rooms_without_names", RoomsWithoutNames, false, false,
                     {{u"1", u"12.00", u"3.63"}, {u"2", u"9.00", u"2.72"},
                      {u"合計", u"21.00", u"6.35"}}},
        ScheduleCase{"room_with_two_names", RoomWithTwoNames, false, false,
                     {{u"1", u"居間・ＤＫ", u"12.00", u"3.63"},
                      {u"2", u"主・寝室", u"9.00", u"2.72"},
                      {u"合計", u"21.00", u"6.35"}}},
        // Holes on: the column is a hole of the room, not measured; its name goes nowhere.
        ScheduleCase{"name_inside_column_hole", NameInColumn, true, false,
                     {{u"1", u"居間", u"11.64", u"3.52"}, {u"合計", u"11.64", u"3.52"}}},
        // Holes off: the room measured whole holds the column and its name, read first as
        // the higher of the two.
        ScheduleCase{"name_inside_column_room_whole", NameInColumn, false, false,
                     {{u"1", u"柱・居間", u"12.00", u"3.63"}, {u"合計", u"12.00", u"3.63"}}},
        // A courtyard (hole) with a pavilion (island) in it: the pavilion is measured and
        // takes the name inside it; the courtyard's own name goes to no row.
        ScheduleCase{"name_inside_island_of_a_hole", IslandInHole, true, false,
                     {{u"1", u"回廊", u"84.00", u"25.41"}, {u"2", u"東屋", u"4.00", u"1.21"},
                      {u"合計", u"88.00", u"26.62"}}},
        ScheduleCase{"name_on_shared_wall", NameOnSharedWall, false, true,
                     {{u"1", u"境", u"12.00", u"3.63"}, {u"2", u"9.00", u"2.72"},
                      {u"合計", u"21.00", u"6.35"}}}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) { return info.param.name; });

TEST_P(AreaScheduleRows, NamesAreasTsuboAndTotal) {
  const ScheduleCase& c = GetParam();
  ModeRun run;
  run.settings.areaSchedule = true;
  run.settings.unt1 = 1;
  run.settings.subtractHoles = c.subtractHoles;
  if (c.faces) run.settings.figureFinding = FigureFinding::Faces;
  c.draw(run);
  const std::vector<std::u16string> answer = run.RunSelectedFigures();
  const PrintedTable table = ReadTable(answer);
  EXPECT_EQ(table.title, u"面積表（単位 ｍ^u2、坪）");
  EXPECT_EQ(table.rows, c.rows);
  CheckPrintedArithmetic(table, true);
  // Every measured figure's number stands beside its area text.
  for (size_t n = 1; n + 1 <= table.rows.size() - 1; ++n) {
    const std::u16string number = u"(" + IntToText(static_cast<int32_t>(n)) + u")";
    EXPECT_TRUE(std::any_of(answer.begin(), answer.end(), [&](const std::u16string& line) {
      return line.size() > number.size() && line.substr(line.size() - number.size()) == number;
    })) << "number " << n;
  }
}

// The table stands clear of everything: its left edge right of every selected figure and of
// every other text of the answer, its title's base line no higher than the selection's top.
TEST(AreaSchedule, StandsRightOfTheSelectionAndTheAnswer) {
  ModeRun run;
  run.settings.areaSchedule = true;
  run.settings.triangleTable = true;
  RoomWithTwoNames(run);
  const std::vector<std::u16string> answer = run.RunSelectedFigures();
  const std::vector<TextCommand> texts = Texts(answer);
  auto title = std::find_if(texts.begin(), texts.end(), [](const TextCommand& t) {
    return t.text.rfind(u"面積表", 0) == 0;
  });
  ASSERT_NE(title, texts.end());
  double rightmostBefore = 8000;  // the selection
  for (auto t = texts.begin(); t != title; ++t) {
    rightmostBefore = std::max(rightmostBefore, t->x + 2.0 * static_cast<double>(t->text.size()));
  }
  for (auto t = title; t != texts.end(); ++t) EXPECT_GT(t->x, rightmostBefore) << t->x;
  EXPECT_LE(title->y, 3000);
}

TEST(AreaSchedule, IndicatedPointsGiveOneRowWithoutName) {
  ModeRun run;
  run.settings.areaSchedule = true;
  run.Point(1, 0, 0);
  run.Point(2, 10000, 0);
  run.Point(3, 10000, 3000);
  run.Point(4, 0, 3000);
  Text(run, 500, 500, u"敷地");  // texts play no part in this mode
  const std::vector<std::u16string> answer = run.RunIndicatedPoints();
  const PrintedTable table = ReadTable(answer);
  EXPECT_EQ(table.title, u"面積表（単位 mm^u2、坪）");
  const std::vector<std::vector<std::u16string>> rows = {
      {u"1", u"30,000,000.00", u"9.08"}, {u"合計", u"30,000,000.00", u"9.08"}};
  EXPECT_EQ(table.rows, rows);
  CheckPrintedArithmetic(table, false);
}

// With the setting off the answer is the one without the numbers and the table; with it on,
// the same lines with the numbers and the table added.
TEST(AreaSchedule, OnAddsOnlyTheNumbersAndTheTable) {
  ModeRun off;
  ModeRun on;
  RoomWithTwoNames(off);
  RoomWithTwoNames(on);
  on.settings.areaSchedule = true;
  const std::vector<std::u16string> plain = off.RunSelectedFigures();
  const std::vector<std::u16string> scheduled = on.RunSelectedFigures();
  std::vector<std::u16string> stripped;
  for (const std::u16string& line : scheduled) {
    if (line.find(u"面積表") != std::u16string::npos) break;
    if (line.size() > 3 && line.substr(line.size() - 3, 1) == u"(") continue;
    stripped.push_back(line);
  }
  EXPECT_EQ(stripped, plain);
  // Two numbers; the title, the header, two rows of four cells and the total's three.
  EXPECT_EQ(scheduled.size(), plain.size() + 2 + 1 + 4 + 2 * 4 + 3);
}

// ---- The printed cells and the note on the unrounded total -----------------------------------

struct CellsCase {
  const char* name;
  std::vector<double> areas;  // mm²
  int32_t unt1;
  std::vector<std::u16string> area;
  std::vector<std::u16string> tsubo;
  std::u16string totalArea;
  std::u16string totalTsubo;
  std::u16string exactTotal;
};

void PrintTo(const CellsCase& c, std::ostream* os) {
  *os << c.name;
}

class ScheduleCellTexts : public ::testing::TestWithParam<CellsCase> {};

TEST_P(ScheduleCellTexts, PrintedFromTheRoundedAreas) {
  const CellsCase& c = GetParam();
  qz58::ScheduleCells cells;
  ASSERT_TRUE(ScheduleCellsOf(c.areas, c.unt1, u'.', u',', cells));
  EXPECT_EQ(cells.area, c.area);
  EXPECT_EQ(cells.tsubo, c.tsubo);
  EXPECT_EQ(cells.totalArea, c.totalArea);
  EXPECT_EQ(cells.totalTsubo, c.totalTsubo);
  EXPECT_EQ(cells.exactTotal, c.exactTotal);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ScheduleCellTexts,
    ::testing::Values(
        // 1 坪 = 400/121 m²: 400 m² is 121 坪 exactly.
        CellsCase{"whole_tsubo", {400e6}, 1, {u"400.00"}, {u"121.00"}, u"400.00", u"121.00", u""},
        // Three thirds of a square metre print 0.33 each, 0.99 together, but make 1.00.
        CellsCase{"rounding_shows_in_total",
                  {1e6 / 3, 1e6 / 3, 1e6 / 3},
                  1,
                  {u"0.33", u"0.33", u"0.33"},
                  {u"0.10", u"0.10", u"0.10"},
                  u"0.99",
                  u"0.30",
                  u"1.00"},
        // Half a hundredth of 坪 rounds up: 0.50 m² is 0.15125 坪.
        CellsCase{"half_rounds_up", {0.5e6}, 1, {u"0.50"}, {u"0.15"}, u"0.50", u"0.15", u""},
        CellsCase{"square_millimetres", {12345678.905}, 0, {u"12,345,678.91"}, {u"3.73"},
                  u"12,345,678.91", u"3.73", u""}),
    [](const ::testing::TestParamInfo<CellsCase>& info) { return info.param.name; });

TEST(AreaSchedule, TooLargeAreasAreRefused) {
  qz58::ScheduleCells cells;
  const std::vector<double> areas = {1e20};
  EXPECT_FALSE(ScheduleCellsOf(areas, 0, u'.', u',', cells));
}

}  // namespace
}  // namespace qz58
