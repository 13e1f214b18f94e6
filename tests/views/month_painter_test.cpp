/*
 * Tests the month painter through a fixture. Before each paint it collects the month's holiday and
 * special-day marks from an in-memory day list and a fixed clock, then paints the 7 by 7 grid.
 * Each test changes the list, the settings, the holiday source or the clock, then reads back cell
 * texts, colours, fonts and sizes. Every colour setting has its own small value, so a cell's
 * colour names the rule that set it. Many tests paint two months in a row to show that nothing of
 * the first is left behind.
 */
#include "views/month_painter.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/national_holidays.h"
#include "support/temp_folder.h"

namespace zopaku {
namespace {

std::string Entry(int month, int day) { return DayEntryBytes(month, day); }

std::string DayList(const std::vector<std::string>& holidays,
                    const std::vector<std::string>& specials) {
  return DayListFileBytes(holidays, specials);
}

// Distinct colours for every setting, so each cell shows which rule coloured it.
constexpr OleColor kNumberFore = 0x000001, kNumberBack = 0x000002;
constexpr OleColor kSundayFore = 0x000003, kSundayBack = 0x000004;
constexpr OleColor kSaturdayFore = 0x000005, kSaturdayBack = 0x000006;
constexpr OleColor kHolidayFore = 0x000007, kHolidayBack = 0x000008;
constexpr OleColor kSpecialFore = 0x000009, kSpecialBack = 0x00000A;
constexpr OleColor kSunHeadFore = 0x00000B, kSunHeadBack = 0x00000C;
constexpr OleColor kSatHeadFore = 0x00000D, kSatHeadBack = 0x00000E;

// Each colour setting gets a value from 1 to 14, never 0, because a cell colour of 0 stands for
// the standard colour. foreOn and backOn go into the special-day switches unchanged, so tests can
// also pass values other than 0 and 1.
AppearanceSettings ColouredSettings(int foreOn, int backOn) {
  AppearanceSettings s;
  s[Setting::NumberForeColor] = SettingValue::FromNumber(kNumberFore);
  s[Setting::NumberBackColor] = SettingValue::FromNumber(kNumberBack);
  s[Setting::SundayNumberForeColor] = SettingValue::FromNumber(kSundayFore);
  s[Setting::SundayNumberBackColor] = SettingValue::FromNumber(kSundayBack);
  s[Setting::SaturdayNumberForeColor] = SettingValue::FromNumber(kSaturdayFore);
  s[Setting::SaturdayNumberBackColor] = SettingValue::FromNumber(kSaturdayBack);
  s[Setting::HolidayForeColor] = SettingValue::FromNumber(kHolidayFore);
  s[Setting::HolidayBackColor] = SettingValue::FromNumber(kHolidayBack);
  s[Setting::SpecialDayForeColor] = SettingValue::FromNumber(kSpecialFore);
  s[Setting::SpecialDayBackColor] = SettingValue::FromNumber(kSpecialBack);
  s[Setting::SundayWeekdayForeColor] = SettingValue::FromNumber(kSunHeadFore);
  s[Setting::SundayWeekdayBackColor] = SettingValue::FromNumber(kSunHeadBack);
  s[Setting::SaturdayWeekdayForeColor] = SettingValue::FromNumber(kSatHeadFore);
  s[Setting::SaturdayWeekdayBackColor] = SettingValue::FromNumber(kSatHeadBack);
  s[Setting::SpecialDayForeOn] = SettingValue::FromNumber(foreOn);
  s[Setting::SpecialDayBackOn] = SettingValue::FromNumber(backOn);
  return s;
}

class PainterTest : public ::testing::Test {
 protected:
  // Both special-day switches start on. Tests that need them otherwise replace settings_ before
  // painting.
  void SetUp() override { settings_ = ColouredSettings(1, 1); }

  // The day list the next paints collect their marks from.
  void WriteDayList(const std::string& bytes) { dayList_ = bytes; }

