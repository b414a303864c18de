// End-to-end runs of the built program, the way the host uses it: the program is copied into a
// fresh folder, the exchange file (and a settings file where the case has one) is written
// beside it, the program is started with the mode from another working folder, without a
// display, and every file it leaves beside itself is compared byte for byte with the expected
// answer in tests/fixtures/<case>/expected/.
#include <gtest/gtest.h>

#if defined(__unix__)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ProgramPath() {
  const char* fromEnvironment = std::getenv("QZ58_PROGRAM");
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
  return QZ58_PROGRAM;
}

fs::path FixtureFolder(const std::string& name) {
  return fs::path(QZ58_SOURCE_DIR) / "tests" / "fixtures" / name;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A folder whose name holds a blank and Japanese characters, as user folders on the host do.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() / ("qz58 e2e 作業-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(counter++) + "-" + name);
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Starts `program` with `arguments` in `workingFolder`, in the C locale and without a display,
// and waits for it (at most 60 s). Returns the exit status, or -1 when it had to be killed.
int RunProgram(const fs::path& program, const std::vector<std::string>& arguments,
               const fs::path& workingFolder) {
  std::vector<std::string> argvText = {program.string()};
  argvText.insert(argvText.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string envText[] = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
  char* envp[] = {envText[0].data(), envText[1].data(), nullptr};

  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::chdir(workingFolder.c_str()) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp);
    ::_exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct EndToEndCase {
  const char* name;
  const char* fixture;  // folder in tests/fixtures
  std::vector<std::string> arguments;
  const char* programName = "qz58";
};

class EndToEnd : public ::testing::TestWithParam<EndToEndCase> {};

TEST_P(EndToEnd, LeavesTheExpectedFiles) {
  const EndToEndCase& c = GetParam();
  const fs::path fixture = FixtureFolder(c.fixture);
  ASSERT_TRUE(fs::is_directory(fixture / "expected")) << fixture;

  ScratchFolder programFolder(c.name);
  ScratchFolder workingFolder(std::string(c.name) + "-cwd");
  const fs::path program = programFolder.Path() / c.programName;
  fs::copy_file(ProgramPath(), program);
  for (const fs::directory_entry& entry : fs::directory_iterator(fixture)) {
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), programFolder.Path() / entry.path().filename());
  }

  ASSERT_EQ(0, RunProgram(program, c.arguments, workingFolder.Path()));

  std::set<std::string> expectedNames = {c.programName};
  for (const fs::directory_entry& entry : fs::directory_iterator(fixture / "expected")) {
    const std::string name = entry.path().filename().string();
    expectedNames.insert(name);
    const fs::path actual = programFolder.Path() / name;
    ASSERT_TRUE(fs::exists(actual)) << name << " was not written";
    EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(actual)) << name << " differs";
  }
  // Nothing else beside the program (no temporary file left behind, no list file) and nothing
  // at all in the working folder.
  EXPECT_EQ(expectedNames, FileNames(programFolder.Path()));
  EXPECT_TRUE(FileNames(workingFolder.Path()).empty());
}

