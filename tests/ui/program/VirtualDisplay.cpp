/*
 * Starts, watches and reaps child processes with fork and execve, collects a command's standard
 * output through a pipe within a deadline, and starts an Xvfb server that reports its own display
 * number. ChildProcess keeps the child's id, whether it has been reaped and its wait status:
 * Running polls without blocking, Wait repeats Running until a deadline and then kills, and the
 * destructor asks with SIGTERM before that Wait. RunAndCapture and VirtualDisplay each give a
 * pipe's write end to a child and close their own copy, so reading ends when the child's copies
 * close.
 */
#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>

namespace qz58::testing {

namespace fs = std::filesystem;

// Empty PATH entries are skipped and the first executable match wins; for example, with PATH
// "/a::/usr/bin" it tries /a/name and then /usr/bin/name.
fs::path FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const fs::path candidate = fs::path(folder) / name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

namespace {

// The pointers point into `texts`, which must outlive the returned vector; the closing nullptr
// ends the list, as execve needs.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment, const fs::path& folder,
                           int keepFd, int stdoutFd, int stderrFd) {
  // Local copies keep the strings alive until execve; after fork the child runs on its own copy of
  // this memory.
  std::vector<std::string> argvText = argv;
  std::vector<std::string> envText = environment;
  std::vector<char*> args = Pointers(argvText);
  std::vector<char*> env = Pointers(envText);
  const std::string folderText = folder.string();
  // When fork fails, pid_ stays -1, so Started is false and Wait returns -1.
  pid_ = ::fork();
  if (pid_ == 0) {
    // Exit 126 means the setup before execve failed; 127 means execve itself returned.
    if (!folderText.empty() && ::chdir(folderText.c_str()) != 0) ::_exit(126);
    if (stdoutFd >= 0 && ::dup2(stdoutFd, STDOUT_FILENO) < 0) ::_exit(126);
    if (stderrFd >= 0 && ::dup2(stderrFd, STDERR_FILENO) < 0) ::_exit(126);
    // Only stdin, stdout, stderr and the one descriptor asked for go to the child.
    for (int fd = 3; fd < 256; ++fd) {
      if (fd != keepFd) ::close(fd);
    }
    ::execve(args[0], args.data(), env.data());
    ::_exit(127);
  }
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0 || reaped_) return;
  // Asked first, so that a server removes its lock and socket; forced after a while.
  ::kill(pid_, SIGTERM);
  // If the child ignores SIGTERM, Wait kills it with SIGKILL after 3 seconds.
  Wait(std::chrono::milliseconds(3000));
}

bool ChildProcess::Running() {
  if (pid_ <= 0 || reaped_) return false;
  // Once the child is reaped, later calls return false without calling waitpid again, and status_
  // keeps the reaped status.
  if (::waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
  return !reaped_;
}

int ChildProcess::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Running()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status_, 0);
      reaped_ = true;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A child that ended by a signal, or one never started, also gives -1.
  if (pid_ <= 0) return -1;
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

std::string RunAndCapture(const std::vector<std::string>& argv,
                          const std::vector<std::string>& environment,
                          std::chrono::milliseconds timeout, bool& ok) {
  ok = false;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  ChildProcess child(argv, environment, {}, -1, pipeFds[1]);
  ::close(pipeFds[1]);

  std::string output;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  char buffer[256];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The time left shrinks on each pass, so the whole read, however many chunks, stays within
    // `timeout`.
    if (left.count() <= 0) break;
    pollfd readable{pipeFds[0], POLLIN, 0};
    if (::poll(&readable, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;  // the child closed its end: it has ended
    output.append(buffer, static_cast<size_t>(n));
  }
  ::close(pipeFds[0]);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // `left` may already be negative; the wait still gets 1 ms before the child is killed.
  ok = child.Wait(std::max(left, std::chrono::milliseconds(1))) == 0;
  return output;
}

VirtualDisplay::VirtualDisplay() {
  const fs::path xvfb = FindOnPath("Xvfb");
  if (xvfb.empty()) return;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return;
  // Xvfb writes the number of the display it chose into the descriptor once it is ready.
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{xvfb.string(), "-displayfd", std::to_string(pipeFds[1]), "-nolisten",
                               "tcp", "-screen", "0", "1024x768x24"},
      std::vector<std::string>{"PATH=/usr/bin:/bin"}, fs::path{}, pipeFds[1]);
  ::close(pipeFds[1]);
  std::string number;
  pollfd readable{pipeFds[0], POLLIN, 0};
  char c;
  // One byte at a time up to the newline; if Xvfb ends or stays silent for 10 seconds, `number`
  // stays empty and Ready is false.
  while (::poll(&readable, 1, 10000) > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n') {
    number.push_back(c);
  }
  ::close(pipeFds[0]);
  if (!number.empty()) display_ = ":" + number;
}

}  // namespace qz58::testing