  // Collects the month's marks, as the windows do before each paint, and paints.
  void Paint(int year, int month, GridKind kind = GridKind::Month, double width = 5976,
             double height = 1920) {
    // Marks are collected anew for every paint, so a repaint of another month sees that month's
    // marks and not those of the month painted before.
    LoadDayMarksFromBytes(marks_, dayList_, clock_, year, month, source_);
    PaintContext context{calendar_, marks_, painter_, settings_};
    PaintGrid(kind, grid_, context, year, month, width, height);
  }

  // Where a day of the painted month stands, or {-1, -1}.
  std::pair<int, int> Find(int day) const {
    // Day labels are full-width digits, so a day is found by its text in week rows 1 to 6,
    // skipping the header row.
    const std::string label = FullWidthNumber(day);
    for (int r = 1; r < 7; ++r)
      for (int c = 0; c < 7; ++c)
        if (grid_.Cell(r, c).Text == label) return {r, c};
    return {-1, -1};
  }
  const GridCell& CellOf(int day) const {
    auto [r, c] = Find(day);
    return grid_.Cell(r, c);
  }

  // Starts as a list with both headers and no entries. reset() leaves it unset, which stands for
  // no day-list file at all.
  std::optional<std::string> dayList_ = DayList({}, {});  // unset: no file
  // This default source takes holidays from the table and the list; tests switch to kLaw to use
  // the law's days instead.
  HolidaySource source_ = HolidaySource::kTableAndList;
  CalendarState calendar_;
  DayMarks marks_;
  PainterState painter_;
  AppearanceSettings settings_;
  // calendar_ gets a today only when a test passes a clock to SetToday.
  FixedClock clock_{{2000, 5, 15}};
  MonthGrid grid_;
};

TEST_F(PainterTest, HeaderTextsAndColours) {
  Paint(1999, 3);
  const char* names[] = {" 日", " 月", " 火", " 水", " 木", " 金", " 土"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(grid_.Cell(0, c).Text, names[c]) << c;
  // Only the Sunday and Saturday headers take colours of their own.
  EXPECT_EQ(grid_.Cell(0, 0).ForeColor, kSunHeadFore);
  EXPECT_EQ(grid_.Cell(0, 0).BackColor, kSunHeadBack);
  EXPECT_EQ(grid_.Cell(0, 6).ForeColor, kSatHeadFore);
  EXPECT_EQ(grid_.Cell(0, 6).BackColor, kSatHeadBack);
  // Monday to Friday headers keep cell colours of 0, so their effective colours fall back on the
  // grid's fixed colours.
  for (int c = 1; c < 6; ++c) {
    EXPECT_EQ(grid_.EffectiveForeColor(0, c), grid_.ForeColorFixed);
    EXPECT_EQ(grid_.EffectiveBackColor(0, c), grid_.BackColorFixed);
  }
  EXPECT_TRUE(grid_.Visible);
}

// Each case gives the row and column of day 1 and of the last day, with column 0 for Sunday. Years
// 0 and 10000 put day 1 at row 2, column 0.
TEST_F(PainterTest, DayPlacement) {
  struct Case {
    const char* name;
    int year, month;
    int firstRow, firstCol;
    int lastDay, lastRow, lastCol;
  };
  // Weekdays checked against a printed calendar.
  // clang-format off
  const Case cases[] = {
      {"2000-01 starts on Saturday",       2000, 1,  1, 6,  31, 6, 1},
      {"2009-02 fills four rows exactly",  2009, 2,  1, 0,  28, 4, 6},
      {"1999-02 has 28 days",              1999, 2,  1, 1,  28, 5, 0},
      {"1900-02 has 28 days",              1900, 2,  1, 4,  28, 5, 3},
      {"2000-02 has 29 days",              2000, 2,  1, 2,  29, 5, 2},
      {"1996-02 has 29 days",              1996, 2,  1, 4,  29, 5, 4},
      {"year 10000 starts in row 2",       10000, 5, 2, 0,  31, 6, 2},
      {"year 0 starts in row 2",           0, 2,     2, 0,  28, 5, 6},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paint(c.year, c.month);
    EXPECT_EQ(Find(1), std::make_pair(c.firstRow, c.firstCol));
    EXPECT_EQ(Find(c.lastDay), std::make_pair(c.lastRow, c.lastCol));
    // No cell shows the day after the last. The count of filled cells must equal the last day, so
    // no day is doubled or left over from the case painted before.
    EXPECT_EQ(Find(c.lastDay + 1), std::make_pair(-1, -1));
    // Every day in order, and nothing but days in between.
    int cells = 0;
    for (int r = 1; r < 7; ++r)
      for (int c2 = 0; c2 < 7; ++c2) cells += grid_.Cell(r, c2).Text.empty() ? 0 : 1;
    EXPECT_EQ(cells, c.lastDay);
  }
}

TEST_F(PainterTest, JanuaryTwoThousandRows) {
  Paint(2000, 1);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(grid_.Cell(1, c).Text, "") << c;
  EXPECT_EQ(grid_.Cell(1, 6).Text, "１");
  EXPECT_EQ(grid_.Cell(6, 0).Text, "３０");
  EXPECT_EQ(grid_.Cell(6, 1).Text, "３１");
  EXPECT_EQ(grid_.Cell(2, 0).Text, "２");
}

TEST_F(PainterTest, FebruaryTwoThousandNineLeavesRowsFiveAndSixCleared) {
  // 2009 February and March both start on a Sunday. March reaches row 5, while February ends in
  // row 4, so any text left in row 5 would come from March.
  Paint(2009, 3);  // a longer month first, so stale days would show
  Paint(2009, 2);
  for (int r = 5; r <= 6; ++r) {
    for (int c = 0; c < 7; ++c) {
      EXPECT_EQ(grid_.Cell(r, c).Text, "");
      // Empty cells still take their column's number colours: Sunday's in column 0, Saturday's in
      // column 6 and the plain number colours elsewhere.
      const OleColor fore = c == 0 ? kSundayFore : c == 6 ? kSaturdayFore : kNumberFore;
      const OleColor back = c == 0 ? kSundayBack : c == 6 ? kSaturdayBack : kNumberBack;
      EXPECT_EQ(grid_.Cell(r, c).ForeColor, fore);
      EXPECT_EQ(grid_.Cell(r, c).BackColor, back);
    }
  }
  EXPECT_EQ(grid_.Cell(4, 6).Text, "２８");
}

// The 1999 equinox, 21 March, falls on a Sunday, so the Monday after it takes the holiday colours
// too. Under the default source that Monday counts as a list holiday even though the day list is
// empty.
TEST_F(PainterTest, EquinoxOnSundayMakesMondayAHoliday) {
  Paint(1999, 3);
  EXPECT_EQ(CellOf(21).ForeColor, kHolidayFore);
  EXPECT_EQ(CellOf(21).BackColor, kHolidayBack);
  EXPECT_EQ(CellOf(22).ForeColor, kHolidayFore);
  EXPECT_EQ(CellOf(22).BackColor, kHolidayBack);
  EXPECT_EQ(CellOf(23).ForeColor, kNumberFore);
  EXPECT_TRUE(CellOf(22).Kinds.ListHoliday);
}

TEST_F(PainterTest, SundayHolidayOnTheLastDayColoursNothingElse) {
  WriteDayList(DayList({Entry(1, 31)}, {}));  // 31 January 1999 is a Sunday
  Paint(1999, 1);
  EXPECT_EQ(CellOf(31).BackColor, kHolidayBack);
  EXPECT_EQ(CellOf(15).BackColor, kHolidayBack);  // Coming of Age Day
  // Apart from the table's 15th, only the 31st is a holiday. Its Monday after would be 1 February.
  for (int day = 1; day <= 30; ++day) {
    if (day == 15) continue;
    EXPECT_NE(CellOf(day).BackColor, kHolidayBack) << day;
  }
  // The painted February shows that 1 February takes no holiday from 31 January.
  Paint(1999, 2);
  EXPECT_EQ(CellOf(1).BackColor, kNumberBack);
}

TEST_F(PainterTest, SaturdayHolidayShowsHolidayColours) {
  WriteDayList(DayList({Entry(1, 1)}, {}));  // 1 January 2000 is a Saturday
  // Holiday colours win over the Saturday colours. The next Saturday, the 8th, keeps the Saturday
  // background.
  Paint(2000, 1);
  EXPECT_EQ(grid_.Cell(1, 6).ForeColor, kHolidayFore);
  EXPECT_EQ(grid_.Cell(1, 6).BackColor, kHolidayBack);
  EXPECT_EQ(CellOf(8).BackColor, kSaturdayBack);
}

TEST_F(PainterTest, SpecialDaysAndSwitches) {
  struct Case {
    const char* name;
    int foreOn, backOn;
    // 1 March 1999 is both a listed holiday and a special day. Each switch swaps in only its own
    // special colour, and a switch of 2 acts as off, like 0.
    OleColor holidayFore, holidayBack;  // special day 1 Mar 1999, also a holiday
    OleColor plainFore, plainBack;      // special day 3 Mar 1999 (Wednesday)
  };
  // clang-format off
  const Case cases[] = {
      {"both switches on", 1, 1, kSpecialFore, kSpecialBack, kSpecialFore, kSpecialBack},
      {"background only",  0, 1, kHolidayFore, kSpecialBack, kNumberFore,  kSpecialBack},
      {"text only",        1, 0, kSpecialFore, kHolidayBack, kSpecialFore, kNumberBack},
      {"both off",         0, 0, kHolidayFore, kHolidayBack, kNumberFore,  kNumberBack},
      {"switch 2 is off",  2, 2, kHolidayFore, kHolidayBack, kNumberFore,  kNumberBack},
  };
  // clang-format on
  WriteDayList(DayList({Entry(3, 1)}, {Entry(3, 1), Entry(3, 3)}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings_ = ColouredSettings(c.foreOn, c.backOn);
    Paint(1999, 3);
    EXPECT_EQ(CellOf(1).ForeColor, c.holidayFore);
    EXPECT_EQ(CellOf(1).BackColor, c.holidayBack);
    EXPECT_EQ(CellOf(3).ForeColor, c.plainFore);
    EXPECT_EQ(CellOf(3).BackColor, c.plainBack);
  }
}

TEST_F(PainterTest, SwitchTextThatIsNoNumberCountsAsOn) {
  WriteDayList(DayList({}, {Entry(3, 3)}));
  settings_[Setting::SpecialDayForeOn] = SettingValue::FromText("x");
  settings_[Setting::SpecialDayBackOn] = SettingValue();  // unset: off
  // Each switch is read on its own: the text switch turns the special text colour on, while the
  // unset background switch leaves the number background.
  Paint(1999, 3);
  EXPECT_EQ(CellOf(3).ForeColor, kSpecialFore);
  EXPECT_EQ(CellOf(3).BackColor, kNumberBack);
}

TEST_F(PainterTest, UnsetColoursLeaveStandardColours) {
  // With every setting unset the painter writes no colour, so every cell, header included, keeps
  // 0.
  settings_ = AppearanceSettings{};
  WriteDayList(DayList({Entry(3, 1)}, {Entry(3, 3)}));
  Paint(1999, 3);
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 7; ++c) {
      EXPECT_EQ(grid_.Cell(r, c).ForeColor, 0) << r << "," << c;
      EXPECT_EQ(grid_.Cell(r, c).BackColor, 0) << r << "," << c;
    }
  }
}

TEST_F(PainterTest, ColourTextThatIsNoNumberKeepsThePreviousColour) {
  // The first paint uses only valid colours. The second shows what remains when one colour setting
  // holds no number.
  Paint(1999, 3);
  settings_[Setting::SundayNumberBackColor] = SettingValue::FromText("abc");
  Paint(1999, 3);
  // The Sunday column keeps what the number colour gave it in the same pass.
  EXPECT_EQ(CellOf(7).BackColor, kNumberBack);
  EXPECT_EQ(CellOf(7).ForeColor, kSundayFore);
}

TEST_F(PainterTest, TodayIsUnderlinedInItsMonthOnly) {
  // The clock alone marks no today: SetToday copies its date into calendar_, which the painter
  // reads through the context.
  clock_ = FixedClock({2000, 1, 15});
  SetToday(calendar_, clock_);
  Paint(2000, 1);
  const auto [row, col] = Find(15);
  EXPECT_TRUE(grid_.Cell(row, col).FontUnderline);
  // Today's cell also gets its own font, mincho at the grid's size, and it is the only cell
  // underlined.
  EXPECT_EQ(grid_.Cell(row, col).FontName, std::string("ＭＳ Ｐ明朝"));
  EXPECT_EQ(grid_.Cell(row, col).FontSize, grid_.FontSize);
  EXPECT_EQ(painter_.TodayRow, row);
  EXPECT_EQ(painter_.TodayCol, col);
  int underlined = 0;
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c) underlined += grid_.Cell(r, c).FontUnderline ? 1 : 0;
  EXPECT_EQ(underlined, 1);

