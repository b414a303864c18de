// The Qt backend packed as a module for the program to load in the settings mode. Only the
// entry is exported; everything else in the module stays private to it.
#include "platform/ui/UiBackend.h"

extern "C" __attribute__((visibility("default"))) qz58::ui::UiBackend*
qz58_dialog_module_create_backend() {
  return qz58::ui::CreateUiBackend().release();
}
