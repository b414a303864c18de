// The saved inputs of the division property target, run again through its body: the corpus it
// grew (fuzz/seeds/division) and the inputs of faults it found (fuzz/regressions/division);
// and the same outlines with those of the equivalence target's faults
// (fuzz/regressions/division_equivalence) through the equivalence target's body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testsupport/fuzzing/DivisionEquivalence.h"
#include "testsupport/fuzzing/DivisionProperty.h"

namespace qz58 {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> SavedInputs(const std::vector<const char*>& targets = {"division"}) {
  std::vector<fs::path> files;
  for (const char* kind : {"regressions", "seeds"}) {
    for (const char* target : targets) {
      const fs::path folder = fs::path(QZ58_SOURCE_DIR) / "fuzz" / kind / target;
      std::error_code error;
      if (!fs::is_directory(folder, error)) continue;
      for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs every saved input through a target's body; how many of them it got as far as dividing.
// The body aborts on a broken promise; the death of the test program names the input.
int32_t DividedInputs(const std::vector<fs::path>& files, bool (*body)(const uint8_t*, size_t)) {
  int32_t divided = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string bytes = ReadAll(file);
    divided += body(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  return divided;
}

TEST(division_property_corpus, KeepsEveryPromise) {
  const std::vector<fs::path> files = SavedInputs();
  // An empty list would test nothing.
  ASSERT_GE(files.size(), 50u);
  // Most saved inputs are outlines that get as far as the division.
  EXPECT_GE(DividedInputs(files, fuzz::RunDivisionProperty),
            static_cast<int32_t>(files.size() / 4));
}

TEST(division_equivalence_corpus, CutsTheSameEarsAsThePassByPassForm) {
  const std::vector<fs::path> files = SavedInputs({"division", "division_equivalence"});
  ASSERT_GE(files.size(), 50u);
  EXPECT_GE(DividedInputs(files, fuzz::RunDivisionEquivalence),
            static_cast<int32_t>(files.size() / 2));
}

// A few outlines written out: the body accepts them and divides them.
struct PropertyCase {
  const char* name;
  std::vector<uint8_t> bytes;
};

class division_property_examples : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(division_property_examples, AreDivided) {
  const PropertyCase& c = GetParam();
  EXPECT_TRUE(fuzz::RunDivisionProperty(c.bytes.data(), c.bytes.size()));
}

// Header: unit 2^(b0 − 40), offset from b1, nudges from b2, tolerance scale from b3; then
// corners as little-endian 16-bit x, y.
INSTANTIATE_TEST_SUITE_P(
    Cases, division_property_examples,
    ::testing::Values(
        // A 10 × 10 square on a unit grid at the origin.
        PropertyCase{"unit_square",
                     {40, 0, 0, 8, 0, 0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 0, 0, 0, 10, 0}},
        // The same square in units of 2^-30, a billion units out.
        PropertyCase{"tiny_square_far_out",
                     {10, 31, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 0, 0, 0, 10, 0}},
        // An arrowhead with nudged corners: thin, near-collinear.
        PropertyCase{"nudged_arrowhead",
                     {40, 0, 1, 8, 0, 0, 0, 0, 0, 16, 254, 255, 0, 32, 0, 0, 0, 16, 255, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qz58
