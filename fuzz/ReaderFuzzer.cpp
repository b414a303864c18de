// Fuzz target: the exchange-file reader, the re-send family and saving, on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "testsupport/fuzzing/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz58::fuzz::RunReader(data, size);
  return 0;
}
