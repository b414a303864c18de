// Failures around the program's files: a folder it may not write to, a full disk, a write that
// fails half way, folders, pipes and devices where its files should be. Each case ends the
// way a host relies on: a clean exit, no half-written file, the previous settings kept when
// the new ones cannot be written, and no stale exchange file when the reply cannot be
// written (unless the folder forbids removing it too, in which case it stays untouched).
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/run/Form1.h"
#include "platform/TextFile.h"
#include "reliability/ReliabilitySupport.h"
#include "testsupport/FileSizeLimit.h"

namespace qz58::reliability {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kRunLimit{60};

// A settings file as a user might have left it: no signature, LF line ends and values the
// program normalises (chords 5000 → 3600, colour out of range → 0), so that a rewrite is seen.
const std::string kUserSettings = "70\n80\n3\n2\n5\n4\n1\n2\n0\n1\n1\n99999999\n5000\n7\n1\n";
// The same values as the program writes them, with the eight later settings at their defaults.
const std::string kUserSettingsRewritten =
    "\xEF\xBB\xBF"
    "70\r\n80\r\n3\r\n2\r\n5\r\n4\r\n1\r\n2\r\n0\r\n1\r\n1\r\n0\r\n3600\r\n7\r\n1\r\n"
    "1\r\n0\r\n0\r\n0\r\n0\r\n400\r\n2000\r\n0\r\n";
// A right triangle of area 50: mode 1 draws it with the area text "50.0000mm^u2" (unit mm² is
// forced by the settings below where the area text is looked for).
const std::string kTriangleInput = "hp1 0 0\r\nhp2 10 0\r\nhp3 0 10\r\n";
const std::u16string kTooFewPoints = u"h#最低３点以上指定して下さい。";

std::vector<std::u16string> LinesOf(const fs::path& file) {
  TextLines text;
  if (!ReadTextFile(file, text)) return {};
  return text.lines;
}

bool HasLineContaining(const std::vector<std::u16string>& lines, const std::u16string& part) {
  for (const std::u16string& line : lines) {
    if (line.find(part) != std::u16string::npos) return true;
  }
  return false;
}

// What a case leaves of each file.
enum class SettingsOutcome {
  Kept,       // byte for byte the file the user had
  Rewritten,  // the program's normalised rewrite of it
  FolderStays,
};
enum class ExchangeOutcome {
  Removed,        // no file: the host finds no stale answer
  Unchanged,      // the host's own file, untouched
  TriangleReply,  // the drawing of the triangle
  TooFewPoints,   // the single comment line of an empty input
  FolderStays,
};

// How a case runs the program.
enum class Runner {
  Program,                // the built program, as the current user
  ProgramAsNobody,        // the built program, as a user without rights to the folder
  InProcessWriteFailure,  // the run in this process on a full disk: every write stops part-way
};

struct FailureCase {
  const char* name;
  // Prepares the program folder (the program is already installed there).
  std::function<void(const fs::path&)> prepare;
  Runner runner;
  SettingsOutcome settings;
  ExchangeOutcome exchange;
};

void PlainFiles(const fs::path& folder) {
  WriteBytes(folder / "qz58.dat", kUserSettings);
  WriteBytes(folder / "JWC_TEMP.TXT", kTriangleInput);
}

void MakeReadOnlyForNobody(const fs::path& folder) {
  PlainFiles(folder);
  // Owned by the test's user and open for reading only: nobody may not create, replace or
  // remove anything in it. Without root the test's own user is shut out the same way.
  if (::geteuid() != 0) {
    fs::permissions(folder,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
}

void ChownToNobody(const fs::path& path) {
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  }
}

std::string Describe(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += n + " ";
  return text;
}

const FailureCase kCases[] = {
    {"read_only_program_folder", MakeReadOnlyForNobody, Runner::ProgramAsNobody,
     SettingsOutcome::Kept, ExchangeOutcome::Unchanged},
    {"every_write_fails_half_way", PlainFiles, Runner::InProcessWriteFailure, SettingsOutcome::Kept,
     ExchangeOutcome::Removed},
    {"settings_file_is_a_folder",
     [](const fs::path& folder) {
       fs::create_directory(folder / "qz58.dat");
       WriteBytes(folder / "JWC_TEMP.TXT", kTriangleInput);
     },
     Runner::Program, SettingsOutcome::FolderStays, ExchangeOutcome::TriangleReply},
    {"exchange_file_is_a_folder",
     [](const fs::path& folder) {
       WriteBytes(folder / "qz58.dat", kUserSettings);
       fs::create_directory(folder / "JWC_TEMP.TXT");
     },
     Runner::Program, SettingsOutcome::Rewritten, ExchangeOutcome::FolderStays},
    {"exchange_file_is_a_pipe",
     [](const fs::path& folder) {
       WriteBytes(folder / "qz58.dat", kUserSettings);
       ASSERT_EQ(::mkfifo((folder / "JWC_TEMP.TXT").c_str(), 0644), 0);
     },
     Runner::Program, SettingsOutcome::Rewritten, ExchangeOutcome::TooFewPoints},
    {"exchange_file_links_to_an_endless_device",
     [](const fs::path& folder) {
       WriteBytes(folder / "qz58.dat", kUserSettings);
       fs::create_symlink("/dev/zero", folder / "JWC_TEMP.TXT");
     },
     Runner::Program, SettingsOutcome::Rewritten, ExchangeOutcome::TooFewPoints},
    {"exchange_file_unreadable",
     [](const fs::path& folder) {
       WriteBytes(folder / "qz58.dat", kUserSettings);
       WriteBytes(folder / "JWC_TEMP.TXT", kTriangleInput);
       fs::permissions(folder / "JWC_TEMP.TXT", fs::perms::none);
       ChownToNobody(folder / "qz58.dat");
       ChownToNobody(folder);
     },
     Runner::ProgramAsNobody, SettingsOutcome::Rewritten, ExchangeOutcome::TooFewPoints},
};

// Test listings show the case's name.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class FailureInjection : public ::testing::TestWithParam<FailureCase> {};

// Files of the in-process run may not grow beyond this: smaller than any file the run
// writes, so every write stops part-way as on a full disk.
constexpr rlim_t kFullDiskBytes = 3;

TEST_P(FailureInjection, EndsCleanlyWithNothingLost) {
  const FailureCase& c = GetParam();
  TempFolder folder(c.name);
  const fs::path program = InstallProgram(folder.Path());
  c.prepare(folder.Path());
  if (HasFatalFailure()) return;
  const auto bytesIfFile = [](const fs::path& file) {
    return fs::is_regular_file(fs::symlink_status(file)) ? ReadBytes(file) : std::string();
  };
  const std::string settingsBefore = bytesIfFile(folder.Path() / "qz58.dat");
  const std::string exchangeBefore = bytesIfFile(folder.Path() / "JWC_TEMP.TXT");

  if (c.runner == Runner::InProcessWriteFailure) {
    const ScopedFileSizeLimit fullDisk(kFullDiskBytes);
    ASSERT_TRUE(fullDisk.Active());
    TForm1 form(TextFromPath(program), {u"1"});
    form.FormShow();
  } else {
    const bool asNobody = c.runner == Runner::ProgramAsNobody && ::geteuid() == 0;
    const ChildOutcome run = RunProgram(program, {"1"}, kRunLimit, asNobody);
    ASSERT_TRUE(run.finished) << "killed after " << run.seconds << " s";
    ASSERT_TRUE(run.exitedCleanly) << "ended by a signal";
    EXPECT_EQ(run.exitCode, 0);
  }
  // Restore the rights so that the outcome can be read whatever the case did.
  fs::permissions(folder.Path(), fs::perms::owner_all, fs::perm_options::add);

  EXPECT_TRUE(TemporaryFilesIn(folder.Path()).empty())
      << "left behind: " << Describe(TemporaryFilesIn(folder.Path()));

  const fs::path settings = folder.Path() / "qz58.dat";
  switch (c.settings) {
    case SettingsOutcome::Kept:
      EXPECT_EQ(ReadBytes(settings), settingsBefore);
      break;
    case SettingsOutcome::Rewritten:
      EXPECT_EQ(ReadBytes(settings), kUserSettingsRewritten);
      break;
    case SettingsOutcome::FolderStays:
      EXPECT_TRUE(fs::is_directory(settings));
      EXPECT_TRUE(fs::is_empty(settings));
      break;
  }

  const fs::path exchange = folder.Path() / "JWC_TEMP.TXT";
  switch (c.exchange) {
    case ExchangeOutcome::Removed:
      EXPECT_FALSE(fs::exists(fs::symlink_status(exchange)));
      break;
    case ExchangeOutcome::Unchanged:
      EXPECT_EQ(ReadBytes(exchange), exchangeBefore);
      break;
    case ExchangeOutcome::TriangleReply: {
      ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(exchange)));
      const std::vector<std::u16string> reply = LinesOf(exchange);
      EXPECT_TRUE(HasLineContaining(reply, u"50.0000mm^u2")) << "no area text in the reply";
      break;
    }
    case ExchangeOutcome::TooFewPoints:
      ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(exchange)));
      EXPECT_EQ(LinesOf(exchange), std::vector<std::u16string>{kTooFewPoints});
      break;
    case ExchangeOutcome::FolderStays:
      EXPECT_TRUE(fs::is_directory(exchange));
      EXPECT_TRUE(fs::is_empty(exchange));
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, FailureInjection, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           return std::string(info.param.name);
                         });

