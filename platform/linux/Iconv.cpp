// The UTF-16 side of every conversion is UTF-16LE bytes, assembled by hand, so the byte
// order of the machine never matters.
#include "platform/linux/Iconv.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

namespace qz58::linux_iconv {

namespace {

class Converter {
 public:
  Converter(const char* toCode, const char* fromCode) : cd_(iconv_open(toCode, fromCode)) {}
  ~Converter() {
    if (IsOpen()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of the input as it can, appending the output. Returns 0 when all input
  // is consumed, else the errno that stopped it (EILSEQ, EINVAL or another error).
  int Convert(std::string_view& input, std::string& output) {
    std::array<char, 4096> buffer{};
    while (!input.empty()) {
      char* in = const_cast<char*>(input.data());
      size_t inLeft = input.size();
      char* out = buffer.data();
      size_t outLeft = buffer.size();
      const size_t result = iconv(cd_, &in, &inLeft, &out, &outLeft);
      const int error = result == static_cast<size_t>(-1) ? errno : 0;
      output.append(buffer.data(), out);
      input.remove_prefix(input.size() - inLeft);
      if (error != 0 && error != E2BIG) return error;
    }
    return 0;
  }

  // Ends a stateful encoding and makes the converter ready after a skipped byte.
  void Reset(std::string& output) {
    std::array<char, 64> buffer{};
    char* out = buffer.data();
    size_t outLeft = buffer.size();
    iconv(cd_, nullptr, nullptr, &out, &outLeft);
    output.append(buffer.data(), out);
  }

 private:
  iconv_t cd_;
};

std::string Utf16LEBytes(const std::u16string& text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (const char16_t u : text) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

char16_t UnitAt(std::string_view utf16le, size_t i) {
  return static_cast<char16_t>(static_cast<uint8_t>(utf16le[i]) |
                               (static_cast<uint8_t>(utf16le[i + 1]) << 8));
}

}  // namespace

bool DecodeToUtf16(const char* fromCode, std::string_view bytes, std::u16string& text) {
  Converter converter("UTF-16LE", fromCode);
  if (!converter.IsOpen()) return false;
  std::string utf16le;
  std::string_view input = bytes;
  while (!input.empty()) {
    const int error = converter.Convert(input, utf16le);
    if (error == 0) break;
    // EILSEQ (no valid character here), EINVAL (cut off at the end) or anything else: one
    // replacement for the byte, then go on behind it.
    converter.Reset(utf16le);
    utf16le.append("\xFD\xFF");
    input.remove_prefix(1);
  }
  converter.Reset(utf16le);
  text.clear();
  text.reserve(utf16le.size() / 2);
  for (size_t i = 0; i + 1 < utf16le.size(); i += 2) text.push_back(UnitAt(utf16le, i));
  return true;
}

bool EncodeFromUtf16(const char* toCode, const std::u16string& text, char replacement,
                     std::string& bytes) {
  Converter converter(toCode, "UTF-16LE");
  if (!converter.IsOpen()) return false;
  const std::string utf16le = Utf16LEBytes(text);
  std::string_view input = utf16le;
  bytes.clear();
  while (!input.empty()) {
    const int error = converter.Convert(input, bytes);
    if (error == 0) break;
    converter.Reset(bytes);
    bytes.push_back(replacement);
    // Skip the whole character that failed: both units of a surrogate pair, else one unit.
    const bool pair = input.size() >= 4 && UnitAt(input, 0) >= 0xD800 &&
                      UnitAt(input, 0) <= 0xDBFF && UnitAt(input, 2) >= 0xDC00 &&
                      UnitAt(input, 2) <= 0xDFFF;
    input.remove_prefix(pair ? 4 : std::min<size_t>(2, input.size()));
  }
  converter.Reset(bytes);
  return true;
}

}  // namespace qz58::linux_iconv
