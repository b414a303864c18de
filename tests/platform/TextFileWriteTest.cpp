// Writing text files: exact bytes per encoding, round trips through the reader, and the
// atomic replace that leaves the old file whole when a write fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/TextFile.h"
#include "platform/TextHelpers.h"
#include "testsupport/FullDiskWriting.h"

namespace qz58 {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// One parameterized case: the lines to write, the encoding, and the exact file bytes expected,
// with every line ending in CR LF, the last one included.
struct WriteCase {
  const char* name;
  std::vector<std::u16string> lines;
  TextEncoding encoding;
  // A std::string so that it can hold NUL bytes. The UTF-16 cases build it with an explicit length
  // for that reason.
  std::string bytes;
};

// Googletest finds this through argument-dependent lookup and prints only the case name, not the
// raw lines and bytes.
void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << c.name;
}

// The fixture gives each parameter its own fresh TempFolder, so files from one case never meet
// another's.
class WriteTextFileTest : public ::testing::TestWithParam<WriteCase> {
 protected:
  TempFolder folder;
};

// The write is checked three ways: exact bytes, a read back through ReadTextFile (same encoding
// and lines), and the folder listing. The listing shows the atomic write left nothing beside the
// target.
TEST_P(WriteTextFileTest, WritesExactBytesAndReadsBack) {
  const auto file = folder / "JWC_TEMP.TXT";
  ASSERT_TRUE(WriteTextFileAtomic(file, GetParam().lines, GetParam().encoding));
  EXPECT_EQ(ReadBytes(file), GetParam().bytes);
  TextLines read;
  ASSERT_TRUE(ReadTextFile(file, read));
  EXPECT_EQ(read.encoding, GetParam().encoding);
  EXPECT_EQ(read.lines, GetParam().lines);
  // If the temporary file had not been renamed or removed, the folder would hold a second entry.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});  // no temporary left

  // The same lines from a line buffer, some put as ASCII bytes and some as text, give the
  // same bytes.
  TextLineBuffer buffer;
  // Lines are put at indices 0, 1, 2, … in order, so the buffer holds them in the same places as
  // the vector.
  for (size_t i = 0; i < GetParam().lines.size(); ++i) buffer.Put(i, GetParam().lines[i]);
  // The buffer overload takes a line count. For the empty cases that count is 0, and the result
  // must still match the signature-only or empty file.
  ASSERT_TRUE(WriteTextFileAtomic(file, buffer, GetParam().lines.size(), GetParam().encoding));
  EXPECT_EQ(ReadBytes(file), GetParam().bytes);
}

// The UTF-16 literals contain '\0', which would end a plain C string. Their length is therefore
// given explicitly: for "a" plus one more character, that is 2 signature bytes, 2 for each of the
// two characters, and 2 each for CR and LF, giving 10. With no lines, UTF-8 still writes its
// signature, while the code page writes nothing.
INSTANTIATE_TEST_SUITE_P(
    RoundTrips, WriteTextFileTest,
    ::testing::Values(
        WriteCase{"utf8_with_signature",
                  {u"h#\u8A2D\u5B9A", u"hq", u"", u"\U00020BB7"},
                  TextEncoding::Utf8,
                  "\xEF\xBB\xBFh#\xE8\xA8\xAD\xE5\xAE\x9A\r\nhq\r\n\r\n\xF0\xA0\xAE\xB7\r\n"},
        WriteCase{"cp932_without_signature",
                  {u"h#\u8A2D\u5B9A", u"\uFF71", u"C:\\\u8868"},
                  TextEncoding::Ansi,
                  "h#\x90\xDD\x92\xE8\r\n\xB1\r\nC:\\\x95\x5C\r\n"},
        WriteCase{"utf16le",
                  {u"a\u8A2D"},
                  TextEncoding::Utf16LE,
                  std::string("\xFF\xFE"
                              "a\0\x2D\x8A\r\0\n\0",
                              10)},
        WriteCase{"utf16be",
                  {u"a\u8A2D"},
                  TextEncoding::Utf16BE,
                  std::string("\xFE\xFF\0a\x8A\x2D\0\r\0\n", 10)},
        // ASCII lines (up to U+007F) between lines that need converting, in both orders: each
        // line keeps its place and its own bytes.
        WriteCase{"utf8_ascii_and_converted_lines_interleaved",
                  {u"hq", u"\u8A2D", u"pt 1 \x7F", u"\U00020BB7", u"", u"\u00E9x", u"0 -2.5"},
                  TextEncoding::Utf8,
                  "\xEF\xBB\xBFhq\r\n\xE8\xA8\xAD\r\npt 1 \x7F\r\n\xF0\xA0\xAE\xB7\r\n\r\n"
                  "\xC3\xA9x\r\n0 -2.5\r\n"},
        WriteCase{"cp932_ascii_and_converted_lines_interleaved",
                  {u"hq", u"h#\u8A2D", u"pt 1 \x7F", u"\uFF71", u"", u"C:\\\u8868", u"0 -2.5"},
                  TextEncoding::Ansi,
                  "hq\r\nh#\x90\xDD\r\npt 1 \x7F\r\n\xB1\r\n\r\nC:\\\x95\x5C\r\n0 -2.5\r\n"},
        WriteCase{"utf8_no_lines_is_signature_only", {}, TextEncoding::Utf8, "\xEF\xBB\xBF"},
        WriteCase{"cp932_no_lines_is_empty", {}, TextEncoding::Ansi, ""}));

