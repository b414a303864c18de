/*
 * Checks ParseHostOptions, which turns the host tool's argument list into either a filled
 * HostOptions or an empty optional plus a message in the error string. One table-driven test pairs
 * each argument list with the exact message it must produce, or with an empty message when parsing
 * must succeed. Two further tests check that every parsed value reaches its field and that --help
 * parses on its own.
 */
#include <gtest/gtest.h>

#include "tools/host/HostOptions.h"

namespace qz58 {
namespace {

struct OptionsCase {
  const char* name;
  std::vector<std::string> args;
  std::string error;  // empty: the arguments are good
};

// Failures name the case, not its bytes.
void PrintTo(const OptionsCase& c, std::ostream* os) {
  *os << c.name;
}

class ParseHostOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(ParseHostOptionsTest, AcceptsGoodAndNamesTheFaultOfBadArguments) {
  // Pre-filled, so a good case proves that a successful parse clears the error string rather than
  // merely leaving it alone.
  std::string error = "left over";
  const std::optional<HostOptions> options = ParseHostOptions(GetParam().args, error);
  if (GetParam().error.empty()) {
    // Streaming the error shows why a case meant to pass was rejected.
    EXPECT_TRUE(options.has_value()) << error;
    EXPECT_EQ(error, "");
  } else {
    EXPECT_FALSE(options.has_value());
    // The comparison is exact, so the wording of each message is part of the tested behaviour, not
    // just the failure.
    EXPECT_EQ(error, GetParam().error);
  }
}

// The cases mix "--name value" and "--name=value", and put the drawing before or after the
// options. "--program=" counts as no value, just like a trailing "--mode" with nothing after it.
// --dxf counts as the drawing, so a further positional file is rejected as a second drawing. Each
// generated test is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ParseHostOptionsTest,
    testing::Values(OptionsCase{"minimal", {"--program", "qz58", "--mode", "2", "d.txt"}, ""},
                    OptionsCase{"everything_with_equals",
                                {"--program=qz58", "--mode=-1", "--settings=s.dat", "--svg=o.svg",
                                 "--in-place", "--timeout=5", "d.txt"},
                                ""},
                    OptionsCase{"drawing_first", {"d.txt", "--mode", "1", "--program", "qz58"}, ""},
                    OptionsCase{"no_program", {"--mode", "1", "d.txt"}, "--program is missing"},
                    OptionsCase{"no_mode", {"--program", "qz58", "d.txt"}, "--mode is missing"},
                    OptionsCase{"no_drawing",
                                {"--program", "qz58", "--mode", "1"},
                                "the drawing file is missing"},
                    OptionsCase{"mode_not_a_number",
                                {"--program", "qz58", "--mode", "two", "d.txt"},
                                "--mode takes a whole number, not \"two\""},
                    OptionsCase{"value_missing_at_end",
                                {"d.txt", "--program", "qz58", "--mode"},
                                "--mode needs a value"},
                    OptionsCase{"empty_value",
                                {"--program=", "--mode", "1", "d.txt"},
                                "--program needs a value"},
                    OptionsCase{"zero_timeout",
                                {"--program", "q", "--mode", "1", "--timeout", "0", "d"},
                                "--timeout takes a number of seconds of at least 1, not \"0\""},
                    OptionsCase{"dxf_with_layers_and_unit",
                                {"--program", "q", "--mode", "2", "--dxf", "p.dxf", "--layers",
                                 "Walls,Door*", "--dxf-unit=1000"},
                                ""},
                    OptionsCase{"dxf_and_drawing",
                                {"--program", "q", "--mode", "2", "--dxf", "p.dxf", "d.txt"},
                                "only one drawing can be given, not also \"d.txt\""},
                    OptionsCase{"layers_without_dxf",
                                {"--program", "q", "--mode", "2", "--layers", "A", "d.txt"},
                                "--layers needs a DXF drawing (--dxf)"},
                    OptionsCase{"dxf_unit_not_positive",
                                {"--program", "q", "--mode", "2", "--dxf", "p.dxf",
                                 "--dxf-unit", "-1"},
                                "--dxf-unit takes a positive number of millimetres, not \"-1\""},
                    OptionsCase{"unknown_option",
                                {"--program", "q", "--mode", "1", "--fast", "d"},
                                "unknown option --fast"},
                    OptionsCase{"two_drawings",
                                {"--program", "q", "--mode", "1", "a", "b"},
                                "only one drawing can be given, not also \"b\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The program path contains a blank and must be kept whole. The mode stays the string "2", while
// the timeout becomes the integer 7. Without --help, the help flag stays false.
TEST(ParseHostOptions, KeepsEveryValue) {
  std::string error;
  const std::optional<HostOptions> o =
      ParseHostOptions({"--program", "/opt/a b/qz58", "--mode", "2", "--settings", "s.dat", "--svg",
                        "out.svg", "--in-place", "--timeout", "7", "plan.txt"},
                       error);
  ASSERT_TRUE(o.has_value()) << error;
  EXPECT_EQ(o->program, "/opt/a b/qz58");
  EXPECT_EQ(o->mode, "2");
  EXPECT_EQ(o->settings, "s.dat");
  EXPECT_EQ(o->svg, "out.svg");
  EXPECT_TRUE(o->inPlace);
  EXPECT_EQ(o->timeoutSeconds, 7);
  EXPECT_EQ(o->drawing, "plan.txt");
  EXPECT_FALSE(o->help);
}

TEST(ParseHostOptions, HelpNeedsNothingElse) {
  std::string error;
  // --help alone parses even though --program, --mode and the drawing are all absent, and the
  // error string is not checked here.
  const std::optional<HostOptions> o = ParseHostOptions({"--help"}, error);
  ASSERT_TRUE(o.has_value());
  EXPECT_TRUE(o->help);
}

}  // namespace
}  // namespace qz58
