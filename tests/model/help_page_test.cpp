/*
 * Tests MeasureHelpPage, which walks help HTML and reports element nesting depth, table nesting
 * depth, table work, element count and longest unbreakable word. It also tests HelpPageFits, which
 * compares such a shape and the page's byte size against the kHelpMax limits. A parameterised
 * suite pins the measured numbers for small pages with unclosed, void, stray and quoted markup. A
 * second test checks every limit when met and when passed by one, plus huge hostile pages. A third
 * test requires that the shipped help file fits.
 */
#include "model/help_page.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace zopaku {
namespace {

// Reserves the full size first, so building the 100,000-tag and 5000-table pages does not
// reallocate repeatedly.
std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

struct ShapeCase {
  const char* name;
  std::string html;
  // Expected values, in the same order as the numbers in each case below.
  std::size_t depth, tableDepth, tableWork, elements, longestWord;
};

// gtest calls this to print a parameter, so failures show the case name and not a dump of the
// struct.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class HelpPageShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(HelpPageShapeTest, Measures) {
  const ShapeCase& c = GetParam();
  const HelpPageShape shape = MeasureHelpPage(c.html);
  EXPECT_EQ(shape.Depth, c.depth);
  EXPECT_EQ(shape.TableDepth, c.tableDepth);
  EXPECT_EQ(shape.TableWork, c.tableWork);
  EXPECT_EQ(shape.Elements, c.elements);
  EXPECT_EQ(shape.LongestWord, c.longestWord);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pages, HelpPageShapeTest, testing::Values(
  ShapeCase{"closed_tags",        "<div><p>ab cd</p><p>e</p></div>",                2, 0, 0, 3, 2},
  ShapeCase{"paragraphs_left_open", "<body><p>one<p>two<p>three</body>",           2, 0, 0, 4, 5},
  ShapeCase{"items_left_open",    "<ul><li>a<li>b<li><b>c</b><li>d</ul>",           3, 0, 0, 6, 1},
  ShapeCase{"cells_left_open",    "<table><tr><td>a<td>b<tr><td>c</table>",          3, 1, 3, 6, 1},
  ShapeCase{"void_and_self_closed", "<p>a<br>b<img src=x><hr/>c<span/></p>",       1, 0, 0, 5, 1},
  ShapeCase{"word_runs_through_inline", "<p>ab<b>cd</b>ef<br>g</p>",               2, 0, 0, 3, 6},
  ShapeCase{"japanese_breaks_anywhere", "<p>カレンダーの使い方abc</p>",             1, 0, 0, 1, 3},
  ShapeCase{"spaces_kept_in_pre", "<pre>ab cd\nef</pre><p>gh ij</p>",               1, 0, 0, 2, 5},
  ShapeCase{"nowrap_style",       "<p style=\"white-space:nowrap\">ab cd</p>",      1, 0, 0, 1, 5},
  ShapeCase{"comment_and_style_skipped", "<!-- <div><div> --><style>p{}</style>x", 0, 0, 0, 1, 1},
  ShapeCase{"quoted_greater_than", "<a title=\"a>b\">xy</a>",                     1, 0, 0, 1, 2},
  ShapeCase{"stray_end_tags",     "</div></div><p>a</b></p>",                       1, 0, 0, 1, 1},
  ShapeCase{"nested_tables",      Repeat("<table><tr><td>", 3) + "x",               9, 3, 7, 9, 1},
  ShapeCase{"unclosed_tag_at_end", "<p>ab<div class=\"x",                           1, 0, 0, 2, 2}
), [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });
// clang-format on

// Each limit, met and just passed, and each hostile page the viewer must not be given.
TEST(HelpPageFitsTest, LimitsHoldBothWays) {
  struct Case {
    const char* name;
    std::string html;
    bool fits;
  };
  const std::string deepTables = Repeat("<table><tr><td>", kHelpMaxTableDepth);
  // clang-format off
  const Case cases[] = {
      {"depth at limit",        Repeat("<div>", kHelpMaxDepth),                       true},
      {"depth past limit",      Repeat("<div>", kHelpMaxDepth + 1),                   false},
      {"tables at limit",       Repeat("<table><tr><td>", 8),                         true},
      {"tables past limit",     Repeat("<table><tr><td>", 9),                         false},
      {"flat cells at limit",   "<table>" + Repeat("<tr><td>x</td></tr>", kHelpMaxTableWork) + "</table>", true},
      {"flat cells past limit", "<table>" + Repeat("<tr><td>x</td></tr>", kHelpMaxTableWork + 1) + "</table>", false},
      {"cells deep inside",     Repeat("<table><tr><td>", 6) + Repeat("<td>x", 40),   false},
      {"elements at limit",     Repeat("<b>x</b> ", kHelpMaxElements),                true},
      {"elements past limit",   Repeat("<b>x</b> ", kHelpMaxElements + 1),            false},
      {"word at limit",         std::string(kHelpMaxWord, 'x'),                       true},
      {"word past limit",       std::string(kHelpMaxWord + 1, 'x'),                   false},
      {"500 nested tables",     Repeat("<table><tr><td>", 500),                       false},
      {"5000 nested tables",    Repeat("<table><tr><td>", 5000),                      false},
      {"4 MB word",             std::string(4 * 1024 * 1024, 'x'),                    false},
      {"100,000 nested bold",   Repeat("<b>", 100000),                                false},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(HelpPageFits(MeasureHelpPage(c.html), c.html.size()), c.fits) << c.name;
  }
  // An empty shape leaves only the byte size to judge; exactly kHelpMaxBytes fits.
  EXPECT_TRUE(HelpPageFits({}, kHelpMaxBytes));
  EXPECT_FALSE(HelpPageFits({}, kHelpMaxBytes + 1));
}

TEST(HelpPageFitsTest, ShippedHelpFits) {
  // The path comes from the ZOPAKU_RESOURCES macro joined to the literal at compile time.
  std::ifstream in(ZOPAKU_RESOURCES "/ZP_KR.HLP", std::ios::binary);
  const std::string html{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Stops here if the file is missing, so an empty page cannot pass the fit check.
  ASSERT_FALSE(html.empty());
  const HelpPageShape shape = MeasureHelpPage(html);
  EXPECT_TRUE(HelpPageFits(shape, html.size()));
  EXPECT_LE(shape.Depth, 8u);  // a hand-written page is not counted deeper than it is
}

}  // namespace
}  // namespace zopaku
