#pragma once

namespace zopaku {

// The styles of the program's message boxes, an icon and a set of buttons each, by the
// numbers the program's messages name them with.
enum class MessageStyle {
  kPlain = 0,      // no icon, OK
  kWarning = 48,   // exclamation icon, OK
  kQuestion = 36,  // question icon, Yes and No
  // Exclamation icon, Yes and No buttons under captions of their own. The Yes button is
  // the default and the answer when the box is closed without a choice, so it should be
  // the safe one.
  kWarningChoice = 52,
};

}  // namespace zopaku
