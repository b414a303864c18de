// Reading a text line by line straight from its bytes, for files too large to be decoded
// whole and split into a string per line first (the exchange file).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/TextFile.h"

namespace qz58 {

// The encoding `bytes` declare by their byte-order mark, else the ANSI code page.
TextEncoding EncodingBySignature(std::string_view bytes);

// Passes each line of `bytes` in order to `line` (one reused text, valid during the call) and
// returns the encoding: the same encoding and lines as ReadTextFile gives for a file holding
// these bytes.
TextEncoding ForEachTextLine(std::string_view bytes,
                             const std::function<void(const std::u16string&)>& line);

// The whole of a regular file's bytes; false when it cannot be opened or read, as for
// ReadTextFile.
bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes);

}  // namespace qz58
