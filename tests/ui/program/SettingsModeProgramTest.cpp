// The built program in the settings mode on a private virtual X server: the dialog window
// appears, keys are typed into it as a user would, and the files beside the program are
// checked byte for byte. Enter (OK) rewrites the settings, list and exchange files; Esc
// leaves every file as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "VirtualDisplay.h"
#include "dialog/DialogTestSupport.h"

namespace qz58::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path ProgramPath() {
  const char* fromEnvironment = std::getenv("QZ58_PROGRAM");
  return fromEnvironment && *fromEnvironment ? fs::path(fromEnvironment) : fs::path(QZ58_PROGRAM);
}

// The program as installed: with the dialog module beside it, which it loads from its own
// folder in the settings mode.
void InstallProgram(const fs::path& folder) {
  const fs::path program = ProgramPath();
  fs::copy_file(program, folder / "qz58");
  const fs::path module = program.parent_path() / "qz58-dialog-qt.so";
  if (fs::exists(module)) fs::copy_file(module, folder / "qz58-dialog-qt.so");
}

const std::string kBom = "\xEF\xBB\xBF";

// Settings of a user who has changed everything: position 120, 80 and the 13 settings.
const std::string kSettingsFile =
    kBom + "120\r\n80\r\n3\r\n5\r\n25\r\n265\r\n50\r\n-1\r\n1\r\n0\r\n1\r\n255\r\n36\r\n7\r\n1\r\n";
// The five later settings at their defaults, as OK appends them to a file that lacked them.
const std::string kLaterDefaults = "1\r\n0\r\n0\r\n0\r\n0\r\n400\r\n2000\r\n0\r\n";
// The host's exchange file, read as UTF-8.
const std::string kExchangeFile = kBom + "hk0 1\r\nhp1 0 0\r\n";
// A list written by hand: no signature (code page 932), LF line ends, an empty line, a width
// in full-width digits.
const std::string kListFile = "C=2 L=0 W=25\n\nC=1 L=2 W=\x82\x51\x82\x54\n";

// What OK writes from the seeded list and exchange files.
const std::string kListWritten =
    kBom + "C=2 L=0 W=25\r\n\r\nC=1 L=2 W=\xEF\xBC\x92\xEF\xBC\x95\r\n";
const std::string kOkComment = kBom +
                               "h#\xE8\xA8\xAD\xE5\xAE\x9A\xE3\x82\x92\xE8\xA1\x8C\xE3\x81\x84"
                               "\xE3\x81\xBE\xE3\x81\x97\xE3\x81\x9F\xE3\x80\x82\r\n";

