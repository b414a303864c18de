// The Esc key state read through GetAsyncKeyState: down exactly while the key is held.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/EscKey.h"

namespace qz58 {
namespace {

bool SendEsc(bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = VK_ESCAPE;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  return SendInput(1, &input, sizeof input) == 1;
}

// Answers are reused for 10 ms; past that the key's state at the moment counts.
void WaitPastReuse() {
  Sleep(30);
}

TEST(EscKeyTest, DownWhileHeldAndUpOnceReleased) {
  EXPECT_FALSE(PlatformEscKeyDown());
  ASSERT_TRUE(SendEsc(true));
  WaitPastReuse();
  EXPECT_TRUE(PlatformEscKeyDown());
  WaitPastReuse();
  EXPECT_TRUE(PlatformEscKeyDown());  // still held: reading does not consume the press
  ASSERT_TRUE(SendEsc(false));
  WaitPastReuse();
  // A press that has ended does not count.
  EXPECT_FALSE(PlatformEscKeyDown());
}

}  // namespace
}  // namespace qz58
