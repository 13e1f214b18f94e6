#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zopaku {

// Weekdays are numbered 1 = Sunday ... 7 = Saturday throughout the program.
// WeekdayOf gives this value for a text that names no date.
inline constexpr int Sentinel290 = 290;

struct CivilDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;
};

// Where today's date comes from; tests substitute a fixed date.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual CivilDate Today() const = 0;
};

// The local date of the system clock.
class SystemClock final : public Clock {
 public:
  CivilDate Today() const override;
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(CivilDate date) : date_(date) {}
  CivilDate Today() const override { return date_; }

 private:
  CivilDate date_;
};

struct CalendarState {
  std::string AppDir;             // folder of the executable, no trailing separator
  std::optional<int> ShownYear;   // unset until SetToday
  std::optional<int> ShownMonth;  // 1..12 once set
  int TodayYear = 0;
  int TodayMonth = 0;
  int TodayDay = 0;
  std::array<int, 13> FirstWeekday{};  // indexed by month 1..12; 1..7 or Sentinel290
};

// The captions SetToday gives the year and month labels.
struct TodayCaptions {
  std::string YearCaption;
  std::string MonthCaption;
};

// Decimal digits after one blank for zero and up, after "-" below zero.
std::string NumberText(std::int64_t n);

// Weekday of a "year/month/day" text (blanks allowed before each number), or
// Sentinel290 when the text names no date of years 1 to 9999.
int WeekdayOf(std::string_view dateText);

void FillFirstWeekdays(CalendarState& state, int year);

// Days of a month (1 to 12) on the proleptic Gregorian calendar; 0 for any other month.
int DaysInMonth(int year, int month);

TodayCaptions SetToday(CalendarState& state, const Clock& clock);

// Moves today's date to the clock's, leaving the shown year and month as they are; true
// when the date changed.
bool FollowToday(CalendarState& state, const Clock& clock);

// The caption of a year or month label: NumberText followed by "年" or "月".
std::string YearCaption(int year);
std::string MonthCaption(int month);

}  // namespace zopaku
