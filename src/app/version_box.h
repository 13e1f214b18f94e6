#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QPushButton;

namespace zopaku {

// Where the version box's outer top-left corner goes: on top of the options dialog,
// left edges aligned, its bottom on the dialog's top edge. Where that is above the
// screen's edge, the showing brings the box down onto the screen.
QPoint VersionBoxPlace(const QRect& dialogFrame, int boxOuterHeight);

// The version box: the program's icon, name and version, and an OK button that closes it.
// No system menu, close box, minimize or maximize button. Enter presses OK; Escape
// closes the box.
class VersionBox : public QWidget {
  Q_OBJECT

 public:
  explicit VersionBox(QWidget* optionsDialog);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPushButton* ok_ = nullptr;
};

// The options dialog's version button: opens the version box, placed against the dialog
// where it stands now; an open box only comes to the front, where it is. The box closes
// together with the dialog, whatever closes or hides the dialog.
VersionBox* ShowVersionBox(QWidget* optionsDialog);

// The dialog's open version box, or nullptr.
VersionBox* OpenVersionBox(QWidget* optionsDialog);

inline constexpr const char* kVersionBoxTitle = "ゾパク暦のﾊﾞｰｼﾞｮﾝ情報";
inline constexpr const char* kVersionText = "ゾパク暦　Ｖｅｒｓｉｏｎ　１．０１";

}  // namespace zopaku
