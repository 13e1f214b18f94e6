#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "day_list_fixture.h"
#include "model/day_marks.h"
#include "model/file_io.h"
#include "views/month_painter.h"

namespace zopaku {

// The painter's state over a day-list file as a user keeps it.
class PaintFixture {
 public:
  PaintFixture() {
    for (int n = 5; n <= 35; ++n) *settings_.Line(n) = SettingValue::FromText(" 255 ");
    *settings_.Line(31) = SettingValue::FromNumber(1);
    SetToday(calendar_, clock_);
  }

  PaintContext Context() { return PaintContext{calendar_, marks_, painter_, settings_}; }

  // The marks of one month, read from the file: a window's first paint after the file
  // changed.
  void LoadMarks(int year, int month) {
    LoadDayMarksFromBytes(marks_, ReadDataFile(dayList_.File(), kDayListFileMaxBytes).Bytes, clock_,
                          year, month, source_);
  }

  // The day list's entries, read once as the program does until the file changes.
  DayListEntries ReadEntries() const {
    const std::optional<std::string> bytes = ReadDataFile(File(), kDayListFileMaxBytes).Bytes;
    if (!bytes) std::abort();  // a benchmark over a missing file would time the wrong path
    return ReadDayListEntries(*bytes, clock_);
  }

  // The marks of one month from the entries, as every paint does.
  void LoadMarks(const DayListEntries& entries, int year, int month) {
    LoadDayMarksFromEntries(marks_, &entries, year, month, source_);
  }

  // Where the holidays come from: the table and the list unless told otherwise.
  void SetSource(HolidaySource source) { source_ = source; }
  const std::string& File() const { return dayList_.File(); }

 private:
  DayListFixture dayList_;
  CalendarState calendar_;
  DayMarks marks_;
  PainterState painter_;
  AppearanceSettings settings_;
  FixedClock clock_{{2024, 3, 20}};
  HolidaySource source_ = HolidaySource::kTableAndList;
};

}  // namespace zopaku
