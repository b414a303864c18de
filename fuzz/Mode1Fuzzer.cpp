// Fuzz target: whole runs of the indicated-point mode, in memory: arbitrary settings and
// exchange files.
#include <cstddef>
#include <cstdint>

#include "testsupport/fuzzing/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz58::fuzz::RunMode(1, data, size);
  return 0;
}
