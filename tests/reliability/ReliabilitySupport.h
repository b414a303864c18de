// What the reliability tests share: a program folder of their own with a copy of the built
// program in it, runs of that program (or of a piece of code in a child process) under a time
// limit with their peak memory measured, and the file checks every failure case ends with.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/fuzzing/FuzzHarness.h"

namespace qz58::reliability {

inline constexpr uid_t kNobody = 65534;

// True when the tests run under the sanitizers (scripts/test-sanitizers.sh): time limits are
// widened there, since every memory access is checked.
inline bool Sanitized() {
  const char* value = std::getenv("QZ58_SANITIZED");
  return value != nullptr && *value != '\0' && *value != '0';
}

// A fresh folder under the system's temporary folder, removed with everything in it at the
// end. It is open to every user, so that a program run as another user can reach it.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name) {
    static std::atomic<int> counter{0};
    path_ =
        std::filesystem::temp_directory_path() / ("qz58-reliability-" + std::to_string(::getpid()) +
                                                  "-" + std::to_string(counter++) + "-" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    std::filesystem::permissions(
        path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                   std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                   std::filesystem::perms::others_exec);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Whole files as bytes, as the fuzz targets write and read them.
using fuzz::ReadBytes;
using fuzz::WriteBytes;

// The names in a folder, sorted; a folder entry is marked with a trailing slash.
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (entry.is_directory()) name += "/";
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The built program (the test build passes its path).
inline std::filesystem::path BuiltProgram() {
  const char* fromEnvironment = std::getenv("QZ58_PROGRAM");
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
  return QZ58_PROGRAM;
}

// Copies the program into `folder` as "qz58": its settings file is then folder/qz58.dat and
// its exchange file folder/JWC_TEMP.TXT.
inline std::filesystem::path InstallProgram(const std::filesystem::path& folder) {
  const std::filesystem::path program = folder / "qz58";
  std::filesystem::copy_file(BuiltProgram(), program,
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(
      program, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                   std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                   std::filesystem::perms::others_exec);
  return program;
}

struct ChildOutcome {
  bool finished = false;       // ended before the time limit (else it was killed)
  bool exitedCleanly = false;  // ended through exit, not a signal
  int exitCode = -1;
  long peakRssKiB = 0;  // the child's peak resident memory
  double seconds = 0;   // wall time
};

// Waits for `pid` up to `limit`, killing it when the time is up.
inline ChildOutcome WaitWithLimit(pid_t pid, std::chrono::seconds limit) {
  ChildOutcome outcome;
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  struct rusage usage {};
  for (;;) {
    const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) {
      outcome.finished = true;
      break;
    }
    if (std::chrono::steady_clock::now() - start > limit) {
      ::kill(pid, SIGKILL);
      ::wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.peakRssKiB = usage.ru_maxrss;
  outcome.exitedCleanly = WIFEXITED(status);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// Drops to the user nobody (only possible as root).
inline bool BecomeNobody() {
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// Runs the installed program with `arguments` in the C locale, its output thrown away,
// optionally as the user nobody.
inline ChildOutcome RunProgram(const std::filesystem::path& program,
                               const std::vector<std::string>& arguments,
                               std::chrono::seconds limit, bool asNobody = false) {
  std::vector<std::string> argvText = {program.string()};
  argvText.insert(argvText.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int devNull = ::open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      ::dup2(devNull, 0);
      ::dup2(devNull, 1);
    }
    ::unsetenv("DISPLAY");       // the computing modes never need a window
    ::setenv("LC_ALL", "C", 1);  // numbers written the same on every machine
    if (asNobody && !BecomeNobody()) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (pid < 0) return {};
  return WaitWithLimit(pid, limit);
}

// Runs `body` in a child process (a copy of this one) and measures it like a program run. The
// child ends with exit code 0 when `body` returns true, 1 otherwise.
inline ChildOutcome RunInChild(const std::function<bool()>& body, std::chrono::seconds limit) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const bool ok = body();
    std::fflush(nullptr);
    ::_exit(ok ? 0 : 1);
  }
  if (pid < 0) return {};
  return WaitWithLimit(pid, limit);
}

// The files a run leaves that no run should: half-written temporary files.
inline std::vector<std::string> TemporaryFilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  for (const std::string& name : NamesIn(folder)) {
    if (name.find(".tmp") != std::string::npos || name.find(".~") != std::string::npos) {
      found.push_back(name);
    }
  }
  return found;
}

}  // namespace qz58::reliability
