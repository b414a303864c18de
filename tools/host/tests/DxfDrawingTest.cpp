// qz58-host reading DXF drawings: small DXF files written here entity by entity go through
// the converter and the real program, and the answer's area texts say that every kind of
// figure, the unit, the blocks and the layer selection arrived as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HostTestSupport.h"

namespace qz58::test {
namespace {

namespace fs = std::filesystem;

// One DXF entity as group code / value pairs.
struct Group {
  int code;
  std::string value;
};
using Entity = std::vector<Group>;

Entity Line(const std::string& layer, double x1, double y1, double x2, double y2) {
  return {{0, "LINE"},
          {8, layer},
          {10, std::to_string(x1)},
          {20, std::to_string(y1)},
          {11, std::to_string(x2)},
          {21, std::to_string(y2)}};
}

// A closed lightweight polyline; each corner with the bulge of the side that leaves it.
struct Corner {
  double x;
  double y;
  double bulge = 0;
};
Entity ClosedPolyline(const std::string& layer, const std::vector<Corner>& corners) {
  Entity e = {{0, "LWPOLYLINE"},
              {8, layer},
              {100, "AcDbEntity"},
              {100, "AcDbPolyline"},
              {90, std::to_string(corners.size())},
              {70, "1"}};
  for (const Corner& c : corners) {
    e.push_back({10, std::to_string(c.x)});
    e.push_back({20, std::to_string(c.y)});
    if (c.bulge != 0) e.push_back({42, std::to_string(c.bulge)});
  }
  return e;
}

Entity Rectangle(const std::string& layer, double x, double y, double w, double h) {
  return ClosedPolyline(layer, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Entity Ellipse(double cx, double cy, double majorX, double majorY, double ratio) {
  return {{0, "ELLIPSE"},          {8, "0"},          {100, "AcDbEntity"},
          {100, "AcDbEllipse"},    {10, std::to_string(cx)}, {20, std::to_string(cy)},
          {11, std::to_string(majorX)}, {21, std::to_string(majorY)}, {40, std::to_string(ratio)},
          {41, "0"},               {42, "6.283185307179586"}};
}

Entity Arc(double cx, double cy, double r, double startDeg, double endDeg) {
  return {{0, "ARC"},
          {8, "0"},
          {10, std::to_string(cx)},
          {20, std::to_string(cy)},
          {40, std::to_string(r)},
          {50, std::to_string(startDeg)},
          {51, std::to_string(endDeg)}};
}

Entity Text(double x, double y, const std::string& text) {
  return {{0, "TEXT"},
          {8, "Names"},
          {10, std::to_string(x)},
          {20, std::to_string(y)},
          {40, "0.25"},
          {1, text}};
}

Entity Insert(const std::string& block, const std::string& layer, double x, double y,
              double scale) {
  return {{0, "INSERT"},
          {8, layer},
          {2, block},
          {10, std::to_string(x)},
          {20, std::to_string(y)},
          {41, std::to_string(scale)},
          {42, std::to_string(scale)}};
}

struct Block {
  std::string name;
  std::vector<Entity> entities;
};

// A drawing without tables (ezdxf makes up what is missing): a header with the unit ($INSUNITS,
// left out for -1), blocks and entities.
std::string DxfDrawing(int insunits, const std::vector<Entity>& entities,
                       const std::vector<Block>& blocks = {}) {
  std::string out;
  auto put = [&out](int code, const std::string& value) {
    out += std::to_string(code) + "\n" + value + "\n";
  };
  put(0, "SECTION");
  put(2, "HEADER");
  put(9, "$ACADVER");
  put(1, "AC1021");  // UTF-8 texts
  if (insunits >= 0) {
    put(9, "$INSUNITS");
    put(70, std::to_string(insunits));
  }
  put(0, "ENDSEC");
  put(0, "SECTION");
  put(2, "BLOCKS");
  for (const Block& b : blocks) {
    put(0, "BLOCK");
    put(8, "0");
    put(2, b.name);
    put(70, "0");
    put(10, "0");
    put(20, "0");
    put(3, b.name);
    for (const Entity& e : b.entities) {
      for (const Group& g : e) put(g.code, g.value);
    }
    put(0, "ENDBLK");
  }
  put(0, "ENDSEC");
  put(0, "SECTION");
  put(2, "ENTITIES");
  for (const Entity& e : entities) {
    for (const Group& g : e) put(g.code, g.value);
  }
  put(0, "ENDSEC");
  put(0, "EOF");
  return out;
}

// Settings lines: areas in mm² or m², exact curves (line 17) when asked.
std::string Settings(bool squareMetres, bool exactCurves) {
  std::vector<std::string> lines = {"50", "50", "0", "0", "-1", "0", "0", "-1", "0",
                                    "0",  "0",  "0", "12", "12", squareMetres ? "1" : "0",
                                    "1",  exactCurves ? "1" : "0"};
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

struct DxfCase {
  const char* name;
  std::string drawing;
  std::vector<std::string> extra;  // more host options
  bool squareMetres;
  bool exactCurves;
  std::vector<std::string> areaTexts;  // in the order of the answer
};

// Failures name the case, not its bytes.
void PrintTo(const DxfCase& c, std::ostream* os) {
  *os << c.name;
}

class DxfDrawingTest : public testing::TestWithParam<DxfCase> {};

std::vector<std::string> AreaTexts(const std::string& answer) {
  std::vector<std::string> texts;
  for (const std::string& line : SplitLines(answer)) {
    if (line.rfind("ch ", 0) == 0) texts.push_back(line.substr(line.find('"') + 1));
  }
  return texts;
}

TEST_P(DxfDrawingTest, AnswersWithTheAreasOfTheDrawnFigures) {
  const DxfCase& c = GetParam();
  ScratchFolder scratch;
  const fs::path temporary = scratch.Path() / "tmp";
  fs::create_directories(temporary);
  WriteBytes(scratch.Path() / "plan.dxf", c.drawing);
  WriteBytes(scratch.Path() / "qz58.dat", Settings(c.squareMetres, c.exactCurves));
  std::vector<std::string> args{"--program", QZ58_PROGRAM, "--mode", "2",
                                "--settings", (scratch.Path() / "qz58.dat").string(),
                                "--svg", (scratch.Path() / "plan.svg").string(),
                                "--dxf", (scratch.Path() / "plan.dxf").string()};
  args.insert(args.end(), c.extra.begin(), c.extra.end());
  const HostResult result = RunHost(args, temporary);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(AreaTexts(result.out), c.areaTexts) << result.out;
  EXPECT_TRUE(fs::is_empty(temporary));
}

const Block kColumn{"COLUMN", {Rectangle("0", 0, 0, 1, 1)}};

INSTANTIATE_TEST_SUITE_P(
    Drawings, DxfDrawingTest,
    testing::Values(
        // 4 x 3 m drawn in metres: 12 m².
        DxfCase{"square_room_in_metres", DxfDrawing(6, {Rectangle("Walls", 0, 0, 4, 3)}), {},
                true, false, {"12.0000ｍ^u2"}},
        // 10 inch square of single lines: 254 mm squared.
        DxfCase{"lines_in_inches",
                DxfDrawing(1, {Line("0", 0, 0, 10, 0), Line("0", 10, 0, 10, 10),
                               Line("0", 10, 10, 0, 10), Line("0", 0, 10, 0, 0)}),
                {}, false, false, {"64,516.0000mm^u2"}},
        // A room 4 x 2 m whose right side is a half circle bay of radius 1 m (bulge 1):
        // 8 + π/2 m² with the true curves.
        DxfCase{"polyline_bulge_is_a_true_arc",
                DxfDrawing(6, {ClosedPolyline("0", {{0, 0}, {4, 0, 1}, {4, 2}, {0, 2}})}), {},
                false, true, {"9,570,796.3268mm^u2"}},
        // The same bay drawn with a negative bulge turns into the room: 8 − π/2 m².
        DxfCase{"polyline_negative_bulge_bulges_inwards",
                DxfDrawing(6, {ClosedPolyline("0", {{0, 0}, {4, 0, -1}, {4, 2}, {0, 2}})}), {},
                false, true, {"6,429,203.6732mm^u2"}},
        // A half ellipse over a 4 m line (semi-axes 2 m and 1 m): π m² / 2 + nothing else.
        DxfCase{"elliptic_arc_closed_by_a_line",
                DxfDrawing(6, {{{0, "ELLIPSE"}, {8, "0"}, {100, "AcDbEntity"},
                                {100, "AcDbEllipse"}, {10, "0"}, {20, "0"}, {11, "2"},
                                {21, "0"}, {40, "0.5"}, {41, "0"}, {42, "3.141592653589793"}},
                               Line("0", -2, 0, 2, 0)}),
                {}, false, true, {"3,141,592.6536mm^u2"}},
        // A whole ellipse, its major axis (1.6, 1.2) m tilted by 36.87°: π · 2000 · 1000 mm².
        DxfCase{"tilted_whole_ellipse",
                DxfDrawing(6, {Ellipse(5, 5, 1.6, 1.2, 0.5)}), {}, false, true,
                {"6,283,185.3072mm^u2"}},
        // A half circle arc over its diameter, in millimetres.
        DxfCase{"arc_and_line_in_millimetres",
                DxfDrawing(4, {Arc(0, 0, 1000, 0, 180), Line("0", -1000, 0, 1000, 0)}), {},
                false, true, {"1,570,796.3268mm^u2"}},
        // A block of a 1 x 1 m square inserted twice, once scaled by 2: 1 and 4 m²; its
        // entities on layer 0 take the layer of the reference.
        DxfCase{"block_inserted_twice_and_scaled",
                DxfDrawing(6, {Insert("COLUMN", "Columns", 0, 0, 1),
                               Insert("COLUMN", "Columns", 5, 0, 2)},
                           {kColumn}),
                {"--layers", "col*"}, true, false, {"1.0000ｍ^u2", "4.0000ｍ^u2"}},
        // Only the layers asked for: the wall layer's room, not the furniture's table.
        DxfCase{"layers_select",
                DxfDrawing(6, {Rectangle("Walls", 0, 0, 4, 3), Rectangle("Furniture", 1, 1, 1, 1),
                               Text(2, 2.5, "居間")}),
                {"--layers", "WALLS,names"}, true, false, {"12.0000ｍ^u2"}},
        // No unit in the drawing: millimetres, unless the host is told otherwise.
        DxfCase{"no_unit_reads_millimetres", DxfDrawing(-1, {Rectangle("0", 0, 0, 4, 3)}), {},
                false, false, {"12.0000mm^u2"}},
        DxfCase{"no_unit_given_as_metres", DxfDrawing(-1, {Rectangle("0", 0, 0, 4, 3)}),
                {"--dxf-unit", "1000"}, true, false, {"12.0000ｍ^u2"}}),
    [](const testing::TestParamInfo<DxfCase>& info) { return std::string(info.param.name); });

// The texts of the drawing arrive as texts of the selection: the picture shows the room name.
TEST(DxfDrawing, TextsAreHandedOverWithTheFigures) {
  ScratchFolder scratch;
  const fs::path temporary = scratch.Path() / "tmp";
  fs::create_directories(temporary);
  WriteBytes(scratch.Path() / "plan.dxf",
             DxfDrawing(6, {Rectangle("Walls", 0, 0, 4, 3), Text(1, 1, "寝室")}));
  const HostResult result =
      RunHost({"--program", QZ58_PROGRAM, "--mode", "2", "--svg",
               (scratch.Path() / "plan.svg").string(), "--dxf",
               (scratch.Path() / "plan.dxf").string()},
              temporary);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(ReadBytes(scratch.Path() / "plan.svg").find("寝室"), std::string::npos);
}

// Room names of a DXF plan reach the area schedule (settings line 23): two rooms, one with two
// names on one line, at the drawing's own text height.
TEST(DxfDrawing, RoomNamesReachTheAreaSchedule) {
  ScratchFolder scratch;
  const fs::path temporary = scratch.Path() / "tmp";
  fs::create_directories(temporary);
  WriteBytes(scratch.Path() / "plan.dxf",
             DxfDrawing(6, {Rectangle("Walls", 0, 0, 4, 3), Rectangle("Walls", 5, 0, 3, 3),
                            Text(1, 1, "居間"), Text(6.5, 1, "納戸"), Text(5.5, 1, "寝室")}));
  std::string settings = Settings(true, false);
  for (const char* line : {"0", "0", "0", "400", "2000", "1"}) {
    settings += std::string(line) + "\r\n";  // lines 18 to 23, the schedule on
  }
  WriteBytes(scratch.Path() / "qz58.dat", settings);
  const HostResult result =
      RunHost({"--program", QZ58_PROGRAM, "--mode", "2", "--settings",
               (scratch.Path() / "qz58.dat").string(), "--dxf",
               (scratch.Path() / "plan.dxf").string()},
              temporary);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::vector<std::string> cells;
  bool inTable = false;
  for (const std::string& text : AreaTexts(result.out)) {
    inTable = inTable || text.rfind("面積表", 0) == 0;
    if (inTable) cells.push_back(text);
  }
  const std::vector<std::string> expected = {
      "面積表（単位 ｍ^u2、坪）", "番号", "室名", "面積", "坪",
      "1", "居間", "12.00", "3.63", "2", "寝室・納戸", "9.00", "2.72", "合計", "21.00", "6.35"};
  EXPECT_EQ(cells, expected) << result.out;
  // The host's current text size is the names' height, 0.25 m.
  EXPECT_NE(result.out.find("cn0 250 250 0 2"), std::string::npos) << result.out;
}

struct DxfFailureCase {
  const char* name;
  std::string drawing;  // empty: no file at all
  std::string message;
};

void PrintTo(const DxfFailureCase& c, std::ostream* os) {
  *os << c.name;
}

class DxfFailureTest : public testing::TestWithParam<DxfFailureCase> {};

TEST_P(DxfFailureTest, SaysWhyAndLeavesNothingBehind) {
  const DxfFailureCase& c = GetParam();
  ScratchFolder scratch;
  const fs::path temporary = scratch.Path() / "tmp";
  fs::create_directories(temporary);
  const fs::path dxf = scratch.Path() / "plan.dxf";
  if (!c.drawing.empty()) WriteBytes(dxf, c.drawing);
  const HostResult result =
      RunHost({"--program", QZ58_PROGRAM, "--mode", "2", "--dxf", dxf.string()}, temporary);
  EXPECT_EQ(result.exitCode, 4);
  EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(fs::is_empty(temporary));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, DxfFailureTest,
    testing::Values(DxfFailureCase{"missing_file", "", "cannot read the DXF drawing"},
                    DxfFailureCase{"not_a_dxf", "this is not a drawing\n\x01\x02",
                                   "the DXF converter ended with exit code 1"}),
    [](const testing::TestParamInfo<DxfFailureCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace qz58::test
