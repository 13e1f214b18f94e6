#pragma once

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "app/program_state.h"
#include "widgets/qt_support.h"

#include "support/temp_folder.h"

namespace zopaku {

// A file's bytes, and a file written with these bytes, by a Qt path.
inline std::string ReadFile(const QString& path) { return ReadBytes(path.toStdString()); }
inline void WriteFile(const QString& path, const std::string& bytes) {
  WriteBytes(path.toStdString(), bytes);
}

// A program state whose files live in a temporary folder, with a fixed today.
struct ProgramFixture {
  explicit ProgramFixture(CivilDate today) {
    state.Calendar.AppDir = dir.path().toStdString();
    state.HelpFile = AppFilePath(state.Calendar.AppDir, "ZP_KR.HLP");
    state.Today = std::make_shared<FixedClock>(today);
  }
  // From then on every message box the program asks for is answered OK and kept, in
  // order, in Shown.
  void RecordMessages() {
    state.ShowMessage = [this](const MessageBoxRequest& request) {
      Shown.push_back(request);
      return MessageAnswer::kOk;
    };
  }

  QTemporaryDir dir;
  ProgramState state;
  std::vector<MessageBoxRequest> Shown;
};

// The typeface the program named for a font: the last of its families, after the
// installed face that stands in for it.
inline QString NamedTypeface(const QFont& font) {
  return font.families().isEmpty() ? QString() : font.families().constLast();
}

// Pixels back to whole twips at the screen's DPI.
inline int TwipsOf(int pixels) {
  return static_cast<int>(PixelsToTwips(pixels, LogicalDpi()) + 0.5);
}

}  // namespace zopaku
