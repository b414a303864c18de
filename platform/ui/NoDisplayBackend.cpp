// The fallback for a program linked without a window-system backend (test programs of the
// run flow): there is no window to show. The program links a backend library ahead of this
// library, so the linker takes CreateUiBackend from there and never pulls this file in.
#include "platform/ui/UiBackend.h"

namespace qz58::ui {

std::unique_ptr<UiBackend> CreateUiBackend() {
  return nullptr;
}

}  // namespace qz58::ui
