// The executable's path and the wide command line.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/AppPaths.h"
#include "platform/TextHelpers.h"

namespace qz58 {
namespace {

TEST(AppPathsTest, ExecutablePathNamesThisProgram) {
  const std::u16string path = ExecutablePath();
  const std::u16string name = u"\\windows_platform_tests.exe";
  ASSERT_GT(path.size(), name.size());
  EXPECT_EQ(path.substr(path.size() - name.size()), name);
  EXPECT_EQ(path[1], u':');  // a full path with a drive
  EXPECT_TRUE(IsFile(path));
}

// The runner passes two arguments after the test flags: a Japanese one with a blank, which
// the C runtime's narrow argv would garble, and "2".
TEST(AppPathsTest, ArgumentsComeFromTheWideCommandLine) {
  const std::vector<std::u16string> arguments = CommandLineArguments(0, nullptr);
  ASSERT_GE(arguments.size(), 2u);
  EXPECT_EQ(arguments[arguments.size() - 2], u"引数 １");
  EXPECT_EQ(arguments.back(), u"2");
  // The program's own name is no argument.
  for (const std::u16string& argument : arguments) {
    EXPECT_EQ(argument.find(u"windows_platform_tests"), std::u16string::npos);
  }
}

}  // namespace
}  // namespace qz58