// A small file system of its own that the test fills up: the real thing behind a full disk.
// Mounting needs the right to mount (root outside a locked-down container); without it the
// case is skipped and the write hook above stands in.
class FullDisk {
 public:
  FullDisk(const fs::path& mountPoint, uintmax_t bytes) : mountPoint_(mountPoint) {
    fs::create_directories(mountPoint_);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
      mounted_ = true;
    } else {
      error_ = std::strerror(errno);
    }
  }
  ~FullDisk() {
    if (mounted_) ::umount2(mountPoint_.c_str(), MNT_DETACH);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Error() const { return error_; }

  // Fills the file system with one file, then gives back `spareBytes` (whole pages).
  void Fill(uintmax_t spareBytes) {
    const fs::path filler = mountPoint_ / "filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string page(4096, '\0');
    off_t size = 0;
    for (;;) {
      const ssize_t n = ::write(fd, page.data(), page.size());
      if (n <= 0) break;
      size += n;
    }
    size -= size % 4096;
    ASSERT_EQ(::ftruncate(fd, size - static_cast<off_t>(spareBytes)), 0);
    ::close(fd);
  }

 private:
  fs::path mountPoint_;
  bool mounted_ = false;
  std::string error_;
};

struct DiskFullCase {
  const char* name;
  uintmax_t spareBytes;  // room left once the disk is full
  SettingsOutcome settings;
};

