// Fuzz target: the incremental division against the pass-by-pass one on arbitrary outlines.
#include <cstddef>
#include <cstdint>

#include "testsupport/fuzzing/DivisionEquivalence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz58::fuzz::RunDivisionEquivalence(data, size);
  return 0;
}
