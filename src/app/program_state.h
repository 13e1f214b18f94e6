#pragma once

#include <memory>
#include <string>

#include "app/help_viewer.h"
#include "model/app_dir.h"
#include "model/calendar_state.h"
#include "model/day_list_file.h"
#include "model/day_marks.h"
#include "model/file_io.h"
#include "model/preference_file.h"
#include "model/program_files.h"
#include "settings/appearance_settings.h"
#include "settings/options_table.h"
#include "settings/settings_file.h"
#include "views/month_painter.h"
#include "widgets/message_box.h"

namespace zopaku {

// The program-wide state: one instance, created by Main and handed to the windows.
struct ProgramState {
  CalendarState Calendar;
  DayMarks Marks;
  PainterState Painter;
  // The appearance as the windows show it now, and as it was at the start (with the main
  // window's place as the desktop first gave it): a save at the end that would write
  // other bytes than that carries something the user changed in this run.
  AppearanceSettings Settings;
  AppearanceSettings SettingsAsLoaded;
  Preferences Prefs;  // read at the main window's load
  std::string HelpFile;
  std::shared_ptr<const Clock> Today = std::make_shared<SystemClock>();
  // The program's message boxes (the editor's); tests answer them.
  MessageBoxSeam ShowMessage = ShowMessageBox;
  std::shared_ptr<HelpService> Help = std::make_shared<HelpViewer>();

  std::string SettingsFilePath() const { return AppFilePath(Calendar.AppDir, kSettingsFileName); }
  std::string DayListFilePath() const { return AppFilePath(Calendar.AppDir, kDayListFileName); }
  std::string PreferenceFilePath() const {
    return AppFilePath(Calendar.AppDir, kPreferenceFileName);
  }

  // Reads the settings file into Settings, with the options dialog's boxes as it shows
  // them at every start.
  void LoadSettings() {
    Settings = ReadSettingsFile(SettingsFilePath());
    SetCheckValuesAsShown(Settings);
  }

  PaintContext MakePaintContext() { return PaintContext{Calendar, Marks, Painter, Settings}; }

  // The day-list file's bytes for a paint: read again only when the file has changed
  // since the last paint, so an edited file shows at the next paint.
  const std::optional<std::string>& DayListBytes() {
    return dayListReader_.Read(DayListFilePath()).Bytes;
  }

  // The day list's entries for a paint, null for a file that cannot be read: read from
  // the bytes again only when the file was read again or the year of today moved.
  const DayListEntries* DayListEntriesForPaint() {
    const std::optional<std::string>& bytes = DayListBytes();
    const int year = Today->Today().Year;
    if (entriesReads_ != dayListReader_.Reads() || entriesYear_ != year) {
      entries_ = bytes ? ReadDayListEntries(*bytes, *Today) : DayListEntries{};
      ++entriesRead_;
      entriesReads_ = dayListReader_.Reads();
      entriesYear_ = year;
    }
    return bytes ? &entries_ : nullptr;
  }
  // How many times the day list's entries were read from its bytes: for tests.
  int DayListEntriesRead() const { return entriesRead_; }

  // Collects the marks of one month from the day-list file, for the paint that follows.
  void LoadMonthMarks(int year, int month) {
    LoadDayMarksFromEntries(Marks, DayListEntriesForPaint(), year, month, Prefs.Holidays());
  }

 private:
  CachedFileReader dayListReader_{kDayListFileMaxBytes};
  DayListEntries entries_;
  int entriesReads_ = -1;
  int entriesYear_ = 0;
  int entriesRead_ = 0;
};

}  // namespace zopaku
