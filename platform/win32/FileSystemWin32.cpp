// The Windows file operations under the portable text-file code: wide names throughout,
// an exclusive create for the temporary file, and MoveFileExW for the atomic replace.
#include <windows.h>
// windows.h maps ReplaceFile to ReplaceFileW; the name here is the platform layer's own.
#undef ReplaceFile

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/FileSystemOps.h"
#include "platform/win32/Win32Text.h"

namespace qz58::os {

namespace {

// Closes the handle when the scope ends, on every path.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes now and tells whether the close succeeded (it can report a late write error).
  bool Close() {
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// The largest piece one ReadFile or WriteFile call moves; their counts are 32-bit.
constexpr size_t kChunk = 1u << 30;

}  // namespace

bool ReadRegularFile(const std::filesystem::path& file, std::string& bytes) {
  bytes.clear();
  if (HasEmbeddedNul(file) || file.empty()) return false;
  // Others may go on reading, writing or renaming the file while it is read; a folder does
  // not open without FILE_FLAG_BACKUP_SEMANTICS.
  FileHandle handle(CreateFileW(win32::SystemFileName(file).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                                nullptr));
  if (!handle.valid()) return false;
  // Devices (CON, NUL, COM1) and pipes are no files.
  if (GetFileType(handle.get()) != FILE_TYPE_DISK) return false;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle.get(), &size) || size.QuadPart < 0) return false;
  if (static_cast<unsigned long long>(size.QuadPart) > bytes.max_size()) return false;
  try {
    bytes.reserve(static_cast<size_t>(size.QuadPart));
    // Read to the end, not to the size seen at open: the file may have grown since.
    std::string chunk(64 * 1024, '\0');
    for (;;) {
      DWORD got = 0;
      if (!ReadFile(handle.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr)) {
        bytes.clear();
        return false;
      }
      if (got == 0) break;
      bytes.append(chunk.data(), got);
    }
  } catch (...) {
    bytes.clear();
    return false;
  }
  return true;
}

NewFileResult WriteNewFile(const std::filesystem::path& file, std::string_view bytes) {
  if (HasEmbeddedNul(file) || file.empty()) return NewFileResult::Failed;
  FileHandle handle(CreateFileW(win32::SystemFileName(file).c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.valid()) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS
               ? NewFileResult::AlreadyExists
               : NewFileResult::Failed;
  }
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(bytes.size() < kChunk ? bytes.size() : kChunk);
    DWORD written = 0;
    if (!WriteFile(handle.get(), bytes.data(), piece, &written, nullptr) || written == 0) {
      return NewFileResult::Failed;
    }
    bytes.remove_prefix(written);
  }
  if (!FlushFileBuffers(handle.get())) return NewFileResult::Failed;
  return handle.Close() ? NewFileResult::Written : NewFileResult::Failed;
}

bool ReplaceFile(const std::filesystem::path& source, const std::filesystem::path& target) {
  if (HasEmbeddedNul(source) || HasEmbeddedNul(target)) return false;
  if (source.empty() || target.empty()) return false;
  // The write-through flag returns only once the rename has reached the disk.
  return MoveFileExW(win32::SystemFileName(source).c_str(), win32::SystemFileName(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace qz58::os
