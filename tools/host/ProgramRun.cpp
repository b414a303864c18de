#include "tools/host/ProgramRun.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace qz58 {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

// Kills the program's process group, the program still unreaped, and then reaps it.
void KillAndReap(pid_t pid) {
  ::kill(-pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

class SpawnSetup {
 public:
  SpawnSetup() {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawnattr_init(&attributes_);
  }
  ~SpawnSetup() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Own process group (so a timeout can kill everything the program started) and the
  // default signal dispositions, whatever the host has set for itself.
  int Prepare(const std::filesystem::path& workingFolder) {
    if (int e = ::posix_spawn_file_actions_addchdir_np(&actions_, workingFolder.c_str())) {
      return e;
    }
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attributes_, &all);
    ::posix_spawnattr_setsigmask(&attributes_, &none);
    ::posix_spawnattr_setpgroup(&attributes_, 0);
    return ::posix_spawnattr_setflags(
        &attributes_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }

  posix_spawn_file_actions_t* Actions() { return &actions_; }
  posix_spawnattr_t* Attributes() { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

}  // namespace

ProgramOutcome RunProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& workingFolder,
                          std::chrono::milliseconds timeout, const std::atomic<bool>* stop) {
  ProgramOutcome outcome;
  SpawnSetup setup;
  if (int e = setup.Prepare(workingFolder)) {
    outcome.error = e;
    return outcome;
  }
  std::string path = program.string();
  std::vector<std::string> argStore{path};
  argStore.insert(argStore.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  // posix_spawn (not posix_spawnp): the path is taken as it stands, never searched for and
  // never handed to a shell.
  if (int e = ::posix_spawn(&pid, path.c_str(), setup.Actions(), setup.Attributes(), argv.data(),
                            environ)) {
    outcome.error = e;
    return outcome;
  }

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // WNOWAIT leaves the ended program unreaped, so that its process id, which names its
    // group, cannot be given to another process before the group is killed.
    siginfo_t info{};
    const int waited = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    if (waited == 0 && info.si_pid == pid) {
      // Anything the program left running in its group has no business outliving it.
      ::kill(-pid, SIGKILL);
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      if (WIFSIGNALED(status)) {
        outcome.kind = ProgramOutcome::Kind::Signalled;
        outcome.signal = WTERMSIG(status);
      } else {
        outcome.kind = ProgramOutcome::Kind::Exited;
        outcome.exitCode = WEXITSTATUS(status);
      }
      return outcome;
    }
    if (waited < 0 && errno != EINTR) {
      outcome.error = errno;
      KillAndReap(pid);
      return outcome;
    }
    if (stop != nullptr && stop->load()) {
      KillAndReap(pid);
      outcome.kind = ProgramOutcome::Kind::Interrupted;
      return outcome;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      KillAndReap(pid);
      outcome.kind = ProgramOutcome::Kind::TimedOut;
      return outcome;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string DescribeOutcome(const ProgramOutcome& outcome, std::chrono::milliseconds timeout) {
  switch (outcome.kind) {
    case ProgramOutcome::Kind::Exited:
      return "ended with exit code " + std::to_string(outcome.exitCode);
    case ProgramOutcome::Kind::Signalled: {
      const char* name = sigabbrev_np(outcome.signal);
      return "crashed (signal " + std::to_string(outcome.signal) +
             (name ? std::string(", SIG") + name : std::string()) + ")";
    }
    case ProgramOutcome::Kind::TimedOut:
      return "did not end within " +
             std::to_string(std::chrono::duration_cast<std::chrono::seconds>(timeout).count()) +
             " s and was stopped";
    case ProgramOutcome::Kind::Interrupted:
      return "was stopped because qz58-host was interrupted";
    case ProgramOutcome::Kind::NotStarted:
      break;
  }
  return std::string("could not be started: ") + std::strerror(outcome.error);
}

}  // namespace qz58