TEST(WriteTextFileAnsiTest, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  TempFolder folder;
  const auto file = folder / "out.txt";
  // Hangul, an emoji (one '?' for the pair) and a lone surrogate have no code page 932 form.
  const std::u16string line =
      u"a\uD55C"
      u"b\U0001F600c" +
      std::u16string(1, u'\xD800') + u"d";
  // The braces make a one-element vector of lines.
  ASSERT_TRUE(WriteTextFileAtomic(file, {line}, TextEncoding::Ansi));
  // Each of the three unmappable parts becomes one '?', the ASCII letters stay, and CR LF is
  // appended. The result has no signature because the encoding is Ansi.
  EXPECT_EQ(ReadBytes(file), "a?b?c?d\r\n");
}

// In UTF-8 a lone low surrogate cannot be encoded as is. The expected bytes after the signature
// are "a" followed by the UTF-8 form of U+FFFD.
TEST(WriteTextFileUtf8Test, LoneSurrogateBecomesReplacementCharacter) {
  TempFolder folder;
  const auto file = folder / "out.txt";
  ASSERT_TRUE(WriteTextFileAtomic(file, {u"a" + std::u16string(1, u'\xDC00')}, TextEncoding::Utf8));
  EXPECT_EQ(ReadBytes(file),
            "\xEF\xBB\xBF"
            "a\xEF\xBF\xBD\r\n");
}

class AtomicReplaceTest : public ::testing::Test {
 protected:
  TempFolder folder;
  // Each test that passes this as the fourth argument expects WriteTextFileAtomic to return false.
  const FullDiskWriting fullDisk{};
  const std::vector<std::u16string> newLines{u"hq"};
};

