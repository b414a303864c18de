// Lines are found in the bytes and decoded one at a time. A line of ASCII bytes only is
// widened as it is; any other line is decoded with the whole-text decoders, together with the
// lines after it up to the first line end that no character can reach into, so that every
// broken or cut character comes out as the whole-text decoding gives it.
#include "platform/TextLineReading.h"

#include <cstdint>

#include "platform/FileSystemOps.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

// True when the ANSI code page reads every ASCII byte as the same character, so that an
// ASCII line needs no conversion call (true of code page 932 and its converters).
bool AnsiKeepsAscii() {
  static const bool keeps = [] {
    std::string ascii(0x80, '\0');
    for (size_t b = 0; b < ascii.size(); ++b) ascii[b] = static_cast<char>(b);
    const std::u16string text = DecodeAnsi(ascii);
    if (text.size() != ascii.size()) return false;
    for (size_t b = 0; b < text.size(); ++b) {
      if (text[b] != static_cast<char16_t>(b)) return false;
    }
    return true;
  }();
  return keeps;
}

std::u16string DecodeBytes(std::string_view bytes, TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? Utf8ToUtf16(std::string(bytes)) : DecodeAnsi(bytes);
}

// The end of the line starting at `start`: the first line-end byte or the end of the text.
size_t LineEndAt(std::string_view text, size_t start) {
  size_t end = start;
  while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
  return end;
}

// The start of the next line after the line end at `end`.
size_t NextLineStart(std::string_view text, size_t end) {
  if (end >= text.size()) return text.size();
  return end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
}

// UTF-16 files are rare and small; their lines are found after decoding.
void ForEachUtf16Line(std::string_view bytes, bool bigEndian, std::u16string& line,
                      const std::function<void(const std::u16string&)>& each) {
  ForEachLineOfText(DecodeUtf16Bytes(bytes, bigEndian), line, each);
}

}  // namespace

TextEncoding EncodingBySignature(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return TextEncoding::Utf8;
  if (bytes.starts_with("\xFF\xFE")) return TextEncoding::Utf16LE;
  if (bytes.starts_with("\xFE\xFF")) return TextEncoding::Utf16BE;
  return TextEncoding::Ansi;
}

TextEncoding ForEachTextLine(std::string_view bytes,
                             const std::function<void(const std::u16string&)>& each) {
  std::u16string line;
  const TextEncoding encoding = EncodingBySignature(bytes);
  if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) {
    ForEachUtf16Line(bytes.substr(2), encoding == TextEncoding::Utf16BE, line, each);
    return encoding;
  }
  const bool utf8 = encoding == TextEncoding::Utf8;
  const std::string_view text = bytes.substr(utf8 ? 3 : 0);
  const bool asciiAsIs = utf8 || AnsiKeepsAscii();

  size_t start = 0;
  while (start < text.size()) {
    // One pass finds the line's end and whether it is ASCII only.
    size_t end = start;
    uint8_t high = 0;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
      high |= static_cast<uint8_t>(text[end]) & 0x80;
      ++end;
    }
    if (asciiAsIs && high == 0) {
      line.resize(end - start);
      for (size_t k = start; k < end; ++k) line[k - start] = static_cast<char16_t>(text[k]);
      each(line);
      start = NextLineStart(text, end);
      continue;
    }
    // A line end right after a non-ASCII byte may be taken into a broken double-byte
    // character by the decoder; the piece reaches to the first line end after an ASCII byte
    // or an empty line, where every decoder starts afresh.
    size_t pieceEnd = end;
    while (pieceEnd < text.size() && pieceEnd > start &&
           static_cast<uint8_t>(text[pieceEnd - 1]) >= 0x80) {
      pieceEnd = LineEndAt(text, pieceEnd + 1);
    }
    const size_t next = NextLineStart(text, pieceEnd);
    ForEachLineOfText(DecodeBytes(text.substr(start, next - start), encoding), line, each);
    start = next;
  }
  return encoding;
}

bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes) {
  try {
    if (HasEmbeddedNul(file)) return false;
    return os::ReadRegularFile(file, bytes);
  } catch (...) {
    return false;
  }
}

}  // namespace qz58
