// qz58-host against a program of known behaviour: how it hands over the files, starts the
// program, reads the answer and says what went wrong.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "HostTestSupport.h"
#include "XmlTree.h"
#include "program/TestAnswer.h"

namespace qz58::test {
namespace {

namespace fs = std::filesystem;

// A drawing in code page 932 with CR LF, a lone LF and no line end after its last line:
// it has to reach the program byte for byte.
const std::string kDrawing =
    "hcc 1 1 2 2 5 5 6 6 7 7\r\nlc2\r\n0 0 100 0\r\n100 0 100 100\n"
    "ci 50 100 50 0 180 1 0\r\nch 10 10 1 0 \"\x8B\x9E\x8A\xD4\r\nhp1 0 0\r\nhp2 100 0";

// The lines the test program answers with in modes 71 and 72, decoded.
const std::vector<std::string> kAnswer(kTestAnswer.begin(), kTestAnswer.end());

class HostRun : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Temporary());
    WriteBytes(Drawing(), kDrawing);
  }

  fs::path Temporary() const { return scratch_.Path() / "tmp"; }
  fs::path Drawing() const { return scratch_.Path() / "drawing.txt"; }

  HostResult Run(const fs::path& program, const std::string& mode,
                 std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--program", program.string(), "--mode", mode};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(Drawing().string());
    return RunHost(args, Temporary());
  }

  // qz58-host leaves nothing behind in the temporary folder, whatever happened.
  void ExpectTemporaryFolderClean() {
    EXPECT_TRUE(fs::is_empty(Temporary())) << fs::directory_iterator(Temporary())->path();
  }

  ScratchFolder scratch_;
};

struct FailureCase {
  const char* name;
  // Gives the program to run, made in the scratch folder when needed.
  std::function<fs::path(const fs::path& scratch)> program;
  std::string mode;
  std::vector<std::string> extra;
  int exitCode;
  std::string message;
};

// Failures name the case, not its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

fs::path TestProgram(const fs::path&) {
  return QZ58_TEST_PROGRAM;
}

fs::path TextFile(const fs::path& scratch, bool executable) {
  const fs::path file = scratch / "not-a-program";
  WriteBytes(file, "echo this must never run\n");
  if (executable) fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add);
  return file;
}

class HostFailureTest : public HostRun, public testing::WithParamInterface<FailureCase> {};

