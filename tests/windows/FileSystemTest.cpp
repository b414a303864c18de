// The Windows file operations under the text files: whole-file reading, the exclusive create
// of the temporary file, the replace, and wide and long names.
#include <windows.h>
// windows.h maps ReplaceFile to ReplaceFileW; the name here is the platform layer's own.
#undef ReplaceFile

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/FileSystemOps.h"
#include "platform/TextFile.h"

namespace qz58 {
namespace {

using testing_win32::TempFolder;

std::string Bytes(const std::filesystem::path& file) {
  std::string bytes;
  EXPECT_TRUE(os::ReadRegularFile(file, bytes)) << file.string();
  return bytes;
}

void Put(const std::filesystem::path& file, const std::string& bytes) {
  ASSERT_EQ(os::WriteNewFile(file, bytes), os::NewFileResult::Written);
}

// The host's exchange file and the finished answer beside it under its temporary name.
struct ReplacePair {
  std::filesystem::path target;
  std::filesystem::path source;
};

ReplacePair PutPair(const std::filesystem::path& folder, const std::string& hostFile,
                    const std::string& answer) {
  const ReplacePair pair{folder / L"JWC_TEMP.TXT", folder / L"JWC_TEMP.TXT.new"};
  Put(pair.target, hostFile);
  Put(pair.source, answer);
  return pair;
}

size_t EntriesIn(const std::filesystem::path& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(FileSystemTest, NewFileIsWrittenOnceAndNeverOverwritten) {
  TempFolder folder(L"new");
  const auto file = folder / L"設定.dat";
  EXPECT_EQ(os::WriteNewFile(file, "first\r\n"), os::NewFileResult::Written);
  EXPECT_EQ(os::WriteNewFile(file, "second\r\n"), os::NewFileResult::AlreadyExists);
  EXPECT_EQ(Bytes(file), "first\r\n");
}

TEST(FileSystemTest, ReadsBinaryBytesUnchanged) {
  TempFolder folder(L"bytes");
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  all += std::string(200000, '\x1a');  // Ctrl-Z is no end of file here
  const auto file = folder / L"bytes.bin";
  Put(file, all);
  EXPECT_EQ(Bytes(file), all);
}

TEST(FileSystemTest, RefusesWhatIsNoRegularFile) {
  TempFolder folder(L"refuse");
  std::string bytes = "untouched";
  EXPECT_FALSE(os::ReadRegularFile(folder.path(), bytes));  // a folder
  EXPECT_FALSE(os::ReadRegularFile(folder / L"missing.txt", bytes));
  EXPECT_FALSE(os::ReadRegularFile(std::filesystem::path(L"NUL"), bytes));  // a device
  EXPECT_FALSE(os::ReadRegularFile(std::filesystem::path(L"CON"), bytes));
  EXPECT_FALSE(os::ReadRegularFile(std::filesystem::path(), bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(os::WriteNewFile(folder / L"no such folder" / L"x.txt", "x"),
            os::NewFileResult::Failed);
  std::wstring withNul = (folder / L"a").native();
  withNul.push_back(L'\0');
  withNul += L"b";
  EXPECT_EQ(os::WriteNewFile(std::filesystem::path(withNul), "x"), os::NewFileResult::Failed);
  EXPECT_EQ(EntriesIn(folder.path()), 0u);
}

TEST(FileSystemTest, ReplaceMovesTheNewFileOverTheOld) {
  TempFolder folder(L"replace");
  const auto [target, source] = PutPair(folder.path(), "old\r\n", "new\r\n");
  ASSERT_TRUE(os::ReplaceFile(source, target));
  EXPECT_EQ(Bytes(target), "new\r\n");
  EXPECT_FALSE(std::filesystem::exists(source));
  // Without a file to replace, the move simply creates it.
  const auto fresh = folder / L"新しい.txt";
  Put(source, "fresh\r\n");
  ASSERT_TRUE(os::ReplaceFile(source, fresh));
  EXPECT_EQ(Bytes(fresh), "fresh\r\n");
}

TEST(FileSystemTest, ReplaceFailsAndKeepsBothFilesWhileTheTargetIsLocked) {
  TempFolder folder(L"locked");
  const auto [target, source] = PutPair(folder.path(), "host's file\r\n", "answer\r\n");
  // The host (or a virus scanner) holds the file open without sharing it.
  HANDLE lock = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(os::ReplaceFile(source, target));
  CloseHandle(lock);
  EXPECT_EQ(Bytes(target), "host's file\r\n");
  EXPECT_EQ(Bytes(source), "answer\r\n");
}

TEST(FileSystemTest, NamesLongerThanMaxPathWork) {
  TempFolder folder(L"long");
  // Three nested folders of 100 characters each put the file far beyond MAX_PATH.
  std::wstring nested = L"\\\\?\\" + folder.path().native();
  for (int i = 0; i < 3; ++i) {
    nested += L"\\" + std::wstring(100, static_cast<wchar_t>(L'a' + i));
    ASSERT_TRUE(CreateDirectoryW(nested.c_str(), nullptr)) << GetLastError();
  }
  std::filesystem::path deep = folder.path();
  for (int i = 0; i < 3; ++i) deep /= std::wstring(100, static_cast<wchar_t>(L'a' + i));
  const auto [target, source] = PutPair(deep, "old", "new");
  ASSERT_GT(target.native().size(), static_cast<size_t>(MAX_PATH));
  ASSERT_TRUE(os::ReplaceFile(source, target));
  EXPECT_EQ(Bytes(target), "new");
  EXPECT_EQ(os::WriteNewFile(target, "again"), os::NewFileResult::AlreadyExists);
}

TEST(FileSystemTest, TextFileRoundTripsInBothEncodings) {
  TempFolder folder(L"text");
  const std::vector<std::u16string> lines = {u"h#設定を行いました。", u"", u"cn\"$ＭＳ ゴシック"};
  const auto ansi = folder / L"ansi.txt";
  const auto utf8 = folder / L"utf8.txt";
  ASSERT_TRUE(WriteTextFileAtomic(ansi, lines, TextEncoding::Ansi));
  ASSERT_TRUE(WriteTextFileAtomic(utf8, lines, TextEncoding::Utf8));
  EXPECT_EQ(Bytes(ansi),
            "h#\x90\xdd\x92\xe8\x82\xf0\x8d\x73\x82\xa2\x82\xdc\x82\xb5\x82\xbd\x81\x42\r\n\r\n"
            "cn\"$\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e\r\n");
  EXPECT_EQ(Bytes(utf8).substr(0, 5), "\xEF\xBB\xBFh#");
  for (const auto& [file, encoding] :
       {std::pair{ansi, TextEncoding::Ansi}, std::pair{utf8, TextEncoding::Utf8}}) {
    TextLines read;
    ASSERT_TRUE(ReadTextFile(file, read));
    EXPECT_EQ(read.encoding, encoding);
    EXPECT_EQ(read.lines, lines);
  }
  // Only the two files: no temporary file is left behind.
  EXPECT_EQ(EntriesIn(folder.path()), 2u);
}

}  // namespace
}  // namespace qz58
