// Texts that go into one line of the exchange file. The host splits the file at CR LF, a lone
// CR and a lone LF, so a line end inside a text, comment or font name would end the line
// early and hand the rest to the host as a command of its own. Each line end becomes one
// blank: the words on either side stay apart, as they were on separate lines.
#pragma once

#include <string>

namespace qz58 {

inline std::u16string OneLineText(const std::u16string& text) {
  if (text.find_first_of(u"\r\n") == std::u16string::npos) return text;
  std::u16string line;
  line.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;  // CR LF is one end
      line += u' ';
    } else {
      line += c;
    }
  }
  return line;
}

}  // namespace qz58
