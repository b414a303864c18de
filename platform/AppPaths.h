// Where the program lives and what it was started with.
#pragma once

#include <string>
#include <vector>

namespace qz58 {

// Full path of the running executable.
std::u16string ExecutablePath();

// The command-line arguments after the program name, as UTF-16 texts.
std::vector<std::u16string> CommandLineArguments(int argc, char** argv);

}  // namespace qz58
