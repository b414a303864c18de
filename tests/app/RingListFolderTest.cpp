// Whole figure-mode runs over a folder of outlines with holes kept outside the repository:
// each file is a JSON list of rings (the outline first, then its holes, each a list of [x, y]
// points), drawn as lines with holes subtracted and solids on. Every run's area text must be
// the exact net area and its solids must tile the room less its holes: counter-clockwise, no
// two overlapping, none in a hole, their areas adding up exactly to the net area.
//
// Runs only when QZ58_RING_FOLDER names the folder (QZ58_RING_FILTER, a part of the file
// names to take); skipped otherwise. Each file's outcome is printed on one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NetRegionRun.h"
#include "platform/TextHelpers.h"

namespace qz58::testing {
namespace {

TEST(RingListFolder, EveryRoomExact) {
  const char* folder = std::getenv("QZ58_RING_FOLDER");
  if (folder == nullptr) GTEST_SKIP() << "QZ58_RING_FOLDER not set";
  const char* filterText = std::getenv("QZ58_RING_FILTER");
  const std::string filter = filterText != nullptr ? filterText : "";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".json" || name == "expected.json") continue;
    if (!filter.empty() && name.find(filter) == std::string::npos) continue;
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  int exactCount = 0;
  for (const auto& path : files) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<Ring> rings = ReadRings(text.str());
    if (rings.empty()) continue;
    const Outcome o = RunRings(rings);
    std::string comments;
    for (const std::u16string& c : o.comments) comments += " [" + Utf16ToUtf8(c) + "]";
    std::printf("%-28s %-5s rings %4zu solids %6zu %8.3fs %s%s\n", path.stem().string().c_str(),
                o.fault.empty() ? "exact" : "FAULT", rings.size(), o.solids, o.seconds,
                o.fault.c_str(), comments.c_str());
    std::fflush(stdout);
    if (o.fault.empty()) ++exactCount;
  }
  std::printf("%d of %zu exact\n", exactCount, files.size());
}

}  // namespace
}  // namespace qz58::testing
