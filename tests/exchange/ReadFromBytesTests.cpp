// The reader on an exchange file's bytes, line by line as they are decoded: the same records,
// header and encoding as the whole file decoded into lines first and each line parsed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ExchangeTestSupport.h"
#include "exchange/TJGdata.h"
#include "platform/TextFile.h"
#include "platform/TextHelpers.h"

namespace qz58 {
namespace {

namespace fs = std::filesystem;

// What a reader holds, as the host would see it sent back, and its encoding.
std::vector<std::string> Resent(TJGdata& jg) {
  std::vector<std::string> out = {jg.MojiCode ? "utf-8" : "ansi",
                                  "records " + std::to_string(jg.EntN)};
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  for (const std::string& line : testing_support::Buffer(jg)) out.push_back(line);
  return out;
}

// The straightforward reading the byte reader replaces: decode the whole file, then parse.
std::vector<std::string> ReadWhole(const fs::path& file) {
  TextLines text;
  EXPECT_TRUE(ReadTextFile(file, text));
  TJGdata jg;
  jg.MojiCode = text.encoding == TextEncoding::Utf8;
  for (const std::u16string& line : text.lines) TJGdataTestAccess::ParseLine(jg, line);
  return Resent(jg);
}

std::vector<std::string> ReadBytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TJGdata jg;
  jg.ReadTempFileBytes(bytes);
  return Resent(jg);
}

std::vector<std::string> OpenFile(const fs::path& file) {
  TJGdata jg;
  EXPECT_TRUE(jg.OpenTempFile(TextFromPath(file)));
  return Resent(jg);
}

// Every exchange file of the end-to-end fixtures, inputs and expected answers alike.
std::vector<fs::path> FixtureExchangeFiles() {
  std::vector<fs::path> files;
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(QZ58_SOURCE_DIR) / "tests" / "fixtures")) {
    if (entry.is_regular_file() && entry.path().filename() == "JWC_TEMP.TXT") {
      files.push_back(entry.path());
    }
  }
  return files;
}

TEST(ReadFromBytes, EveryFixtureReadsAsWhenDecodedWhole) {
  const std::vector<fs::path> files = FixtureExchangeFiles();
  ASSERT_GE(files.size(), 20u);
  for (const fs::path& file : files) {
    const std::vector<std::string> whole = ReadWhole(file);
    EXPECT_EQ(ReadBytesOf(file), whole) << file;
    EXPECT_EQ(OpenFile(file), whole) << file;
  }
}

struct BytesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> resent;
};

class ReadFromBytesCase : public ::testing::TestWithParam<BytesCase> {};

TEST_P(ReadFromBytesCase, ReadsTheRecords) {
  TJGdata jg;
  jg.ReadTempFileBytes(GetParam().bytes);
  EXPECT_EQ(Resent(jg), GetParam().resent);
}

// 82 A0 82 A2 is あい in code page 932; the text line's lead byte 82 alone before the line
// end becomes one replacement character and the next line still reads. A re-send starts with
// the layer group and layer, and every record's attributes (the defaults here: colour 1, line
// type 1, the text's kind 1 and font) come before it.
const std::string kFont =
    "cn\"$<\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF>";
const BytesCase kBytesCases[] = {
    {"cp932_text_then_line",
     "ch 0 0 1 0 \"\x82\xA0\x82\xA2\r\n1 2 3 4\r\n",
     {"ansi", "records 2", "lg0", "ly0", "cn1", "cc0", kFont,
      "ch 0 0 1 0 \"\xE3\x81\x82\xE3\x81\x84", "lc1", "lt1", "1 2 3 4"}},
    {"cp932_cut_text_then_line",
     "ch 0 0 1 0 \"\x82\r\n1 2 3 4\r\n",
     {"ansi", "records 2", "lg0", "ly0", "cn1", "cc0", kFont, "ch 0 0 1 0 \"\xEF\xBF\xBD", "lc1",
      "lt1", "1 2 3 4"}},
    {"utf8_signature_lf_ends",
     "\xEF\xBB\xBF"
     "1 2 3 4\n5 6 7 8",
     {"utf-8", "records 2", "lg0", "ly0", "lc1", "lt1", "1 2 3 4", "5 6 7 8"}},
    {"no_bytes", "", {"ansi", "records 0", "lg0", "ly0"}},
};

INSTANTIATE_TEST_SUITE_P(Texts, ReadFromBytesCase, ::testing::ValuesIn(kBytesCases),
                         [](const ::testing::TestParamInfo<BytesCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace qz58
