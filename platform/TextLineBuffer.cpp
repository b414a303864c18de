// Lines kept end to end: ASCII lines in one block of bytes, the others in one block of UTF-16
// units, each line an entry of where it starts and how long it is.
#include "platform/TextLineBuffer.h"

#include <algorithm>
#include <type_traits>

namespace qz58 {

namespace {

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

void TextLineBuffer::resize(size_t length) {
  length_ = length;
  DropFrom(length);
}

void TextLineBuffer::clear() {
  length_ = 0;
  entries_.clear();
  bytes_.clear();
  wide_.clear();
}

void TextLineBuffer::Release() {
  clear();
  std::vector<Entry>().swap(entries_);
  bytes_.Release();
  std::u16string().swap(wide_);
}

void TextLineBuffer::DropFrom(size_t index) {
  if (index >= entries_.size()) return;
  // Each block keeps its lines in order, so the dropped lines are the blocks' tails from the
  // first dropped line of each kind.
  auto firstOfKind = [&](bool wide) {
    for (size_t i = index; i < entries_.size(); ++i) {
      if (entries_[i].Wide() == wide) return static_cast<size_t>(entries_[i].start);
    }
    return wide ? wide_.size() : bytes_.size();
  };
  bytes_.Truncate(firstOfKind(false));
  wide_.resize(firstOfKind(true));
  entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(index), entries_.end());
}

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

void TextLineBuffer::Put(size_t index, std::u16string_view text) {
  StartLine(index);
  if (AsciiOnly(text)) {
    PushAscii(text);
    return;
  }
  entries_.emplace_back(wide_.size(), text.size(), true);
  wide_.append(text);
}

void TextLineBuffer::PutAscii(size_t index, std::string_view text) {
  if (!AsciiOnly(text)) {
    std::u16string wide(text.size(), u'\0');
    std::transform(text.begin(), text.end(), wide.begin(),
                   [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
    Put(index, wide);
    return;
  }
  StartLine(index);
  PushAscii(text);
}

std::u16string TextLineBuffer::operator[](size_t index) const {
  if (index >= entries_.size()) return {};
  const Entry& e = entries_[index];
  if (e.Wide()) return wide_.substr(e.start, e.Length());
  const std::string_view bytes = bytes_.View().substr(e.start, e.Length());
  return std::u16string(bytes.begin(), bytes.end());
}

std::vector<std::u16string> TextLineBuffer::Lines(size_t count) const {
  std::vector<std::u16string> lines;
  lines.reserve(std::min(count, length_));
  for (size_t i = 0; i < count && i < length_; ++i) lines.push_back((*this)[i]);
  return lines;
}

std::optional<std::string_view> TextLineBuffer::AsciiFileBytes(size_t count,
                                                               bool utf8Signature) const {
  if (count > entries_.size() ||
      std::any_of(entries_.begin(), entries_.begin() + static_cast<ptrdiff_t>(count),
                  [](const Entry& e) { return e.Wide(); })) {
    return std::nullopt;
  }
  const size_t from = utf8Signature ? 0 : kUtf8Signature.size();
  if (count == 0) {
    return utf8Signature ? kUtf8Signature : std::string_view();
  }
  const Entry& last = entries_[count - 1];
  const size_t end = static_cast<size_t>(last.start) + last.Length() + kLineEnd.size();
  return bytes_.View().substr(from, end - from);
}

}  // namespace qz58
