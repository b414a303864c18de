/*
 * Builds the fixed item lists of the dialog's combo boxes, each a leading item followed by
 * numbered runs appended in order, so an item's index follows from the run lengths before it.
 */
#include "app/dialog/SettingsLists.h"

#include <cstdint>

#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

// Appends prefix + 1 ... prefix + count.
void AddNumbered(std::vector<std::u16string>& items, const std::u16string& prefix, int32_t count) {
  for (int32_t i = 1; i <= count; ++i) items.push_back(prefix + IntToText(i));
}

}  // namespace

std::vector<std::u16string> ColourListItems() {
  std::vector<std::u16string> items{u"現在線色"};
  AddNumbered(items, u"線色", 9);
  // After the leading item and 線色1-9, SXF-1 lands at index 10.
  AddNumbered(items, u"SXF-", 256);
  return items;
}

std::vector<std::u16string> LineTypeListItems() {
  std::vector<std::u16string> items{u"現在線種"};
  AddNumbered(items, u"線種", 9);
  AddNumbered(items, u"ランダム線", 5);
  AddNumbered(items, u"倍長線種", 4);
  AddNumbered(items, u"SXF-", 32);
  return items;
}

std::vector<std::u16string> WidthListItems() {
  // Index 0 is the empty item.
  return {u"", u"10", u"15", u"20", u"25", u"30", u"35", u"40", u"45", u"50", u"80", u"100"};
}

}  // namespace qz58
