/*
 * Formats a figure's number as "(n)" and writes it half a full-width character after its area
 * text. The text's printed length is measured in the host's current text settings.
 */
#include "app/output/FigureNumber.h"

#include <cstdint>

#include "app/output/TextTableLayout.h"
#include "platform/TextHelpers.h"

namespace qz58 {

std::u16string FigureNumberText(size_t number) {
  return u"(" + IntToText(static_cast<int32_t>(number)) + u")";
}

void WriteFigureNumber(TJGdata& JG, size_t number, double x, double y,
                       const std::u16string& label) {
  // The host raises the character after "^u" instead of printing the two.
  std::u16string shown = label;
  // The search resumes where the erase happened, so "ｍ^u2" becomes "ｍ2", and adjacent markers are
  // all removed.
  for (size_t at = shown.find(u"^u"); at != std::u16string::npos; at = shown.find(u"^u", at)) {
    shown.erase(at, 2);
  }
  const TableTextSize size = CurrentTextSize(JG);
  JG.S_Text(0, x + TextRunLength(shown, size) + size.fullWidth / 2, y, 1.0, 0.0,
            FigureNumberText(number));
}

}  // namespace qz58
