// Which platform the dialog asks Qt for, given what the environment names and what answers;
// nothing when no window can be shown (Qt would end the process).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui/qt/QtDisplayChoice.h"

namespace qz58::ui {
namespace {

struct ChoiceCase {
  const char* name;
  DisplayState state;
  std::optional<std::string> expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << c.name;
}

class ChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTest, PicksAPlatformThatCanWork) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(ChooseQtPlatform(c.state), c.expected);
}

// DisplayState: platform, Wayland named, Wayland answers, X named, X answers.
INSTANTIATE_TEST_SUITE_P(
    States, ChoiceTest,
    ::testing::Values(
        ChoiceCase{"x_server_answers", {"", false, false, true, true}, "xcb"},
        // DISPLAY names a server that is gone: no window, no abort.
        ChoiceCase{"display_set_server_gone", {"", false, false, true, false}, std::nullopt},
        ChoiceCase{"nothing_named", {"", false, false, false, false}, std::nullopt},
        ChoiceCase{"wayland_only", {"", true, true, false, false}, "wayland"},
        ChoiceCase{"wayland_gone_x_answers", {"", true, false, true, true}, "xcb"},
        ChoiceCase{"both_answer_x_first", {"", true, true, true, true}, "xcb"},
        ChoiceCase{"both_named_neither_answers", {"", true, false, true, false}, std::nullopt},
        // A platform the user names is taken when it can work.
        ChoiceCase{
            "offscreen_needs_no_server", {"offscreen", false, false, false, false}, "offscreen"},
        ChoiceCase{"named_xcb_server_gone", {"xcb", false, false, true, false}, std::nullopt},
        ChoiceCase{"named_xcb_with_options", {"xcb:foo=1", false, false, true, true}, "xcb:foo=1"},
        ChoiceCase{"named_wayland_gone", {"wayland", true, false, true, true}, std::nullopt},
        // Qt's own fallback list: the first that can work.
        ChoiceCase{"list_falls_back_to_xcb", {"wayland;xcb", true, false, true, true}, "xcb"},
        ChoiceCase{"list_neither_works", {"wayland;xcb", false, false, true, false}, std::nullopt},
        ChoiceCase{"list_ends_with_offscreen",
                   {"xcb;;offscreen", false, false, false, false},
                   "offscreen"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qz58::ui
