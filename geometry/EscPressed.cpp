/*
 * Keeps one process-wide Esc reader that callers query or replace; ScopedEscReader installs a
 * reader that reports the key down from its pressedFromPoll-th poll on, and puts back the previous
 * reader when destroyed.
 */
#include "geometry/EscPressed.h"

#include <utility>

namespace qz58 {

namespace {
EscKeyReader& Reader() {
  static EscKeyReader reader;
  return reader;
}
}  // namespace

bool EscPressed() {
  const EscKeyReader& reader = Reader();
  // With no reader set, the key counts as never pressed.
  return reader ? reader() : false;
}

void SetEscKeyReader(EscKeyReader reader) {
  Reader() = std::move(reader);
}

EscKeyReader CurrentEscKeyReader() {
  return Reader();
}

ScopedEscReader::ScopedEscReader(int64_t pressedFromPoll)
    : polls_(std::make_shared<int64_t>(0)), previous_(CurrentEscKeyReader()) {
  std::shared_ptr<int64_t> polls = polls_;
  // The lambda shares the count with polls_, so both see each poll.
  SetEscKeyReader([polls, pressedFromPoll]() {
    ++*polls;
    return *polls >= pressedFromPoll;
  });
}

ScopedEscReader::~ScopedEscReader() {
  SetEscKeyReader(std::move(previous_));
}

}  // namespace qz58
