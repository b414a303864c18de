// The tests' XML reader must refuse what an SVG viewer would refuse, or the picture tests
// would pass on a broken picture.
#include <gtest/gtest.h>

#include "XmlTree.h"

namespace qz58::test {
namespace {

// The name serves as the test's name suffix and as its printed form. wellFormed is the expected
// outcome of ParseXml.
struct XmlCase {
  const char* name;
  std::string document;
  bool wellFormed;
};

// GoogleTest prints a parameter through PrintTo, so a failure shows the case name instead of the
// raw document bytes.
void PrintTo(const XmlCase& c, std::ostream* os) {
  *os << c.name;
}

class ParseXmlTest : public testing::TestWithParam<XmlCase> {};

TEST_P(ParseXmlTest, AcceptsOnlyWellFormedDocuments) {
  std::string error;
  // Streaming the error makes an unexpected refusal show the parser's reason.
  EXPECT_EQ(ParseXml(GetParam().document, error).has_value(), GetParam().wellFormed) << error;
}

// The lambda turns each case name into a test name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Documents, ParseXmlTest,
    testing::Values(
        XmlCase{"declaration_comment_references",
                "<?xml version=\"1.0\"?>\n<a x='1'><b>t&amp;&#x41;&#66;</b><!-- c --></a>\n", true},
        XmlCase{"self_closing_root", "<svg/>", true},
        XmlCase{"japanese_text", "<a>最低３点</a>", true},
        XmlCase{"mismatched_end_tag", "<a></b>", false},
        XmlCase{"unclosed_element", "<a><b></b>", false},
        XmlCase{"unquoted_attribute", "<a b=c/>", false},
        XmlCase{"attribute_twice", "<a b='1' b='2'/>", false},
        XmlCase{"attribute_without_blank", "<a b='1'c='2'/>", false},
        XmlCase{"unknown_entity", "<a>&nbsp;</a>", false},
        XmlCase{"bare_ampersand", "<a>fish & chips</a>", false},
        XmlCase{"less_than_in_attribute", "<a b=\"<\"/>", false},
        XmlCase{"two_roots", "<a/><b/>", false}, XmlCase{"text_before_root", "x<a/>", false},
        XmlCase{"control_character", "<a>\x01</a>", false},
        XmlCase{"broken_utf8", "<a>\xC3</a>", false},
        XmlCase{"utf8_surrogate", "<a>\xED\xA0\x80</a>", false},
        XmlCase{"reference_to_nul", "<a>&#0;</a>", false},
        XmlCase{"double_hyphen_in_comment", "<a><!-- x -- y --></a>", false},
        XmlCase{"empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseXml, GivesTheTreeWithResolvedText) {
  std::string error;
  // The text element holds a resolved reference plus a nested tspan, so its expected text combines
  // both.
  const auto root = ParseXml("<g id='x'><text class='t'>a&lt;<tspan>2</tspan></text></g>", error);
  ASSERT_TRUE(root.has_value()) << error;
  EXPECT_EQ(root->Attribute("id"), "x");
  const auto texts = FindByClass(*root, "text", "t");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "a<2");
  // The root itself can match, and it is compared by address because FindById returns a pointer
  // into the tree.
  EXPECT_EQ(FindById(*root, "x"), &*root);
  EXPECT_EQ(FindById(*root, "y"), nullptr);
}

}  // namespace
}  // namespace qz58::test
