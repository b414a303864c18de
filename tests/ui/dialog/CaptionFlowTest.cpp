// The placing of controls from their captions' measured widths, with a stand-in measure: the
// settings window's check boxes keep off the buttons, the later row's columns never overlap,
// and the window grows, moving what lies below, when the captions need another band.
#include <gtest/gtest.h>

#include <string>

#include "app/dialog/SettingsWindow.h"
#include "platform/ui/CaptionFlow.h"

namespace qz58::ui {
namespace {

// Every caption character `perCharacter` pixels wide, plus a check box or radio circle.
class FixedMeasure : public CaptionMeasure {
 public:
  explicit FixedMeasure(int32_t perCharacter) : perCharacter_(perCharacter) {}
  int32_t NaturalWidth(const Control& control) const override {
    const auto width = [this](const std::u16string& text) {
      return static_cast<int32_t>(text.size()) * perCharacter_;
    };
    switch (control.Kind()) {
      case ControlKind::CheckBox:
        return 20 + width(static_cast<const CheckBox&>(control).caption);
      case ControlKind::Label:
        return width(static_cast<const Label&>(control).caption);
      case ControlKind::RadioGroup: {
        int32_t widest = 0;
        for (const std::u16string& item : static_cast<const RadioGroup&>(control).list.Items()) {
          widest = std::max(widest, 20 + width(item));
        }
        return widest + 10;
      }
      default:
        return 0;
    }
  }

 private:
  int32_t perCharacter_;
};

bool Overlap(const Bounds& a, const Bounds& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

std::string Name(const Control& control) {
  return std::string(control.Name().begin(), control.Name().end());
}

struct FlowCase {
  const char* name;
  int32_t perCharacter;
  int32_t clientHeight;  // after arranging
};

class CaptionFlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(CaptionFlowTest, NothingOverlapsAndTheWindowGrows) {
  const FlowCase& c = GetParam();
  SettingsWindow window;
  ArrangeCaptions(window.form, FixedMeasure(c.perCharacter));
  EXPECT_EQ(window.form.clientHeight, c.clientHeight);
  const int32_t grown = c.clientHeight - 466;
  EXPECT_EQ(window.Panel2->bounds.top, 425 + grown);
  EXPECT_EQ(window.Panel1->bounds.height, 425 + grown);
  EXPECT_EQ(window.LabelM->bounds.top, 408 + grown);
  // No two controls of the upper panel meet, the frames of the line groups apart.
  std::vector<const Control*> inPanel;
  for (const auto& control : window.form.Controls()) {
    if (control->parent == window.Panel1) inPanel.push_back(control.get());
  }
  for (size_t i = 0; i < inPanel.size(); ++i) {
    for (size_t j = i + 1; j < inPanel.size(); ++j) {
      EXPECT_FALSE(Overlap(inPanel[i]->bounds, inPanel[j]->bounds))
          << Name(*inPanel[i]) << " and " << Name(*inPanel[j]);
    }
    const Bounds& b = inPanel[i]->bounds;
    EXPECT_LE(b.left + b.width, 429) << Name(*inPanel[i]) << " passes the window's edge";
    EXPECT_GE(b.height, 13) << Name(*inPanel[i]);
  }
  // Each flow control is as wide as its caption needs.
  for (const Control* control :
       {static_cast<const Control*>(window.CheckBox4), static_cast<const Control*>(window.CheckBox8),
        static_cast<const Control*>(window.RadioGroup2), static_cast<const Control*>(window.Label10),
        static_cast<const Control*>(window.Label11)}) {
    EXPECT_EQ(control->bounds.width, FixedMeasure(c.perCharacter).NaturalWidth(*control))
        << Name(*control);
  }
  // Arranging again changes nothing.
  const int32_t height = window.form.clientHeight;
  ArrangeCaptions(window.form, FixedMeasure(c.perCharacter));
  EXPECT_EQ(window.form.clientHeight, height);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, CaptionFlowTest,
    ::testing::Values(
        // Narrow captions: two bands, the check boxes and the radio group (61 high: three
        // check boxes 22 apart), then the two widths (24 each, 4 apart), 4 apart: 59 more than
        // the 58 given.
        FlowCase{"narrow_font", 8, 466 + 59},
        // About 13 pixels a character: the radio group still fits beside the check boxes
        // (8 + 137 + 10 + 150 + 10 + 108 = 423 of 424).
        FlowCase{"japanese_font", 13, 466 + 59},
        // Wide captions: every column a band of its own: 39 + 61 + 58 + 52 and three gaps of 4.
        FlowCase{"wide_font", 24, 466 + 39 + 61 + 58 + 52 + 12 - 58}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qz58::ui
