// Private to the platform layer: the few file operations that differ between operating
// systems. platform/linux/ and platform/win32/ each implement the os:: functions; the
// portable text-file code builds signatures, encodings and the atomic replace on top.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/FileWriting.h"

namespace qz58::os {

// Reads the whole of a regular file (following symbolic links). False for a folder, a device
// or pipe, a missing or unreadable file; never blocks on a special file.
bool ReadRegularFile(const std::filesystem::path& file, std::string& bytes);

using NewFileResult = qz58::NewFileResult;

// Creates `file` exclusively (never opening an existing one), writes `bytes` and flushes
// them to the disk before closing.
NewFileResult WriteNewFile(const std::filesystem::path& file, std::string_view bytes);

// Moves `source` over `target` in one step, replacing an existing file, so that a reader
// sees either the old or the new content. False when the move did not happen.
bool ReplaceFile(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace qz58::os

namespace qz58 {

// True when the path holds a NUL character: the operating system would cut the name there
// and act on a different file, so such paths are refused before any call.
inline bool HasEmbeddedNul(const std::filesystem::path& path) {
  return path.native().find(std::filesystem::path::value_type{}) !=
         std::filesystem::path::string_type::npos;
}

}  // namespace qz58