  // January 1999 starts on a Friday, so this cell now shows the 16th. The underline goes, but the
  // painter still records the cell as today's.
  Paint(1999, 1);  // the same cell receives another day: underline removed
  EXPECT_FALSE(grid_.Cell(row, col).FontUnderline);
  EXPECT_EQ(painter_.TodayRow, row);
}

TEST_F(PainterTest, UnderlineStaysOnACellThatStaysEmpty) {
  // 31 January 2000 uses row 6, column 1. February and March leave that cell empty, and July
  // writes its 31st there.
  clock_ = FixedClock({2000, 1, 31});
  SetToday(calendar_, clock_);
  Paint(2000, 1);
  ASSERT_TRUE(grid_.Cell(6, 1).FontUnderline);
  Paint(2000, 2);  // ends in row 5
  EXPECT_EQ(grid_.Cell(6, 1).Text, "");
  // An underline is removed only when the cell receives another day. An empty cell keeps it.
  EXPECT_TRUE(grid_.Cell(6, 1).FontUnderline);
  Paint(2000, 3);  // 1 March 2000 is a Wednesday: 31 March lands in row 5
  EXPECT_TRUE(grid_.Cell(6, 1).FontUnderline);
  Paint(2000, 7);  // July 2000 starts on Saturday: row 6 column 1 is the 31st
  EXPECT_EQ(grid_.Cell(6, 1).Text, "３１");
  EXPECT_FALSE(grid_.Cell(6, 1).FontUnderline);
}

TEST_F(PainterTest, TodayCellTypefaceFollowsTheGridSwitch) {
  clock_ = FixedClock({1999, 3, 10});
  SetToday(calendar_, clock_);
  // With the grid typeface switch on, today's cell takes gothic at the grid's size. Other cells
  // keep no font of their own.
  settings_[Setting::GridFontGothic] = SettingValue::FromNumber(1);
  Paint(1999, 3);
  EXPECT_EQ(CellOf(10).FontName, std::string("ＭＳ Ｐゴシック"));
  EXPECT_EQ(CellOf(10).FontSize, 20.5);
  EXPECT_FALSE(CellOf(11).FontName.has_value());
}

TEST_F(PainterTest, Sizes) {
  // Each case gives the column width and row height picked for an area in twips, and the grid's
  // total of seven of them plus 50. For the main window, 7 × 820 + 50 = 5790 and 7 × 271 + 50 =
  // 1947.
  struct Case {
    const char* name;
    GridKind kind;
    double width, height;
    int colWidth, gridWidth;
    double fontSize;
    int rowHeight, gridHeight;
  };
  // clang-format off
  const Case cases[] = {
      {"main window",     GridKind::Month,    5976, 1920, 820, 5790, 20.5, 271, 1947},
      {"vertical view",   GridKind::YearTate, 5892, 1080, 252, 1814, 6.3,  152, 1114},
      {"horizontal view", GridKind::YearYoko, 8364, 1440, 268, 1926, 6.7,  204, 1478},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paint(1999, 3, c.kind, c.width, c.height);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(grid_.ColWidth(i), c.colWidth);
      EXPECT_EQ(grid_.RowHeight(i), c.rowHeight);
    }
    EXPECT_EQ(grid_.Width, c.gridWidth);
    EXPECT_EQ(grid_.Height, c.gridHeight);
    EXPECT_DOUBLE_EQ(grid_.FontSize, c.fontSize);
    // The same height again gives the same grid: nothing grows across paints.
    Paint(1999, 4, c.kind, c.width, c.height);
    EXPECT_EQ(grid_.Height, c.gridHeight);
  }
}

