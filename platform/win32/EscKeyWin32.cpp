// The Esc key's state at this moment, wherever the keyboard focus is: the most significant
// bit of GetAsyncKeyState is set while the key is held down.
#include <windows.h>

#include "platform/EscKey.h"

namespace qz58 {

bool PlatformEscKeyDown() {
  return (static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)) & 0x8000u) != 0;
}

}  // namespace qz58
