// The program's own path and its arguments on Linux.
#ifdef __linux__

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/AppPaths.h"
#include "platform/TextFile.h"

namespace qz58 {
namespace {

TEST(ExecutablePathTest, NamesThisTestProgram) {
  const std::filesystem::path path = PathFromText(ExecutablePath());
  EXPECT_TRUE(path.is_absolute());
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  // Only the file name is checked, so the test binary must be built as platform_tests.
  EXPECT_EQ(path.filename(), "platform_tests");
}

TEST(CommandLineArgumentsTest, SkipsTheProgramNameAndDecodesUtf8) {
  char program[] = "qz58";
  char mode[] = "1";
  char japanese[] = "\xE8\xA8\xAD\xE5\xAE\x9A";
  char broken[] = "a\xFF";
  char* argv[] = {program, mode, japanese, broken, nullptr};
  // The program name is dropped, the Japanese bytes must come out as the two UTF-8-decoded
  // characters shown, and the stray 0xFF byte becomes U+FFFD.
  EXPECT_EQ(CommandLineArguments(4, argv),
            (std::vector<std::u16string>{u"1", u"\u8A2D\u5B9A", u"a\uFFFD"}));
  // An argc of 1 or 0, or a null argv even with argc 3, must give an empty list rather than fail.
  EXPECT_TRUE(CommandLineArguments(1, argv).empty());
  EXPECT_TRUE(CommandLineArguments(0, argv).empty());
  EXPECT_TRUE(CommandLineArguments(3, nullptr).empty());
}

}  // namespace
}  // namespace qz58

#endif
