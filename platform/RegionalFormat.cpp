// The user's number separators, read from the system once and kept for the run.
#include "platform/RegionalFormat.h"

#include <mutex>
#include <optional>

#include "platform/SystemNumberFormat.h"

namespace qz58 {

namespace {

std::mutex separatorsMutex;
std::optional<NumberSeparators> systemSeparators;

}  // namespace

NumberSeparators UserNumberSeparators() {
  const std::lock_guard<std::mutex> lock(separatorsMutex);
  if (!systemSeparators) systemSeparators = os::SystemNumberSeparators();
  return *systemSeparators;
}

}  // namespace qz58
