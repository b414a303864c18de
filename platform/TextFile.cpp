// Reading and writing the program's text files: byte-order-mark detection, decoding, line
// splitting, and writing through a temporary file renamed over the target. The operating
// system supplies only the raw file calls (FileSystemOps.h) and the ANSI code page.
#include "platform/TextFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <system_error>

#include "platform/FileSystemOps.h"
#include "platform/TextHelpers.h"

namespace qz58 {

void ForEachLineOfText(const std::u16string& text, std::u16string& line,
                       const std::function<void(const std::u16string&)>& each) {
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != u'\r' && text[i] != u'\n') {
      ++i;
      continue;
    }
    line.assign(text, start, i - start);
    each(line);
    i += (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size()) {
    line.assign(text, start);
    each(line);
  }
}

namespace {

struct Signature {
  TextEncoding encoding;
  size_t length;
};

Signature DetectSignature(const std::string& bytes) {
  const auto startsWith = [&bytes](std::string_view mark) {
    return bytes.compare(0, mark.size(), mark) == 0;
  };
  if (startsWith("\xEF\xBB\xBF")) return {TextEncoding::Utf8, 3};
  if (startsWith("\xFF\xFE")) return {TextEncoding::Utf16LE, 2};
  if (startsWith("\xFE\xFF")) return {TextEncoding::Utf16BE, 2};
  return {TextEncoding::Ansi, 0};
}

std::string EncodeUtf16(const std::u16string& text, bool bigEndian) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (const char16_t u : text) {
    const char high = static_cast<char>(u >> 8);
    const char low = static_cast<char>(u & 0xFF);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
  }
  return bytes;
}

std::vector<std::u16string> SplitLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::u16string line;
  ForEachLineOfText(text, line, [&](const std::u16string& each) { lines.push_back(each); });
  return lines;
}

std::string_view SignatureOf(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return "\xEF\xBB\xBF";
    case TextEncoding::Utf16LE:
      return "\xFF\xFE";
    case TextEncoding::Utf16BE:
      return "\xFE\xFF";
    case TextEncoding::Ansi:
      break;
  }
  return {};
}

std::string Encode(const std::u16string& text, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return Utf16ToUtf8(text);
    case TextEncoding::Utf16LE:
      return EncodeUtf16(text, false);
    case TextEncoding::Utf16BE:
      return EncodeUtf16(text, true);
    case TextEncoding::Ansi:
      break;
  }
  return EncodeAnsi(text);
}

// The file's bytes, made a line at a time. A line of ASCII characters only is its own bytes in
// UTF-8 and in every ANSI code page, and is copied straight in; the other lines are encoded a
// block of whole lines at a time: a reply of a million lines then needs no second copy of
// itself as one joined text. Every line ends with CR LF, so no character is split between
// blocks. Converting to the ANSI code page opens the converter for each block, so there the
// ASCII lines after another line join its block rather than end it: an answer with one such
// line per figure still converts in a few large blocks.
class LineEncoder {
 public:
  LineEncoder(TextEncoding encoding, size_t units)
      : encoding_(encoding),
        asciiIsBytes_(encoding == TextEncoding::Utf8 || encoding == TextEncoding::Ansi),
        bytes_(SignatureOf(encoding)) {
    // Exactly the size of an ASCII reply: the bytes are not copied again as they grow.
    bytes_.reserve(bytes_.size() + units);
  }

  // A line known to hold ASCII characters only.
  void Ascii(std::string_view line) {
    if (!TakesAsciiAsBytes()) {
      block_.append(line.begin(), line.end());
      EndBlockLine();
      return;
    }
    bytes_.append(line);
    bytes_ += "\r\n";
  }

  void Wide(std::u16string_view line) {
    if (AsciiOnly(line) && TakesAsciiAsBytes()) {
      const size_t at = bytes_.size();
      bytes_.resize(at + line.size() + 2);
      char* out = std::transform(line.begin(), line.end(), bytes_.data() + at,
                                 [](char16_t u) { return static_cast<char>(u); });
      out[0] = '\r';
      out[1] = '\n';
      return;
    }
    block_ += line;
    EndBlockLine();
  }

  std::string Finish() {
    FlushBlock();
    return std::move(bytes_);
  }

 private:
  // An ASCII line goes straight into the bytes unless a block waits to be converted to the
  // ANSI code page; the block waiting for any other encoding is flushed first.
  bool TakesAsciiAsBytes() {
    if (!asciiIsBytes_ || (encoding_ == TextEncoding::Ansi && !block_.empty())) return false;
    FlushBlock();
    return true;
  }
  void EndBlockLine() {
    block_ += u"\r\n";
    if (block_.size() >= kBlockUnits) FlushBlock();
  }
  void FlushBlock() {
    if (block_.empty()) return;
    bytes_ += Encode(block_, encoding_);
    block_.clear();
  }

  static constexpr size_t kBlockUnits = size_t{1} << 19;
  TextEncoding encoding_;
  bool asciiIsBytes_;
  std::string bytes_;
  std::u16string block_;
};

std::string EncodeLines(std::span<const std::u16string> lines, TextEncoding encoding) {
  size_t units = 0;
  for (const std::u16string& line : lines) units += line.size() + 2;
  LineEncoder encoder(encoding, units);
  for (const std::u16string& line : lines) encoder.Wide(line);
  return encoder.Finish();
}

