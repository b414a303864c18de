// Reading text files: the signature decides the encoding, line ends are CR LF, CR or LF, and
// files that are not readable regular files are refused.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/TextFile.h"
#include "platform/TextHelpers.h"

namespace qz58 {
namespace {

using testing_support::TempFolder;
using testing_support::WriteBytes;

struct ReadCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
  std::vector<std::u16string> lines;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadTextFileTest : public ::testing::TestWithParam<ReadCase> {
 protected:
  TempFolder folder;
};

TEST_P(ReadTextFileTest, DecodesAndSplits) {
  const auto file = folder / "JWC_TEMP.TXT";
  WriteBytes(file, GetParam().bytes);
  TextLines read;
  ASSERT_TRUE(ReadTextFile(file, read));
  EXPECT_EQ(read.encoding, GetParam().encoding);
  ASSERT_EQ(read.lines.size(), GetParam().lines.size());
  for (size_t i = 0; i < read.lines.size(); ++i) {
    EXPECT_EQ(Utf16ToUtf8(read.lines[i]), Utf16ToUtf8(GetParam().lines[i])) << "line " << i;
  }
}

// "設定" is 8A2D 5B9A: E8 A8 AD E5 AE 9A in UTF-8, 90 DD 92 E8 in code page 932.
INSTANTIATE_TEST_SUITE_P(
    Signatures, ReadTextFileTest,
    ::testing::Values(
        ReadCase{"utf8_signature",
                 "\xEF\xBB\xBFhq\r\n\xE8\xA8\xAD\xE5\xAE\x9A\r\n",
                 TextEncoding::Utf8,
                 {u"hq", u"\u8A2D\u5B9A"}},
        ReadCase{"utf16le_signature",
                 std::string("\xFF\xFEh\0q\0\r\0\n\0\x2D\x8A\x9A\x5B", 14),
                 TextEncoding::Utf16LE,
                 {u"hq", u"\u8A2D\u5B9A"}},
        ReadCase{"utf16be_signature",
                 std::string("\xFE\xFF\0h\0q\0\n\x8A\x2D\x5B\x9A", 12),
                 TextEncoding::Utf16BE,
                 {u"hq", u"\u8A2D\u5B9A"}},
        ReadCase{"cp932_without_signature",
                 "hq\r\n\x90\xDD\x92\xE8\r\n",
                 TextEncoding::Ansi,
                 {u"hq", u"\u8A2D\u5B9A"}},
        // The second byte of 表 and ソ is 5C, the backslash: it belongs to the character.
        ReadCase{"cp932_backslash_trail_byte",
                 "\x95\x5C\x83\x5C\\",
                 TextEncoding::Ansi,
                 {u"\u8868\u30BD\\"}},
        ReadCase{"cp932_half_width_katakana", "\xB1\xDF", TextEncoding::Ansi, {u"\uFF71\uFF9F"}},
        // A lead byte cut off by the line end spoils only itself, not the line structure.
        ReadCase{
            "cp932_lead_byte_before_line_end", "a\x90\nb", TextEncoding::Ansi, {u"a\uFFFD", u"b"}},
        ReadCase{"cp932_undefined_byte", "a\x80z", TextEncoding::Ansi, {u"a\uFFFDz"}},
        ReadCase{"utf8_invalid_byte",
                 "\xEF\xBB\xBF"
                 "a\xFF"
                 "b",
                 TextEncoding::Utf8,
                 {u"a\uFFFDb"}},
        ReadCase{"utf16le_odd_length",
                 std::string("\xFF\xFE"
                             "a\0b",
                             5),
                 TextEncoding::Utf16LE,
                 {u"a\uFFFD"}},
        // U+0A0D is the bytes 0D 0A in little-endian order: decoded first, so no line end.
        ReadCase{
            "utf16le_unit_with_crlf_bytes", "\xFF\xFE\x0D\x0A", TextEncoding::Utf16LE, {u"\u0A0D"}},
        ReadCase{"utf16le_surrogate_pair",
                 "\xFF\xFE\x42\xD8\xB7\xDF",
                 TextEncoding::Utf16LE,
                 {u"\U00020BB7"}},
        // EF BB is no character of code page 932: EF alone is replaced, BB is then the
        // half-width katakana sa.
        ReadCase{
            "partial_signature_is_ansi", "\xEF\xBBx", TextEncoding::Ansi, {u"\uFFFD\uFF7Bx"}}));

INSTANTIATE_TEST_SUITE_P(
    LineEnds, ReadTextFileTest,
    ::testing::Values(
        ReadCase{"empty_file", "", TextEncoding::Ansi, {}},
        ReadCase{"signature_only", "\xEF\xBB\xBF", TextEncoding::Utf8, {}},
        ReadCase{"last_line_without_end", "a\r\nb", TextEncoding::Ansi, {u"a", u"b"}},
        ReadCase{"final_line_end_opens_no_line", "a\r\n", TextEncoding::Ansi, {u"a"}},
        ReadCase{"mixed_ends", "a\rb\nc\r\nd", TextEncoding::Ansi, {u"a", u"b", u"c", u"d"}},
        ReadCase{"cr_then_crlf_is_two_ends", "\r\r\n", TextEncoding::Ansi, {u"", u""}},
        ReadCase{"lf_then_cr_is_two_ends", "x\n\ry", TextEncoding::Ansi, {u"x", u"", u"y"}},
        ReadCase{"only_line_ends", "\n\n", TextEncoding::Ansi, {u"", u""}},
        ReadCase{"lone_cr_at_end", "a\r", TextEncoding::Ansi, {u"a"}},
        ReadCase{"utf16be_crlf",
                 std::string("\xFE\xFF\0a\0\r\0\n\0b\0\r", 12),
                 TextEncoding::Utf16BE,
                 {u"a", u"b"}},
        ReadCase{"blank_lines_kept",
                 "\xEF\xBB\xBF \r\n\r\n \t",
                 TextEncoding::Utf8,
                 {u" ", u"", u" \t"}}));

class ReadTextFileRefusalTest : public ::testing::Test {
 protected:
  // A failed read leaves what the caller had.
  void ExpectRefused(const std::filesystem::path& file) {
    TextLines read;
    read.encoding = TextEncoding::Utf16BE;
    read.lines = {u"kept"};
    EXPECT_FALSE(ReadTextFile(file, read));
    EXPECT_EQ(read.encoding, TextEncoding::Utf16BE);
    EXPECT_EQ(read.lines, std::vector<std::u16string>{u"kept"});
  }
  TempFolder folder;
};

TEST_F(ReadTextFileRefusalTest, MissingFile) {
  ExpectRefused(folder / "missing.txt");
}

TEST_F(ReadTextFileRefusalTest, FolderInPlaceOfTheFile) {
  std::filesystem::create_directory(folder / "JWC_TEMP.TXT");
  ExpectRefused(folder / "JWC_TEMP.TXT");
}

TEST_F(ReadTextFileRefusalTest, NameWithNulCharacter) {
  WriteBytes(folder / "a", "text");
  ExpectRefused(std::filesystem::path(std::string((folder / "a").string() + '\0' + "b")));
}

#ifndef _WIN32
TEST_F(ReadTextFileRefusalTest, PipeInPlaceOfTheFileDoesNotBlock) {
  const auto fifo = folder / "JWC_TEMP.TXT";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ExpectRefused(fifo);
}

TEST_F(ReadTextFileRefusalTest, UnreadableFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  const auto file = folder / "locked.txt";
  WriteBytes(file, "a\r\n");
  std::filesystem::permissions(file, std::filesystem::perms::none);
  ExpectRefused(file);
}

TEST(ReadTextFileLinkTest, FollowsASymbolicLink) {
  TempFolder folder;
  WriteBytes(folder / "target.txt", "x\r\n");
  std::filesystem::create_symlink(folder / "target.txt", folder / "link.txt");
  TextLines read;
  ASSERT_TRUE(ReadTextFile(folder / "link.txt", read));
  EXPECT_EQ(read.lines, std::vector<std::u16string>{u"x"});
}

#endif

}  // namespace
}  // namespace qz58