// Test listings show the case's name.
void PrintTo(const DiskFullCase& c, std::ostream* os) {
  *os << c.name;
}

class DiskFull : public ::testing::TestWithParam<DiskFullCase> {};

// Mode 2 on a circle with 3600 chords and solids: a reply of several hundred kilobytes, far
// more than the spare room, while the settings file needs a single page.
TEST_P(DiskFull, ReplyRemovedAndSettingsNeverHalfWritten) {
  const DiskFullCase& c = GetParam();
  TempFolder outer(c.name);
  const fs::path folder = outer.Path() / "disk";
  const uintmax_t programSize = fs::file_size(BuiltProgram());
  FullDisk disk(folder, programSize + (2u << 20));
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small file system: " << disk.Error();
  const fs::path program = InstallProgram(folder);
  const std::string settings = "50\n50\n0\n0\n-1\n0\n0\n-1\n0\n0\n1\n255\n3600\n12\n0\n";
  WriteBytes(folder / "qz58.dat", settings);
  WriteBytes(folder / "JWC_TEMP.TXT", "lc1\r\nci 0 0 100\r\n");
  disk.Fill(c.spareBytes);
  if (HasFatalFailure()) return;

  const ChildOutcome run = RunProgram(program, {"2"}, kRunLimit);
  ASSERT_TRUE(run.finished) << "killed after " << run.seconds << " s";
  ASSERT_TRUE(run.exitedCleanly);
  EXPECT_EQ(run.exitCode, 0);

  EXPECT_TRUE(TemporaryFilesIn(folder).empty()) << Describe(TemporaryFilesIn(folder));
  EXPECT_FALSE(fs::exists(folder / "JWC_TEMP.TXT")) << "a stale or partial reply was left";
  if (c.settings == SettingsOutcome::Kept) {
    EXPECT_EQ(ReadBytes(folder / "qz58.dat"), settings);
  } else {
    EXPECT_EQ(
        ReadBytes(folder / "qz58.dat"),
        "\xEF\xBB\xBF"
        "50\r\n50\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n1\r\n255\r\n3600\r\n12\r\n0\r\n"
        "1\r\n0\r\n0\r\n0\r\n0\r\n400\r\n2000\r\n0\r\n");
  }
}

const DiskFullCase kDiskFullCases[] = {
    {"no_room_at_all", 0, SettingsOutcome::Kept},
    {"room_for_the_settings_only", 4096, SettingsOutcome::Rewritten},
};

INSTANTIATE_TEST_SUITE_P(Disk, DiskFull, ::testing::ValuesIn(kDiskFullCases),
                         [](const ::testing::TestParamInfo<DiskFullCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qz58::reliability