std::string EncodeLines(const TextLineBuffer& lines, size_t count, TextEncoding encoding) {
  size_t units = 0;
  lines.ForEachLine(
      count, [&](std::string_view line) { units += line.size() + 2; },
      [&](std::u16string_view line) { units += line.size() + 2; });
  LineEncoder encoder(encoding, units);
  lines.ForEachLine(
      count, [&](std::string_view line) { encoder.Ascii(line); },
      [&](std::u16string_view line) { encoder.Wide(line); });
  return encoder.Finish();
}

// A name beside the target that no other writer uses: the target's name, a random tag and
// ".tmp". Exclusive creation guards against the rare clash.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& file, uint64_t tag) {
  std::filesystem::path name = file.filename();
  std::string suffix = ".~";
  for (int k = 0; k < 8; ++k, tag >>= 4) suffix.push_back("0123456789abcdef"[tag & 0xF]);
  name += suffix + ".tmp";
  return file.parent_path() / name;
}

uint64_t RandomTag() {
  static std::atomic<uint64_t> counter{0};
  uint64_t seed =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    seed ^= (static_cast<uint64_t>(device()) << 32) | device();
  } catch (...) {
    // No random source: the clock and the counter still separate the writers of one machine.
  }
  return seed + 0x9E3779B97F4A7C15ULL * ++counter;
}

void RemoveQuietly(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::remove(file, error);
}

bool WriteThroughTemporary(const std::filesystem::path& file, std::string_view bytes,
                           const FileWriting& writing) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::filesystem::path temporary = TemporaryNameFor(file, RandomTag());
    switch (writing.WriteNewFile(temporary, bytes)) {
      case NewFileResult::AlreadyExists:
        continue;
      case NewFileResult::Failed:
        RemoveQuietly(temporary);
        return false;
      case NewFileResult::Written:
        if (writing.ReplaceFile(temporary, file)) return true;
        RemoveQuietly(temporary);
        return false;
    }
  }
  return false;
}

// Checks the name, encodes the lines and writes them; a failure to encode (out of memory on a
// huge answer) is a failed write like any other.
template <class Encode>
bool WriteEncodedAtomic(const std::filesystem::path& file, Encode&& encode,
                        const FileWriting& writing) {
  try {
    if (file.empty() || !file.has_filename() || HasEmbeddedNul(file)) return false;
    return WriteThroughTemporary(file, encode(), writing);
  } catch (...) {
    return false;
  }
}

class OperatingSystemWriting final : public FileWriting {
 public:
  NewFileResult WriteNewFile(const std::filesystem::path& file,
                             std::string_view bytes) const override {
    return os::WriteNewFile(file, bytes);
  }
  bool ReplaceFile(const std::filesystem::path& source,
                   const std::filesystem::path& target) const override {
    return os::ReplaceFile(source, target);
  }
};

}  // namespace

bool ReadTextFile(const std::filesystem::path& file, TextLines& out) {
  try {
    if (HasEmbeddedNul(file)) return false;
    std::string bytes;
    if (!os::ReadRegularFile(file, bytes)) return false;
    const Signature signature = DetectSignature(bytes);
    const std::string_view body = std::string_view(bytes).substr(signature.length);
    std::u16string text;
    switch (signature.encoding) {
      case TextEncoding::Utf8:
        text = Utf8ToUtf16(std::string(body));
        break;
      case TextEncoding::Utf16LE:
        text = DecodeUtf16Bytes(body, false);
        break;
      case TextEncoding::Utf16BE:
        text = DecodeUtf16Bytes(body, true);
        break;
      case TextEncoding::Ansi:
        text = DecodeAnsi(body);
        break;
    }
    TextLines result;
    result.encoding = signature.encoding;
    result.lines = SplitLines(text);
    out = std::move(result);
    return true;
  } catch (...) {
    return false;  // out of memory on a huge file: treated like an unreadable one
  }
}

std::u16string DecodeUtf16Bytes(std::string_view bytes, bool bigEndian) {
  std::u16string text;
  text.reserve(bytes.size() / 2 + 1);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<uint8_t>(bytes[i]);
    const auto second = static_cast<uint8_t>(bytes[i + 1]);
    text.push_back(
        static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
  }
  if (bytes.size() % 2 != 0) text.push_back(u'\uFFFD');  // a cut-off last code unit
  return text;
}

const FileWriting& SystemFileWriting() {
  static const OperatingSystemWriting writing;
  return writing;
}

bool WriteTextFileAtomic(const std::filesystem::path& file, std::span<const std::u16string> lines,
                         TextEncoding encoding, const FileWriting& writing) {
  return WriteEncodedAtomic(
      file, [&] { return EncodeLines(lines, encoding); }, writing);
}

bool WriteTextFileAtomic(const std::filesystem::path& file, const TextLineBuffer& lines,
                         size_t count, TextEncoding encoding, const FileWriting& writing) {
  // An answer whose lines went into the buffer in this encoding is written from the buffer as
  // it is, not copied.
  if (const auto bytes = lines.FileBytes(count, encoding)) {
    return WriteEncodedAtomic(
        file, [&] { return *bytes; }, writing);
  }
  return WriteEncodedAtomic(
      file, [&] { return EncodeLines(lines, count, encoding); }, writing);
}

}  // namespace qz58