TEST_F(PainterTest, SizesThatDoNotFitAreSkipped) {
  // A width of 1e9 leaves every column at 0 and the grid at 0 + 50, yet the days are still
  // written.
  Paint(1999, 3, GridKind::Month, 1e9, 1e9);
  EXPECT_EQ(grid_.ColWidth(0), 0);
  EXPECT_EQ(grid_.Width, 50);
  EXPECT_EQ(Find(1), std::make_pair(1, 1));  // the days are still written
  // With a usable width and a height of 1e9, the columns get the main window's 820.
  Paint(1999, 3, GridKind::Month, 5976, 1e9);
  EXPECT_EQ(grid_.ColWidth(0), 820);
  EXPECT_EQ(grid_.RowHeight(0), 812);  // the height step kept x = 820, then × 0.99
}

// Halves round to the even neighbour. A result outside -32768 to 32767, or NaN, gives nullopt. So
// 32767.5 rounds to 32768 and fails, -32768.5 rounds to -32768 and passes, and -32768.51 rounds to
// -32769 and fails.
TEST(Nearest16, HalvesToEvenAndRange) {
  EXPECT_EQ(Nearest16(2.5), 2);
  EXPECT_EQ(Nearest16(3.5), 4);
  EXPECT_EQ(Nearest16(-2.5), -2);
  EXPECT_EQ(Nearest16(853.714), 854);
  EXPECT_EQ(Nearest16(32767.4), 32767);
  EXPECT_EQ(Nearest16(32767.5), std::nullopt);
  EXPECT_EQ(Nearest16(-32768.0), -32768);
  EXPECT_EQ(Nearest16(-32769.0), std::nullopt);
  EXPECT_EQ(Nearest16(-3.5), -4);
  EXPECT_EQ(Nearest16(-0.5), 0);
  EXPECT_EQ(Nearest16(-853.714), -854);
  EXPECT_EQ(Nearest16(-32768.5), -32768);
  EXPECT_EQ(Nearest16(-32768.51), std::nullopt);
  EXPECT_EQ(Nearest16(32766.5), 32766);
  EXPECT_EQ(Nearest16(std::nan("")), std::nullopt);
  EXPECT_EQ(Nearest16(1e300), std::nullopt);
}

