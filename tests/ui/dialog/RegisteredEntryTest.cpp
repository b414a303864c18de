// Registered entries: the text a line setting is stored as, and how any text (the list file
// may be edited by hand) is read back.
#include <gtest/gtest.h>

#include "app/dialog/RegisteredEntry.h"

namespace qz58 {
namespace {

TEST(MakeRegisteredEntry, Formats) {
  EXPECT_EQ(MakeRegisteredEntry(2, 0, u"25"), u"C=2 L=0 W=25");
  EXPECT_EQ(MakeRegisteredEntry(10, 11, u""), u"C=10 L=11 W=");
  EXPECT_EQ(MakeRegisteredEntry(-1, -1, u"abc"), u"C=-1 L=-1 W=abc");
}

struct RecallCase {
  const char* name;
  std::u16string entry;
  int32_t colour;
  int32_t lineType;
  std::u16string width;
};

// Test names and failure messages show the case, not its bytes.
void PrintTo(const RecallCase& c, std::ostream* out) {
  *out << c.name;
}

class RecallTest : public ::testing::TestWithParam<RecallCase> {};

TEST_P(RecallTest, ReadsBack) {
  const RecallCase& c = GetParam();
  const RegisteredLine line = RecallRegisteredEntry(c.entry);
  EXPECT_EQ(line.colourIndex, c.colour);
  EXPECT_EQ(line.lineTypeIndex, c.lineType);
  EXPECT_EQ(line.widthText, c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RecallTest,
    ::testing::Values(
        RecallCase{"written_entry", u"C=2 L=0 W=25", 2, 0, u"25"},
        RecallCase{"empty_width", u"C=10 L=11 W=", 10, 11, u""},
        RecallCase{"no_selection_written_as_minus_one", u"C=-1 L=-1 W=", -1, -1, u""},
        RecallCase{"word_width_kept_as_text", u"C=3 L=5 W=abc", 3, 5, u"abc"},
        RecallCase{"width_with_blank_kept", u"C=1 L=2 W= 25", 1, 2, u" 25"},
        RecallCase{"out_of_range_colour_read_as_is", u"C=999 L=0 W=10", 999, 0, u"10"},
        // No " L=": the colour text is cut with a negative length (empty, 0); the rest
        // after the second character, "3", has no " W=" either (0), and the width is
        // what follows its second character: nothing.
        RecallCase{"no_line_type_marker", u"C=3", 0, 0, u""},
        // No " W=": the line type reads 0 and the width is the rest after its second
        // character.
        RecallCase{"no_width_marker", u"C=2 L=345", 2, 0, u"5"},
        // The first two characters are skipped without a look.
        RecallCase{"other_prefix", u"X:4 L=2 W=7", 4, 2, u"7"},
        RecallCase{"hexadecimal_colour", u"C=$10 L=0 W=", 16, 0, u""},
        RecallCase{"blank_before_number", u"C= 5 L=1 W=", 5, 1, u""},
        RecallCase{"empty_entry", u"", 0, 0, u""},
        RecallCase{"second_marker_wins_first", u"C=1 L=2 W=3 L=4 W=5", 1, 2, u"3 L=4 W=5"}),
    [](const ::testing::TestParamInfo<RecallCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qz58
