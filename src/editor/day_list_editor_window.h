#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "widgets/help_keys.h"
#include "widgets/message_box.h"
#include "model/calendar_state.h"
#include "model/day_list_editor.h"

class QAction;
class QListWidget;
class QPushButton;

namespace zopaku {

class MaskedDateBox;

// What the editor needs from the program.
struct DayListEditorServices {
  std::string DayListFile;             // the program folder's ZOPAKU2.DAT
  std::shared_ptr<const Clock> Today;  // for reading 29 February
  MessageBoxSeam ShowMessage = ShowMessageBox;
  std::function<void()> AfterClose;  // runs once the editor has closed (the repaint)
  std::shared_ptr<HelpService> Help;   // F1 and the help item show its topic; none: nothing
  std::string HelpFile;
};

// The holiday and special-day editor: the holidays on the left, the special days on the
// right, each with a date box and add and delete buttons. Its lists are written to the
// day-list file when it closes.
class DayListEditorWindow : public QDialog {
  Q_OBJECT

 public:
  explicit DayListEditorWindow(DayListEditorServices services, QWidget* parent = nullptr);
  ~DayListEditorWindow() override;

  // Moves the window's outer top-left corner to the given place and fills the lists
  // from the file.
  void Load(QPoint outerTopLeft);

  // Shows the editor modal over every window of the program and returns when it has
  // closed.
  void RunModal();

  // The help item of the menu bar.
  QAction* HelpAction() const { return help_; }

  const DayListEditorLists& Lists() const { return lists_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape closes the editor as its close box does, which saves the lists.
  void reject() override { close(); }

 private:
  void BuildControls();
  void BuildMenus();
  void Add(DayListSide side);
  void Delete(DayListSide side);
  bool Show(const EditorMessage& message);
  QListWidget* ListOf(DayListSide side) const;

  DayListEditorServices services_;
  DayListEditorLists lists_;
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  MaskedDateBox* maskEdBox1_ = nullptr;
  MaskedDateBox* maskEdBox2_ = nullptr;
  QAction* help_ = nullptr;
  bool closed_ = false;
};

// Where the editor opens: 500 twips right of and 250 twips below the outer top-left
// corner of the window it is opened from.
QPoint DayListEditorPlace(const QWidget& openedFrom);

// Opens the editor from `openedFrom`, beside it, and runs it until it has closed.
void OpenDayListEditor(const DayListEditorServices& services, QWidget* openedFrom);

}  // namespace zopaku