TEST_F(PainterTest, PaintBeforeTheMonthIsSet) {
  Paint(2000, 1);
  // Year and month 0 mean no month is chosen yet. The header stays, every day cell is emptied and
  // the marks hold no holiday.
  Paint(0, 0);
  EXPECT_EQ(grid_.Cell(0, 0).Text, " 日");
  for (int r = 1; r < 7; ++r)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(grid_.Cell(r, c).Text, "");
  EXPECT_EQ(marks_.HolidayDays[0], 0);
}

TEST_F(PainterTest, MissingDayListMarksNoHoliday) {
  // Without a day-list file the default source marks no holiday at all. The table's equinox keeps
  // the Sunday background, and the Monday after it stays plain.
  dayList_.reset();
  Paint(1999, 3);
  EXPECT_EQ(CellOf(21).BackColor, kSundayBack);
  EXPECT_EQ(CellOf(22).BackColor, kNumberBack);
}

// The shipped day list: the law's fixed dates.
std::string ShippedDayList() {
  // The shipped list's fixed dates, so that both sources are compared on the same list.
  std::vector<std::string> entries;
  for (auto [month, day] : {std::pair{1, 1},
                            {2, 11},
                            {2, 23},
                            {4, 29},
                            {5, 3},
                            {5, 4},
                            {5, 5},
                            {8, 11},
                            {11, 3},
                            {11, 23}}) {
    entries.push_back(Entry(month, day));
  }
  return DayList(entries, {});
}

