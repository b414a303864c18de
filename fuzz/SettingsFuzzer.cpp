// Fuzz target: the settings mode: arbitrary settings and list files, and a user who does
// arbitrary things in the dialog.
#include <cstddef>
#include <cstdint>

#include "testsupport/fuzzing/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz58::fuzz::RunSettingsMode(data, size);
  return 0;
}
