// One registered line setting as the list keeps it: "C=<colour> L=<line type> W=<width>".
#pragma once

#include <cstdint>
#include <string>

namespace qz58 {

struct RegisteredLine {
  int32_t colourIndex = 0;
  int32_t lineTypeIndex = 0;
  std::u16string widthText;  // as it stood in the width box, possibly empty
};

// The entry text of a line setting; the indices in decimal (-1 for no selection).
std::u16string MakeRegisteredEntry(int32_t colourIndex, int32_t lineTypeIndex,
                                   const std::u16string& widthText);

// Reads an entry back. Entries come from a file the user may edit, so nothing is checked:
// the first two characters are skipped unseen, a missing " L=" or " W=" makes its number 0,
// and the texts are cut as the slicing helpers cut them.
RegisteredLine RecallRegisteredEntry(const std::u16string& entry);

}  // namespace qz58