TEST_F(PainterTest, HolidaysByTheLawAndByTheTableAndList) {
  // Each case reads one background under the default source (Off) and under kLaw (On). Under the
  // default source a cell never gets a holiday name.
  struct Case {
    const char* Name;
    int Year, Month, Day;
    OleColor Off, On;  // the cell's background with the choice off and on
  };
  // clang-format off
  const Case cases[] = {
      {"2026: 振替休日 missing from the list",   2026, 5,  6, kNumberBack,   kHolidayBack},
      {"2026: 海の日 a third Monday",           2026, 7, 20, kNumberBack,   kHolidayBack},
      {"2026: 敬老の日",                        2026, 9, 21, kNumberBack,   kHolidayBack},
      {"2026: 国民の休日",                      2026, 9, 22, kNumberBack,   kHolidayBack},
      {"2026: the table's equinox",             2026, 9, 23, kHolidayBack,  kHolidayBack},
      {"2014: 2/23 a Sunday, no holiday yet",   2014, 2, 23, kHolidayBack,  kSundayBack},
      {"2014: nor the Monday after it",         2014, 2, 24, kHolidayBack,  kNumberBack},
      {"2010: no 山の日 yet",                   2010, 8, 11, kHolidayBack,  kNumberBack},
      {"1999: equinox Sunday, Monday after",    1999, 3, 22, kHolidayBack,  kHolidayBack},
      {"1965: the table's 10 October",          1965, 10, 10, kHolidayBack, kSundayBack},
      {"1947: before the law, table and list",  1947, 1, 15, kHolidayBack,  kHolidayBack},
      {"2100: after 2099, table and list",      2100, 1, 15, kHolidayBack,  kHolidayBack},
  };
  // clang-format on
  WriteDayList(ShippedDayList());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    source_ = HolidaySource::kTableAndList;
    Paint(c.Year, c.Month);
    EXPECT_EQ(CellOf(c.Day).BackColor, c.Off);
    EXPECT_TRUE(CellOf(c.Day).HolidayName.empty());
    source_ = HolidaySource::kLaw;
    Paint(c.Year, c.Month);
    EXPECT_EQ(CellOf(c.Day).BackColor, c.On);
  }
}

