// POSIX file calls behind the text files: whole-file reading of regular files only, and the
// create-write-fsync-rename steps of an atomic replace.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/FileSystemOps.h"

namespace qz58::os {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes now and reports whether the close succeeded: on some file systems a failed
  // write shows only here.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes a finished rename durable. Best effort: some file systems refuse to sync a folder,
// and the rename itself has already happened.
void SyncFolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.IsOpen()) ::fsync(fd.Get());
}

}  // namespace

bool ReadRegularFile(const std::filesystem::path& file, std::string& bytes) {
  // O_NONBLOCK keeps the open of a pipe from waiting for a writer; fstat then refuses it.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.IsOpen()) return false;
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  bytes.clear();
  if (info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(buffer.data(), static_cast<size_t>(n));
  }
}

NewFileResult WriteNewFile(const std::filesystem::path& file, std::string_view bytes) {
  FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
  if (!fd.IsOpen()) return errno == EEXIST ? NewFileResult::AlreadyExists : NewFileResult::Failed;
  if (!WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0) return NewFileResult::Failed;
  return fd.Close() ? NewFileResult::Written : NewFileResult::Failed;
}

bool ReplaceFile(const std::filesystem::path& source, const std::filesystem::path& target) {
  if (::rename(source.c_str(), target.c_str()) != 0) return false;
  SyncFolderOf(target);
  return true;
}

}  // namespace qz58::os
