// The user's decimal and thousands separators from the regional settings (Control Panel,
// Region), not from the C runtime's locale.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/SystemNumberFormat.h"

namespace qz58::os {

namespace {

// The user locale's value of `type`; nothing when Windows cannot tell it.
std::optional<std::wstring> UserLocaleText(LCTYPE type) {
  wchar_t buffer[16] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 16);
  if (length <= 0) return std::nullopt;
  return std::wstring(buffer, static_cast<size_t>(length - 1));
}

}  // namespace

NumberSeparators SystemNumberSeparators() {
  NumberSeparators separators;
  if (const auto decimal = UserLocaleText(LOCALE_SDECIMAL); decimal && !decimal->empty()) {
    separators.decimal = static_cast<char16_t>((*decimal)[0]);
  }
  const auto thousands = UserLocaleText(LOCALE_STHOUSAND);
  const auto grouping = UserLocaleText(LOCALE_SGROUPING);
  // A grouping that starts with 0, or an empty separator, leaves the digits ungrouped.
  if (grouping && (grouping->empty() || (*grouping)[0] == L'0')) {
    separators.thousands = 0;
  } else if (thousands) {
    separators.thousands =
        thousands->empty() ? char16_t{0} : static_cast<char16_t>((*thousands)[0]);
  }
  return separators;
}

}  // namespace qz58::os
