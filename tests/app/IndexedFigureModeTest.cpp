// The figure mode's indexed steps against the straight ones on seeded drawings and on the
// example and fixture exchange files: the same figures with the same elements in the same
// order, the same nesting, the same inward arcs, and run end to end the same answer, line for
// line.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/figures/Chaining.h"
#include "app/figures/FigureBoxes.h"
#include "app/figures/FigureElements.h"
#include "app/measure/FigurePolygonArea.h"
#include "testsupport/runs/ModeRun.h"
#include "testsupport/runs/RandomDrawings.h"
#include "testsupport/runs/StraightFigureMode.h"
#include "testsupport/reference/ReferenceChaining.h"
#include "testsupport/reference/ReferenceNesting.h"

namespace qz58 {
namespace {

using qz58::testing::DrawingBuilder;
using qz58::testing::DrawingStyle;
using qz58::testing::ModeRun;
using qz58::testing::StraightFigureMode;

struct DrawingCase {
  const char* name;
  DrawingStyle style;
  void (*draw)(DrawingBuilder&);
};

const DrawingStyle kPlain{0, 0, false, false, 0};
const DrawingStyle kAttributes{0, 0, true, false, 0};
const DrawingStyle kFarFromOrigin{812345.678, 463210.987, true, false, 0};
const DrawingStyle kScales{0, 0, true, true, 0};
const DrawingStyle kNearMisses{0, 0, true, false, 0.15};
const DrawingStyle kEverything{812345.678, 463210.987, true, true, 0.2};
// Ten kilometres out, where the chain tolerance is a millionth and the end-point cells a few
// tolerances wide.
const DrawingStyle kTenKilometres{1e7, -6e6, true, false, 0.2};
const DrawingStyle kFarBeyondTheCap{3e9, 2e9, true, false, 0.2};

const DrawingCase kDrawings[] = {
    {"mixture", kAttributes, [](DrawingBuilder& b) { b.Mixture(60, 200); }},
    {"mixture_same_attributes", kPlain, [](DrawingBuilder& b) { b.Mixture(60, 200); }},
    {"mixture_far_from_origin", kFarFromOrigin, [](DrawingBuilder& b) { b.Mixture(60, 200); }},
    {"mixture_layer_group_scales", kScales, [](DrawingBuilder& b) { b.Mixture(60, 200); }},
    {"mixture_near_misses", kNearMisses, [](DrawingBuilder& b) { b.Mixture(60, 200); }},
    {"mixture_everything", kEverything, [](DrawingBuilder& b) { b.Mixture(60, 200); }},
    {"mixture_ten_kilometres_out", kTenKilometres, [](DrawingBuilder& b) { b.Mixture(60, 200); }},
    {"crowded_ten_kilometres_out", kTenKilometres, [](DrawingBuilder& b) { b.Mixture(80, 40); }},
    {"grid_beyond_the_tolerance_cap", kFarBeyondTheCap,
     [](DrawingBuilder& b) { b.Grid(0, 0, 9, 7, 10); }},
    // Crowded: the pieces overlap, so ends of different figures meet.
    {"crowded_mixture", kAttributes, [](DrawingBuilder& b) { b.Mixture(80, 40); }},
    {"grid_of_shared_nodes", kAttributes, [](DrawingBuilder& b) { b.Grid(0, 0, 9, 7, 10); }},
    {"grid_near_misses", kNearMisses, [](DrawingBuilder& b) { b.Grid(0, 0, 9, 7, 10); }},
    {"fans_around_shared_centres", kAttributes,
     [](DrawingBuilder& b) {
       for (int k = 0; k < 6; ++k) b.Fan(k * 7.0, 0, 5, 3 + k);
     }},
    {"scalloped_outlines", kAttributes,
     [](DrawingBuilder& b) {
       b.ScallopedOutline(0, 0, 50, 40, false);
       b.ScallopedOutline(200, 0, 50, 40, true);
       b.ScallopedOutline(0, 0, 20, 12, true);  // inside the first one
     }},
    // Far out, arc ends computed from different centres rarely agree: most chains stay open.
    {"scalloped_outlines_far_from_origin", kFarFromOrigin,
     [](DrawingBuilder& b) {
       b.ScallopedOutline(0, 0, 50, 40, false);
       b.ScallopedOutline(200, 0, 50, 40, true);
       b.ScallopedOutline(0, 0, 20, 12, true);  // inside the first one
     }},
    {"rectangle_rows_sharing_corners", kAttributes,
     [](DrawingBuilder& b) {
       for (int k = 0; k < 30; ++k) b.Rectangle(k * 10.0, (k % 3) * 10.0, 10, 10);
     }},
};

class SeededDrawing : public ::testing::TestWithParam<std::tuple<DrawingCase, uint64_t>> {
 protected:
  const DrawingCase& Drawing() const { return std::get<0>(GetParam()); }
  uint64_t Seed() const { return std::get<1>(GetParam()); }

