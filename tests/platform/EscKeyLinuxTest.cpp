// The Esc key on Linux. Every case runs in a forked child, because the display is opened
// once per process (no test calls PlatformEscKeyDown in the parent, so each child starts
// fresh); the key is pressed on a private virtual X server.
#if defined(__linux__) && __has_include(<X11/Xlib.h>)

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/EscKey.h"

namespace qz58 {
namespace {

// A virtual X server started for the test and stopped afterwards. Xvfb picks a free display
// number itself and reports it through a pipe once it accepts connections.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
               "320x240x24", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd waiting{fds[0], POLLIN, 0};
    while (pid_ > 0 && ::poll(&waiting, 1, 10000) == 1) {
      char c = 0;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number.push_back(c);
    }
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::optional<std::string>& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::optional<std::string> name_;
};

bool XdotoolKey(const char* action) {
  const std::string command = std::string("xdotool ") + action + " Escape >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Longer than the interval in which an earlier answer is reused.
void WaitForFreshAnswer() {
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
}

class EscKeyLinuxTest : public ::testing::Test {
 protected:
  // "fast" forks at the check itself; "threadsafe" would re-run the whole test in the child,
  // starting a second X server there.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};

TEST_F(EscKeyLinuxTest, WithoutADisplayTheKeyIsNeverDown) {
  EXPECT_EXIT(
      {
        ::alarm(20);  // a hang fails the test instead of stalling the run
        ::unsetenv("DISPLAY");
        const bool down = PlatformEscKeyDown() || PlatformEscKeyDown();
        std::exit(down ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(EscKeyLinuxTest, SeesTheKeyHeldDownOnTheDisplay) {
  const VirtualDisplay display;
  if (!display.Name()) GTEST_SKIP() << "Xvfb could not be started";
  ::setenv("DISPLAY", display.Name()->c_str(), 1);
  EXPECT_EXIT(
      {
        ::alarm(20);
        int failures = 0;
        if (PlatformEscKeyDown()) failures |= 1;
        if (!XdotoolKey("keydown")) std::exit(100);
        WaitForFreshAnswer();
        if (!PlatformEscKeyDown()) failures |= 2;
        XdotoolKey("keyup");
        WaitForFreshAnswer();
        if (PlatformEscKeyDown()) failures |= 4;
        std::exit(failures);
      },
      ::testing::ExitedWithCode(0), "");
  ::unsetenv("DISPLAY");
}

TEST_F(EscKeyLinuxTest, ADisplayThatFailedToOpenIsNotTriedAgain) {
  const VirtualDisplay display;
  if (!display.Name()) GTEST_SKIP() << "Xvfb could not be started";
  ::setenv("REAL_DISPLAY_FOR_TEST", display.Name()->c_str(), 1);
  ::setenv("DISPLAY", ":9999", 1);  // nothing listens there
  EXPECT_EXIT(
      {
        ::alarm(20);
        if (PlatformEscKeyDown()) std::exit(1);
        ::setenv("DISPLAY", std::getenv("REAL_DISPLAY_FOR_TEST"), 1);
        if (!XdotoolKey("keydown")) std::exit(100);
        WaitForFreshAnswer();
        const bool down = PlatformEscKeyDown();
        XdotoolKey("keyup");
        std::exit(down ? 2 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  ::unsetenv("DISPLAY");
  ::unsetenv("REAL_DISPLAY_FOR_TEST");
}

}  // namespace
}  // namespace qz58

#endif
