// Text files of the program: reading with signature detection and writing with an atomic
// replace. Bytes exist only here and in the line buffer of an answer (TextLineBuffer.h);
// everything else sees UTF-16 lines.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileWriting.h"
#include "platform/TextEncoding.h"
#include "platform/TextLineBuffer.h"

namespace qz58 {

struct TextLines {
  TextEncoding encoding = TextEncoding::Ansi;
  std::vector<std::u16string> lines;
};

// Passes each line of a decoded text to `each` in order, through `line` (one reused text).
// Lines end at CR LF, a lone CR or a lone LF; a last line without an end counts, a line end at
// the very end of the text opens no further line.
void ForEachLineOfText(const std::u16string& text, std::u16string& line,
                       const std::function<void(const std::u16string&)>& each);

// Reads a whole file. The encoding comes from its byte-order mark, else the ANSI code page.
// Lines end at CR LF, a lone CR or a lone LF; a last line without an end counts, a file that
// ends with a line end has no extra empty line. False when the file cannot be opened or read.
bool ReadTextFile(const std::filesystem::path& file, TextLines& out);

// Writes every line followed by CR LF, as UTF-8 with signature (Utf8) or in the ANSI code
// page (Ansi; characters it cannot hold become '?'). The file is written under a temporary
// name in the same folder and renamed over `file`, so readers never see a half file. On
// failure the temporary file is removed, `file` is left as it was, and the result is false.
// The lines are taken as a view: a reply of a million commands is not copied to be written.
// The file calls come from `writing`, the operating system's unless the caller passes others.
bool WriteTextFileAtomic(const std::filesystem::path& file, std::span<const std::u16string> lines,
                         TextEncoding encoding, const FileWriting& writing = SystemFileWriting());
inline bool WriteTextFileAtomic(const std::filesystem::path& file,
                                const std::vector<std::u16string>& lines, TextEncoding encoding,
                                const FileWriting& writing = SystemFileWriting()) {
  return WriteTextFileAtomic(file, std::span<const std::u16string>(lines), encoding, writing);
}

// The same for lines 0 … count − 1 of a line buffer (count at most its length). When the
// buffer's block already is the file (every line put with this encoding), it is written as it
// stands, not copied.
bool WriteTextFileAtomic(const std::filesystem::path& file, const TextLineBuffer& lines,
                         size_t count, TextEncoding encoding,
                         const FileWriting& writing = SystemFileWriting());

// The ANSI code page conversions used by the two functions above. Bytes that are no valid
// character decode to U+FFFD; characters the code page cannot hold encode as '?'.
std::u16string DecodeAnsi(std::string_view bytes);
std::string EncodeAnsi(const std::u16string& text);

// UTF-16 bytes in either order to text; a cut-off last unit becomes U+FFFD.
std::u16string DecodeUtf16Bytes(std::string_view bytes, bool bigEndian);

// A file-system path from a UTF-16 text, and back.
std::filesystem::path PathFromText(const std::u16string& text);
std::u16string TextFromPath(const std::filesystem::path& path);

}  // namespace qz58
