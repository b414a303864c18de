// Shared pieces of the host's tests: a scratch folder, running qz58-host and reading files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qz58::test {

// A fresh folder for one test, removed with everything in it afterwards.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct HostResult {
  int exitCode = -1;  // 128 + signal if qz58-host itself died of a signal
  std::string out;
  std::string err;
};

// Runs qz58-host with `arguments` (no shell) and collects its exit code and output. The
// temporary folders it makes go to `temporaryFolder`, so that tests can see them removed.
HostResult RunHost(const std::vector<std::string>& arguments,
                   const std::filesystem::path& temporaryFolder);

// The same in two steps, for tests that act while qz58-host runs: its output goes to files
// in `captureFolder`.
int StartHost(const std::vector<std::string>& arguments,
              const std::filesystem::path& temporaryFolder,
              const std::filesystem::path& captureFolder);
HostResult WaitHost(int pid, const std::filesystem::path& captureFolder);

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// The text split at line feeds; a last line feed makes no extra empty line.
std::vector<std::string> SplitLines(const std::string& text);

// The lines of a text file, decoded as the host decodes the exchange file, in UTF-8.
std::vector<std::string> DecodedLines(const std::filesystem::path& file);

// A copy of `program` in `folder`, executable, under the name `name`.
std::filesystem::path CopyProgram(const std::filesystem::path& program,
                                  const std::filesystem::path& folder, const std::string& name);

}  // namespace qz58::test
