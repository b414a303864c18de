// Lines kept end to end in one block of bytes, each line an entry of where it starts and how
// long it is; the lines that are not ASCII are also kept as UTF-16 units, in order.
#include "platform/TextLineBuffer.h"

#include <algorithm>
#include <type_traits>

#include "platform/TextFile.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

// Every block opens with these three bytes, so entry 0 starts at 3; FileBytes skips them for the
// ANSI code page.
constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

// Setting the length before dropping means a longer length adds no entries: lines between the
// entries and the length read as empty until put.
void TextLineBuffer::resize(size_t length) {
  length_ = length;
  DropFrom(length);
}

// Resetting wideInBlock_ lets the next answer's lines that are not ASCII go into the block again.
void TextLineBuffer::clear() {
  length_ = 0;
  entries_.clear();
  bytes_.clear();
  wideLines_.clear();
  wide_.clear();
  wideEncoding_.reset();
  wideInBlock_ = true;
}

// clear keeps capacity; swapping with empty containers gives it back.
void TextLineBuffer::Release() {
  clear();
  std::vector<Entry>().swap(entries_);
  bytes_.Release();
  std::vector<WideLine>().swap(wideLines_);
  std::u16string().swap(wide_);
}

// wideLines_ is sorted by line because lines are only appended in order, so a binary search finds
// the first at or after `index`.
std::vector<TextLineBuffer::WideLine>::const_iterator TextLineBuffer::WideFrom(
    size_t index) const {
  return std::lower_bound(wideLines_.begin(), wideLines_.end(), index,
                          [](const WideLine& w, size_t i) { return w.line < i; });
}

// Truncating at the dropped line's start also removes its CR LF and everything after, but never
// the signature before entry 0.
void TextLineBuffer::DropFrom(size_t index) {
  if (index >= entries_.size()) return;
  // Lines are kept in order, so the dropped lines are the tails from the first dropped one.
  bytes_.Truncate(static_cast<size_t>(entries_[index].start));
  entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(index), entries_.end());
  const auto firstDropped = WideFrom(index);
  if (firstDropped != wideLines_.end()) wide_.resize(firstDropped->start);
  wideLines_.erase(firstDropped, wideLines_.end());
  // With no line that is not ASCII left, the encoding check starts over for the next one.
  if (wideLines_.empty()) {
    wideEncoding_.reset();
    wideInBlock_ = true;
  }
}

// The entry records the block size before the bytes are added, so its start is where the text
// lands.
template <class AsciiText>
void TextLineBuffer::PushAscii(const AsciiText& text) {
  entries_.emplace_back(bytes_.size(), text.size(), false);
  char* const start = bytes_.Extend(text.size() + kLineEnd.size());
  char* end = nullptr;
  if constexpr (std::is_same_v<AsciiText, std::string_view>) {
    // Bytes already: one block copy, not a byte at a time.
    end = std::copy(text.begin(), text.end(), start);
  } else {
    end = std::transform(text.begin(), text.end(), start,
                         [](auto c) { return static_cast<char>(c); });
  }
  std::copy(kLineEnd.begin(), kLineEnd.end(), end);
  bytes_.Commit(text.size() + kLineEnd.size());
}

void TextLineBuffer::StartLine(size_t index) {
  DropFrom(index);
  if (bytes_.empty()) bytes_.Append(kUtf8Signature);
  while (entries_.size() < index) PushAscii(std::string_view());
  length_ = std::max(length_, index + 1);
}

void TextLineBuffer::Put(size_t index, std::u16string_view text,
                         std::optional<TextEncoding> encoding) {
  StartLine(index);
  if (AsciiOnly(text)) {
    PushAscii(text);
    return;
  }
  // The units are always kept, so operator[] returns the text as it was put, whatever its bytes.
  wideLines_.push_back({index, wide_.size(), text.size()});
  wide_.append(text);
  const bool encodable = encoding == TextEncoding::Utf8 || encoding == TextEncoding::Ansi;
  // Example: a first such line in UTF-8 and a second in ANSI clears the flag; only DropFrom
  // emptying wideLines_ or clear sets it again.
  if (!encodable || (wideEncoding_ && wideEncoding_ != encoding)) wideInBlock_ = false;
  if (!wideInBlock_) {
    // A zero-length entry marks the line as wide but holds no bytes in the block; FileBytes then
    // refuses.
    entries_.emplace_back(bytes_.size(), 0, true);
    return;
  }
  wideEncoding_ = encoding;
  // Encoded a line at a time: both encodings are stateless, and every line ends in CR LF, so
  // the bytes are those of the whole file encoded at once.
  const std::u16string line(text);
  const std::string bytes =
      *encoding == TextEncoding::Utf8 ? Utf16ToUtf8(line) : EncodeAnsi(line);
  entries_.emplace_back(bytes_.size(), bytes.size(), true);
  bytes_.Append(bytes);
  bytes_.Append(kLineEnd);
}

void TextLineBuffer::PutAscii(size_t index, std::string_view text,
                              std::optional<TextEncoding> encoding) {
  // Each byte becomes the character of the same number, so the line goes in through Put.
  if (!AsciiOnly(text)) {
    std::u16string wide(text.size(), u'\0');
    std::transform(text.begin(), text.end(), wide.begin(),
                   [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
    Put(index, wide, encoding);
    return;
  }
  StartLine(index);
  PushAscii(text);
}

std::u16string TextLineBuffer::operator[](size_t index) const {
  // Lines within the length but past the entries read as empty here too.
  if (index >= entries_.size()) return {};
  const Entry& e = entries_[index];
  if (e.Wide()) return std::u16string(WideText(*WideFrom(index)));
  const std::string_view bytes = bytes_.View().substr(e.start, e.Length());
  return std::u16string(bytes.begin(), bytes.end());
}

std::vector<std::u16string> TextLineBuffer::Lines(size_t count) const {
  std::vector<std::u16string> lines;
  lines.reserve(std::min(count, length_));
  ForEachLine(
      count, [&](std::string_view line) { lines.emplace_back(line.begin(), line.end()); },
      [&](std::u16string_view line) { lines.emplace_back(line); });
  return lines;
}

std::optional<std::string_view> TextLineBuffer::FileBytes(size_t count,
                                                          TextEncoding encoding) const {
  if (encoding != TextEncoding::Utf8 && encoding != TextEncoding::Ansi) return std::nullopt;
  // Lines past the entries have no bytes in the block.
  if (count > entries_.size()) return std::nullopt;
  const bool wideAmongThem = !wideLines_.empty() && wideLines_.front().line < count;
  if (wideAmongThem && (!wideInBlock_ || wideEncoding_ != encoding)) return std::nullopt;
  const size_t from = encoding == TextEncoding::Utf8 ? 0 : kUtf8Signature.size();
  if (count == 0) {
    return encoding == TextEncoding::Utf8 ? kUtf8Signature : std::string_view();
  }
  const Entry& last = entries_[count - 1];
  // Example: line "ab" at start 3 gives end 3 + 2 + 2 = 7; ANSI takes bytes 3..7, "ab" with CR LF.
  const size_t end = static_cast<size_t>(last.start) + last.Length() + kLineEnd.size();
  return bytes_.View().substr(from, end - from);
}

std::optional<std::string_view> TextLineBuffer::AsciiFileBytes(size_t count,
                                                               bool utf8Signature) const {
  if (!wideLines_.empty() && wideLines_.front().line < count) return std::nullopt;
  return FileBytes(count, utf8Signature ? TextEncoding::Utf8 : TextEncoding::Ansi);
}

}  // namespace qz58
