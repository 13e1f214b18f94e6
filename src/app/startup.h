#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "app/program_state.h"
#include "widgets/message_box.h"

namespace zopaku {

class MainWindow;

inline constexpr const char* kStartupFailureText =
    "起動出来ません。ハードディスクの\r容量などを確認して下さい。";

// What start-up needs from outside; tests replace the parts they cannot drive.
struct StartupServices {
  QString ExecutablePath;  // the running executable's own path
  std::function<std::unique_ptr<MainWindow>(ProgramState&)> CreateMainWindow;
  // The start-up failure's box: one OK button and no icon.
  MessageBoxSeam ShowMessage;
};

// The services of a real run: this executable's path, a real window, a real box.
StartupServices DefaultStartupServices();

// Works out the program folder, creates and loads the main window and shows it.
// On any failure shows the start-up message and returns nullptr.
std::unique_ptr<MainWindow> StartCalendar(ProgramState& state, const StartupServices& services);

// Starts the calendar and runs until its last window closes; 1 when start-up failed.
int RunCalendar(ProgramState& state, const StartupServices& services);

}  // namespace zopaku
