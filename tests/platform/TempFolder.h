// A fresh folder per test under the system's temporary folder, removed afterwards, with the
// byte-level helpers the file tests compare against.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace qz58::testing_support {

// Each object owns one folder; copying is deleted so that only one destructor removes it.
class TempFolder {
 public:
  TempFolder() {
    std::random_device device;
    // Two random numbers in the name keep parallel tests and runs apart.
    path_ = std::filesystem::temp_directory_path() /
            ("qz58-platform-" + std::to_string(device()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code error;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Joins a name under the folder, as in folder / "a.txt".
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // The names of everything in the folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no set order, so the names are sorted for comparison.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // Binary mode writes the bytes unchanged, with no line-end translation; trunc replaces any older
  // content.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace qz58::testing_support
