// The command line of qz58-host.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qz58 {

struct HostOptions {
  std::filesystem::path program;
  std::string mode;  // passed to the program as its first argument, as written
  std::optional<std::filesystem::path> settings;
  std::optional<std::filesystem::path> svg;
  bool inPlace = false;
  int timeoutSeconds = 120;
  std::filesystem::path drawing;  // an exchange file, or the DXF drawing with `dxf`
  bool dxf = false;               // the drawing is a DXF drawing, converted first
  std::string layers;             // DXF layers to select, names or patterns with commas
  std::string dxfUnit;            // millimetres per DXF unit, when not the drawing's own
  bool help = false;  // only the usage is wanted
};

// The options, or nothing with `error` saying what is wrong. "--name value" and
// "--name=value" are both accepted.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args,
                                            std::string& error);

// The usage text, ending with a line break.
std::string HostUsage();

}  // namespace qz58
