#include "platform/win32/Win32Text.h"

namespace qz58::win32 {

namespace {

// Room kept below MAX_PATH: a folder name must leave space for an 8.3 file name.
constexpr size_t kShortPathLimit = MAX_PATH - 12;

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::wstring SystemFileName(const std::filesystem::path& path) {
  std::wstring name = path.native();
  if (name.size() < kShortPathLimit) return name;
  // "\\?\" turns off every rewriting of the name: only a full, normalised path with
  // backslashes may take it.
  if (StartsWith(name, L"\\\\?\\") || StartsWith(name, L"\\\\.\\")) return name;
  std::filesystem::path normal = path.lexically_normal();
  normal.make_preferred();
  const std::wstring full = normal.native();
  const bool driveAbsolute =
      full.size() >= 3 && full[1] == L':' && full[2] == L'\\' &&
      ((full[0] >= L'A' && full[0] <= L'Z') || (full[0] >= L'a' && full[0] <= L'z'));
  if (driveAbsolute) return L"\\\\?\\" + full;
  if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return name;
}

}  // namespace qz58::win32