const EndToEndCase kCases[] = {
    {"mode1_square_utf8", "mode1_square_utf8", {"1"}},
    {"mode1_argument_with_blank_before", "mode1_square_utf8", {" 1"}},
    {"mode1_argument_01", "mode1_square_utf8", {"01"}},
    {"mode1_argument_hex", "mode1_square_utf8", {"$1"}},
    {"mode1_further_arguments_ignored", "mode1_square_utf8", {"1", "2", "x"}},
    {"mode1_square_cp932_square_metres", "mode1_square_cp932_square_metres", {"1"}},
    {"mode1_too_few_points", "mode1_too_few_points", {"1"}},
    {"mode1_bow_tie", "mode1_bow_tie", {"1"}},
    {"mode1_l_shape", "mode1_l_shape", {"1"}},
    {"mode1_missing_exchange_file", "mode1_missing_exchange_file", {"1"}},
    {"mode2_missing_exchange_file", "mode2_missing_exchange_file", {"2"}},
    {"mode2_nothing_selected", "mode2_nothing_selected", {"2"}},
    {"mode2_only_unusable_figures", "mode2_only_unusable_figures", {"2"}},
    {"mode2_circle_radius_10", "mode2_circle_radius_10", {"2"}},
    {"mode2_two_rectangles", "mode2_two_rectangles", {"2"}},
    {"mode1_table_five_point_site", "mode1_table_five_point_site", {"1"}},
    {"mode1_table_room_far_from_origin", "mode1_table_room_far_from_origin", {"1"}},
    {"mode2_table_l_shaped_room", "mode2_table_l_shaped_room", {"2"}},
    {"mode2_table_two_rooms", "mode2_table_two_rooms", {"2"}},
    {"mode2_table_room_arcs_and_circle", "mode2_table_room_arcs_and_circle", {"2"}},
    // Settings line 19 on the four rooms with arcs (true curves on): every table stacked to
    // the right of the rooms, the triangle tables (1) and the coordinate tables (2).
    {"mode2_table_rooms_with_arcs_triangles", "mode2_table_rooms_with_arcs_triangles", {"2"}},
    {"mode2_table_rooms_with_arcs_coordinates", "mode2_table_rooms_with_arcs_coordinates",
     {"2"}},
    // The coordinate table of indicated points: near the origin, and 100 km out, printed
    // from the origin (100,000 m, 100,000 m) named in the title.
    {"mode1_coordinate_table_five_point_site", "mode1_coordinate_table_five_point_site", {"1"}},
    {"mode1_coordinate_table_twelve_point_site_far_out",
     "mode1_coordinate_table_twelve_point_site_far_out", {"1"}},
    {"mode2_rectangle_with_circle", "mode2_rectangle_with_circle", {"2"}},
    {"mode2_rectangle_with_circle_hole", "mode2_rectangle_with_circle_hole", {"2"}},
    {"mode2_rectangle_with_circle_hole_exact", "mode2_rectangle_with_circle_hole_exact", {"2"}},
    {"mode2_rectangle_with_circle_hole_solids", "mode2_rectangle_with_circle_hole_solids", {"2"}},
    {"mode2_bow_tie_lines", "mode2_bow_tie_lines", {"2"}},
    {"mode2_layer_group_scales", "mode2_layer_group_scales", {"2"}},
    {"mode2_layer_group_scale_zero", "mode2_layer_group_scale_zero", {"2"}},
    {"mode2_room_with_arc_ten_kilometres_out", "mode2_room_with_arc_ten_kilometres_out", {"2"}},
    // Settings line 23: the area schedule beside the rooms with their names, and beside the
    // triangle table of indicated points.
    {"mode2_schedule_rooms_with_arcs", "mode2_schedule_rooms_with_arcs", {"2"}},
    // A floor of twelve rooms in single-line walls drawn whole across it, found as faces: one
    // row per room with its name, areas of four sizes, 坪 and the total (checked by hand:
    // 149.06 m², 45.12 坪).
    {"mode2_schedule_twelve_rooms_faces", "mode2_schedule_twelve_rooms_faces", {"2"}},
    {"mode1_schedule_site_with_triangle_table", "mode1_schedule_site_with_triangle_table", {"1"}},
    {"mode2_room_in_the_notch_of_an_l", "mode2_room_in_the_notch_of_an_l", {"2"}},
    {"mode2_open_square_and_bow_tie", "mode2_open_square_and_bow_tie", {"2"}},
    // Faces mode with holes: the room alone, less its column; the wall ring and the column
    // are narrower than a room and told by count.
    {"mode2_faces_room_in_double_wall_with_column", "mode2_faces_room_in_double_wall_with_column",
     {"2"}},
    // A U-shaped room labelled at its visual centre, a square touching its corner: both
    // measured, a million away from the origin.
    {"mode2_faces_u_room_and_touching_square_far_out",
     "mode2_faces_u_room_and_touching_square_far_out", {"2"}},
    // Anything but 1 or 2 is the settings mode; without a display its dialog ends like Cancel
    // and leaves every file as it was.
    {"settings_mode_no_argument", "settings_mode_without_display", {}},
    {"settings_mode_argument_0", "settings_mode_without_display", {"0"}},
    {"settings_mode_argument_3", "settings_mode_without_display", {"3"}},
    {"settings_mode_argument_minus_1", "settings_mode_without_display", {"-1"}},
    {"settings_mode_argument_word", "settings_mode_without_display", {"two"}},
    {"settings_mode_argument_1_and_blank", "settings_mode_without_display", {"1 "}},
    // A copy under another name keeps its own settings file.
    {"renamed_program_own_settings", "renamed_program_own_settings", {"2"}, "area"},
};

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EndToEndCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

#endif  // defined(__unix__)
