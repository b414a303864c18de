/*
 * ItemList holds texts and one selected index, -1 for none. ComboBox wraps an ItemList and a
 * separate edit text; its style decides whether Text reads the selection or the edit text.
 */
#include "platform/ui/Controls.h"

namespace qz58::ui {

std::u16string ItemList::SelectedText() const {
  // The index is always -1 or in range, because SetItemIndex checks it and Clear and Delete reset
  // it.
  if (itemIndex_ < 0) return {};
  return items_[static_cast<size_t>(itemIndex_)];
}

void ItemList::SetItemIndex(int32_t index) {
  // On a three-item list, index 3 or -2 both select nothing (-1).
  itemIndex_ = index >= 0 && index < Count() ? index : -1;
}

void ItemList::Clear() {
  items_.clear();
  itemIndex_ = -1;
}

void ItemList::Add(std::u16string item) {
  items_.push_back(std::move(item));
}

void ItemList::Delete(int32_t index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
  itemIndex_ = -1;
}

std::u16string ComboBox::Text() const {
  return style_ == ComboStyle::DropDownList ? list_.SelectedText() : editText_;
}

void ComboBox::Clear() {
  list_.Clear();
  editText_.clear();
}

void ComboBox::SetItemIndex(int32_t index) {
  list_.SetItemIndex(index);
  // A rejected index leaves the edit text unchanged.
  if (list_.ItemIndex() >= 0) editText_ = list_.SelectedText();
}

void ComboBox::SetText(std::u16string text) {
  const std::vector<std::u16string>& items = list_.Items();
  int32_t match = -1;
  // With duplicate texts the first match is selected; no match selects none.
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) {
      match = static_cast<int32_t>(i);
      break;
    }
  }
  list_.SetItemIndex(match);
  // A DropDownList box keeps no text of its own; its Text comes from the selection.
  if (style_ == ComboStyle::DropDown) editText_ = std::move(text);
}

}  // namespace qz58::ui
