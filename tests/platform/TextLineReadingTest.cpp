// Reading a text line by line from its bytes: the same encoding and lines as reading the file
// whole, above all where a broken double-byte or UTF-8 character stands before a line end.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/TextFile.h"
#include "platform/TextLineReading.h"

namespace qz58 {
namespace {

using testing_support::TempFolder;
using testing_support::WriteBytes;

struct LinesOfBytes {
  TextEncoding encoding = TextEncoding::Ansi;
  std::vector<std::u16string> lines;
};

LinesOfBytes ReadLineByLine(const std::string& bytes) {
  LinesOfBytes result;
  result.encoding = ForEachTextLine(
      bytes, [&result](const std::u16string& line) { result.lines.push_back(line); });
  return result;
}

struct LineCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
  std::vector<std::u16string> lines;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class ForEachTextLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ForEachTextLineTest, GivesTheLines) {
  const LineCase& c = GetParam();
  const LinesOfBytes read = ReadLineByLine(c.bytes);
  EXPECT_EQ(read.encoding, c.encoding);
  EXPECT_EQ(read.lines, c.lines);
}

// Code page 932: 82 A0 is あ, 95 5C is 表 (its second byte is the ASCII backslash), 82 alone
// is a lead byte without its second byte.
const LineCase kLineCases[] = {
    {"empty_text", "", TextEncoding::Ansi, {}},
    {"ascii_crlf_lines", "hp1 0 0\r\nhp2 1 0\r\n", TextEncoding::Ansi, {u"hp1 0 0", u"hp2 1 0"}},
    {"mixed_line_ends_and_last_line_open",
     "a\rb\n\nc\r\n\rd",
     TextEncoding::Ansi,
     {u"a", u"b", u"", u"c", u"", u"d"}},
    {"cp932_text_between_ascii_lines",
     "x\r\n\x82\xA0\x95\x5C\r\ny",
     TextEncoding::Ansi,
     {u"x", u"\u3042\u8868", u"y"}},
    {"cp932_lead_byte_before_line_end",
     "h#\x82\r\nhp1 0 0\r\n",
     TextEncoding::Ansi,
     {u"h#\uFFFD", u"hp1 0 0"}},
    {"cp932_lead_byte_at_end_of_text", "a\r\n\x82", TextEncoding::Ansi, {u"a", u"\uFFFD"}},
    {"utf8_with_signature",
     "\xEF\xBB\xBFhp1\r\n\xE3\x81\x82\r\n",
     TextEncoding::Utf8,
     {u"hp1", u"\u3042"}},
    {"utf8_cut_character_before_line_end",
     "\xEF\xBB\xBF\xE3\x81\nz",
     TextEncoding::Utf8,
     {u"\uFFFD", u"z"}},
    {"utf16le_lines",
     std::string("\xFF\xFE"
                 "a\0\r\0\n\0b\0",
                 10),
     TextEncoding::Utf16LE,
     {u"a", u"b"}},
    {"utf16be_cut_last_unit",
     std::string("\xFE\xFF\0a\0\n\0", 7),
     TextEncoding::Utf16BE,
     {u"a", u"\uFFFD"}},
};

INSTANTIATE_TEST_SUITE_P(Texts, ForEachTextLineTest, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                           return info.param.name;
                         });

// Random texts built from pieces that sit badly at line ends (lead bytes, cut UTF-8
// sequences, backslash second bytes, lone CR and LF) read line by line as the whole-file
// reader reads the same bytes from a file.
TEST(ForEachTextLine, MatchesTheWholeFileReaderOnRandomTexts) {
  const std::vector<std::string> pieces = {
      "hp1 0 0",      " ",         "\r\n",        "\r",   "\n",
      "\x82",         "\x82\xA0",  "\x95\x5C",    "\xE3", "\xE3\x81",
      "\xE3\x81\x82", "\x80",      "\xFF",        "\xA0", std::string(1, '\0'),
      "\\",           "ch 1 2 \"", "\xEF\xBB\xBF"};
  const std::vector<std::string> signatures = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  TempFolder folder;
  const auto file = folder / "JWC_TEMP.TXT";
  std::mt19937 random(20261216);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = signatures[random() % signatures.size()];
    const int count = static_cast<int>(random() % 12);
    for (int k = 0; k < count; ++k) bytes += pieces[random() % pieces.size()];
    WriteBytes(file, bytes);
    TextLines whole;
    ASSERT_TRUE(ReadTextFile(file, whole));
    const LinesOfBytes byLine = ReadLineByLine(bytes);
    ASSERT_EQ(byLine.encoding, whole.encoding) << "round " << round;
    ASSERT_EQ(byLine.lines, whole.lines) << "round " << round;
  }
}

TEST(ReadFileBytes, GivesTheBytesAndRefusesAFolder) {
  TempFolder folder;
  const std::string bytes("a\0\xFF\r\n", 5);
  WriteBytes(folder / "f", bytes);
  std::string read;
  ASSERT_TRUE(ReadFileBytes(folder / "f", read));
  EXPECT_EQ(read, bytes);
  EXPECT_FALSE(ReadFileBytes(folder.Path(), read));
  EXPECT_FALSE(ReadFileBytes(folder / "missing", read));
}

}  // namespace
}  // namespace qz58
