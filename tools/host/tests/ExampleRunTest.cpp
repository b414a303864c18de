// qz58-host with the real program on the bundled examples: the printed answer is the
// exchange file the program left, the picture is well-formed and shows what the answer
// holds, and the answer carries the areas and centroids worked out by hand below.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "HostTestSupport.h"
#include "XmlTree.h"

namespace qz58::test {
namespace {

namespace fs = std::filesystem;

struct Centroid {
  double x;
  double y;
};

// One result of the answer: the area text and the centroid mark (code -6) it sits on.
struct Result {
  double area;
  Centroid centroid;
};

struct ExampleCase {
  const char* name;
  const char* drawing;  // in examples/
  const char* mode;
  const char* settings;  // in examples/, or "" for the program's defaults
  size_t greyFigures;    // lines, circles and arcs of the drawing
  size_t indicatedPoints;
  std::vector<Result> results;  // in the order of the answer
  size_t triangles;             // triangle centroid marks (code -4), one per triangle
  size_t solids;                // "sl" lines
  size_t plainLines;            // division lines, and in mode 1 the outline
  std::vector<std::string> comments;
  const char* unit = "mm^u2";
};

// Failures name the case, not its bytes.
void PrintTo(const ExampleCase& c, std::ostream* os) {
  *os << c.name;
}

// Areas and centroids below are those of the polygons the program is to make: the outline
// with every arc cut into 12 chords, an arc that bulges into its figure into 12 tangent
// corners, a circle into 12 chords (area 3 r^2).
//
// Rooms: hall, circle r 1200 at (11000, 2000); living room 5000 x 4000 with a semicircular
// bay r 1000 (17 corners); bedroom 4000 x 3500 with a quarter-round corner r 1000
// (16 corners); hall 5000 x 3000 under a half ellipse 2500 x 1000 (15 corners).
const std::vector<Result> kRooms = {{4320000.0, {11000.0, 2000.0}},
                                    {21552914.270615, {2710.532749, 2000.0}},
                                    {13783157.153320, {1972.072047, 5876.005159}},
                                    {18882285.676538, {6650.0, 6045.169322}}};
constexpr size_t kRoomTriangles = 10 + 15 + 14 + 13;
// Notched square 1000 x 1000, notch r 200: 1e6 - 12 r^2 tan 7.5 degrees, 18 corners.
const std::vector<Result> kNotched = {{936806.801158, {500.0, 472.014458}}};
// Site: an eight-cornered concave lot 60 m across, 812 km and 463 km from the origin.
const std::vector<Result> kSite = {{1804750000.0, {842342.895103, 478766.898128}}};
// U shape of 8 indicated points, 6000 x 5000 less a 2000 x 3500 slot: its centroid lies in
// the slot, outside the polygon.
const std::vector<Result> kConcave = {{23000000.0, {4000.0, 3271.739130}}};

class ExampleRunTest : public testing::TestWithParam<ExampleCase> {};

std::vector<std::string> Fields(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> fields;
  for (std::string f; in >> f;) fields.push_back(f);
  return fields;
}

// "21,552,914.2706mm^u2" -> 21552914.2706; thousands separators dropped.
double AreaOf(const std::string& label, const std::string& unit) {
  EXPECT_EQ(label.size() >= unit.size() && label.substr(label.size() - unit.size()) == unit, true)
      << label;
  std::string digits;
  for (char c : label.substr(0, label.size() - unit.size())) {
    if (c != ',') digits += c;
  }
  return std::stod(digits);
}

bool IsNumber(const std::string& f) {
  char* end = nullptr;
  std::strtod(f.c_str(), &end);
  return !f.empty() && *end == '\0';
}

TEST_P(ExampleRunTest, AnswerAndPictureShowTheExpectedResult) {
  const ExampleCase& c = GetParam();
  ScratchFolder scratch;
  fs::create_directories(scratch.Path() / "tmp");
  ASSERT_TRUE(fs::is_regular_file(QZ58_PROGRAM)) << QZ58_PROGRAM << " is not built";
  // In place on a copy, so that the exchange file stays to be compared with the print.
  const fs::path program = CopyProgram(QZ58_PROGRAM, scratch.Path() / "jw", "qz58");
  const fs::path svgFile = scratch.Path() / "run.svg";
  const fs::path examples = fs::path(QZ58_SOURCE_DIR) / "examples";
  std::vector<std::string> args{"--program",  program.string(), "--mode",        c.mode,
                                "--in-place", "--svg",          svgFile.string()};
  if (*c.settings) {
    args.push_back("--settings");
    args.push_back((examples / c.settings).string());
  }
  args.push_back((examples / c.drawing).string());
  const HostResult run = RunHost(args, scratch.Path() / "tmp");
  ASSERT_EQ(run.exitCode, 0) << run.err;

  // The print is the exchange file, decoded, line for line.
  const std::vector<std::string> answer = SplitLines(run.out);
  EXPECT_EQ(answer, DecodedLines(scratch.Path() / "jw" / "JWC_TEMP.TXT"));

  std::vector<std::string> comments;
  std::vector<Centroid> centroids;
  std::vector<std::pair<Centroid, double>> areaTexts;
  size_t triangles = 0, solids = 0, plainLines = 0;
  for (const std::string& line : answer) {
    const std::vector<std::string> f = Fields(line);
    if (line.rfind("h#", 0) == 0) {
      comments.push_back(line.substr(2));
    } else if (f.size() == 6 && f[0] == "pt" && f[5] == "-4") {
      ++triangles;
    } else if (f.size() == 6 && f[0] == "pt" && f[5] == "-6") {
      centroids.push_back({std::stod(f[1]), std::stod(f[2])});
    } else if (!f.empty() && f[0] == "sl") {
      ++solids;
    } else if (f.size() == 4 && IsNumber(f[0]) && IsNumber(f[1]) && IsNumber(f[2]) &&
               IsNumber(f[3])) {
      ++plainLines;
    } else if (f.size() >= 6 && f[0] == "ch") {
      areaTexts.push_back(
          {{std::stod(f[1]), std::stod(f[2])}, AreaOf(line.substr(line.find('"') + 1), c.unit)});
    }
  }
  EXPECT_EQ(comments, c.comments);
  EXPECT_EQ(triangles, c.triangles);
  EXPECT_EQ(solids, c.solids);
  EXPECT_EQ(plainLines, c.plainLines);
  ASSERT_EQ(centroids.size(), c.results.size());
  ASSERT_EQ(areaTexts.size(), c.results.size());
  const double unitScale = std::string(c.unit) == "mm^u2" ? 1.0 : 1e-6;
  for (size_t i = 0; i < c.results.size(); ++i) {
    const Result& expected = c.results[i];
    // The area text has four decimals; the hand-worked numbers six.
    EXPECT_NEAR(areaTexts[i].second, expected.area * unitScale,
                std::max(6e-5, expected.area * unitScale * 1e-12))
        << "result " << i;
    EXPECT_NEAR(centroids[i].x, expected.centroid.x, 1e-5) << "result " << i;
    EXPECT_NEAR(centroids[i].y, expected.centroid.y, 1e-5) << "result " << i;
    // The text sits on the centroid.
    EXPECT_NEAR(areaTexts[i].first.x, centroids[i].x, 1e-5);
    EXPECT_NEAR(areaTexts[i].first.y, centroids[i].y, 1e-5);
  }

  // The picture: well-formed, one polygon per solid, the drawing in grey, comments shown.
  std::string error;
  const std::optional<XmlElement> svg = ParseXml(ReadBytes(svgFile), error);
  ASSERT_TRUE(svg.has_value()) << error;
  EXPECT_EQ(FindByClass(*svg, "polygon", "solid").size(), solids);
  const XmlElement* drawing = FindById(*svg, "drawing");
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(FindByClass(*drawing, "line", "figure").size() +
                FindByClass(*drawing, "path", "figure").size(),
            c.greyFigures);
  EXPECT_EQ(FindByClass(*svg, "g", "indicated").size(), c.indicatedPoints);
  const auto marks = FindByClass(*svg, "g", "mark");
  EXPECT_EQ(marks.size(), c.triangles + c.results.size());
  std::vector<std::string> captions;
  for (const XmlElement* comment : FindByClass(*svg, "text", "comment")) {
    captions.push_back(comment->text);
  }
  EXPECT_EQ(captions, c.comments);
  EXPECT_EQ(FindByClass(*svg, "text", "text").size(), c.results.size());
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExampleRunTest,
    testing::Values(
        ExampleCase{"rooms_with_arcs",
                    "rooms_with_arcs.txt",
                    "2",
                    "",
                    17,
                    0,
                    kRooms,
                    kRoomTriangles,
                    0,
                    kRoomTriangles - 4,
                    {}},
        ExampleCase{"rooms_with_arcs_filled",
                    "rooms_with_arcs.txt",
                    "2",
                    "fill.dat",
                    17,
                    0,
                    kRooms,
                    kRoomTriangles,
                    kRoomTriangles,
                    kRoomTriangles - 4,
                    {}},
        ExampleCase{"notched_square_inward_arc",
                    "notched_square.txt",
                    "2",
                    "",
                    6,
                    0,
                    kNotched,
                    16,
                    0,
                    15,
                    {}},
        ExampleCase{
            "far_from_origin_site", "site_far_from_origin.txt", "2", "", 8, 0, kSite, 6, 0, 5, {}},
        ExampleCase{"far_from_origin_site_in_square_metres",
                    "site_far_from_origin.txt",
                    "2",
                    "fill_m2.dat",
                    8,
                    0,
                    kSite,
                    6,
                    6,
                    5,
                    {},
                    "ｍ^u2"},
        // Mode 1 draws the outline too: 8 edges and 5 division lines.
        ExampleCase{"concave_polygon_points",
                    "concave_polygon_points.txt",
                    "1",
                    "",
                    0,
                    8,
                    kConcave,
                    6,
                    0,
                    13,
                    {}},
        ExampleCase{"concave_polygon_points_filled",
                    "concave_polygon_points.txt",
                    "1",
                    "fill.dat",
                    0,
                    8,
                    kConcave,
                    6,
                    6,
                    13,
                    {}},
        ExampleCase{"rooms_have_no_indicated_points",
                    "rooms_with_arcs.txt",
                    "1",
                    "",
                    17,
                    0,
                    {},
                    0,
                    0,
                    0,
                    {"最低３点以上指定して下さい。"}},
        ExampleCase{"indicated_points_are_no_figures",
                    "concave_polygon_points.txt",
                    "2",
                    "",
                    0,
                    8,
                    {},
                    0,
                    0,
                    0,
                    {"図形を選択して下さい。"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qz58::test
