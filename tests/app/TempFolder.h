// A fresh folder under the system's temporary folder, removed with everything in it at the end
// of the test.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qz58::testing {

// Each object makes its own folder. The name joins the process id, a counter shared by all objects
// in the process and the given name, so folders of parallel test processes and of several objects
// never share a path.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() / ("qz58-app-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(counter++) + "-" + name);
    // Clears a folder left with the same name by an earlier process that had the same id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder when either object ends.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // Binary and truncating, so the file holds exactly these bytes with no line-end translation.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Reads the whole file byte for byte.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace qz58::testing