TEST_P(HostFailureTest, SaysWhatWentWrongAndCleansUp) {
  const FailureCase& c = GetParam();
  std::vector<std::string> extra = c.extra;
  for (std::string& e : extra) {
    if (e == "MISSING") e = (scratch_.Path() / "missing.dat").string();
  }
  const HostResult result = Run(c.program(scratch_.Path()), c.mode, extra);
  EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
  EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
  ExpectTemporaryFolderClean();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HostFailureTest,
    testing::Values(
        FailureCase{"program_missing",
                    [](const fs::path& s) { return s / "nothing"; },
                    "1",
                    {},
                    3,
                    "does not exist"},
        FailureCase{"program_is_a_folder",
                    [](const fs::path& s) { return s; },
                    "1",
                    {},
                    3,
                    "is not a file"},
        FailureCase{"program_not_executable",
                    [](const fs::path& s) { return TextFile(s, false); },
                    "1",
                    {},
                    3,
                    "is not executable"},
        // An executable text file is no program: it is not handed to a shell either.
        FailureCase{"program_is_a_script_without_interpreter",
                    [](const fs::path& s) { return TextFile(s, true); },
                    "1",
                    {},
                    3,
                    "could not be started: Exec format error"},
        FailureCase{
            "program_crashes", TestProgram, "73", {}, 5, "the program crashed (signal 6, SIGABRT)"},
        FailureCase{
            "program_fails", TestProgram, "74", {}, 5, "the program ended with exit code 3"},
        FailureCase{"program_removes_the_exchange_file",
                    TestProgram,
                    "75",
                    {},
                    6,
                    "no answer: the program left no"},
        FailureCase{"program_leaves_the_exchange_file_alone",
                    TestProgram,
                    "0",
                    {},
                    6,
                    "as the host wrote it"},
        FailureCase{"program_hangs",
                    TestProgram,
                    "76",
                    {"--timeout", "1"},
                    5,
                    "did not end within 1 s and was stopped"},
        FailureCase{"settings_file_missing",
                    TestProgram,
                    "71",
                    {"--settings", "MISSING"},
                    4,
                    "cannot read the settings file"},
        FailureCase{"bad_arguments",
                    TestProgram,
                    "1",
                    {"--colour", "red"},
                    2,
                    "unknown option --colour\nusage: qz58-host"},
        FailureCase{"mode_not_a_number", TestProgram, "x", {}, 2, "--mode takes a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostRun, SaysSoWhenTheDrawingIsMissing) {
  fs::remove(Drawing());
  const HostResult result = Run(QZ58_TEST_PROGRAM, "71");
  EXPECT_EQ(result.exitCode, 4);
  EXPECT_NE(result.err.find("cannot read the drawing"), std::string::npos) << result.err;
}

struct AnswerCase {
  const char* name;
  std::string mode;
};

// Failures name the case, not its bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class HostAnswerTest : public HostRun, public testing::WithParamInterface<AnswerCase> {};

// The same answer in UTF-8 with signature and in code page 932 prints the same lines.
TEST_P(HostAnswerTest, PrintsTheAnswerDecodedOneCommandPerLine) {
  const HostResult result = Run(QZ58_TEST_PROGRAM, GetParam().mode);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(SplitLines(result.out), kAnswer);
  ExpectTemporaryFolderClean();
}

INSTANTIATE_TEST_SUITE_P(Encodings, HostAnswerTest,
                         testing::Values(AnswerCase{"utf8_with_signature", "71"},
                                         AnswerCase{"code_page_932", "72"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostRun, DrawsDrawingAndAnswerIntoOneSvg) {
  const fs::path svgFile = scratch_.Path() / "run.svg";
  const HostResult result = Run(QZ58_TEST_PROGRAM, "72", {"--svg", svgFile.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find("SVG written to"), std::string::npos);

  std::string error;
  const std::optional<XmlElement> svg = ParseXml(ReadBytes(svgFile), error);
  ASSERT_TRUE(svg.has_value()) << error;
  // The answer: three solids in 0x0080ff, three lines, four marks, one text, one comment.
  const auto solids = FindByClass(*svg, "polygon", "solid");
  ASSERT_EQ(solids.size(), 3u);
  for (const XmlElement* s : solids) EXPECT_EQ(s->Attribute("fill"), "#0080ff");
  EXPECT_EQ(FindByClass(*FindById(*svg, "answer"), "line", "line").size(), 3u);
  const auto marks = FindByClass(*svg, "g", "mark");
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0]->Attribute("data-code"), "-4");
  EXPECT_EQ(marks[2]->Attribute("data-code"), "-6");
  const auto texts = FindByClass(*svg, "text", "text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "10,000.0000mm2");
  EXPECT_EQ(texts[0]->Attribute("fill"), "#c0c000");  // free size, colour 4
  const auto comments = FindByClass(*svg, "text", "comment");
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0]->text, "最低３点以上指定して下さい。");
  // The drawing in grey: two lines and an arc, its text and its two indicated points.
  const XmlElement* drawing = FindById(*svg, "drawing");
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(FindByClass(*drawing, "line", "figure").size(), 2u);
  EXPECT_EQ(FindByClass(*drawing, "path", "figure").size(), 1u);
  const auto drawingTexts = FindByClass(*drawing, "text", "figure-text");
  ASSERT_EQ(drawingTexts.size(), 1u);
  EXPECT_EQ(drawingTexts[0]->text, "京間");
  EXPECT_EQ(FindByClass(*svg, "g", "indicated").size(), 2u);
  EXPECT_EQ(FindByClass(*svg, "text", "title")[0]->text, "drawing.txt, mode 72");
}

// What the program itself saw: a comment per fact.
std::map<std::string, std::string> Report(const std::string& out) {
  std::map<std::string, std::string> facts;
  for (const std::string& line : SplitLines(out)) {
    const size_t eq = line.find('=');
    if (line.rfind("h#", 0) == 0 && eq != std::string::npos) {
      facts[line.substr(2, eq - 2)] = line.substr(eq + 1);
    }
  }
  return facts;
}

std::string Fingerprint(const std::string& bytes) {
  unsigned long long hash = 14695981039346656037ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  char text[64];
  std::snprintf(text, sizeof text, "%zu %llx", bytes.size(), hash);
  return text;
}

TEST_F(HostRun, HandsOverLikeTheHostInAFreshFolder) {
  const fs::path settings = scratch_.Path() / "mine.dat";
  WriteBytes(settings,
             "\xEF\xBB\xBF"
             "77\r\n50\r\n");
  const HostResult result = Run(QZ58_TEST_PROGRAM, "77", {"--settings", settings.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto facts = Report(result.out);
  EXPECT_EQ(facts.at("exchange"), Fingerprint(kDrawing));
  EXPECT_EQ(facts.at("arguments"), "1");
  // The settings file arrives under the program's name with ".dat".
  EXPECT_EQ(facts.at("settings"),
            "\xEF\xBB\xBF"
            "77");
  // Started from another folder than its own, both inside the temporary folder, which is
  // gone afterwards.
  const fs::path folder = facts.at("folder");
  const fs::path cwd = facts.at("cwd");
  EXPECT_NE(folder, cwd);
  EXPECT_EQ(folder.parent_path().parent_path(), Temporary());
  EXPECT_EQ(cwd.parent_path().parent_path(), Temporary());
  EXPECT_FALSE(fs::exists(folder));
  ExpectTemporaryFolderClean();
}

TEST_F(HostRun, WithoutSettingsTheProgramFindsNone) {
  const HostResult result = Run(QZ58_TEST_PROGRAM, "77");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Report(result.out).at("settings"), "-none-");
}

// Blanks, a semicolon and "$(...)" in the path are just characters of a file name.
TEST_F(HostRun, TakesTheProgramPathAsItStands) {
  const fs::path folder = scratch_.Path() / "a b; touch pwned";
  const fs::path program = CopyProgram(QZ58_TEST_PROGRAM, folder, "prog $(touch pwned2)");
  const HostResult result = Run(program, "77");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(fs::path(Report(result.out).at("folder")).filename(), "program");
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists("pwned2"));
  EXPECT_FALSE(fs::exists(scratch_.Path() / "pwned"));
}

// In place, the program runs where it lies and the answer stays there, as with the host.
TEST_F(HostRun, InPlaceLeavesTheAnswerBesideTheProgram) {
  const fs::path folder = scratch_.Path() / "installed";
  const fs::path program = CopyProgram(QZ58_TEST_PROGRAM, folder, "qz58.exe");
  const fs::path settings = scratch_.Path() / "s.dat";
  WriteBytes(settings, "12\r\n");
  const HostResult report = Run(program, "77", {"--in-place", "--settings", settings.string()});
  ASSERT_EQ(report.exitCode, 0) << report.err;
  EXPECT_EQ(fs::path(Report(report.out).at("folder")), folder);
  EXPECT_EQ(ReadBytes(folder / "qz58.dat"), "12\r\n");

  const HostResult answer = Run(program, "71", {"--in-place"});
  ASSERT_EQ(answer.exitCode, 0) << answer.err;
  EXPECT_EQ(SplitLines(answer.out), DecodedLines(folder / "JWC_TEMP.TXT"));
  EXPECT_EQ(SplitLines(answer.out), kAnswer);
  ExpectTemporaryFolderClean();
}

// Ctrl-C or a TERM signal stops the program, and the temporary folder still goes.
TEST_F(HostRun, StopsTheProgramAndCleansUpWhenInterrupted) {
  const ScratchFolder capture;
  const int pid = StartHost({"--program", QZ58_TEST_PROGRAM, "--mode", "76", Drawing().string()},
                            Temporary(), capture.Path());
  // Wait until the host has handed the drawing over.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool handedOver = false;
  while (!handedOver && std::chrono::steady_clock::now() < deadline) {
    for (const auto& entry : fs::directory_iterator(Temporary())) {
      handedOver |= fs::exists(entry.path() / "program" / "JWC_TEMP.TXT");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(handedOver);
  ::kill(pid, SIGTERM);
  const HostResult result = WaitHost(pid, capture.Path());
  EXPECT_EQ(result.exitCode, 130) << result.err;
  EXPECT_NE(result.err.find("stopped because qz58-host was interrupted"), std::string::npos)
      << result.err;
  ExpectTemporaryFolderClean();
}

TEST_F(HostRun, HelpPrintsTheUsage) {
  const HostResult result = RunHost({"--help"}, Temporary());
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out.rfind("usage: qz58-host", 0), 0u) << result.out;
}

}  // namespace
}  // namespace qz58::test
