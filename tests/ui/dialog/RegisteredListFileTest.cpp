// The list file: read in any of the four encodings with every line one entry, written as
// UTF-8 with signature and CR LF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "app/dialog/RegisteredListFile.h"
#include "app/dialog/SettingsDialog.h"
#include "platform/TextFile.h"

namespace qz58 {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

// One file's raw bytes and the entries LoadRegisteredList must return for them; the bytes are
// written unchanged, so signatures and the zero bytes of UTF-16 reach the loader exactly as given.
struct LoadCase {
  const char* name;
  std::string bytes;
  std::vector<std::u16string> entries;
};

// Test names and failure messages show the case, not its bytes.
void PrintTo(const LoadCase& c, std::ostream* out) {
  *out << c.name;
}

class LoadTest : public ::testing::TestWithParam<LoadCase> {};

// Each case gets its own scratch folder and compares the whole list, so an extra, missing or
// reordered entry fails the case.
TEST_P(LoadTest, EveryLineIsAnEntry) {
  const LoadCase& c = GetParam();
  ScratchFolder folder(c.name);
  WriteBytes(folder / "qz57.lst", c.bytes);
  EXPECT_EQ(LoadRegisteredList(TextFromPath(folder / "qz57.lst")), c.entries);
}

using namespace std::string_literals;

// On the UTF-16 cases the s suffix turns the joined literal into a std::string that keeps its
// embedded zero bytes; without it the bytes would end at the first zero.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadTest,
    ::testing::Values(
        LoadCase{"utf8_signature",
                 "\xEF\xBB\xBF"
                 "C=2 L=0 W=25\r\nC=10 L=11 W=\r\n",
                 {u"C=2 L=0 W=25", u"C=10 L=11 W="}},
        LoadCase{"empty_line_kept",
                 "\xEF\xBB\xBF"
                 "C=1 L=1 W=1\r\n\r\nC=2 L=2 W=2\r\n",
                 {u"C=1 L=1 W=1", u"", u"C=2 L=2 W=2"}},
        LoadCase{"mixed_line_ends_last_without_end", "a\rb\nc\r\nd", {u"a", u"b", u"c", u"d"}},
        // "W=２５" in code page 932.
        LoadCase{"ansi_without_signature", "C=1 L=2 W=\x82\x51\x82\x54\r\n", {u"C=1 L=2 W=２５"}},
        LoadCase{"utf16_little_endian",
                 "\xFF\xFE"
                 "C\0=\0"
                 "1\0\r\0\n\0"s,
                 {u"C=1"}},
        LoadCase{"utf16_big_endian",
                 "\xFE\xFF"
                 "\0C\0=\0"
                 "2\0\r\0\n"s,
                 {u"C=2"}},
        LoadCase{"empty_file", "", {}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// Neither a path with no file behind it nor an empty name is an error: both load as no entries.
TEST(RegisteredListFile, MissingFileGivesAnEmptyList) {
  ScratchFolder folder("missing");
  EXPECT_TRUE(LoadRegisteredList(TextFromPath(folder / "qz57.lst")).empty());
  EXPECT_TRUE(LoadRegisteredList(u"").empty());
}

// The empty entry comes out as a bare CR LF, and each full-width digit as its three UTF-8 bytes.
TEST(RegisteredListFile, SavedAsUtf8WithSignatureAndCrLf) {
  ScratchFolder folder("save");
  const std::u16string file = TextFromPath(folder / "qz57.lst");
  SaveRegisteredList(file, {u"C=2 L=0 W=25", u"", u"C=10 L=11 W=２５"});
  EXPECT_EQ(ReadBytes(folder / "qz57.lst"),
            "\xEF\xBB\xBF"
            "C=2 L=0 W=25\r\n\r\nC=10 L=11 W=\xEF\xBC\x92\xEF\xBC\x95\r\n");
  // Read back, the same list.
  EXPECT_EQ(LoadRegisteredList(file),
            (std::vector<std::u16string>{u"C=2 L=0 W=25", u"", u"C=10 L=11 W=２５"}));
}

// The folder is never created, so the save cannot open its file; an exception escaping either call
// would fail the test, and the empty name only checks for that.
TEST(RegisteredListFile, FailedSaveLeavesNoFileAndRaisesNothing) {
  ScratchFolder folder("unwritable");
  const std::filesystem::path inMissingFolder = folder / "no-such-folder" / "qz57.lst";
  SaveRegisteredList(TextFromPath(inMissingFolder), {u"C=1 L=1 W=1"});
  EXPECT_FALSE(std::filesystem::exists(inMissingFolder));
  SaveRegisteredList(u"", {u"C=1 L=1 W=1"});
}

}  // namespace
}  // namespace qz58
