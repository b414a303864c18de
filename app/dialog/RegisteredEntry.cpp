/*
 * Builds the text of one registered line setting and reads it back, so that an entry made here is
 * recalled as the same three values.
 */
#include "app/dialog/RegisteredEntry.h"

#include "platform/TextHelpers.h"

namespace qz58 {

std::u16string MakeRegisteredEntry(int32_t colourIndex, int32_t lineTypeIndex,
                                   const std::u16string& widthText) {
  return u"C=" + IntToText(colourIndex) + u" L=" + IntToText(lineTypeIndex) + u" W=" + widthText;
}

RegisteredLine RecallRegisteredEntry(const std::u16string& entry) {
  RegisteredLine line;
  const int32_t a = IndexOfText(u" L=", entry);
  // The colour is the text between the two-character prefix and " L=".
  line.colourIndex = TextToInt(TextMid(entry, 2, a - 2));
  const std::u16string rest = TextFrom(entry, a + 3);
  const int32_t c = IndexOfText(u" W=", rest);
  line.lineTypeIndex = TextToInt(TextMid(rest, 0, c));
  line.widthText = TextFrom(rest, c + 3);
  return line;
}

}  // namespace qz58
