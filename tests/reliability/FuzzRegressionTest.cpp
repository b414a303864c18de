// Every saved fuzz input, run again through the fuzz targets' own bodies: the seeds and, above
// all, the inputs of the faults the fuzzers found (fuzz/regressions/<target>/<fault>.txt).
// The bodies abort on any broken promise; the sanitizer build adds memory and undefined-
// behaviour checks on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "testsupport/fuzzing/FuzzHarness.h"

namespace qz58::reliability {
namespace {

namespace fs = std::filesystem;

struct SavedInput {
  std::string target;  // reader, mode1, mode2 or settings
  std::string kind;    // seeds or regressions
  fs::path file;
};

std::vector<SavedInput> SavedInputs() {
  std::vector<SavedInput> inputs;
  const fs::path root = fs::path(QZ58_SOURCE_DIR) / "fuzz";
  for (const char* kind : {"regressions", "seeds"}) {
    for (const char* target : {"reader", "mode1", "mode2", "settings"}) {
      const fs::path folder = root / kind / target;
      std::error_code error;
      if (!fs::is_directory(folder, error)) continue;
      std::vector<fs::path> files;
      for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
      for (const fs::path& file : files) inputs.push_back({target, kind, file});
    }
  }
  return inputs;
}

std::string TestName(const SavedInput& input) {
  std::string name = input.kind + "_" + input.target + "_" + input.file.stem().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// Test listings show the case's name.
void PrintTo(const SavedInput& c, std::ostream* os) {
  *os << c.file.filename().string();
}

class SavedFuzzInput : public ::testing::TestWithParam<SavedInput> {};

TEST_P(SavedFuzzInput, RunsToAWholeAnswer) {
  const SavedInput& input = GetParam();
  const std::string bytes = fuzz::ReadBytes(input.file);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  if (input.target == "reader") {
    fuzz::RunReader(data, bytes.size());
  } else if (input.target == "settings") {
    fuzz::RunSettingsMode(data, bytes.size());
  } else {
    fuzz::RunMode(input.target == "mode1" ? 1 : 2, data, bytes.size());
  }
  SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Fuzz, SavedFuzzInput, ::testing::ValuesIn(SavedInputs()),
                         [](const ::testing::TestParamInfo<SavedInput>& info) {
                           return TestName(info.param);
                         });

// Without the saved inputs the list above would be empty and silently test nothing.
TEST(SavedFuzzInputs, SeedsArePresentForEveryTarget) {
  std::vector<std::string> targets;
  for (const SavedInput& input : SavedInputs()) {
    if (input.kind == "seeds") targets.push_back(input.target);
  }
  for (const char* target : {"reader", "mode1", "mode2", "settings"}) {
    EXPECT_NE(std::find(targets.begin(), targets.end(), target), targets.end()) << target;
  }
}

}  // namespace
}  // namespace qz58::reliability
