// The line buffer of an answer: lines put in order read back whole, however each is kept,
// and the file written from it has the bytes of the same lines written as texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/TextFile.h"
#include "platform/TextLineBuffer.h"

namespace qz58 {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;

// ASCII lines, lines beyond ASCII (kana, a surrogate pair, a lone surrogate) and empty ones,
// mixed so that ASCII lines follow others.
const std::vector<std::u16string> kMixed = {
    u"hd",  u"h#\u9762\u7A4D", u"0 0 1 1", u"", u"\U00020BB7 x", u"sl 1 2 3 4",
    u"lc3", u"a\xDC00",        u"cn\"$x",  u"", u"\uFF71",       u"hq"};

TEST(TextLineBuffer, ReadsBackEveryLineAsPut) {
  TextLineBuffer buffer;
  for (size_t i = 0; i < kMixed.size(); ++i) buffer.Put(i, kMixed[i]);
  EXPECT_EQ(buffer.size(), kMixed.size());
  EXPECT_EQ(buffer.Lines(kMixed.size()), kMixed);
  EXPECT_EQ(buffer.Lines(3), std::vector<std::u16string>(kMixed.begin(), kMixed.begin() + 3));
  EXPECT_EQ(buffer[kMixed.size() + 5], u"");
}

TEST(TextLineBuffer, LinesWithinTheLengthNeverPutReadEmpty) {
  TextLineBuffer buffer;
  buffer.resize(1000);
  buffer.PutAscii(0, "hd");
  buffer.Put(3, u"\u9762");
  EXPECT_EQ(buffer.size(), 1000u);
  EXPECT_EQ(buffer.Lines(5), (std::vector<std::u16string>{u"hd", u"", u"", u"\u9762", u""}));
}

TEST(TextLineBuffer, PuttingAnEarlierLineAgainDropsTheLinesAfterIt) {
  TextLineBuffer buffer;
  for (size_t i = 0; i < kMixed.size(); ++i) buffer.Put(i, kMixed[i]);
  buffer.Put(4, u"again");
  buffer.Put(5, u"\u3042");
  EXPECT_EQ(buffer.Lines(7), (std::vector<std::u16string>{kMixed[0], kMixed[1], kMixed[2],
                                                          kMixed[3], u"again", u"\u3042", u""}));
  buffer.resize(2);
  buffer.resize(4);
  EXPECT_EQ(buffer.Lines(4), (std::vector<std::u16string>{kMixed[0], kMixed[1], u"", u""}));
  buffer.clear();
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(buffer[0], u"");
}

// Enough lines for the block to grow many times over: none is lost or moved in growing.
TEST(TextLineBuffer, KeepsEveryLineOfALargeAnswer) {
  TextLineBuffer buffer;
  std::string file;
  std::vector<std::u16string> lines;
  for (size_t i = 0; i < 200000; ++i) {
    const std::string line = std::string(i % 7, 'x') + std::to_string(i * 7919);
    buffer.PutAscii(i, line);
    file += line + "\r\n";
    lines.emplace_back(line.begin(), line.end());
  }
  EXPECT_EQ(buffer.Lines(lines.size()), lines);
  ASSERT_TRUE(buffer.AsciiFileBytes(lines.size(), false).has_value());
  EXPECT_EQ(*buffer.AsciiFileBytes(lines.size(), false), file);
  const TextLineBuffer copy = buffer;
  EXPECT_EQ(copy.Lines(lines.size()), lines);
}

TEST(TextLineBuffer, AsciiPutWithOtherBytesIsKeptAsText) {
  TextLineBuffer buffer;
  buffer.PutAscii(0, "a\xE9");
  EXPECT_EQ(buffer[0], u"a\u00E9");
}

TEST(TextLineBuffer, WritesTheBytesOfTheSameLinesAsTexts) {
  TempFolder folder;
  TextLineBuffer buffer;
  for (size_t i = 0; i < kMixed.size(); ++i) {
    const std::u16string& line = kMixed[i];
    const bool ascii = line.find_first_not_of(u" \"#$0123456789abcdefghijklmnopqrstuvwxyz") ==
                       std::u16string::npos;
    if (ascii) {
      buffer.PutAscii(i, std::string(line.begin(), line.end()));
    } else {
      buffer.Put(i, line);
    }
  }
  for (const TextEncoding encoding : {TextEncoding::Ansi, TextEncoding::Utf8}) {
    ASSERT_TRUE(WriteTextFileAtomic(folder / "texts.txt", kMixed, encoding));
    ASSERT_TRUE(WriteTextFileAtomic(folder / "buffer.txt", buffer, kMixed.size(), encoding));
    EXPECT_EQ(ReadBytes(folder / "buffer.txt"), ReadBytes(folder / "texts.txt"));
    // A count short of the lines writes only those.
    ASSERT_TRUE(WriteTextFileAtomic(folder / "texts.txt",
                                    std::vector<std::u16string>(kMixed.begin(), kMixed.begin() + 5),
                                    encoding));
    ASSERT_TRUE(WriteTextFileAtomic(folder / "buffer.txt", buffer, 5, encoding));
    EXPECT_EQ(ReadBytes(folder / "buffer.txt"), ReadBytes(folder / "texts.txt"));
  }
}

// Lines all ASCII are written from the buffer's own bytes: for every count, also past the
// lines put, after lines put again, and in both encodings, they are the bytes of the texts.
TEST(TextLineBuffer, WritesAsciiLinesAsTheTextsWouldBe) {
  TempFolder folder;
  TextLineBuffer buffer;
  buffer.resize(1000);
  buffer.PutAscii(0, "hd");
  buffer.PutAscii(1, "wrong");
  buffer.PutAscii(2, "dropped");
  buffer.Put(1, u"lc3");  // starts over from line 1
  buffer.PutAscii(3, "0 0 1 1");
  buffer.Put(4, u"hq");
  const std::vector<std::u16string> lines = {u"hd", u"lc3", u"", u"0 0 1 1", u"hq", u"", u""};
  ASSERT_EQ(buffer.Lines(lines.size()), lines);
  ASSERT_TRUE(buffer.AsciiFileBytes(5, false).has_value());
  EXPECT_EQ(*buffer.AsciiFileBytes(5, false), "hd\r\nlc3\r\n\r\n0 0 1 1\r\nhq\r\n");
  EXPECT_FALSE(buffer.AsciiFileBytes(6, false).has_value());  // line 5 never put
  for (const TextEncoding encoding : {TextEncoding::Ansi, TextEncoding::Utf8}) {
    for (size_t count = 0; count <= lines.size(); ++count) {
      SCOPED_TRACE(count);
      const std::vector<std::u16string> first(lines.begin(),
                                              lines.begin() + static_cast<ptrdiff_t>(count));
      ASSERT_TRUE(WriteTextFileAtomic(folder / "texts.txt", first, encoding));
      ASSERT_TRUE(WriteTextFileAtomic(folder / "buffer.txt", buffer, count, encoding));
      EXPECT_EQ(ReadBytes(folder / "buffer.txt"), ReadBytes(folder / "texts.txt"));
    }
  }
  // A line beyond ASCII among them leaves the buffer's bytes for the encoder.
  buffer.Put(2, u"h#\u9762");
  EXPECT_TRUE(buffer.AsciiFileBytes(2, true).has_value());
  EXPECT_FALSE(buffer.AsciiFileBytes(3, true).has_value());
  buffer.resize(2);
  EXPECT_EQ(*buffer.AsciiFileBytes(2, true), "\xEF\xBB\xBFhd\r\nlc3\r\n");
}

// Lines beyond ASCII put with the answer's encoding go into the block encoded: the block is
// then the file, byte for byte what the texts give, for every count and after lines put again.
TEST(TextLineBuffer, BlockOfLinesPutWithTheirEncodingIsTheFile) {
  TempFolder folder;
  for (const TextEncoding encoding : {TextEncoding::Ansi, TextEncoding::Utf8}) {
    SCOPED_TRACE(encoding == TextEncoding::Utf8 ? "utf8" : "ansi");
    TextLineBuffer buffer;
    buffer.Put(0, u"dropped \u9762", encoding);
    for (size_t i = 0; i < kMixed.size(); ++i) buffer.Put(i, kMixed[i], encoding);
    EXPECT_EQ(buffer.Lines(kMixed.size()), kMixed);
    for (size_t count = 0; count <= kMixed.size(); ++count) {
      SCOPED_TRACE(count);
      const std::vector<std::u16string> first(kMixed.begin(),
                                              kMixed.begin() + static_cast<ptrdiff_t>(count));
      ASSERT_TRUE(WriteTextFileAtomic(folder / "texts.txt", first, encoding));
      const auto bytes = buffer.FileBytes(count, encoding);
      ASSERT_TRUE(bytes.has_value());
      EXPECT_EQ(std::string(*bytes), ReadBytes(folder / "texts.txt"));
    }
  }
}

// A block whose lines beyond ASCII are in another encoding than the file's, or kept only as
// text, is no file: the encoder makes it from the texts.
TEST(TextLineBuffer, BlockInAnotherEncodingIsNoFile) {
  TextLineBuffer utf8;
  utf8.Put(0, u"hd", TextEncoding::Utf8);
  utf8.Put(1, u"h#\u9762", TextEncoding::Utf8);
  EXPECT_TRUE(utf8.FileBytes(2, TextEncoding::Utf8).has_value());
  EXPECT_FALSE(utf8.FileBytes(2, TextEncoding::Ansi).has_value());
  EXPECT_TRUE(utf8.FileBytes(1, TextEncoding::Ansi).has_value());

  TextLineBuffer mixed;
  mixed.Put(0, u"h#\u9762", TextEncoding::Utf8);
  mixed.Put(1, u"h#\u9762", TextEncoding::Ansi);
  EXPECT_FALSE(mixed.FileBytes(2, TextEncoding::Utf8).has_value());
  EXPECT_FALSE(mixed.FileBytes(2, TextEncoding::Ansi).has_value());

  TextLineBuffer textOnly;
  textOnly.Put(0, u"h#\u9762");
  EXPECT_FALSE(textOnly.FileBytes(1, TextEncoding::Utf8).has_value());
  textOnly.clear();
  textOnly.Put(0, u"h#\u9762", TextEncoding::Ansi);
  EXPECT_TRUE(textOnly.FileBytes(1, TextEncoding::Ansi).has_value());
}

}  // namespace
}  // namespace qz58