TEST_F(PainterTest, UserHolidaysKeepTheSundayRuleBesideTheLaw) {
  // The user's own 23 December: 2029's is a Sunday, so the Monday is a holiday as well. The
  // law's 2/11 of 2029 is a Sunday too: its substitute comes from the law, named.
  WriteDayList(DayList({Entry(12, 23), Entry(2, 11)}, {Entry(12, 24)}));
  // Under kLaw a user-listed day on a Sunday still gets its Monday, and 24 December is both a
  // holiday and a special day, with the special colours winning.
  source_ = HolidaySource::kLaw;
  Paint(2029, 12);
  EXPECT_EQ(CellOf(23).BackColor, kHolidayBack);
  EXPECT_EQ(CellOf(24).BackColor, kSpecialBack);
  EXPECT_EQ(CellOf(24).ForeColor, kSpecialFore);
  EXPECT_EQ(CellOf(24).Kinds, (DayKinds{true, true, true, false}));
  EXPECT_EQ(CellOf(25).BackColor, kNumberBack);
  // 11 February is both in the user list and one of the law's days. It takes the law's name and
  // does not count as a list holiday, and the law also names the Monday after it.
  Paint(2029, 2);
  EXPECT_EQ(CellOf(11).HolidayName, "建国記念の日");
  EXPECT_FALSE(CellOf(11).Kinds.ListHoliday);
  EXPECT_EQ(CellOf(12).HolidayName, "振替休日");
  EXPECT_EQ(CellOf(12).BackColor, kHolidayBack);
}

