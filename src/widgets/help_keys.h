#pragma once

#include <memory>
#include <string>

class QAction;
class QWidget;

namespace zopaku {

// Shows the help file at a numbered topic. The program's own viewer in a real run;
// tests put a fake in its place.
class HelpService {
 public:
  virtual ~HelpService() = default;
  // Shows topic `topic` of the help file at `file` and returns without waiting.
  virtual void ShowHelp(const std::string& file, int topic) = 0;
  // Closes whatever ShowHelp opened; nothing when nothing is open.
  virtual void CloseHelp() = 0;
};

// Help topics of the windows.
inline constexpr int kCalendarHelpTopic = 20;  // main window, year views, options dialog
inline constexpr int kEditorHelpTopic = 8;     // holiday and special-day editor

// Makes F1 pressed anywhere in the top-level window `window` ask `help` for `topic` of
// the help file `file`. Windows without a topic simply never call this.
void InstallHelpKey(QWidget* window, std::shared_ptr<HelpService> help, const std::string& file,
                    int topic);

// Adds the "ヘルプ（&H）" item (objectName KR_HELP) to a menu bar or menu. The item only
// posts an F1 key press to the window whose menu was used and returns, so that window
// answers it with its own topic once the event loop delivers the press.
QAction* AddHelpItem(QWidget* menu);

}  // namespace zopaku
