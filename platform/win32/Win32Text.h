// Private to the Windows side of the platform layer: wide texts as the Windows API takes
// them. wchar_t is a UTF-16 code unit on Windows, so these are plain copies.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace qz58::win32 {

inline std::wstring WideFromText(const std::u16string& text) {
  return std::wstring(text.begin(), text.end());
}

inline std::u16string TextFromWide(const wchar_t* text, size_t length) {
  return std::u16string(text, text + length);
}

// The name to hand to the file functions of the Windows API. A full path that would not fit
// in MAX_PATH gets the "\\?\" form, which lifts that limit; a relative or short one is passed
// as it is, so that Windows resolves it as usual.
std::wstring SystemFileName(const std::filesystem::path& path);

}  // namespace qz58::win32