  // The same drawing each time it is asked for.
  void Fill(TJGdata& JG) const {
    DrawingBuilder builder(Seed(), Drawing().style);
    Drawing().draw(builder);
    builder.Into(JG);
  }
};

// The mode's first phases: the one-entity figures and the element list of a drawing.
struct Phases {
  std::vector<TRenEntities> res;
  std::vector<TRenEntity> wre;
  std::vector<TJwwEntAttr> attrs;
  int32_t oneEntityFigures = 0;
};

Phases Collect(const TJGdata& JG) {
  Phases p;
  EXPECT_TRUE(AddOneEntityFigures(JG, p.res));
  p.oneEntityFigures = static_cast<int32_t>(p.res.size());
  EXPECT_TRUE(CollectElements(JG, p.wre, p.attrs));
  return p;
}

void ExpectSameElement(const TRenEntity& a, const TRenEntity& b, const std::string& where) {
  EXPECT_EQ(a.id, b.id) << where;
  EXPECT_EQ(a.tp, b.tp) << where;
  EXPECT_EQ(a.wk, b.wk) << where;
  // Exactly the same numbers: the same element, oriented the same way.
  EXPECT_EQ(a.x1, b.x1) << where;
  EXPECT_EQ(a.y1, b.y1) << where;
  EXPECT_EQ(a.x2, b.x2) << where;
  EXPECT_EQ(a.y2, b.y2) << where;
  EXPECT_EQ(a.cx, b.cx) << where;
  EXPECT_EQ(a.cy, b.cy) << where;
  EXPECT_EQ(a.cr, b.cr) << where;
  EXPECT_EQ(a.sa, b.sa) << where;
  EXPECT_EQ(a.ea, b.ea) << where;
}

// Chains the phases' element list with the given search; the list is changed as the mode does.
Phases Chained(Phases p, const CandidateSearchMaker& maker) {
  EXPECT_TRUE(ChainElements(p.wre, p.attrs, p.res, maker));
  EXPECT_TRUE(ChainedFigureBoxes(p.res, p.oneEntityFigures));
  return p;
}

// Chains a drawing's elements with the straight scan and with the end-point search: the same
// figures, element for element, and the element list left the same.
void ExpectChainingAsTheStraightScan(const TJGdata& JG) {
  const Phases collected = Collect(JG);
  const Phases straight = Chained(collected, ReferenceCandidateSearch::Make);
  const Phases indexed = Chained(collected, MakeEndPointSearch);

  ASSERT_EQ(straight.res.size(), indexed.res.size());
  EXPECT_GT(straight.res.size(), 0u) << "a drawing without a closed figure tests little";
  for (size_t f = 0; f < straight.res.size(); ++f) {
    const TRenEntities& a = straight.res[f];
    const TRenEntities& b = indexed.res[f];
    ASSERT_EQ(a.n, b.n) << "figure " << f;
    ASSERT_EQ(a.re.size(), b.re.size()) << "figure " << f;
    for (size_t k = 0; k < a.re.size(); ++k) {
      ExpectSameElement(a.re[k], b.re[k],
                        "figure " + std::to_string(f) + " element " + std::to_string(k));
    }
    EXPECT_EQ(a.minx, b.minx);
    EXPECT_EQ(a.miny, b.miny);
    EXPECT_EQ(a.maxx, b.maxx);
    EXPECT_EQ(a.maxy, b.maxy);
  }
  // Taken and given back alike, with the same attempt marks.
  ASSERT_EQ(straight.wre.size(), indexed.wre.size());
  for (size_t k = 0; k < straight.wre.size(); ++k) {
    ExpectSameElement(straight.wre[k], indexed.wre[k], "list element " + std::to_string(k));
  }
}

TEST_P(SeededDrawing, ChainingAsTheStraightScan) {
  TJGdata JG;
  Fill(JG);
  ExpectChainingAsTheStraightScan(JG);
}

// Thousands of elements in a crowded square, with near misses and mixed layer-group scales:
// many ends share grid cells and tolerance-near ends sit in neighbouring cells.
TEST(LargeDrawing, ChainingAsTheStraightScan) {
  DrawingBuilder builder(99, DrawingStyle{0, 0, true, true, 0.1});
  builder.Mixture(1200, 300);
  TJGdata JG;
  builder.Into(JG);
  ASSERT_GT(JG.EntLineN + JG.EntArcN, 5000);
  ExpectChainingAsTheStraightScan(JG);
}

TEST_P(SeededDrawing, NestingAsAllPairs) {
  TJGdata JG;
  Fill(JG);
  Phases p = Chained(Collect(JG), MakeEndPointSearch);
  std::vector<TRenEntities> straight = p.res;
  ReferenceNestFigures(straight);
  ASSERT_TRUE(NestFigures(p.res));
  for (size_t f = 0; f < p.res.size(); ++f) EXPECT_EQ(straight[f].io, p.res[f].io) << f;
}

TEST_P(SeededDrawing, InwardArcsAsRenArea) {
  TJGdata JG;
  Fill(JG);
  const Phases p = Chained(Collect(JG), MakeEndPointSearch);
  for (size_t f = 0; f < p.res.size(); ++f) {
    const TRenEntities& figure = p.res[f];
    InwardArcs inwardArcs(figure.n, figure.re);
    const double whole = FigureArea(-1, figure.n, figure.re);
    for (int32_t k = 0; k < figure.n; ++k) {
      const int32_t tp = figure.re[static_cast<size_t>(k)].tp;
      if (tp != kRenArc && tp != kRenEllipticArc) continue;
      // Compared where the straight sums are farther apart than their rounding can take them
      // (every product bounded by the largest coordinate).
      const double withCorners = FigureArea(k, figure.n, figure.re);
      double largest = 0;
      for (const TRenEntity& e : figure.re) {
        for (const double v : {e.x1, e.y1, e.x2, e.y2}) largest = std::fmax(largest, std::fabs(v));
        if (e.tp != kRenLine) {
          largest = std::fmax(largest, std::fmax(std::fabs(e.cx), std::fabs(e.cy)) + 2 * e.cr);
        }
      }
      const double terms = 40.0 * figure.n;
      const double bound = 8 * (terms + 2) * terms * 0x1.0p-53 * largest * largest;
      if (!(std::fabs(whole - withCorners) > bound)) continue;
      EXPECT_EQ(whole >= withCorners, inwardArcs.IsInward(k))
          << "figure " << f << " arc " << k << " " << whole << " " << withCorners;
    }
  }
}

// Run end to end, once with the straight forms of chaining, nesting and inward test: the same
// answer.
TEST_P(SeededDrawing, WholeRunAsTheStraightForms) {
  ModeRun indexed;
  Fill(indexed.JG());
  indexed.settings.sep1 = 36;
  const std::vector<std::u16string> indexedAnswer = indexed.RunSelectedFigures();

  ModeRun straight;
  Fill(straight.JG());
  straight.settings.sep1 = 36;
  straight.options = StraightFigureMode();
  const std::vector<std::u16string> straightAnswer = straight.RunSelectedFigures();
  EXPECT_GT(straightAnswer.size(), 1u);
  EXPECT_EQ(straightAnswer, indexedAnswer);
}

// The forms passed in the options are really the ones a run then uses.
TEST(StraightForms, ReachTheModeRun) {
  ModeRun run;
  run.Lines({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  run.Circle(5, 5, 1);
  int32_t searches = 0;
  int32_t nestings = 0;
  run.options.candidateSearch = [&](const std::vector<TRenEntity>& wre,
                                    const std::vector<TJwwEntAttr>& attrs) {
    ++searches;
    return ReferenceCandidateSearch::Make(wre, attrs);
  };
  // Nesting that puts every figure inside the first one: only that one is computed.
  run.options.nesting = [&](std::vector<TRenEntities>& res) {
    ++nestings;
    for (size_t k = 0; k < res.size(); ++k) res[k].io = k == 0 ? -1 : 0;
    return true;
  };
  run.settings.chk1 = run.settings.chk2 = true;
  const std::vector<std::u16string> answer = run.RunSelectedFigures();
  EXPECT_EQ(1, searches);
  EXPECT_EQ(1, nestings);
  ASSERT_FALSE(answer.empty());
  EXPECT_EQ(u"ch 5 5 1 0 \"3.0000mm^u2", answer.back());  // the circle's 12-gon alone
}

std::string DrawingName(const ::testing::TestParamInfo<SeededDrawing::ParamType>& info) {
  return std::string(std::get<0>(info.param).name) + "_seed" +
         std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Drawings, SeededDrawing,
                         ::testing::Combine(::testing::ValuesIn(kDrawings),
                                            ::testing::Values(1u, 2u, 3u)),
                         DrawingName);

// The example drawings and the mode-2 fixtures, read from their exchange files, with the
// default settings and with solids and every division line drawn.
struct FileCase {
  const char* path;  // below the source folder
  bool solids;
};

class ExchangeFileRun : public ::testing::TestWithParam<FileCase> {
 protected:
  std::vector<std::u16string> Run(const RunOptions& options = {}) const {
    ModeRun run;
    run.options = options;
    const std::string path = std::string(QZ58_SOURCE_DIR) + "/" + GetParam().path;
    run.JG().OpenTempFile(std::u16string(path.begin(), path.end()));
    run.settings.chk3 = GetParam().solids;
    return run.RunSelectedFigures();
  }
};

TEST_P(ExchangeFileRun, AnswerAsTheStraightForms) {
  const std::vector<std::u16string> indexed = Run();
  EXPECT_EQ(Run(StraightFigureMode()), indexed);
}

const FileCase kFiles[] = {
    {"examples/rooms_with_arcs.txt", false},
    {"examples/rooms_with_arcs.txt", true},
    {"examples/notched_square.txt", true},
    {"examples/site_far_from_origin.txt", false},
    {"tests/fixtures/mode2_two_rectangles/JWC_TEMP.TXT", false},
    {"tests/fixtures/mode2_rectangle_with_circle/JWC_TEMP.TXT", true},
    {"tests/fixtures/mode2_layer_group_scales/JWC_TEMP.TXT", false},
    {"tests/fixtures/mode2_circle_radius_10/JWC_TEMP.TXT", false},
    {"tests/fixtures/mode2_bow_tie_lines/JWC_TEMP.TXT", false},
};

INSTANTIATE_TEST_SUITE_P(Files, ExchangeFileRun, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<FileCase>& info) {
                           std::string name = info.param.path;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name + (info.param.solids ? "_solids" : "");
                         });

}  // namespace
}  // namespace qz58
