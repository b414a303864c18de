// File names as texts: existence and deletion of files only, never of folders, and names
// that hold characters outside ASCII.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/TextFile.h"
#include "platform/TextHelpers.h"

namespace qz58 {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

class FileNamesTest : public ::testing::Test {
 protected:
  std::u16string Name(const std::u16string& leaf) const {
    return TextFromPath(folder.Path()) + u"/" + leaf;
  }
  TempFolder folder;
};

TEST_F(FileNamesTest, PathTextRoundTripKeepsJapaneseAndPairs) {
  const std::u16string name = Name(u"\u8A2D\u5B9A\U00020BB7.dat");
  EXPECT_EQ(TextFromPath(PathFromText(name)), name);
  WriteBytes(PathFromText(name), "x");
  EXPECT_TRUE(IsFile(name));
  EXPECT_EQ(folder.Entries().size(), 1u);
}

TEST_F(FileNamesTest, IsFileOnlyForRegularFiles) {
  WriteBytes(folder / "qz58.dat", "");
  std::filesystem::create_directory(folder / "sub");
  EXPECT_TRUE(IsFile(Name(u"qz58.dat")));  // an empty file is a file
  EXPECT_FALSE(IsFile(Name(u"sub")));
  EXPECT_FALSE(IsFile(Name(u"missing.dat")));
  EXPECT_FALSE(IsFile(u""));
  EXPECT_FALSE(IsFile(Name(u"qz58.dat") + std::u16string(1, u'\0') + u"x"));
}

TEST_F(FileNamesTest, EraseFileDeletesAFileOnce) {
  WriteBytes(folder / "JWC_TEMP.TXT", "hq\r\n");
  EXPECT_TRUE(EraseFile(Name(u"JWC_TEMP.TXT")));
  EXPECT_FALSE(IsFile(Name(u"JWC_TEMP.TXT")));
  EXPECT_FALSE(EraseFile(Name(u"JWC_TEMP.TXT")));  // already gone
}

TEST_F(FileNamesTest, EraseFileRefusesFoldersAndBadNames) {
  std::filesystem::create_directory(folder / "empty");
  EXPECT_FALSE(EraseFile(Name(u"empty")));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "empty"));
  EXPECT_FALSE(EraseFile(u""));
  EXPECT_FALSE(EraseFile(Name(u"no/such/folder/a.txt")));
}

TEST_F(FileNamesTest, EraseFileDoesNotCutANameAtNul) {
  // The system would stop reading the name at the NUL and delete "a.txt".
  WriteBytes(folder / "a.txt", "kept");
  EXPECT_FALSE(EraseFile(Name(u"a.txt") + std::u16string(1, u'\0') + u".bak"));
  EXPECT_EQ(ReadBytes(folder / "a.txt"), "kept");
}

#ifndef _WIN32
// Creating links needs extra rights on Windows.
TEST_F(FileNamesTest, LinksAreFollowedForIsFileAndRemovedThemselvesByEraseFile) {
  WriteBytes(folder / "target.txt", "kept");
  std::filesystem::create_directory(folder / "dir");
  std::filesystem::create_symlink(folder / "target.txt", folder / "to_file");
  std::filesystem::create_symlink(folder / "dir", folder / "to_dir");
  std::filesystem::create_symlink(folder / "gone", folder / "dangling");
  EXPECT_TRUE(IsFile(Name(u"to_file")));
  EXPECT_FALSE(IsFile(Name(u"to_dir")));
  EXPECT_FALSE(IsFile(Name(u"dangling")));
  EXPECT_TRUE(EraseFile(Name(u"to_file")));
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "to_file"));
  EXPECT_EQ(ReadBytes(folder / "target.txt"), "kept");
}

// A folder unpacked from a Japanese archive may carry its name in Shift-JIS bytes, which
// are not UTF-8; the program must still reach the files inside it.
TEST(PathTextTest, NonUtf8NamesRoundTripToTheSameFile) {
  TempFolder folder;
  const std::filesystem::path shiftJis = folder / "\x90\xDD\x92\xE8";  // 設定 in code page 932
  std::filesystem::create_directory(shiftJis);
  WriteBytes(shiftJis / "JWC_TEMP.TXT", "hq\r\n");
  const std::u16string name = TextFromPath(shiftJis / "JWC_TEMP.TXT");
  EXPECT_EQ(PathFromText(name), shiftJis / "JWC_TEMP.TXT");
  EXPECT_TRUE(IsFile(name));
  TextLines read;
  ASSERT_TRUE(ReadTextFile(PathFromText(name), read));
  EXPECT_EQ(read.lines, std::vector<std::u16string>{u"hq"});
  EXPECT_TRUE(EraseFile(name));
  EXPECT_FALSE(std::filesystem::exists(shiftJis / "JWC_TEMP.TXT"));
}

TEST(PathTextTest, UndecodableNameBytesAreEscapedNotReplaced) {
  EXPECT_EQ(TextFromPath(std::filesystem::path("/tmp/a\xFF"
                                               "b")),
            u"/tmp/a\xDCFF"
            u"b");
  EXPECT_EQ(PathFromText(u"/tmp/a\xDCFF"
                         u"b")
                .native(),
            "/tmp/a\xFF"
            "b");
  // Other lone surrogates have no byte to stand for.
  EXPECT_EQ(PathFromText(std::u16string(1, u'\xD800')).native(), "\xEF\xBF\xBD");
  // Plain Utf8ToUtf16 still replaces: texts are not file names.
  EXPECT_EQ(Utf8ToUtf16("a\xFF"), u"a\uFFFD");
}

#endif

}  // namespace
}  // namespace qz58
