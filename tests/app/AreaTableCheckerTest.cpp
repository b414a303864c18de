// The area tables (settings line 19) read back out of the answer the way a checker reads
// them: every table stands clear of the figures, the results and the other tables; the
// coordinate table's products, sum and area recomputed from its printed cells alone equal the
// exact area of the corners; every 弓形 row's doubled area comes out of its printed radius and
// angle with a pocket calculator's formula.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/figures/ToleranceScale.h"
#include "app/output/AreaTables.h"
#include "app/output/CoordinateTable.h"
#include "app/output/TextTableLayout.h"
#include "platform/TextHelpers.h"
#include "testsupport/runs/ModeRun.h"

namespace qz58 {
namespace {

using testing::ModeRun;

__extension__ using Exact = __int128;

struct Box {
  double minX, minY, maxX, maxY;
};

bool Overlap(const Box& a, const Box& b) {
  return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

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

struct Text {
  double x = 0;
  double y = 0;
  std::u16string text;
};

std::vector<Text> Texts(const std::vector<std::u16string>& answer) {
  std::vector<Text> texts;
  for (const std::u16string& line : answer) {
    if (line.rfind(u"ch ", 0) != 0) continue;
    const size_t quote = line.find(u'"');
    const std::vector<std::u16string> f = Fields(line.substr(0, quote));
    texts.push_back(Text{TextToDouble(f[1]), TextToDouble(f[2]), line.substr(quote + 1)});
  }
  return texts;
}

Box TextBox(const Text& t, const TableTextSize& size) {
  std::u16string shown = t.text;
  for (size_t at = shown.find(u"^u"); at != std::u16string::npos; at = shown.find(u"^u", at)) {
    shown.erase(at, 2);
  }
  return Box{t.x, t.y, t.x + TextRunLength(shown, size), t.y + size.height};
}

bool IsTitle(const std::u16string& text) {
  return text.rfind(u"三斜求積表", 0) == 0 || text.rfind(u"座標求積表", 0) == 0;
}

// The tables: from each title to the next, every text after the first title being a table's.
struct PrintedTable {
  std::u16string title;
  std::vector<Text> texts;
  Box box{};
  // Rows below the title by base line, cells left to right; the header row first.
  std::vector<std::vector<std::u16string>> rows;
};

std::vector<PrintedTable> Tables(const std::vector<Text>& texts, const TableTextSize& size) {
  std::vector<PrintedTable> tables;
  for (const Text& t : texts) {
    if (IsTitle(t.text)) {
      tables.push_back(PrintedTable{t.text, {}, TextBox(t, size), {}});
      continue;
    }
    if (tables.empty()) continue;
    PrintedTable& table = tables.back();
    table.texts.push_back(t);
    const Box b = TextBox(t, size);
    table.box = Box{std::min(table.box.minX, b.minX), std::min(table.box.minY, b.minY),
                    std::max(table.box.maxX, b.maxX), std::max(table.box.maxY, b.maxY)};
  }
  for (PrintedTable& table : tables) {
    std::map<double, std::vector<Text>, std::greater<double>> lines;
    for (const Text& t : table.texts) lines[t.y].push_back(t);
    for (auto& [y, cells] : lines) {
      std::sort(cells.begin(), cells.end(),
                [](const Text& a, const Text& b) { return a.x < b.x; });
      std::vector<std::u16string> row;
      for (const Text& c : cells) row.push_back(c.text);
      table.rows.push_back(row);
    }
  }
  return tables;
}

// Everything that is not a table: the selection's figures and texts, and every line, mark and
// text of the answer before the first table.
std::vector<Box> OtherBoxes(const TJGdata& JG, const std::vector<std::u16string>& answer,
                            const TableTextSize& size) {
  std::vector<Box> boxes;
  const double scale = ToleranceScale(JG);
  for (const TJwwEntLine& l : JG.EntLine) {
    const double f = ConversionFactor(JG, l.att.LGrp) * scale;
    boxes.push_back(Box{std::min(l.x1, l.x2) * f, std::min(l.y1, l.y2) * f,
                        std::max(l.x1, l.x2) * f, std::max(l.y1, l.y2) * f});
  }
  for (const TJwwEntArc& a : JG.EntArc) {
    const double f = ConversionFactor(JG, a.att.LGrp) * scale;
    boxes.push_back(Box{(a.cx - a.cr) * f, (a.cy - a.cr) * f, (a.cx + a.cr) * f,
                        (a.cy + a.cr) * f});
  }
  for (const TJwwEntCircle& c : JG.EntCirc) {
    const double f = ConversionFactor(JG, c.att.LGrp) * scale;
    boxes.push_back(Box{(c.cx - c.cr) * f, (c.cy - c.cr) * f, (c.cx + c.cr) * f,
                        (c.cy + c.cr) * f});
  }
  for (const TJwwEntText& t : JG.EntText) {
    const double f = ConversionFactor(JG, t.att.LGrp) * scale;
    boxes.push_back(TextBox(Text{t.x1 * f, t.y1 * f, t.st}, RecordTextSize(t, scale, size)));
  }
  for (const std::u16string& line : answer) {
    if (line.rfind(u"ch ", 0) == 0) {
      const size_t quote = line.find(u'"');
      if (IsTitle(line.substr(quote + 1))) break;
      const std::vector<std::u16string> f = Fields(line.substr(0, quote));
      boxes.push_back(TextBox(Text{TextToDouble(f[1]), TextToDouble(f[2]), line.substr(quote + 1)},
                              size));
      continue;
    }
    const std::vector<std::u16string> f = Fields(line);
    if (f.size() == 4 && (std::isdigit(static_cast<int>(f[0][0])) || f[0][0] == u'-')) {
      const double x1 = TextToDouble(f[0]), y1 = TextToDouble(f[1]);
      const double x2 = TextToDouble(f[2]), y2 = TextToDouble(f[3]);
      boxes.push_back(Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    }
  }
  return boxes;
}

// A printed decimal in units of its last digit ("-1,234.567" -> -1234567), and its decimals.
Exact Units(const std::u16string& cell, int* decimals = nullptr) {
  Exact v = 0;
  bool negative = false;
  int after = -1;
  for (char16_t c : cell) {
    if (c == u'-') negative = true;
    if (c == u'.') after = 0;
    if (c >= u'0' && c <= u'9') {
      v = v * 10 + (c - u'0');
      if (after >= 0) ++after;
    }
  }
  if (decimals != nullptr) *decimals = after < 0 ? 0 : after;
  return negative ? -v : v;
}

long double Value(const std::u16string& cell) {
  int decimals = 0;
  long double v = static_cast<long double>(Units(cell, &decimals));
  for (int k = 0; k < decimals; ++k) v /= 10;
  return v;
}

// A 弓形 row: [弓形, r (or a×b), θ=rad(deg°), doubled area, formula]. The doubled area is
// n·r²·(θ − sin θ) or n·a·b·(2 tan(θ/2) − θ) from the printed cells, to 6 decimals.
void CheckSegmentRow(const std::vector<std::u16string>& row) {
  ASSERT_EQ(row.size(), 5u);
  const std::u16string& radii = row[1];
  const size_t times = radii.find(u"×");
  const long double a = Value(radii.substr(0, times));
  const long double b = times == std::u16string::npos ? a : Value(radii.substr(times + 1));
  const std::u16string& angle = row[2];
  ASSERT_EQ(angle.rfind(u"θ=", 0), 0u);
  const long double theta = Value(angle.substr(2, angle.find(u'(') - 2));
  const std::u16string& formula = row[4];
  const long double count = Value(formula.substr(1, formula.find(u"×") - 1));
  const bool tangents = formula.find(u"tan") != std::u16string::npos;
  const long double per = tangents ? 2 * std::tan(theta / 2) - theta : theta - std::sin(theta);
  const long double doubled = count * a * b * per;
  EXPECT_EQ(static_cast<long long>(std::llround(doubled * 1e6L)),
            static_cast<long long>(Units(row[3])))
      << "弓形 row " << std::string(row[3].begin(), row[3].end());
}

struct PlacementCase {
  const char* name;
  int32_t table;
  bool exactCurves;
  size_t tables;
};

class TablePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(TablePlacement, NoTableOverlapsAFigureAResultOrAnotherTable) {
  ModeRun run;
  const std::string path = std::string(QZ58_SOURCE_DIR) + "/examples/rooms_with_arcs.txt";
  run.JG().OpenTempFile(std::u16string(path.begin(), path.end()));
  run.settings.triangleTable = GetParam().table;
  run.settings.exactCurves = GetParam().exactCurves;
  run.settings.unt1 = 1;
  const std::vector<std::u16string> answer = run.RunSelectedFigures();
  const TableTextSize size = CurrentTextSize(run.JG());
  const std::vector<Text> texts = Texts(answer);
  const std::vector<PrintedTable> tables = Tables(texts, size);
  ASSERT_EQ(tables.size(), GetParam().tables);
  const std::vector<Box> others = OtherBoxes(run.JG(), answer, size);
  size_t segmentRows = 0;
  for (size_t k = 0; k < tables.size(); ++k) {
    // The title names the figure, and the figure carries its number beside its area text.
    const std::u16string number = u"(" + IntToText(static_cast<int32_t>(k + 1)) + u")";
    EXPECT_NE(tables[k].title.find(number), std::u16string::npos) << k;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const Text& t) {
      return t.text == number;
    })) << k;
    for (size_t o = 0; o < others.size(); ++o) {
      EXPECT_FALSE(Overlap(tables[k].box, others[o])) << "table " << k + 1 << " and item " << o;
    }
    for (size_t j = k + 1; j < tables.size(); ++j) {
      EXPECT_FALSE(Overlap(tables[k].box, tables[j].box)) << "tables " << k + 1 << ", " << j + 1;
    }
    for (const auto& row : tables[k].rows) {
      if (!row.empty() && row[0] == u"弓形") {
        CheckSegmentRow(row);
        ++segmentRows;
      }
    }
  }
  EXPECT_EQ(segmentRows > 0, GetParam().exactCurves);
}

INSTANTIATE_TEST_SUITE_P(RoomsWithArcs, TablePlacement,
                         ::testing::Values(PlacementCase{"triangles", 1, false, 4},
                                           PlacementCase{"triangles_true_arcs", 1, true, 4},
                                           PlacementCase{"coordinates", 2, false, 4},
                                           PlacementCase{"coordinates_true_arcs", 2, true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The coordinate table recomputed from its printed cells ----------------------------------

struct SiteCase {
  const char* name;
  std::vector<std::pair<long long, long long>> corners;  // whole millimetres
  bool shiftedOrigin;
};

class CoordinateTableChecker : public ::testing::TestWithParam<SiteCase> {};

TEST_P(CoordinateTableChecker, ProductsSumAndAreaFromThePrintedCells) {
  const SiteCase& c = GetParam();
  ModeRun run;
  for (size_t k = 0; k < c.corners.size(); ++k) {
    run.Point(static_cast<int>(k + 1), static_cast<double>(c.corners[k].first),
              static_cast<double>(c.corners[k].second));
  }
  run.settings.triangleTable = kCoordinateAreaTable;
  run.settings.unt1 = 1;
  const std::vector<std::u16string> answer = run.RunIndicatedPoints();
  const TableTextSize size = CurrentTextSize(run.JG());
  const std::vector<PrintedTable> tables = Tables(Texts(answer), size);
  ASSERT_EQ(tables.size(), 1u);
  const PrintedTable& table = tables[0];
  EXPECT_EQ(table.title.find(u"原点") != std::u16string::npos, c.shiftedOrigin) << "title";
  // Header, one row per corner, 倍面積, 面積.
  ASSERT_EQ(table.rows.size(), c.corners.size() + 3);
  const size_t n = c.corners.size();
  std::vector<Exact> x(n), y(n);
  for (size_t k = 0; k < n; ++k) {
    const std::vector<std::u16string>& row = table.rows[k + 1];
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(Units(row[0]), static_cast<Exact>(k + 1));
    x[k] = Units(row[1]);
    y[k] = Units(row[2]);
  }
  Exact sum = 0;
  for (size_t k = 0; k < n; ++k) {
    const Exact product = x[k] * (y[(k + 1) % n] - y[(k + n - 1) % n]);
    EXPECT_EQ(product, Units(table.rows[k + 1][3])) << "row " << k + 1;
    sum += product;
  }
  const std::vector<std::u16string>& doubled = table.rows[n + 1];
  ASSERT_EQ(doubled.size(), 2u);
  EXPECT_EQ(doubled[0], u"倍面積");
  EXPECT_EQ(Units(doubled[1]), sum);
  const std::vector<std::u16string>& area = table.rows[n + 2];
  ASSERT_EQ(area.size(), 3u);
  EXPECT_EQ(Units(area[1]), sum * 5);  // half, one decimal more
  // The exact area of the corners as given (whole millimetres: the cells lose nothing).
  Exact exact = 0;
  for (size_t k = 0; k < n; ++k) {
    const auto& p = c.corners[k];
    const auto& q = c.corners[(k + 1) % n];
    exact += static_cast<Exact>(p.first) * q.second - static_cast<Exact>(q.first) * p.second;
  }
  if (exact < 0) exact = -exact;
  EXPECT_EQ(sum, exact);  // mm² doubled = units of 10^-6 m² doubled
}

INSTANTIATE_TEST_SUITE_P(
    Sites, CoordinateTableChecker,
    ::testing::Values(
        SiteCase{"five_point_site",
                 {{1250, 830}, {25480, -320}, {31770, 12650}, {14120, 21360}, {-460, 15890}},
                 false},
        SiteCase{"twelve_point_site_far_out",
                 {{100012345, 100003210},
                  {100031870, 100001455},
                  {100048210, 100006720},
                  {100055905, 100019130},
                  {100052440, 100031875},
                  {100061330, 100042010},
                  {100049875, 100055560},
                  {100033120, 100050915},
                  {100021640, 100058230},
                  {100008115, 100047590},
                  {100011780, 100031140},
                  {100003905, 100018675}},
                 true},
        SiteCase{"clockwise_square",
                 {{0, 0}, {0, 20000}, {20000, 20000}, {20000, 0}},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// Tables taller than the drawing continue in a further column, repeating their header.
TEST(StackTables, TallTableContinuesInASecondColumn) {
  TextTable table;
  table.title = u"座標求積表 (1)";
  table.rows.push_back({u"番号", u"X", u"Y", u"P"});
  for (int k = 1; k <= 40; ++k) table.rows.push_back({IntToText(k), u"1.000", u"2.000", u"3"});
  const TableTextSize size{10, 10, 0};
  Extent drawn;
  drawn.Add(0, 0);
  drawn.Add(100, 200);  // room for a dozen rows only
  const std::vector<TextTable> tables = {table, table};
  const std::vector<PlacedText> placed = StackTables(tables, size, drawn);
  std::vector<double> titleX;
  size_t headers = 0;
  for (const PlacedText& t : placed) {
    EXPECT_GT(t.x, drawn.maxX);
    EXPECT_LE(t.y + size.height, drawn.maxY + 1e-9);
    if (t.text.rfind(u"座標求積表", 0) == 0) titleX.push_back(t.x);
    if (t.text == u"番号") ++headers;
  }
  // Every piece has its title and header; the pieces stand in columns left to right.
  EXPECT_EQ(headers, titleX.size());
  EXPECT_GE(titleX.size(), 4u);
  EXPECT_TRUE(std::is_sorted(titleX.begin(), titleX.end()));
  size_t continued = 0;
  for (const PlacedText& t : placed) {
    if (t.text.find(u"（続き）") != std::u16string::npos) ++continued;
  }
  EXPECT_EQ(continued, titleX.size() - 2);
  // Texts of one baseline and column never share a start point.
  for (size_t i = 0; i < placed.size(); ++i) {
    for (size_t j = i + 1; j < placed.size(); ++j) {
      EXPECT_FALSE(placed[i].x == placed[j].x && placed[i].y == placed[j].y) << i << " " << j;
    }
  }
}

}  // namespace
}  // namespace qz58
