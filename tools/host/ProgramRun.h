// Starting the program as the host does and waiting for it to end.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace qz58 {

struct ProgramOutcome {
  enum class Kind {
    Exited,       // ended by itself; exitCode holds its status
    Signalled,    // killed by a signal it did not survive (a crash); signal holds it
    TimedOut,     // did not end in time and was killed
    Interrupted,  // the host itself was asked to stop; the program was killed
    NotStarted,   // could not be started; error holds errno
  };
  Kind kind = Kind::NotStarted;
  int exitCode = 0;
  int signal = 0;
  int error = 0;
};

// Starts `program` directly, without a shell, with `arguments` after the program path and
// `workingFolder` as its working folder, in a process group of its own. Waits until it ends,
// at most `timeout`; a program still running then, or when `*stop` becomes true, is killed
// with its whole group.
ProgramOutcome RunProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& workingFolder,
                          std::chrono::milliseconds timeout, const std::atomic<bool>* stop);

// A short description of the outcome for messages, e.g. "crashed (signal 11, SIGSEGV)".
std::string DescribeOutcome(const ProgramOutcome& outcome, std::chrono::milliseconds timeout);

}  // namespace qz58
