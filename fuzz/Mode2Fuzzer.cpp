// Fuzz target: whole runs of the selected-figure mode, in memory: arbitrary settings and
// exchange files, Esc at any poll. Most mutations follow the exchange file's grammar
// (ExchangeGrammar.h), so that the inputs are drawings whose figures close, nest and touch.
#include <cstddef>
#include <cstdint>

#include "fuzz/ExchangeGrammar.h"
#include "testsupport/fuzzing/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz58::fuzz::RunMode(2, data, size);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  return qz58::fuzz::MutateModeInput(data, size, maxSize, seed);
}
