// Fuzz target: the division's promises on arbitrary outlines, in memory.
#include <cstddef>
#include <cstdint>

#include "testsupport/fuzzing/DivisionProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz58::fuzz::RunDivisionProperty(data, size);
  return 0;
}
