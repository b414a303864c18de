// Reading and writing the exchange file itself: signature detection, line ends, the reply's
// encoding, the empty-buffer reply, the atomic replace and the failure path.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ExchangeTestSupport.h"
#include "platform/RegionalFormat.h"
#include "platform/TextFile.h"
#include "testsupport/FullDiskWriting.h"

namespace qz58 {
namespace {

using testing_support::FileText;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// The UTF-8 byte order mark, which the reader treats as the signature of a UTF-8 file.
const std::string kUtf8Bom = "\xEF\xBB\xBF";

// "hp1 1 2", a text line with Japanese text, and a font line, in each encoding.
struct EncodingCase {
  // Name shown in test output for this encoding row.
  const char* name;
  // The complete file content, already encoded.
  std::string bytes;
  // The value MojiCode must take after the file is read.
  bool mojiCode;
};

void PrintTo(const EncodingCase& c, std::ostream* os) {
  *os << c.name;
}

// Encodes each UTF-16 code unit as two bytes, high byte first when bigEndian; for example 'h'
// (0x0068) becomes 00 68 big-endian and 68 00 little-endian, and a true bom first writes U+FEFF in
// the same order.
std::string Utf16Bytes(const std::u16string& text, bool bigEndian, bool bom) {
  std::string out;
  auto put = [&](char16_t u) {
    const char hi = static_cast<char>(u >> 8);
    const char lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  };
  if (bom) put(0xFEFF);
  for (const char16_t u : text) put(u);
  return out;
}

// Mixes a CR LF and a lone LF line end and leaves the last line without one, so each encoding row
// also tests line splitting.
const std::u16string kSample = u"hp1 1 2\r\nch 0 0 1 0 \"面積\r\ncn\"$ＭＳ 明朝\n0 0 5 5";

class OpenTempFileEncodings : public ::testing::TestWithParam<EncodingCase> {};

// The same sample in four encodings must give the same records; only the UTF-8 form with a
// signature sets MojiCode, which later decides the reply's encoding.
TEST_P(OpenTempFileEncodings, ReadsEveryLineAndSetsMojiCodeOnlyForUtf8) {
  const EncodingCase& c = GetParam();
  TempFolder folder;
  const auto file = folder.File("JWC_TEMP.TXT");
  WriteBytes(file, c.bytes);
  TJGdata jg;
  EXPECT_TRUE(jg.OpenTempFile(FileText(file)));
  EXPECT_EQ(jg.MojiCode, c.mojiCode);
  EXPECT_TRUE(jg.IPoints[1].flg);
  EXPECT_EQ(jg.IPoints[1].y, 2);
  ASSERT_EQ(jg.EntTextN, 1);
  EXPECT_EQ(jg.EntText[0].st, u"面積");
  EXPECT_EQ(jg.CurFont, u"ＭＳ 明朝");
  ASSERT_EQ(jg.EntLineN, 1);  // the last line has no line end and still counts
  EXPECT_EQ(jg.EntLine[0].y2, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenTempFileEncodings,
    ::testing::Values(EncodingCase{"utf8_with_signature", kUtf8Bom + Utf16ToUtf8(kSample), true},
                      EncodingCase{"ansi_cp932", EncodeAnsi(kSample), false},
                      EncodingCase{"utf16_little_endian", Utf16Bytes(kSample, false, true), false},
                      EncodingCase{"utf16_big_endian", Utf16Bytes(kSample, true, true), false}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing file returns false and leaves the counters and MojiCode at their initial values.
TEST(OpenTempFile, MissingFileKeepsTheDefaults) {
  TempFolder folder;
  TJGdata jg;
  EXPECT_FALSE(jg.OpenTempFile(FileText(folder.File("JWC_TEMP.TXT"))));
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_EQ(jg.EntN, 0);
  EXPECT_EQ(jg.IPointN, 0);
}

// A folder with the file's name is reported as failure, not read.
TEST(OpenTempFile, AFolderOfThatNameIsNoFile) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("JWC_TEMP.TXT"));
  TJGdata jg;
  EXPECT_FALSE(jg.OpenTempFile(FileText(folder.File("JWC_TEMP.TXT"))));
  EXPECT_EQ(jg.EntN, 0);
}

// Each lone CR ends a line; the empty line between two CRs adds nothing, so three circles are
// counted.
TEST(OpenTempFile, LoneCarriageReturnsEndLines) {
  TempFolder folder;
  const auto file = folder.File("JWC_TEMP.TXT");
  WriteBytes(file, "ci 0 0 1\rci 0 0 2\r\rci 0 0 3\r");
  TJGdata jg;
  jg.OpenTempFile(FileText(file));
  EXPECT_EQ(jg.EntCircN, 3);
}

// A malformed file must never crash or hang the reader.
TEST(OpenTempFile, GarbageBytesAreReadWithoutHarm) {
  TempFolder folder;
  const auto file = folder.File("JWC_TEMP.TXT");
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += static_cast<char>((i * 7919) % 256);
  bytes += "\nhp100000 1 2\nhp-1 1 2\nlg\nly\nlc\ncn\ncc\nhrgb\nsl\nci\n\"\n=\n";
  WriteBytes(file, bytes);
  TJGdata jg;
  EXPECT_TRUE(jg.OpenTempFile(FileText(file)));
  EXPECT_EQ(jg.EntN, testing_support::CountSum(jg));
}

struct SaveCase {
  // Name shown in test output for this save row.
  const char* name;
  // When true, a UTF-8 file with a signature is read first, so the reply must be written in UTF-8.
  bool readAsUtf8;
  std::vector<std::u16string> lines;  // sent with SendMem
  std::string bytes;                  // the whole file
};

void PrintTo(const SaveCase& c, std::ostream* os) {
  *os << c.name;
}

class SaveTempFileContents : public ::testing::TestWithParam<SaveCase> {};

// S_Init comes after the read, so the buffer holds only the lines sent here.
TEST_P(SaveTempFileContents, WritesTheBufferWithCrLfInTheReadEncoding) {
  const SaveCase& c = GetParam();
  TempFolder folder;
  const auto file = folder.File("JWC_TEMP.TXT");
  TJGdata jg;
  if (c.readAsUtf8) {
    WriteBytes(file, kUtf8Bom + "hk 0\r\n");
    jg.OpenTempFile(FileText(file));
  }
  jg.S_Init();
  for (const std::u16string& line : c.lines) jg.SendMem(line);
  EXPECT_TRUE(jg.SaveTempFile(FileText(file)));
  EXPECT_EQ(ReadBytes(file), c.bytes);
}

// An empty buffer is still answered with the single line "hq"; the last row uses a character
// beyond the BMP, stored as a surrogate pair in UTF-16, to test the conversion to four UTF-8
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Buffers, SaveTempFileContents,
    ::testing::Values(
        SaveCase{"empty_buffer_writes_hq", false, {}, "hq\r\n"},
        SaveCase{"empty_buffer_utf8_writes_hq_after_the_signature", true, {}, kUtf8Bom + "hq\r\n"},
        SaveCase{"ansi_reply_in_cp932",
                 false,
                 {u"h#面積", u"0 0 1 1"},
                 EncodeAnsi(u"h#面積") + "\r\n0 0 1 1\r\n"},
        SaveCase{"utf8_reply_with_signature",
                 true,
                 {u"h#面積", u"ch 0 0 1 0 \"𠀋"},
                 kUtf8Bom + Utf16ToUtf8(u"h#面積\r\nch 0 0 1 0 \"𠀋\r\n")}),
    [](const auto& info) { return std::string(info.param.name); });

// StopJwwGaibu discards the buffered comment, so the saved reply is only "hq".
TEST(SaveTempFile, AfterStopJwwGaibuOnlyHq) {
  TempFolder folder;
  const auto file = folder.File("JWC_TEMP.TXT");
  TJGdata jg;
  jg.S_Init();
  jg.S_Comment(u"x");
  jg.StopJwwGaibu();
  jg.SaveTempFile(FileText(file));
  EXPECT_EQ(ReadBytes(file), "hq\r\n");
}

// The old content is longer than the reply, so a file that is not truncated would still show x's;
// exactly one folder entry proves that no temporary file is left.
TEST(SaveTempFile, ReplacesTheHostFileAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const auto file = folder.File("JWC_TEMP.TXT");
  WriteBytes(file, std::string(5000, 'x') + "\r\n");
  TJGdata jg;
  jg.OpenTempFile(FileText(file));
  jg.S_Init();
  jg.S_Line(0, 0, 1, 1);
  EXPECT_TRUE(jg.SaveTempFile(FileText(file)));
  EXPECT_EQ(ReadBytes(file), "0 0 1 1\r\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

// A failed write must not leave the host's own file behind, where the host would take it for
// the answer: the old exchange file is removed, and so is the temporary file.
TEST(SaveTempFile, FailedWriteLeavesNoExchangeFileAtAll) {
  // FullDiskWriting makes the write fail, and afterwards the folder must be completely empty.
  TempFolder folder;
  const auto file = folder.File("JWC_TEMP.TXT");
  WriteBytes(file, "hp1 0 0\r\nhp2 1 0\r\nhp3 0 1\r\n");
  TJGdata jg;
  jg.OpenTempFile(FileText(file));
  jg.S_Init();
  jg.S_Line(0, 0, 1, 1);
  const bool saved = jg.SaveTempFile(FileText(file), FullDiskWriting());
  EXPECT_FALSE(saved);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// Saving into a folder that does not exist returns false and does not create that folder.
TEST(SaveTempFile, FailedWriteIntoAMissingFolderReportsFailure) {
  TempFolder folder;
  TJGdata jg;
  EXPECT_FALSE(jg.SaveTempFile(FileText(folder.File("missing") / "JWC_TEMP.TXT")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
}

// Numbers in the reply always carry a point, whatever the user's regional settings. The
// user here has a German locale (decimal comma), chosen before anything reads the separators.
TEST(SaveTempFile, NumbersAreWrittenWithAPoint) {
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  // Reading the separators after setenv shows whether the German locale is really active; without
  // it the test would pass without checking anything.
  if (UserNumberSeparators().decimal != u',') {
    GTEST_SKIP() << "the German locale is not installed (scripts/setup.sh installs it)";
  }
  TempFolder folder;
  const auto file = folder.File("JWC_TEMP.TXT");
  TJGdata jg;
  jg.S_Init();
  // Both lines carry fractional values, so a decimal comma would show up in several places.
  jg.S_Mjs(0, 2.5, 2.5, 0.5, 1, 0);
  jg.S_Circle(0.5, -0.25, 1.75);
  jg.SaveTempFile(FileText(file));
  EXPECT_EQ(ReadBytes(file), "cn0 2.5 2.5 0.5 1\r\nci 0.5 -0.25 1.75\r\n");
}

}  // namespace
}  // namespace qz58
