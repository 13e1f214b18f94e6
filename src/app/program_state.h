#pragma once

#include <memory>
#include <string>

#include "app/help_viewer.h"
#include "model/calendar_state.h"
#include "model/day_marks.h"
#include "settings/appearance_settings.h"
#include "settings/settings_file.h"
#include "views/month_painter.h"

namespace zopaku {

// The program-wide state: one instance, created by Main and handed to the windows.
struct ProgramState {
  CalendarState Calendar;
  DayMarks Marks;
  PainterState Painter;
  AppearanceSettings Settings;
  SettingsFileState SettingsFile;
  std::string HelpFile;
  std::shared_ptr<const Clock> Today = std::make_shared<SystemClock>();
  std::shared_ptr<HelpService> Help = std::make_shared<HelpViewer>();

  std::string SettingsFilePath() const { return AppFilePath(Calendar.AppDir, SettingsFileName); }
  std::string DayListFilePath() const { return AppFilePath(Calendar.AppDir, "ZOPAKU2.DAT"); }

  PaintContext MakePaintContext() {
    return PaintContext{Calendar, Marks, Painter, Settings, *Today, DayListFilePath()};
  }
};

}  // namespace zopaku
