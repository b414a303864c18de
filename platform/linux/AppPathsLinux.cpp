// The executable's path from the kernel and the arguments as the shell passed them (UTF-8).
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/AppPaths.h"
#include "platform/TextFile.h"
#include "platform/TextHelpers.h"

namespace qz58 {

std::u16string ExecutablePath() {
  // readlink does not say whether it cut the name short, so grow until it fits with room.
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<size_t>(n));
      return TextFromPath(std::filesystem::path(buffer));  // keeps a non-UTF-8 folder name
    }
    if (buffer.size() >= 1 << 20) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::vector<std::u16string> CommandLineArguments(int argc, char** argv) {
  std::vector<std::u16string> arguments;
  if (argv == nullptr) return arguments;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) arguments.push_back(Utf8ToUtf16(argv[i]));
  return arguments;
}

}  // namespace qz58
