// The user's separators from the C library's locale data. The locale is opened as a
// separate object (newlocale), so the program's global C locale, and with it every
// printf and strtod, stays as it is.
#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/SystemNumberFormat.h"
#include "platform/linux/Iconv.h"

namespace qz58::os {

namespace {

// The locale that governs numbers, by the usual precedence of the environment.
std::string NumericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

// The C and POSIX locales define no separators of their own; the program then uses its
// defaults rather than a locale without grouping.
bool IsPlainCLocale(const std::string& name) {
  return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// One separator character in the locale's character set, or `fallback` when it is not
// exactly one UTF-16 code unit.
char16_t DecodeSeparator(const char* codeset, const char* bytes, char16_t fallback) {
  std::u16string text;
  if (bytes == nullptr || *bytes == '\0') return fallback;
  if (!linux_iconv::DecodeToUtf16(codeset, bytes, text) || text.size() != 1) return fallback;
  return text[0];
}

bool GroupsDigits(const char* grouping) {
  return grouping != nullptr && grouping[0] > 0 && grouping[0] != CHAR_MAX;
}

}  // namespace

NumberSeparators SystemNumberSeparators() {
  NumberSeparators separators;
  const std::string name = NumericLocaleName();
  if (IsPlainCLocale(name)) return separators;
  const locale_t locale = ::newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return separators;  // not installed: as C
  const char* codeset = ::nl_langinfo_l(CODESET, locale);
  separators.decimal = DecodeSeparator(codeset, ::nl_langinfo_l(RADIXCHAR, locale), u'.');
  separators.thousands = GroupsDigits(::nl_langinfo_l(GROUPING, locale))
                             ? DecodeSeparator(codeset, ::nl_langinfo_l(THOUSEP, locale), 0)
                             : char16_t{0};
  ::freelocale(locale);
  return separators;
}

}  // namespace qz58::os
