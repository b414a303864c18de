// The user's regional number format, as far as the program needs it.
#pragma once

namespace qz58 {

struct NumberSeparators {
  char16_t decimal = u'.';
  char16_t thousands = u',';  // 0 when the locale groups no digits
};

// The separators of the user's locale; the point and the comma where it defines none.
NumberSeparators UserNumberSeparators();

}  // namespace qz58
