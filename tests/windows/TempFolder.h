// A fresh folder under the user's temporary folder, removed with its files at the end of a
// test. Its name holds Japanese characters, so every path through it needs the wide API.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace qz58::testing_win32 {

class TempFolder {
 public:
  explicit TempFolder(const std::wstring& tag) {
    wchar_t base[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, base);
    path_ = std::filesystem::path(base) /
            (L"qz58 テスト " + tag + L" " + std::to_wstring(GetCurrentProcessId()));
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    std::filesystem::create_directories(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::wstring& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace qz58::testing_win32
