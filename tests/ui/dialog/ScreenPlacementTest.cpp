// Where the window opens: its saved place while any part of its title bar is on a screen,
// else 50, 50 from the primary screen's corner.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ScreenPlacement.h"

namespace qz58::ui {
namespace {

struct PlacementCase {
  const char* name;
  ScreenPoint saved;
  std::vector<Bounds> screens;
  Bounds primary;
  ScreenPoint expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
  *out << c.name;
}

// A window 437 wide with a title bar 23 high; one 1920 x 1080 screen unless told.
constexpr int32_t kWidth = 437;
constexpr int32_t kTitle = 23;
const Bounds kMain{0, 0, 1920, 1080};
// A second monitor to the left of the primary one, its top 200 lower.
const Bounds kLeftMonitor{-1280, 200, 1280, 1024};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, OpensWhereTheTitleBarCanBeReached) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(PlaceOnScreens(c.saved, kWidth, kTitle, c.screens, c.primary), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlacementTest,
    ::testing::Values(
        PlacementCase{"saved_place_on_screen", {120, 80}, {kMain}, kMain, {120, 80}},
        // A monitor removed: the place lies on nothing any more.
        PlacementCase{"removed_left_monitor", {-900, 400}, {kMain}, kMain, {50, 50}},
        PlacementCase{
            "left_monitor_still_there", {-900, 400}, {kMain, kLeftMonitor}, kMain, {-900, 400}},
        // One pixel of the bar on the screen is enough: the right end at x = 1.
        PlacementCase{
            "one_pixel_in_from_the_left", {1 - kWidth, 10}, {kMain}, kMain, {1 - kWidth, 10}},
        PlacementCase{"touching_the_left_edge_only", {-kWidth, 10}, {kMain}, kMain, {50, 50}},
        // The bar's lowest row on the screen's top row.
        PlacementCase{
            "bar_bottom_row_on_screen", {300, 1 - kTitle}, {kMain}, kMain, {300, 1 - kTitle}},
        PlacementCase{"above_the_screen", {300, -kTitle}, {kMain}, kMain, {50, 50}},
        PlacementCase{"below_the_screen", {300, 1080}, {kMain}, kMain, {50, 50}},
        PlacementCase{"right_of_the_screen", {1920, 300}, {kMain}, kMain, {50, 50}},
        PlacementCase{"last_column_of_the_screen", {1919, 300}, {kMain}, kMain, {1919, 300}},
        // The window hangs below the screen, but its bar is on it: it stays.
        PlacementCase{"body_off_screen_bar_on", {300, 1070}, {kMain}, kMain, {300, 1070}},
        // In the gap between two monitors of different heights: on neither.
        PlacementCase{"in_the_gap_below_the_left_monitor_top",
                      {-900, 100},
                      {kMain, kLeftMonitor},
                      kMain,
                      {50, 50}},
        // The default counts from the primary screen, wherever it lies.
        PlacementCase{"primary_not_at_the_origin",
                      {5000, 5000},
                      {kLeftMonitor, kMain},
                      kLeftMonitor,
                      {-1230, 250}},
        // Places near the ends of 32 bits neither overflow nor wrap onto the screen.
        PlacementCase{"far_positive", {2147483600, 2147483600}, {kMain}, kMain, {50, 50}},
        PlacementCase{"far_negative", {-2147483647 - 1, -2147483647 - 1}, {kMain}, kMain, {50, 50}},
        // With no screen known there is nothing to judge: the saved place stands.
        PlacementCase{"no_screen_known", {5000, 5000}, {}, Bounds{}, {5000, 5000}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qz58::ui
