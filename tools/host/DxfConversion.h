// A DXF drawing turned into the exchange file the host would write for its figures, by the
// converter script beside qz58-host (Debian's python3-ezdxf reads the DXF).
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace qz58 {

struct DxfConversionRequest {
  std::filesystem::path dxf;
  std::filesystem::path exchangeFile;  // written by the converter
  std::string layers;                  // empty: every layer
  std::string mmPerUnit;               // empty: the drawing's own unit
  std::chrono::milliseconds timeout{120000};
};

// Runs the converter as a child process (an argument vector, no shell) and waits for it.
// Nothing when the exchange file was written, otherwise why not.
std::optional<std::string> ConvertDxf(const DxfConversionRequest& request,
                                      const std::atomic<bool>* stop);

// The converter script: beside the running qz58-host, else in the source tree it was built
// from.
std::filesystem::path DxfConverterScript();

}  // namespace qz58
