// The executable's path and the command line, read from Windows in UTF-16: the narrow argv
// of the C runtime holds only what the ANSI code page can express.
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/AppPaths.h"
#include "platform/win32/Win32Text.h"

namespace qz58 {

std::u16string ExecutablePath() {
  // GetModuleFileNameW cuts the name to the buffer without saying how long it is; grow the
  // buffer until the name fits (the longest Windows path is 32767 code units).
  std::wstring buffer(MAX_PATH, L'\0');
  while (buffer.size() <= 32768) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return win32::TextFromWide(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
  return {};
}

std::vector<std::u16string> CommandLineArguments(int, char**) {
  std::vector<std::u16string> arguments;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return arguments;
  // Entry 0 is the program's own name.
  for (int i = 1; i < count; ++i) {
    arguments.push_back(win32::TextFromWide(wide[i], wcslen(wide[i])));
  }
  LocalFree(wide);
  return arguments;
}

}  // namespace qz58
