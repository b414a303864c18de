// The two file calls of an atomic file replace, as a dependency: the program writes through
// the operating system (SystemFileWriting); a caller can hand in other calls, for example
// ones that fail part-way through a file as a full disk does.
#pragma once

#include <filesystem>
#include <string_view>

namespace qz58 {

enum class NewFileResult {
  Written,        // created, every byte written and flushed to the disk, closed cleanly
  AlreadyExists,  // a file of that name exists; nothing was touched
  Failed,         // any other failure; a partial file may be left for the caller to remove
};

class FileWriting {
 public:
  virtual ~FileWriting() = default;

  // Creates `file` exclusively (never opening an existing one), writes `bytes` and flushes
  // them to the disk before closing.
  virtual NewFileResult WriteNewFile(const std::filesystem::path& file,
                                     std::string_view bytes) const = 0;

  // Moves `source` over `target` in one step, replacing an existing file, so that a reader
  // sees either the old or the new content. False when the move did not happen.
  virtual bool ReplaceFile(const std::filesystem::path& source,
                           const std::filesystem::path& target) const = 0;
};

// The operating system's file calls.
const FileWriting& SystemFileWriting();

}  // namespace qz58
