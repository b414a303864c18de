// qz58-host: runs qz58 without the CAD program, the way the CAD program runs it, and shows
// the answer as text and, if asked, as an SVG picture.
#include <signal.h>

#include <atomic>
#include <iostream>
#include <string>
#include <vector>

#include "tools/host/HostOptions.h"
#include "tools/host/HostSession.h"

namespace {

std::atomic<bool> stopRequested{false};

extern "C" void RequestStop(int) {
  stopRequested.store(true);
}

// Ctrl-C and friends stop the program and still remove the temporary folder; a closed
// output pipe must not end the host before it has cleaned up.
void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
  static_assert(std::atomic<bool>::is_always_lock_free);
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::optional<qz58::HostOptions> options = qz58::ParseHostOptions(args, error);
  if (!options) {
    std::cerr << "qz58-host: " << error << "\n" << qz58::HostUsage();
    return qz58::kHostBadArguments;
  }
  if (options->help) {
    std::cout << qz58::HostUsage();
    return qz58::kHostOk;
  }
  InstallSignalHandlers();
  return qz58::RunHostSession(*options, std::cout, std::cerr, &stopRequested);
}
