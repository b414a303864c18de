// The registered list's file: one entry per line.
#pragma once

#include <string>
#include <vector>

namespace qz58 {

// Every line of the file is one entry, an empty line included; the encoding comes from the
// byte-order mark, else the ANSI code page. A missing or unreadable file gives an empty list.
std::vector<std::u16string> LoadRegisteredList(const std::u16string& listFile);

}  // namespace qz58
