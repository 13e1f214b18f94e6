/*
 * Checks, table by table, how saved window rectangles are brought back onto a list of screens, all
 * as left, top, width, height in pixels. PlaceOnScreens takes a saved rectangle, the screens, a
 * minimum size and a design size. A second test feeds each result back in and expects no further
 * change. FitWhollyOnScreen takes only a rectangle and the screens. PlaceOnScreens keeps a window
 * that spans two screens, while FitWhollyOnScreen moves or shrinks it onto a single screen.
 */
#include "views/window_placement.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace zopaku {
namespace {

// One 1280 × 1024 screen whose top 24 pixels hold a desktop panel, and a 1920 × 1080
// screen to its right.
const PixelRect kFirst{0, 24, 1280, 1000};
// Spans x 1280 to 3200 and y 0 to 1080, so below y 1024 only this screen continues: in "in the gap
// beside a short screen" the strip x 1200 to 1280, y 1024 to 1080 is on no screen, so the window
// moves right to 1280.
const PixelRect kSecond{1280, 0, 1920, 1080};
// A saved width or height below these counts as unusable, and that dimension alone takes the
// design value: 900 × 119 comes back as 900 × 300, while 5 × 3 becomes 400 × 300.
const PixelSize kMinimum{250, 120};
// The design size is still cut to the screen: a zero saved size on a 300 × 200 screen comes back
// as 300 × 200, not 400 × 300.
const PixelSize kDesign{400, 300};

// One row: the screens present at start, the rectangle read back as saved, and the rectangle
// PlaceOnScreens must return.
struct PlacementCase {
  std::string name;
  std::vector<PixelRect> screens;
  PixelRect saved;
  PixelRect expected;
};

// clang-format off
const PlacementCase kCases[] = {
  // Values the window can use come back exactly.
  {"normal place and size",            {kFirst},          {133, 167, 400, 300},   {133, 167, 400, 300}},
  {"exactly the minimum",              {kFirst},          {0, 24, 250, 120},      {0, 24, 250, 120}},
  {"exactly the screen",               {kFirst},          {0, 24, 1280, 1000},    {0, 24, 1280, 1000}},
  {"on the second screen",             {kFirst, kSecond}, {1500, 100, 600, 400},  {1500, 100, 600, 400}},
  {"across both screens",              {kFirst, kSecond}, {1000, 100, 600, 400},  {1000, 100, 600, 400}},
  {"second screen larger than first",  {kFirst, kSecond}, {1300, 10, 1800, 1050}, {1300, 10, 1800, 1050}},
  // Sizes the screen cannot show, or too small for the controls.
  {"huge everything",                  {kFirst},          {66666667, 66666667, 66666667, 66666667},
                                                          {0, 24, 1280, 1000}},
  {"largest values",                   {kFirst},          {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                                                          {0, 24, 1280, 1000}},
  {"huge size at a normal place",      {kFirst},          {133, 167, 66666667, 66666667},
                                                          {0, 24, 1280, 1000}},
  {"zero size",                        {kFirst},          {133, 167, 0, 0},       {133, 167, 400, 300}},
  {"negative size",                    {kFirst},          {133, 167, -400, -300}, {133, 167, 400, 300}},
  {"a few pixels",                     {kFirst},          {133, 167, 5, 3},       {133, 167, 400, 300}},
  {"too low, wide enough",             {kFirst},          {133, 167, 900, 119},   {133, 167, 900, 300}},
  {"smallest values",                  {kFirst},          {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
                                                          {0, 24, 400, 300}},
  {"design larger than the screen",    {{0, 0, 300, 200}}, {0, 0, 0, 0},          {0, 0, 300, 200}},
  {"screen smaller than the minimum",  {{0, 0, 200, 100}}, {0, 0, 400, 300},      {0, 0, 200, 100}},
  // Places where a part of the window would be on no screen.
  {"off screen left",                  {kFirst},          {-66666667, 300, 400, 300}, {0, 300, 400, 300}},
  {"mostly off screen left",           {kFirst},          {-300, 300, 400, 300},  {0, 300, 400, 300}},
  {"partly off the right edge",        {kFirst},          {1000, 300, 400, 300},  {880, 300, 400, 300}},
  {"left edge a little off screen",    {kFirst},          {-1, 300, 400, 300},    {0, 300, 400, 300}},
  {"bottom edge a little off screen",  {kFirst},          {133, 725, 400, 300},   {133, 724, 400, 300}},
  {"in the gap beside a short screen", {kFirst, kSecond}, {1200, 950, 400, 130},  {1280, 950, 400, 130}},
  {"less than the minimum shown",      {kFirst},          {1080, 300, 400, 300},  {880, 300, 400, 300}},
  {"off screen right",                 {kFirst},          {16555, 300, 400, 300}, {880, 300, 400, 300}},
  {"off screen top",                   {kFirst},          {133, -66666667, 400, 300}, {133, 24, 400, 300}},
  {"title under the panel",            {kFirst},          {133, 10, 400, 300},    {133, 24, 400, 300}},
  {"off screen bottom",                {kFirst},          {133, 900, 400, 300},   {133, 724, 400, 300}},
  {"off screen left and top",          {kFirst},          {-5000, -5000, 400, 300}, {0, 24, 400, 300}},
  {"negative place, second screen",    {kSecond, kFirst}, {-5000, 300, 400, 300}, {0, 300, 400, 300}},
  {"beyond the second screen",         {kFirst, kSecond}, {5000, 300, 400, 300},  {2800, 300, 400, 300}},
  {"screen that is gone, size kept",   {kFirst},          {1500, 100, 600, 400},  {680, 100, 600, 400}},
  {"too large for the second screen",  {kFirst, kSecond}, {1500, 0, 2500, 2000},  {1280, 0, 1920, 1080}},
  // Nothing to place against.
  {"no screen",                        {},                {5000, -5000, 0, 0},    {5000, -5000, 0, 0}},
  {"only empty screens",               {{0, 0, 0, 0}},    {5000, -5000, 0, 0},    {5000, -5000, 0, 0}},
};
// clang-format on

TEST(PlaceOnScreens, Table) {
  for (const PlacementCase& c : kCases) {
    // In "partly off the right edge", left 1000 plus width 400 passes the right edge 1280, so left
    // becomes 1280 − 400 = 880. In "bottom edge a little off screen", 725 + 300 = 1025 is one past
    // 24 + 1000, so top becomes 724.
    const PixelRect placed = PlaceOnScreens(c.saved, c.screens, kMinimum, kDesign);
    EXPECT_EQ(placed, c.expected) << c.name << ": got {" << placed.Left << ", " << placed.Top
                                  << ", " << placed.Width << ", " << placed.Height << "}";
  }
}

// Whatever was saved, the result is a window of a usable size wholly on the screens: a
// second start finds nothing left to move.
TEST(PlaceOnScreens, ResultIsStable) {
  // Reuses the Table rows, so every row added there also gets this check.
  for (const PlacementCase& c : kCases) {
    // The two rows with nothing to place against are skipped: with no screen, or only a zero-width
    // one, the saved rectangle comes back untouched.
    if (c.screens.empty() || c.screens.front().Width == 0) continue;
    const PixelRect placed = PlaceOnScreens(c.saved, c.screens, kMinimum, kDesign);
    // The first result goes back in as the saved rectangle, and any difference means the window
    // would move again on the next start.
    EXPECT_EQ(PlaceOnScreens(placed, c.screens, kMinimum, kDesign), placed) << c.name;
  }
}

// Windows that open beside another one, or at a size of their own, stand wholly on one
// screen.
struct FitCase {
  // outer is the rectangle the window asks for, and expected is where it must end up.
  std::string name;
  std::vector<PixelRect> screens;
  PixelRect outer;
  PixelRect expected;
};

// clang-format off
const FitCase kFitCases[] = {
  {"inside stays",                  {kFirst},          {100, 100, 400, 300},   {100, 100, 400, 300}},
  {"fills the screen exactly",      {kFirst},          {0, 24, 1280, 1000},    {0, 24, 1280, 1000}},
  {"below the bottom edge",         {kFirst},          {100, 900, 400, 300},   {100, 724, 400, 300}},
  {"past the right edge",           {kFirst},          {1000, 100, 400, 300},  {880, 100, 400, 300}},
  {"above the top, under a panel",  {kFirst},          {100, 10, 400, 300},    {100, 24, 400, 300}},
  {"left of the screen",            {kFirst},          {-50, 100, 400, 300},   {0, 100, 400, 300}},
  {"taller than the screen",        {kFirst},          {100, 300, 400, 1500},  {100, 24, 400, 1000}},
  {"larger than the screen",        {kFirst},          {500, 500, 3000, 2000}, {0, 24, 1280, 1000}},
  {"on the second screen",          {kFirst, kSecond}, {3000, 900, 400, 300},  {2800, 780, 400, 300}},
  {"across both, mostly second",    {kFirst, kSecond}, {1200, 100, 400, 300},  {1280, 100, 400, 300}},
  {"far away, nearest screen",      {kFirst, kSecond}, {-9000, 50, 400, 300},  {0, 50, 400, 300}},
  {"extreme values",                {kFirst},          {INT_MAX, INT_MIN, INT_MAX, INT_MAX},
                                                       {0, 24, 1280, 1000}},
  {"no screen",                     {},                {-5, -5, 10, 10},       {-5, -5, 10, 10}},
};
// clang-format on

TEST(FitWhollyOnScreen, Table) {
  // In "on the second screen", 3000 + 400 passes 3200, so left becomes 2800, and 900 + 300 passes
  // 1080, so top becomes 780.
  for (const FitCase& c : kFitCases) {
    // "across both, mostly second" overlaps the first screen by 80 pixels and the second by 320,
    // so it lands at left 1280. A window taller than its screen is cut to the screen's height,
    // 1500 to 1000, at top 24.
    const PixelRect fitted = FitWhollyOnScreen(c.outer, c.screens);
    EXPECT_EQ(fitted, c.expected) << c.name << ": got {" << fitted.Left << ", " << fitted.Top
                                  << ", " << fitted.Width << ", " << fitted.Height << "}";
  }
}

}  // namespace
}  // namespace zopaku
