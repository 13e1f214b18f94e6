#pragma once

namespace zopaku {

// Starts the calendar: works out the program folder, loads and shows the main
// window and runs until the last window closes. Returns the process exit code.
int Main(int argc, char* argv[]);

}  // namespace zopaku
