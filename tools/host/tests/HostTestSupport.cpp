/*
 * Test helpers for running the host and inspecting files. ScratchFolder makes a unique folder with
 * mkdtemp and deletes it, with all its contents, when destroyed. StartHost spawns the host without
 * a shell, sends its stdout and stderr to files "out" and "err" in a capture folder, and sets
 * TMPDIR for it. WaitHost reaps the process and reads those files back, so it must be given the
 * same capture folder as StartHost. RunHost chains the two using its own scratch capture folder.
 */
#include "HostTestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/TextFile.h"
#include "platform/TextHelpers.h"

// environ is declared here by hand so StartHost can copy the caller's environment from it.
extern char** environ;

namespace qz58::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a mutable string that
  // ends in exactly those six characters.
  std::string pattern = (fs::temp_directory_path() / "qz58-host-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing, and a failed removal is ignored.
  fs::remove_all(path_, ignored);
}

int StartHost(const std::vector<std::string>& arguments, const fs::path& temporaryFolder,
              const fs::path& captureFolder) {
  const std::string outFile = (captureFolder / "out").string();
  const std::string errFile = (captureFolder / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These opens run in the child before exec. O_TRUNC stops output left by an earlier run in the
  // same capture folder from mixing into this run's output.
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // QZ58_HOST is both argv[0] and the spawn path, and posix_spawn, unlike posix_spawnp, does no
  // PATH search.
  std::vector<std::string> store{QZ58_HOST};
  store.insert(store.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings held by store, so store must outlive the posix_spawn call.
  for (std::string& a : store) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The same environment, with TMPDIR pointing where the test looks.
  std::vector<std::string> envStore{"TMPDIR=" + temporaryFolder.string()};
  // Any inherited TMPDIR entry is dropped, so the one put first is the only one the child sees.
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind("TMPDIR=", 0) != 0) envStore.emplace_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  // posix_spawn returns an error number instead of setting errno, so any nonzero value means
  // failure.
  const int spawned =
      posix_spawn(&pid, store[0].c_str(), &actions, nullptr, argv.data(), envp.data());
  // The file actions are destroyed before the result is checked, so they are freed even when
  // spawning fails.
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start qz58-host");
  return pid;
}

HostResult WaitHost(int pid, const fs::path& captureFolder) {
  HostResult result;
  int status = 0;
  waitpid(pid, &status, 0);
  // An exit with status 3 gives 3, and death by signal 9 gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadBytes(captureFolder / "out");
  result.err = ReadBytes(captureFolder / "err");
  return result;
}

HostResult RunHost(const std::vector<std::string>& arguments, const fs::path& temporaryFolder) {
  // The capture folder lives until WaitHost has read both files, and it is removed when RunHost
  // returns.
  ScratchFolder capture;
  return WaitHost(StartHost(arguments, temporaryFolder, capture.Path()), capture.Path());
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // For "a\nb\n", the pieces are "a" and "b", and then start reaches the size and the loop stops.
  // "a\n\nb" gives "a", "", "b", and empty text gives no lines.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> DecodedLines(const fs::path& file) {
  TextLines text;
  // An unreadable file returns an empty list, so the caller cannot tell it from a file with no
  // lines.
  if (!ReadTextFile(file, text)) return {};
  std::vector<std::string> lines;
  for (const std::u16string& line : text.lines) lines.push_back(Utf16ToUtf8(line));
  return lines;
}

fs::path CopyProgram(const fs::path& program, const fs::path& folder, const std::string& name) {
  fs::create_directories(folder);
  const fs::path copy = folder / name;
  // An existing file of that name is replaced.
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  return copy;
}

}  // namespace qz58::test
