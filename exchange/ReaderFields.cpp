// The tokenizer of the exchange-file reader.
//
// Blanks and tabs separate fields until a double quote (dropped) or an equals sign (kept)
// switches to text mode, after which the rest of the line is one field: this is how texts
// ("ch 0 0 1 0 "a b"), font names ("cn"$ＭＳ ゴシック") and the drawing file name ("file=a b")
// keep their blanks. Runs of separators open no empty fields, but a separator after the last
// field opens one more, empty field (the field count matters to the line rules).
#include "exchange/ReaderFields.h"

namespace qz58 {

std::vector<std::u16string> SplitReaderFields(const std::u16string& line) {
  std::vector<std::u16string> fields(1);
  bool textMode = false;
  for (const char16_t c : line) {
    if (!textMode) {
      if (c == u' ' || c == u'\t') {
        if (!fields.back().empty()) {
          if (static_cast<int32_t>(fields.size()) == kMaxLineFields) break;
          fields.emplace_back();
        }
        continue;
      }
      if (c == u'"') {
        textMode = true;
        continue;
      }
      if (c == u'=') {
        fields.back().push_back(c);
        textMode = true;
        continue;
      }
    }
    // Control characters are dropped in both modes. Everything else, surrogate pairs and
    // half-width katakana included, is kept as it stands.
    if (c < u' ') continue;
    fields.back().push_back(c);
  }
  return fields;
}

}  // namespace qz58
