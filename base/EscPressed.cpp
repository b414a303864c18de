/*
 * Keeps the installed key reader in a function-local static. EscPressed calls it when one is set
 * and otherwise returns false.
 */
#include "base/EscPressed.h"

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
  return reader ? reader() : false;
}

void SetEscKeyReader(EscKeyReader reader) {
  Reader() = std::move(reader);
}

EscKeyReader CurrentEscKeyReader() {
  return Reader();
}

}  // namespace qz58
