// Child processes for the program tests: a private virtual X server, the program on it, and
// xdotool to find the window and type into it. Every process is started and ended by its id.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qz58::testing {

// The full path of a program found on PATH, or empty.
std::filesystem::path FindOnPath(const std::string& name);

// A started child process; killed and reaped when the object goes if still running.
class ChildProcess {
 public:
  // Starts `argv` (argv[0] a full path) in `folder` (empty: this process's folder) with
  // exactly `environment`. `keepFd` >= 0 is a descriptor the child inherits; `stdoutFd` and
  // `stderrFd` >= 0 become its standard output and error.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::filesystem::path& folder, int keepFd = -1, int stdoutFd = -1,
               int stderrFd = -1);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Waits for the end; the exit status, or -1 when it had to be killed or did not exit.
  int Wait(std::chrono::milliseconds timeout);
  bool Running();

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
};

// Runs a command to its end and returns its standard output; `ok` tells whether it exited
// with 0 within the time.
std::string RunAndCapture(const std::vector<std::string>& argv,
                          const std::vector<std::string>& environment,
                          std::chrono::milliseconds timeout, bool& ok);

// An Xvfb server on a display number it picks itself.
class VirtualDisplay {
 public:
  VirtualDisplay();
  bool Ready() const { return !display_.empty(); }
  const std::string& Display() const { return display_; }  // ":N"

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

}  // namespace qz58::testing
