// Lines of text kept end to end in one block, each line followed by CR LF: an answer of a
// million command lines then costs no allocation per line, and the block already is the file
// that holds them. A line of ASCII characters is its own bytes in UTF-8 and in every ANSI code
// page; any other line is put with the encoding its file will have (known once the host's file
// has been read), goes into the block encoded, and is kept as UTF-16 units beside it to be read
// back as it was put. The block opens with the UTF-8 signature, which a file in the ANSI code
// page leaves out.
//
// The buffer has a length in lines that its owner sets (the output buffer grows it ahead of
// its count in blocks); lines within the length that were never put read as empty.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteBlock.h"
#include "platform/TextEncoding.h"

namespace qz58 {

// True when every character is ASCII (below 0x80): such a line is its own bytes in UTF-8 and in
// every ANSI code page.
inline bool AsciiOnly(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t u) { return u < 0x80; });
}
inline bool AsciiOnly(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

class TextLineBuffer {
 public:
  size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  // Sets the length; lines from the new length on are dropped.
  void resize(size_t length);
  // Empties the buffer, keeping its storage for the next lines.
  void clear();
  // Empties the buffer and gives its storage back.
  void Release();

  // Puts `text` as line `index` (raising the length when it is shorter). The lines after it
  // are dropped: lines are put in order, and putting one again starts over from there.
  // A line that is not ASCII goes into the block in `encoding` (UTF-8 or the ANSI code page);
  // without one it is kept only as text, and the file is then made from the texts.
  void Put(size_t index, std::u16string_view text,
           std::optional<TextEncoding> encoding = std::nullopt);
  // The same for a line the caller knows to hold ASCII characters only (checked: any other
  // byte makes the line go in as Put would take it, each byte one character).
  void PutAscii(size_t index, std::string_view text,
                std::optional<TextEncoding> encoding = std::nullopt);

  // Line `index` as text; an empty text past the lines put.
  std::u16string operator[](size_t index) const;
  // Lines 0 … count − 1 as texts.
  std::vector<std::u16string> Lines(size_t count) const;

  // Calls ascii(std::string_view) or wide(std::u16string_view) for lines 0 … count − 1 in
  // order (count at most the length), whichever way each is kept.
  template <class Ascii, class Wide>
  void ForEachLine(size_t count, Ascii&& ascii, Wide&& wide) const;

  // The file of lines 0 … count − 1 in `encoding` (UTF-8 with its signature, or the ANSI code
  // page), each line followed by CR LF: a view of the block when all of them were put and
  // every line that is not ASCII went in in that encoding; nothing otherwise.
  std::optional<std::string_view> FileBytes(size_t count, TextEncoding encoding) const;
  // The same when every one of the lines is ASCII, after the UTF-8 signature when asked for.
  std::optional<std::string_view> AsciiFileBytes(size_t count, bool utf8Signature) const;

 private:
  // Where a line starts in bytes_ and its length there without CR LF, and in the length's top
  // bit whether it is kept as text in wide_ as well (16 bytes a line).
  struct Entry {
    static constexpr uint64_t kWide = uint64_t{1} << 63;
    Entry(uint64_t start, uint64_t length, bool wide)
        : start(start), lengthAndKind(length | (wide ? kWide : 0)) {}
    bool Wide() const { return (lengthAndKind & kWide) != 0; }
    size_t Length() const { return static_cast<size_t>(lengthAndKind & ~kWide); }
    uint64_t start;
    uint64_t lengthAndKind;
  };
  // A line that is not ASCII: its number and where its units are in wide_.
  struct WideLine {
    size_t line;
    size_t start;
    size_t length;
  };
  // Drops the lines from `index` on.
  void DropFrom(size_t index);
  // Drops the lines from `index` on, fills empty lines up to it and raises the length to hold
  // it: the next entry pushed is line `index`.
  void StartLine(size_t index);
  // Appends an ASCII line, given as bytes or as UTF-16 units, with its CR LF.
  template <class AsciiText>
  void PushAscii(const AsciiText& text);
  // The text of wide line `line` (one of wideLines_).
  std::u16string_view WideText(const WideLine& w) const {
    return std::u16string_view(wide_).substr(w.start, w.length);
  }
  // The first of wideLines_ at or after line `index`.
  std::vector<WideLine>::const_iterator WideFrom(size_t index) const;

  size_t length_ = 0;
  std::vector<Entry> entries_;
  ByteBlock bytes_;
  std::vector<WideLine> wideLines_;
  std::u16string wide_;
  // The encoding the lines that are not ASCII went into the block in; unset until the first
  // such line. `wideInBlock_` is false once one of them could not go in (no encoding given,
  // or another encoding than the lines before it).
  std::optional<TextEncoding> wideEncoding_;
  bool wideInBlock_ = true;
};

template <class Ascii, class Wide>
void TextLineBuffer::ForEachLine(size_t count, Ascii&& ascii, Wide&& wide) const {
  auto nextWide = wideLines_.begin();
  for (size_t i = 0; i < count && i < length_; ++i) {
    if (i >= entries_.size()) {
      ascii(std::string_view());
      continue;
    }
    const Entry& e = entries_[i];
    if (e.Wide()) {
      wide(WideText(*nextWide++));
    } else {
      ascii(std::string_view(bytes_.data() + e.start, e.Length()));
    }
  }
}

}  // namespace qz58
