// The user's number separators, read from the system once and kept for the run, with a seam
// for tests that need fixed separators whatever the machine's locale.
#include "platform/RegionalFormat.h"

#include <mutex>
#include <optional>

#include "platform/SystemNumberFormat.h"

namespace qz58 {

namespace {

std::mutex separatorsMutex;
std::optional<NumberSeparators> testSeparators;
std::optional<NumberSeparators> systemSeparators;

}  // namespace

NumberSeparators UserNumberSeparators() {
  const std::lock_guard<std::mutex> lock(separatorsMutex);
  if (testSeparators) return *testSeparators;
  if (!systemSeparators) systemSeparators = os::SystemNumberSeparators();
  return *systemSeparators;
}

void SetNumberSeparatorsForTesting(const NumberSeparators* separators) {
  const std::lock_guard<std::mutex> lock(separatorsMutex);
  if (separators) {
    testSeparators = *separators;
  } else {
    testSeparators.reset();
  }
}

}  // namespace qz58