// With the shipped list and the choice on, every month from 1955 to 2099 shows the law's days
// off as holidays, and no other day.
TEST_F(PainterTest, TheShippedListShowsTheLawExactly) {
  WriteDayList(ShippedDayList());
  source_ = HolidaySource::kLaw;
  // Day by day, the holiday background appears exactly where the law names a day, with that name.
  // No day counts as a list holiday, although the list holds ten of the law's dates.
  for (int year = 1955; year <= 2099; ++year) {
    const NationalHolidayYear law = NationalHolidaysOf(year);
    for (int month = 1; month <= 12; ++month) {
      Paint(year, month);
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        std::string_view expected;
        for (const NationalHoliday& h : law) {
          if (h.Month == month && h.Day == day) expected = h.Name;
        }
        const GridCell& cell = CellOf(day);
        ASSERT_EQ(cell.BackColor == kHolidayBack, !expected.empty())
            << year << "-" << month << "-" << day;
        ASSERT_EQ(cell.HolidayName, expected) << year << "-" << month << "-" << day;
        ASSERT_FALSE(cell.Kinds.ListHoliday) << year << "-" << month << "-" << day;
      }
    }
  }
}

// Long lists, duplicates included: each month shows exactly its own days, whatever the
// month painted before it.
TEST_F(PainterTest, LongListsLeaveNoStaleDayAndLoseNone) {
  // The cases give 2, 499, 500, 500 and 500 entries. The Sunday entries always follow the 1
  // January ones, and duplicates must still mark each day only once.
  struct Case {
    const char* Name;
    int Repeats;  // copies of " 1月 1日"
    int Sundays;  // copies of " 1月 3日" (a Sunday in 1999)
  };
  // clang-format off
  const Case cases[] = {
      {"short list",                      1,   1},
      {"498 and one Sunday entry",        498, 1},
      {"499 and one Sunday entry",        499, 1},
      {"one and 499 Sunday entries",      1,   499},
      {"500 Sunday entries",              0,   500},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> entries(static_cast<std::size_t>(c.Repeats), Entry(1, 1));
    entries.insert(entries.end(), static_cast<std::size_t>(c.Sundays), Entry(1, 3));
    WriteDayList(DayList(entries, {}));
    auto holidays = [this] {
      std::vector<int> days;
      for (int day = 1; day <= 31; ++day) {
        if (CellOf(day).BackColor == kHolidayBack) days.push_back(day);
      }
      return days;
    };
    // January 1999 holds 1 January if listed, the Sunday 3rd with its Monday the 4th, and the
    // 15th. In 2000 the 3rd is a Monday, so it needs no substitute.
    const std::vector<int> january1999 =
        c.Repeats > 0 ? std::vector<int>{1, 3, 4, 15} : std::vector<int>{3, 4, 15};
    const std::vector<int> january2000 =
        c.Repeats > 0 ? std::vector<int>{1, 3, 10} : std::vector<int>{3, 10};
    // Painting 1999, then 2000, then 1999 again shows that each paint rebuilds the marks, so
    // neither January shows a day of the other.
    Paint(1999, 1);
    EXPECT_EQ(holidays(), january1999);
    Paint(2000, 1);
    EXPECT_EQ(holidays(), january2000);
    Paint(1999, 1);
    EXPECT_EQ(holidays(), january1999);
  }
}

// Each decimal digit becomes its full-width form, the text that Find compares.
TEST(FullWidthNumber, Digits) {
  EXPECT_EQ(FullWidthNumber(1), "１");
  EXPECT_EQ(FullWidthNumber(10), "１０");
  EXPECT_EQ(FullWidthNumber(31), "３１");
}

}  // namespace
}  // namespace zopaku
