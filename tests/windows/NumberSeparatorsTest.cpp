// The user's separators as Windows' regional settings give them; the runner starts the
// tests once per user locale (Japanese, German).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/RegionalFormat.h"
#include "platform/SystemNumberFormat.h"
#include "platform/TextHelpers.h"

namespace qz58 {
namespace {

struct LocaleCase {
  const wchar_t* locale;
  char16_t decimal;
  char16_t thousands;
  std::u16string area;  // DoubleToFixedText(4, 1234567.25)
};

const LocaleCase kLocales[] = {
    {L"ja-JP", u'.', u',', u"1,234,567.2500"},
    {L"en-US", u'.', u',', u"1,234,567.2500"},
    {L"de-DE", u',', u'.', u"1.234.567,2500"},
};

std::wstring UserLocaleName() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) <= 0) return {};
  return name;
}

const LocaleCase* CaseOfUserLocale() {
  for (const LocaleCase& c : kLocales) {
    if (UserLocaleName() == c.locale) return &c;
  }
  return nullptr;
}

TEST(NumberSeparatorsTest, FollowTheUserLocale) {
  // The runner names the locale it meant to start the tests in, so that a run that silently
  // fell back to another one fails.
  if (const char* meant = std::getenv("QZ58_EXPECT_USER_LOCALE")) {
    ASSERT_EQ(UserLocaleName(), std::wstring(meant, meant + std::strlen(meant)));
  }
  const LocaleCase* expected = CaseOfUserLocale();
  if (!expected) GTEST_SKIP() << "no expectation for this user locale";
  const NumberSeparators separators = os::SystemNumberSeparators();
  EXPECT_EQ(separators.decimal, expected->decimal);
  EXPECT_EQ(separators.thousands, expected->thousands);
  EXPECT_EQ(DoubleToFixedText(4, 1234567.25), expected->area);
  // Command lines keep the point whatever the locale.
  EXPECT_EQ(DoubleToText(2.5), u"2.5");
}

}  // namespace
}  // namespace qz58
