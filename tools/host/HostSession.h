// One run of the program the way the CAD host runs it: hand over the drawing, start the
// program with the mode, read the answer back, show it.
#pragma once

#include <atomic>
#include <ostream>

#include "tools/host/HostOptions.h"

namespace qz58 {

// The exit codes of qz58-host.
enum HostExit : int {
  kHostOk = 0,
  kHostFailure = 1,  // the temporary folder or a copy could not be made
  kHostBadArguments = 2,
  kHostProgramUnusable = 3,  // missing, not a file, not executable, cannot be started
  kHostInputUnreadable = 4,  // drawing or settings file
  kHostProgramFailed = 5,    // crashed, nonzero exit, timed out
  kHostNoAnswer = 6,         // no exchange file afterwards, or the host's own one unchanged
  kHostSvgNotWritten = 7,
  kHostInterrupted = 130,
};

// Runs the program as `options` say, prints the answer's lines (UTF-8, one per line) to
// `out` and what went wrong to `err`; returns the exit code. `stop`, when it becomes true,
// stops a running program.
int RunHostSession(const HostOptions& options, std::ostream& out, std::ostream& err,
                   const std::atomic<bool>* stop);

}  // namespace qz58
