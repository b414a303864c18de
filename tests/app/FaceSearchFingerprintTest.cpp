// The rooms that faces mode finds on seeded drawings, held to the answers the search gave
// before it was made fast: office floors a million millimetres out (double walls, doors with
// swings, furniture, columns, holes subtracted) and random mixtures of crossing figures. Every
// answer line counts, through one fingerprint per drawing beside the number of rooms.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/runs/ModeRun.h"
#include "testsupport/runs/OfficeFloorDrawing.h"
#include "testsupport/runs/RandomDrawings.h"

namespace qz58::testing {
namespace {

enum class Kind { kOfficeFloor, kMixture };

struct FingerprintCase {
  const char* name;
  Kind kind;
  uint64_t seed;
  int32_t size;  // elements of a floor, pieces of a mixture
  bool holes;
  size_t lines;   // answer lines
  int32_t rooms;  // centroid marks
  uint64_t fingerprint;
};

// FNV-1a over the answer's characters, a line end after each line.
uint64_t Fingerprint(const std::vector<std::u16string>& lines) {
  uint64_t h = 14695981039346656037ULL;
  auto add = [&h](uint64_t v) {
    h ^= v;
    h *= 1099511628211ULL;
  };
  for (const std::u16string& line : lines) {
    for (char16_t c : line) add(c);
    add('\n');
  }
  return h;
}

int32_t CentroidMarks(const std::vector<std::u16string>& lines) {
  int32_t marks = 0;
  for (const std::u16string& l : lines) {
    if (l.rfind(u"pt ", 0) == 0 && l.size() > 3 && l.substr(l.size() - 3) == u" -6") ++marks;
  }
  return marks;
}

std::vector<std::u16string> RunFaces(const FingerprintCase& c) {
  ModeRun run;
  if (c.kind == Kind::kOfficeFloor) {
    DrawingBuilder b(c.seed, DrawingStyle{1e6, 1e6, false, false, 0});
    OfficeFloor(b, c.size);
    b.Into(run.JG());
  } else {
    DrawingBuilder b(c.seed, DrawingStyle{2e5, 3e5, true, false, 0});
    b.Mixture(c.size, 400);
    b.Into(run.JG());
  }
  run.settings.figureFinding = FigureFinding::Faces;
  run.settings.exactCurves = true;
  run.settings.subtractHoles = c.holes;
  // The faces as drawn: the answers were taken before openings were closed and doors read.
  run.settings.openingWidth = 0;
  // The mixtures' figures are a few centimetres across: every face counts.
  if (c.kind == Kind::kMixture) run.settings.roomWidth = 0;
  return run.RunSelectedFigures();
}

const FingerprintCase kCases[] = {
    {"office_floor_small", Kind::kOfficeFloor, 11, 400, true, 5997, 59, 0xe2dd48baa1097dedULL},
    {"office_floor_medium", Kind::kOfficeFloor, 12, 2000, true, 31546, 315, 0x24c795e1ae1efc12ULL},
    {"office_floor_no_holes", Kind::kOfficeFloor, 13, 1200, false, 11534, 193,
     0xafc35ca618ef8326ULL},
    {"mixture_sparse", Kind::kMixture, 21, 20, true, 1063, 26, 0xb39f1003268bed50ULL},
    {"mixture_dense", Kind::kMixture, 22, 60, true, 4135, 153, 0x1116ff2336ccb9bdULL},
    {"mixture_crowded", Kind::kMixture, 23, 150, true, 24429, 591, 0x02f40bb02d89c501ULL},
    {"mixture_crowded_no_holes", Kind::kMixture, 24, 150, false, 19926, 496, 0x4ad2b92f19b3fcd2ULL},
};

TEST(FaceSearchFingerprint, RoomsAreThoseFoundBefore) {
  for (const FingerprintCase& c : kCases) {
    const std::vector<std::u16string> out = RunFaces(c);
    EXPECT_EQ(c.lines, out.size()) << c.name;
    EXPECT_EQ(c.rooms, CentroidMarks(out)) << c.name;
    EXPECT_EQ(c.fingerprint, Fingerprint(out)) << c.name;
  }
}

}  // namespace
}  // namespace qz58::testing
