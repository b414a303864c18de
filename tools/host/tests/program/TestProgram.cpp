// A stand-in for the program, for the host's own tests. Like the program it works on the
// exchange file beside itself; what it does is chosen by the mode it is started with.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TestAnswer.h"

namespace fs = std::filesystem;

namespace {

// The two lines of the answer that are not ASCII, in code page 932.
constexpr const char* kCp932Comment =
    "h#\x8D\xC5\x92\xE1\x82\x52\x93\x5F\x88\xC8\x8F\xE3\x8E\x77\x92\xE8\x82\xB5\x82\xC4\x89\xBA"
    "\x82\xB3\x82\xA2\x81\x42";
constexpr const char* kCp932Font = "cn\"$\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

fs::path OwnFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path();
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "-none-";
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAnswer(bool utf8) {
  std::ofstream out(OwnFolder() / "JWC_TEMP.TXT", std::ios::binary | std::ios::trunc);
  if (utf8) out << "\xEF\xBB\xBF";
  for (std::string_view line : qz58::test::kTestAnswer) {
    if (!utf8 && line == qz58::test::kAnswerFontLine) line = kCp932Font;
    if (!utf8 && line == qz58::test::kAnswerCommentLine) line = kCp932Comment;
    out << line << "\r\n";
  }
}

// FNV-1a, to tell whether the exchange file arrived byte for byte.
unsigned long long Fingerprint(const std::string& bytes) {
  unsigned long long hash = 14695981039346656037ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Says where it runs, how it was started and what it found beside itself.
void WriteReport(int argc) {
  const fs::path folder = OwnFolder();
  const std::string exchange = ReadAll(folder / "JWC_TEMP.TXT");
  std::string settings = ReadAll(
      fs::path(folder / fs::read_symlink("/proc/self/exe").filename()).replace_extension(".dat"));
  settings = settings.substr(0, settings.find_first_of("\r\n"));
  std::ofstream out(folder / "JWC_TEMP.TXT", std::ios::binary | std::ios::trunc);
  out << "\xEF\xBB\xBF";
  out << "h#folder=" << folder.string() << "\r\n";
  out << "h#cwd=" << fs::current_path().string() << "\r\n";
  out << "h#arguments=" << (argc - 1) << "\r\n";
  out << "h#settings=" << settings << "\r\n";
  out << "h#exchange=" << exchange.size() << " " << std::hex << Fingerprint(exchange) << "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  const int mode = argc > 1 ? std::atoi(argv[1]) : 0;
  switch (mode) {
    case 71:
      WriteAnswer(true);
      return 0;
    case 72:
      WriteAnswer(false);
      return 0;
    case 73:
      std::abort();
    case 74:
      return 3;
    case 75:
      fs::remove(OwnFolder() / "JWC_TEMP.TXT");
      return 0;
    case 76:
      for (;;) pause();
    case 77:
      WriteReport(argc);
      return 0;
    default:
      // Like a settings run that was cancelled: the exchange file stays as it was.
      return 0;
  }
}
