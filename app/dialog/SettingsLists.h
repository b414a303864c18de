// The fixed item lists of the dialog's combo boxes. An item's index is the number the
// settings keep: colour index, line-type index.
#pragma once

#include <string>
#include <vector>

namespace qz58 {

// "現在線色", 線色1-9, SXF-1 to SXF-256: 266 items.
std::vector<std::u16string> ColourListItems();
// "現在線種", 線種1-9, ランダム線1-5, 倍長線種1-4, SXF-1 to SXF-32: 51 items.
std::vector<std::u16string> LineTypeListItems();
// An empty item and the usual widths: 12 items. The width boxes also take typed text.
std::vector<std::u16string> WidthListItems();

}  // namespace qz58
