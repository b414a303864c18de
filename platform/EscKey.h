// The platform's keyboard query behind EscPressed: Windows asks GetAsyncKeyState, Linux the
// X11 key map when a display can be opened (otherwise the key is never down).
#pragma once

namespace qz58 {

bool PlatformEscKeyDown();

}  // namespace qz58
