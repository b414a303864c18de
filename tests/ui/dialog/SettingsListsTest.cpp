// The three fixed lists: their sizes and the items at the boundaries of each numbered run,
// where an off-by-one would shift every colour or line type the host receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialog/SettingsLists.h"

namespace qz58 {
namespace {

struct ListItem {
  const char* list;
  size_t index;
  std::u16string text;
};

// Test names and failure messages show the case, not its bytes.
void PrintTo(const ListItem& c, std::ostream* out) {
  *out << c.list << "[" << c.index << "]";
}

std::vector<std::u16string> ListNamed(const std::string& name) {
  if (name == "colour") return ColourListItems();
  if (name == "lineType") return LineTypeListItems();
  return WidthListItems();
}

class ListItemTest : public ::testing::TestWithParam<ListItem> {};

TEST_P(ListItemTest, ItemStandsAtItsIndex) {
  const ListItem& c = GetParam();
  const std::vector<std::u16string> items = ListNamed(c.list);
  ASSERT_LT(c.index, items.size());
  EXPECT_EQ(items[c.index], c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, ListItemTest,
    ::testing::Values(ListItem{"colour", 0, u"現在線色"}, ListItem{"colour", 1, u"線色1"},
                      ListItem{"colour", 9, u"線色9"}, ListItem{"colour", 10, u"SXF-1"},
                      ListItem{"colour", 265, u"SXF-256"}, ListItem{"lineType", 0, u"現在線種"},
                      ListItem{"lineType", 9, u"線種9"}, ListItem{"lineType", 10, u"ランダム線1"},
                      ListItem{"lineType", 14, u"ランダム線5"},
                      ListItem{"lineType", 15, u"倍長線種1"},
                      ListItem{"lineType", 18, u"倍長線種4"}, ListItem{"lineType", 19, u"SXF-1"},
                      ListItem{"lineType", 50, u"SXF-32"}, ListItem{"width", 0, u""},
                      ListItem{"width", 1, u"10"}, ListItem{"width", 9, u"50"},
                      ListItem{"width", 10, u"80"}, ListItem{"width", 11, u"100"}));

TEST(SettingsLists, Sizes) {
  EXPECT_EQ(ColourListItems().size(), 266u);
  EXPECT_EQ(LineTypeListItems().size(), 51u);
  EXPECT_EQ(WidthListItems().size(), 12u);
}

}  // namespace
}  // namespace qz58
