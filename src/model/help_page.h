#pragma once

#include <cstddef>
#include <string_view>

namespace zopaku {

// How demanding a help page is to lay out, measured on its HTML before the viewer sees it.
// The help file sits in the program's folder where anything that can write there can
// replace it; a page nested thousands deep or one endless word would keep the viewer busy
// for minutes or overflow its stack, so such a page is refused instead of shown.
struct HelpPageShape {
  std::size_t Depth = 0;       // deepest nesting of elements
  std::size_t TableDepth = 0;  // deepest nesting of tables inside tables
  // Table cells, each weighing twice as much one table deeper: the viewer lays out a
  // table inside a table again for each pass over the outer one, so its work doubles with
  // every level.
  std::size_t TableWork = 0;
  std::size_t Elements = 0;     // start tags
  std::size_t LongestWord = 0;  // characters in the longest run the lines cannot break
};

// The limits a page must keep: far above any help page written by hand (the shipped one
// is 14 KB, nests 4 deep, has no table and about 130 elements), and each one alone laid
// out in well under half a second (measured: 5,000 elements 0.2 s, 1,000 table cells
// 0.4 s, a 2,000-letter word 0.04 s, 256 KB of text 0.4 s; tables 10 deep 0.2 s but 16
// deep 6.6 s and 500 deep over a minute).
inline constexpr std::size_t kHelpMaxDepth = 64;
inline constexpr std::size_t kHelpMaxTableDepth = 8;
inline constexpr std::size_t kHelpMaxTableWork = 1024;
inline constexpr std::size_t kHelpMaxElements = 5000;
inline constexpr std::size_t kHelpMaxWord = 2000;
inline constexpr std::size_t kHelpMaxBytes = 256 * 1024;

// Measures the page, up to the first element past kHelpMaxElements. End tags that HTML lets a page
// leave out (of paragraphs, list items, table rows and cells) are taken as given where the next one
// starts, as the viewer takes them, so an ordinary hand-written page is not counted deeper than it
// is.
HelpPageShape MeasureHelpPage(std::string_view html);

// Whether a page of this shape and size can be shown.
bool HelpPageFits(const HelpPageShape& shape, std::size_t bytes);

}  // namespace zopaku
