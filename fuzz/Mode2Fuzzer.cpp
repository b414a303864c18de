// Fuzz target: whole runs of the selected-figure mode: arbitrary settings and exchange files, Esc
// at any poll.
#include <cstddef>
#include <cstdint>

#include "testsupport/fuzzing/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz58::fuzz::RunMode(2, data, size);
  return 0;
}
