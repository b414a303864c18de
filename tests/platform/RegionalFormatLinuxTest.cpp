// The Linux reading of the user's separators: the environment's precedence, the C locale's
// defaults, and real comma-decimal locales compiled into a private folder for the test.
#ifdef __linux__

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "platform/RegionalFormat.h"
#include "platform/SystemNumberFormat.h"
#include "platform/TextHelpers.h"

namespace qz58 {
namespace {

// Sets environment variables for one scope and puts the old values back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      if (value) {
        ::setenv(name, value, 1);
      } else {
        ::unsetenv(name);
      }
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Compiles the named locales once into a folder shared by the test runs of this machine.
// Empty when localedef or the locale sources are missing.
std::string TestLocaleFolder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qz58-locales";
  for (const char* name : {"de_DE", "fr_FR"}) {
    const std::filesystem::path target = folder / (std::string(name) + ".UTF-8");
    if (std::filesystem::exists(target / "LC_NUMERIC")) continue;
    std::filesystem::create_directories(folder);
    // Parallel runs each build their own copy; the first rename wins.
    const std::filesystem::path staging =
        folder / (std::string(name) + ".staging-" + std::to_string(std::random_device()()));
    const std::string command = "localedef -i " + std::string(name) + " -f UTF-8 '" +
                                staging.string() + "' >/dev/null 2>&1";
    std::system(command.c_str());
    std::error_code error;
    std::filesystem::rename(staging, target, error);
    std::filesystem::remove_all(staging, error);
    if (!std::filesystem::exists(target / "LC_NUMERIC")) return {};
  }
  return folder.string();
}

struct EnvironmentCase {
  const char* name;
  const char* lcAll;
  const char* lcNumeric;
  const char* lang;
  char16_t decimal;
  char16_t thousands;
};

TEST(SystemNumberSeparatorsTest, FollowsTheNumericLocaleOfTheEnvironment) {
  const std::string locales = TestLocaleFolder();
  if (locales.empty()) GTEST_SKIP() << "localedef or the de_DE/fr_FR sources are missing";
  const ScopedEnvironment locpath({{"LOCPATH", locales.c_str()}});
  const EnvironmentCase cases[] = {
      {"c_locale_defaults", "C", nullptr, nullptr, u'.', u','},
      {"posix_defaults", "POSIX", nullptr, nullptr, u'.', u','},
      {"c_utf8_defaults", "C.UTF-8", nullptr, nullptr, u'.', u','},
      {"nothing_set", nullptr, nullptr, nullptr, u'.', u','},
      {"german", nullptr, nullptr, "de_DE.UTF-8", u',', u'.'},
      // French groups with a narrow no-break space, three bytes in UTF-8.
      {"french", nullptr, "fr_FR.UTF-8", nullptr, u',', u'\u202F'},
      {"lc_numeric_before_lang", nullptr, "de_DE.UTF-8", "C", u',', u'.'},
      {"lc_all_before_lc_numeric", "C", "de_DE.UTF-8", "de_DE.UTF-8", u'.', u','},
      {"lc_all_german", "de_DE.UTF-8", "C", nullptr, u',', u'.'},
      {"missing_locale_as_c", "xx_XX.UTF-8", nullptr, nullptr, u'.', u','},
  };
  for (const EnvironmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnvironment environment(
        {{"LC_ALL", c.lcAll}, {"LC_NUMERIC", c.lcNumeric}, {"LANG", c.lang}});
    const NumberSeparators separators = os::SystemNumberSeparators();
    EXPECT_EQ(separators.decimal, c.decimal);
    EXPECT_EQ(separators.thousands, c.thousands);
  }
}

TEST(SystemNumberSeparatorsTest, LeavesTheGlobalCLocaleAlone) {
  const std::string before = ::setlocale(LC_NUMERIC, nullptr);
  const ScopedEnvironment environment({{"LC_ALL", "ja_JP.UTF-8"}});
  os::SystemNumberSeparators();
  EXPECT_EQ(std::string(::setlocale(LC_NUMERIC, nullptr)), before);
}

TEST(DoubleToTextTest, WritesAPointUnderACommaDecimalCLocale) {
  const std::string locales = TestLocaleFolder();
  if (locales.empty()) GTEST_SKIP() << "localedef or the de_DE sources are missing";
  // A dialog toolkit may switch the process to the user's locale; the command-line numbers
  // and the readings must not follow it.
  const ScopedEnvironment locpath({{"LOCPATH", locales.c_str()}});
  const std::string before = ::setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
  EXPECT_EQ(DoubleToText(1.0 / 3.0), u"0.333333333333333");
  EXPECT_EQ(DoubleToText(1.5e-5), u"1.5E-5");
  EXPECT_EQ(TextToDouble(u"3.25"), 3.25);
  EXPECT_EQ(TextToDouble(u"3,25"), 0);
  ::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace
}  // namespace qz58

#endif