// `count` presses of `key`, then `then`.
std::vector<std::string> Repeat(const std::string& key, int count, std::vector<std::string> then) {
  std::vector<std::string> keys(static_cast<size_t>(count), key);
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

struct ProgramCase {
  const char* name;
  // The settings file put beside the program with the list and exchange files; empty: the
  // program's folder holds only the program.
  std::string seededSettings;
  std::vector<std::string> keys;  // xdotool key names typed into the window
  // Expected files after the run; an empty text means "must not exist".
  std::string settings;
  std::string list;
  std::string exchange;
};

// Test names and failure messages show the case, not its bytes.
void PrintTo(const ProgramCase& c, std::ostream* out) {
  *out << c.name;
}

const ProgramCase kCases[] = {
    // OK without a change: the same settings (window not moved), the list rewritten as UTF-8
    // with CR LF, and the one comment line in the exchange file's own encoding.
    {"enter_keeps_settings",
     kSettingsFile,
     {"Return"},
     kSettingsFile + kLaterDefaults,
     kBom + "C=2 L=0 W=25\r\n\r\nC=1 L=2 W=\xEF\xBC\x92\xEF\xBC\x95\r\n",
     kBom + "h#\xE8\xA8\xAD\xE5\xAE\x9A\xE3\x82\x92\xE8\xA1\x8C\xE3\x81\x84\xE3\x81\xBE"
            "\xE3\x81\x97\xE3\x81\x9F\xE3\x80\x82\r\n"},
    // The first box has the focus: Down picks the next colour (3 -> 4) before OK.
    {"down_then_enter_changes_the_colour",
     kSettingsFile,
     {"Down", "Return"},
     kBom +
         "120\r\n80\r\n4\r\n5\r\n25\r\n265\r\n50\r\n-1\r\n1\r\n0\r\n1\r\n255\r\n36\r\n7\r\n1\r\n" +
         kLaterDefaults,
     kBom + "C=2 L=0 W=25\r\n\r\nC=1 L=2 W=\xEF\xBC\x92\xEF\xBC\x95\r\n",
     kBom + "h#\xE8\xA8\xAD\xE5\xAE\x9A\xE3\x82\x92\xE8\xA1\x8C\xE3\x81\x84\xE3\x81\xBE"
            "\xE3\x81\x97\xE3\x81\x9F\xE3\x80\x82\r\n"},
    // Nothing beside the program: OK writes the defaults at 50, 50, an empty list, and the
    // comment in code page 932 (no exchange file was read as UTF-8).
    {"enter_without_files",
     "",
     {"Return"},
     kBom +
         "50\r\n50\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n-"
         "1\r\n0\r\n0\r\n0\r\n12632256\r\n12\r\n12\r\n0\r\n" +
         kLaterDefaults,
     kBom,
     "h#\x90\xDD\x92\xE8\x82\xF0\x8D\x73\x82\xA2\x82\xDC\x82\xB5\x82\xBD\x81\x42\r\n"},
    // Esc presses Cancel: every file stays as the host and the user left it.
    {"escape_changes_nothing",
     kSettingsFile,
     {"Down", "Escape"},
     kSettingsFile,
     kListFile,
     kExchangeFile},
    {"escape_without_files_writes_nothing", "", {"Escape"}, "", "", ""},
    // Tabbing into the list selects nothing: 削除← (Shift+Tab back to it, Space) deletes
    // nothing, and OK (its access key) writes the whole list.
    {"tab_into_list_then_delete_button", kSettingsFile,
     Repeat("Tab", 17, {"shift+Tab", "space", "alt+y"}), kSettingsFile + kLaterDefaults,
     kBom + "C=2 L=0 W=25\r\n\r\nC=1 L=2 W=\xEF\xBC\x92\xEF\xBC\x95\r\n", kOkComment},
    // A width that begins like a list entry stays as typed: 1 then Tab stores 1.
    {"width_one_then_tab",
     kSettingsFile,
     {"Tab", "Tab", "1", "Tab", "alt+y"},
     kBom +
         "120\r\n80\r\n3\r\n5\r\n1\r\n265\r\n50\r\n-1\r\n1\r\n0\r\n1\r\n255\r\n36\r\n7\r\n1\r\n" +
         kLaterDefaults,
     kListWritten,
     kOkComment},
    // 5 then Enter: OK at once, with width 5.
    {"width_five_then_enter",
     kSettingsFile,
     {"Tab", "Tab", "5", "Return"},
     kBom +
         "120\r\n80\r\n3\r\n5\r\n5\r\n265\r\n50\r\n-1\r\n1\r\n0\r\n1\r\n255\r\n36\r\n7\r\n1\r\n" +
         kLaterDefaults,
     kListWritten,
     kOkComment},
    // ｍ2 is chosen: Tab reaches the unit group at ｍ2, so Space keeps it. On through the
    // later row: gap marks off, triangle table on, past the area schedule, faces chosen with
    // Down, then Enter.
    {"unit_kept_and_later_row_by_keyboard", kSettingsFile,
     Repeat("Tab", 18,
            {"space", "Tab", "space", "Tab", "Tab", "Tab", "space", "Tab", "Tab", "Down",
             "Return"}),
     kSettingsFile + "0\r\n0\r\n0\r\n1\r\n1\r\n400\r\n2000\r\n0\r\n", kListWritten, kOkComment},
    // The area schedule ticked and the smallest room width typed over (Tab selects the
    // edit's text); the opening width, without a control, is written as read.
    {"area_schedule_and_room_width_by_keyboard",
     kSettingsFile + "1\r\n0\r\n0\r\n0\r\n0\r\n400\r\n1500\r\n0\r\n",
     Repeat("Tab", 23, {"space", "Tab", "Tab", "1", "2", "0", "0", "Return"}),
     kSettingsFile + "1\r\n0\r\n0\r\n0\r\n0\r\n1200\r\n1500\r\n1\r\n", kListWritten, kOkComment},
    // A place on a monitor that is gone: the window opens at 50, 50 and OK stores that.
    {"off_screen_place_moves_to_the_default",
     kBom + "5000\r\n-3000\r\n3\r\n5\r\n25\r\n265\r\n50\r\n-"
            "1\r\n1\r\n0\r\n1\r\n255\r\n36\r\n7\r\n1\r\n",
     {"Return"},
     kBom +
         "50\r\n50\r\n3\r\n5\r\n25\r\n265\r\n50\r\n-1\r\n1\r\n0\r\n1\r\n255\r\n36\r\n7\r\n1\r\n" +
         kLaterDefaults,
     kListWritten,
     kOkComment},
};

class SettingsModeProgram : public ::testing::TestWithParam<ProgramCase> {};

std::string Describe(const fs::path& file) {
  return fs::exists(file) ? "\"" + ReadBytes(file) + "\"" : "(no file)";
}

void ExpectFile(const fs::path& file, const std::string& expected) {
  if (expected.empty()) {
    EXPECT_FALSE(fs::exists(file)) << file << " holds " << Describe(file);
  } else {
    EXPECT_EQ(Describe(file), "\"" + expected + "\"") << file;
  }
}

void Seed(const ScratchFolder& programFolder, const ProgramCase& c) {
  for (const fs::directory_entry& entry : fs::directory_iterator(programFolder.Path())) {
    fs::remove_all(entry.path());
  }
  InstallProgram(programFolder.Path());
  if (!c.seededSettings.empty()) {
    WriteBytes(programFolder / "qz58.dat", c.seededSettings);
    WriteBytes(programFolder / "qz57.lst", kListFile);
    WriteBytes(programFolder / "JWC_TEMP.TXT", kExchangeFile);
  }
}

std::vector<std::string> ProgramEnvironment(const VirtualDisplay& display) {
  const char* home = std::getenv("HOME");
  return {"DISPLAY=" + display.Display(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8",
          std::string("HOME=") + (home ? home : "/tmp")};
}

// The id of the program's visible window, once it is shown; empty when the program ended
// first or no window came within the time.
std::string WaitForWindow(const fs::path& xdotool, const std::vector<std::string>& environment,
                          ChildProcess& run) {
  for (int attempt = 0; attempt < 100 && run.Running(); ++attempt) {
    bool found = false;
    const std::string windows = RunAndCapture(
        {xdotool.string(), "search", "--onlyvisible", "--class", "qz58"}, environment, 5s, found);
    if (found) return windows.substr(0, windows.find('\n'));
    std::this_thread::sleep_for(100ms);
  }
  return {};
}

TEST_P(SettingsModeProgram, KeysTypedIntoTheDialog) {
  const ProgramCase& c = GetParam();
  const fs::path xdotool = FindOnPath("xdotool");
  if (xdotool.empty()) GTEST_SKIP() << "xdotool is not installed";
  if (FindOnPath("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";

  ScratchFolder programFolder(std::string("program-") + c.name);
  ScratchFolder workingFolder(std::string("cwd-") + c.name);
  ScratchFolder logFolder(std::string("log-") + c.name);
  const fs::path log = logFolder / "stderr.txt";

  // Other tests on this machine start and stop X servers too; a display that goes away
  // before the program could connect is replaced, any other failure counts.
  std::unique_ptr<VirtualDisplay> display;
  std::unique_ptr<ChildProcess> run;
  std::string window;
  std::vector<std::string> environment;
  for (int attempt = 0; attempt < 3 && window.empty(); ++attempt) {
    run.reset();
    display = std::make_unique<VirtualDisplay>();
    ASSERT_TRUE(display->Ready()) << "Xvfb did not start";
    environment = ProgramEnvironment(*display);
    Seed(programFolder, c);
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    run =
        std::make_unique<ChildProcess>(std::vector<std::string>{(programFolder / "qz58").string()},
                                       environment, workingFolder.Path(), -1, -1, logFd);
    ::close(logFd);
    ASSERT_TRUE(run->Started());
    window = WaitForWindow(xdotool, environment, *run);
    // The program asks the server itself before the toolkit starts ("no display for the
    // settings dialog"); the toolkit reports a connection lost while it starts.
    const std::string said = ReadBytes(log);
    if (window.empty() && said.find("could not connect to display") == std::string::npos &&
        said.find("no display for the settings dialog") == std::string::npos) {
      break;
    }
  }
  ASSERT_FALSE(window.empty()) << "the dialog did not appear: " << ReadBytes(log);

  bool focused = false;
  RunAndCapture({xdotool.string(), "windowfocus", "--sync", window}, environment, 5s, focused);
  EXPECT_TRUE(focused);
  std::this_thread::sleep_for(300ms);  // let the window take the focus before the keys
  for (const std::string& key : c.keys) {
    bool typed = false;
    RunAndCapture({xdotool.string(), "key", key}, environment, 5s, typed);
    EXPECT_TRUE(typed) << key;
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(run->Wait(10s), 0) << "the program did not end after the keys: " << ReadBytes(log);

  ExpectFile(programFolder / "qz58.dat", c.settings);
  ExpectFile(programFolder / "qz57.lst", c.list);
  ExpectFile(programFolder / "JWC_TEMP.TXT", c.exchange);
  // Nothing else appears beside the program, nor in the working folder.
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(programFolder.Path())) {
    names.insert(entry.path().filename().string());
  }
  for (const char* expected :
       {"qz58", "qz58-dialog-qt.so", "qz58.dat", "qz57.lst", "JWC_TEMP.TXT"}) {
    names.erase(expected);
  }
  EXPECT_TRUE(names.empty()) << *names.begin();
  EXPECT_TRUE(fs::is_empty(workingFolder.Path()));
}

// A display number no X server listens on.
std::string DisplayWithoutServer() {
  for (int number = 311; number < 400; ++number) {
    if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) &&
        !fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
      return ":" + std::to_string(number);
    }
  }
  return ":399";
}

struct NoDisplayCase {
  const char* name;
  std::vector<std::string> environment;  // beside PATH, LANG and HOME
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) {
  *out << c.name;
}

class SettingsModeWithoutDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

// Without a display that answers, the settings mode ends at once like Cancel: exit 0, every
// file as it was, and a line on the error output.
TEST_P(SettingsModeWithoutDisplay, EndsLikeCancel) {
  const NoDisplayCase& c = GetParam();
  ScratchFolder programFolder(std::string("program-") + c.name);
  ScratchFolder workingFolder(std::string("cwd-") + c.name);
  ScratchFolder logFolder(std::string("log-") + c.name);
  InstallProgram(programFolder.Path());
  WriteBytes(programFolder / "qz58.dat", kSettingsFile);
  WriteBytes(programFolder / "qz57.lst", kListFile);
  WriteBytes(programFolder / "JWC_TEMP.TXT", kExchangeFile);
  const char* home = std::getenv("HOME");
  std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "LANG=C.UTF-8",
                                          std::string("HOME=") + (home ? home : "/tmp")};
  environment.insert(environment.end(), c.environment.begin(), c.environment.end());
  const fs::path log = logFolder / "stderr.txt";
  const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ChildProcess run({(programFolder / "qz58").string()}, environment, workingFolder.Path(), -1, -1,
                   logFd);
  ::close(logFd);
  ASSERT_TRUE(run.Started());
  EXPECT_EQ(run.Wait(20s), 0) << ReadBytes(log);
  EXPECT_NE(ReadBytes(log).find("no display"), std::string::npos) << ReadBytes(log);
  ExpectFile(programFolder / "qz58.dat", kSettingsFile);
  ExpectFile(programFolder / "qz57.lst", kListFile);
  ExpectFile(programFolder / "JWC_TEMP.TXT", kExchangeFile);
  EXPECT_TRUE(fs::is_empty(workingFolder.Path()));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, SettingsModeWithoutDisplay,
    ::testing::Values(
        NoDisplayCase{"display_unset", {}},
        NoDisplayCase{"display_without_server", {"DISPLAY=" + DisplayWithoutServer()}},
        NoDisplayCase{"xcb_asked_server_gone",
                      {"DISPLAY=" + DisplayWithoutServer(), "QT_QPA_PLATFORM=xcb"}},
        NoDisplayCase{"wayland_socket_missing",
                      {"WAYLAND_DISPLAY=qz58-no-such-compositor", "XDG_RUNTIME_DIR=/tmp"}}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Runs, SettingsModeProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace qz58::testing
