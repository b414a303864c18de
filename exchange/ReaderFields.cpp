// The tokenizer of the exchange-file reader.
//
// Blanks and tabs separate fields until a double quote (dropped) or an equals sign (kept)
// switches to text mode, after which the rest of the line is one field: this is how texts
// ("ch 0 0 1 0 "a b"), font names ("cn"$ＭＳ ゴシック") and the drawing file name ("file=a b")
// keep their blanks. Runs of separators open no empty fields, but a separator after the last
// field opens one more, empty field (the field count matters to the line rules).
#include "exchange/ReaderFields.h"

namespace qz58 {

void ReaderFields::Split(std::u16string_view line) {
  // A line's fields never hold more characters than the line.
  if (chars_.size() < line.size()) chars_.resize(line.size());
  char16_t* const out = chars_.data();
  size_t used = 0;
  starts_.assign(1, 0);
  bool textMode = false;
  for (const char16_t c : line) {
    if (!textMode) {
      if (c == u' ' || c == u'\t') {
        if (used != starts_.back()) {  // the last field is not empty
          if (static_cast<int32_t>(starts_.size()) == kMaxLineFields) break;
          starts_.push_back(used);
        }
        continue;
      }
      if (c == u'"') {
        textMode = true;
        continue;
      }
      if (c == u'=') {
        out[used++] = c;
        textMode = true;
        continue;
      }
    }
    // Control characters are dropped in both modes. Everything else, surrogate pairs and
    // half-width katakana included, is kept as it stands.
    if (c < u' ') continue;
    out[used++] = c;
  }
  used_ = used;
}

}  // namespace qz58