TEST_F(AtomicReplaceTest, ReplacesAnExistingFile) {
  const auto file = folder / "JWC_TEMP.TXT";
  // The old content is longer than the new, so any leftover tail from writing in place would show
  // after "hq\r\n".
  WriteBytes(file, "old content that is longer than the new one\r\n");
  ASSERT_TRUE(WriteTextFileAtomic(file, newLines, TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(file), "hq\r\n");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

// A failed write must leave both the old bytes and the folder listing unchanged, with no temporary
// file.
TEST_F(AtomicReplaceTest, FailedWriteLeavesTheOldFileWhole) {
  const auto file = folder / "JWC_TEMP.TXT";
  const std::string old = "hp1 0 0\r\nhp2 10 0\r\n";
  WriteBytes(file, old);
  EXPECT_FALSE(WriteTextFileAtomic(file, {u"a long line that would replace it", u"hq"},
                                   TextEncoding::Utf8, fullDisk));
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

// With no target there beforehand, a failed write must leave the folder empty rather than create a
// partial file.
TEST_F(AtomicReplaceTest, FailedWriteCreatesNothing) {
  EXPECT_FALSE(
      WriteTextFileAtomic(folder / "JWC_TEMP.TXT", newLines, TextEncoding::Ansi, fullDisk));
  EXPECT_TRUE(folder.Entries().empty());
}

// The new file is complete but cannot be moved over the old one (the target is held open
// elsewhere, say): the old file stays and the temporary one is removed.
class RefusedReplaceWriting final : public FileWriting {
 public:
  // Delegating to SystemFileWriting really creates the temporary file. Only the final replace
  // fails, so WriteTextFileAtomic has to clean that file up itself.
  NewFileResult WriteNewFile(const std::filesystem::path& file,
                             std::string_view bytes) const override {
    return SystemFileWriting().WriteNewFile(file, bytes);
  }
  // This refuses every replace, whatever the paths.
  bool ReplaceFile(const std::filesystem::path&, const std::filesystem::path&) const override {
    return false;
  }
};

TEST_F(AtomicReplaceTest, RefusedReplaceLeavesTheOldFileAndNoTemporaryFile) {
  const auto file = folder / "JWC_TEMP.TXT";
  const std::string old = "hp1 0 0\r\n";
  WriteBytes(file, old);
  // The writer is passed as a temporary. It lives until the end of the full expression, which
  // covers the whole call.
  EXPECT_FALSE(WriteTextFileAtomic(file, newLines, TextEncoding::Ansi, RefusedReplaceWriting()));
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

// The failed write leaves nothing behind that stops the next write, made with the default writer,
// to the same name.
TEST_F(AtomicReplaceTest, WritingWorksAgainAfterAFailedWrite) {
  EXPECT_FALSE(WriteTextFileAtomic(folder / "a.txt", newLines, TextEncoding::Ansi, fullDisk));
  EXPECT_TRUE(WriteTextFileAtomic(folder / "a.txt", newLines, TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(folder / "a.txt"), "hq\r\n");
}

// A directory with content stands at the target name. The write must fail and leave both the
// directory and the file inside it untouched.
TEST_F(AtomicReplaceTest, FolderInPlaceOfTheTargetIsNotReplaced) {
  std::filesystem::create_directory(folder / "JWC_TEMP.TXT");
  WriteBytes(folder / "JWC_TEMP.TXT" / "inside", "x");
  EXPECT_FALSE(WriteTextFileAtomic(folder / "JWC_TEMP.TXT", newLines, TextEncoding::Ansi));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "JWC_TEMP.TXT"));
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT" / "inside"), "x");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

// The missing parent folders are not created, and the failure leaves the test folder empty.
TEST_F(AtomicReplaceTest, MissingFolderFails) {
  EXPECT_FALSE(WriteTextFileAtomic(folder / "no" / "such" / "a.txt", newLines, TextEncoding::Utf8));
  EXPECT_TRUE(folder.Entries().empty());
}

// Three names are tried: an empty path, a path ending in a separator (so the file name is empty),
// and a path with an embedded NUL. All three must fail without creating anything.
TEST_F(AtomicReplaceTest, UnusableNamesFail) {
  EXPECT_FALSE(WriteTextFileAtomic("", newLines, TextEncoding::Utf8));
  EXPECT_FALSE(WriteTextFileAtomic(folder.Path() / "", newLines, TextEncoding::Utf8));
  // Appending '\0' as a char keeps it inside the std::string, so the NUL really reaches the path.
  const std::string withNul = (folder / "a").string() + '\0' + "b";
  EXPECT_FALSE(WriteTextFileAtomic(std::filesystem::path(withNul), newLines, TextEncoding::Utf8));
  EXPECT_TRUE(folder.Entries().empty());
}

#ifndef _WIN32
// Creating links needs extra rights on Windows.
TEST_F(AtomicReplaceTest, SymbolicLinkTargetIsReplacedByTheNewFile) {
  // The rename puts a regular file where the link was; the file it pointed to is untouched.
  WriteBytes(folder / "elsewhere.txt", "kept");
  // The target name is a symbolic link to elsewhere.txt, which holds "kept".
  std::filesystem::create_symlink(folder / "elsewhere.txt", folder / "JWC_TEMP.TXT");
  ASSERT_TRUE(WriteTextFileAtomic(folder / "JWC_TEMP.TXT", newLines, TextEncoding::Ansi));
  // The write replaced the link itself rather than writing through it.
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "JWC_TEMP.TXT"));
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), "hq\r\n");
  EXPECT_EQ(ReadBytes(folder / "elsewhere.txt"), "kept");
}

#endif

}  // namespace
}  // namespace qz58
