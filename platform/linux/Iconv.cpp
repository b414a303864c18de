// iconv writes straight into the result's storage: UTF-16 in the machine's own byte order,
// sized up front (the code pages in use never need more than one unit per byte), so large
// files convert without repeated growing and copying.
#include "platform/linux/Iconv.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <memory>
#include <string>

namespace qz58::linux_iconv {

namespace {

constexpr const char* kNativeUtf16 =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

class Converter {
 public:
  Converter(const char* toCode, const char* fromCode) : cd_(iconv_open(toCode, fromCode)) {}
  ~Converter() {
    if (IsOpen()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // Back to the initial state, whatever a conversion left behind.
  void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

  // Converts as much of `input` as it can into `output`, starting at unit `used` and growing
  // the storage when it runs out. Returns 0 when all input is consumed, else the errno that
  // stopped it (EILSEQ, EINVAL or another error), with `input` at the offending byte.
  // Without input, ends a stateful encoding and makes the converter ready again.
  template <class Output>
  int Convert(std::string_view& input, Output& output, size_t& used) {
    using Unit = typename Output::value_type;
    for (;;) {
      char* in = const_cast<char*>(input.data());
      size_t inLeft = input.size();
      char* const begin = reinterpret_cast<char*>(output.data()) + used * sizeof(Unit);
      char* out = begin;
      size_t outLeft = (output.size() - used) * sizeof(Unit);
      const size_t result = input.empty() ? iconv(cd_, nullptr, nullptr, &out, &outLeft)
                                          : iconv(cd_, &in, &inLeft, &out, &outLeft);
      const int error = result == static_cast<size_t>(-1) ? errno : 0;
      used += static_cast<size_t>(out - begin) / sizeof(Unit);
      input.remove_prefix(input.size() - inLeft);
      if (error != E2BIG) return error;
      output.resize(output.size() * 2 + 16);
    }
  }

 private:
  iconv_t cd_;
};

template <class Output>
void Append(Output& output, size_t& used, typename Output::value_type unit) {
  if (used == output.size()) output.resize(output.size() * 2 + 16);
  output[used++] = unit;
}

bool IsHigh(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

// The encoder into one code page, kept open: an answer is encoded a line at a time, and
// opening a converter costs more than converting a line.
Converter& EncoderTo(const char* toCode) {
  thread_local std::string openFor;
  thread_local std::unique_ptr<Converter> converter;
  if (!converter || openFor != toCode) {
    converter = std::make_unique<Converter>(toCode, kNativeUtf16);
    openFor = toCode;
  }
  return *converter;
}

}  // namespace

bool DecodeToUtf16(const char* fromCode, std::string_view bytes, std::u16string& text) {
  Converter converter(kNativeUtf16, fromCode);
  if (!converter.IsOpen()) return false;
  text.assign(bytes.size() + 16, u'\0');
  size_t used = 0;
  std::string_view input = bytes;
  while (!input.empty()) {
    if (converter.Convert(input, text, used) == 0) break;
    // EILSEQ (no valid character here), EINVAL (cut off at the end) or anything else: one
    // replacement for the byte, then go on behind it.
    std::string_view none;
    converter.Convert(none, text, used);
    Append(text, used, u'\uFFFD');
    input.remove_prefix(1);
  }
  std::string_view none;
  converter.Convert(none, text, used);
  text.resize(used);
  return true;
}

bool EncodeFromUtf16(const char* toCode, const std::u16string& text, char replacement,
                     std::string& bytes) {
  Converter& converter = EncoderTo(toCode);
  if (!converter.IsOpen()) return false;
  converter.Reset();
  bytes.assign(text.size() * 2 + 16, '\0');
  size_t used = 0;
  std::string_view input(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  while (!input.empty()) {
    if (converter.Convert(input, bytes, used) == 0) break;
    std::string_view none;
    converter.Convert(none, bytes, used);
    Append(bytes, used, replacement);
    // Skip the whole character that failed: both units of a surrogate pair, else one unit.
    const size_t at = (text.size() * 2 - input.size()) / 2;
    const bool pair = at + 1 < text.size() && IsHigh(text[at]) && IsLow(text[at + 1]);
    input.remove_prefix(std::min<size_t>(pair ? 4 : 2, input.size()));
  }
  std::string_view none;
  converter.Convert(none, bytes, used);
  bytes.resize(used);
  return true;
}

}  // namespace qz58::linux_iconv
