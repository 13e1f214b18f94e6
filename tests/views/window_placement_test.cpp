#include "views/window_placement.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace zopaku {
namespace {

// One 1280 × 1024 screen whose top 24 pixels hold a desktop panel, and a 1920 × 1080
// screen to its right.
const PixelRect kFirst{0, 24, 1280, 1000};
const PixelRect kSecond{1280, 0, 1920, 1080};
const PixelSize kMinimum{250, 120};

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
  {"partly off the right edge",        {kFirst},          {1000, 300, 400, 300},  {1000, 300, 400, 300}},
  {"left edge a little off screen",    {kFirst},          {-100, 300, 400, 300},  {-100, 300, 400, 300}},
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
  {"zero size",                        {kFirst},          {133, 167, 0, 0},       {133, 167, 250, 120}},
  {"negative size",                    {kFirst},          {133, 167, -400, -300}, {133, 167, 250, 120}},
  {"smallest values",                  {kFirst},          {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
                                                          {0, 24, 250, 120}},
  {"screen smaller than the minimum",  {{0, 0, 200, 100}}, {0, 0, 400, 300},      {0, 0, 200, 100}},
  // Places where too little of the window, or not its top edge, would be on a screen.
  {"off screen left",                  {kFirst},          {-66666667, 300, 400, 300}, {0, 300, 400, 300}},
  {"mostly off screen left",           {kFirst},          {-300, 300, 400, 300},  {0, 300, 400, 300}},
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
    const PixelRect placed = PlaceOnScreens(c.saved, c.screens, kMinimum);
    EXPECT_EQ(placed, c.expected) << c.name << ": got {" << placed.Left << ", " << placed.Top
                                  << ", " << placed.Width << ", " << placed.Height << "}";
  }
}

// Whatever was saved, the result is a window of a usable size whose top edge lies on one
// of the screens: a second start finds nothing left to move.
TEST(PlaceOnScreens, ResultIsStable) {
  for (const PlacementCase& c : kCases) {
    if (c.screens.empty() || c.screens.front().Width == 0) continue;
    const PixelRect placed = PlaceOnScreens(c.saved, c.screens, kMinimum);
    EXPECT_EQ(PlaceOnScreens(placed, c.screens, kMinimum), placed) << c.name;
  }
}

}  // namespace
}  // namespace zopaku
