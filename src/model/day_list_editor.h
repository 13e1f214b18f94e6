#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/calendar_state.h"
#include "model/day_list_file.h"
#include "model/message.h"

namespace zopaku {

// The rules of the holiday and special-day editor, kept apart from its window: adding a
// day from a date box, deleting the selected item, and saving both lists when it closes.

// Through the editor a list never grows beyond this many items.
inline constexpr std::size_t kMaxDayListItems = 365;

// The two choices after a failed save, Yes first: the editor stays open, or it closes
// and the changes are lost.
inline constexpr const char* kReturnToEditingCaption = "編集に戻る";
inline constexpr const char* kCloseWithoutSavingCaption = "保存せずに閉じる";

struct EditorMessage {
  std::string Title;  // UTF-8
  std::string Text;   // UTF-8; CR, LF CR or CR LF stand for one line break
  MessageStyle Style = MessageStyle::kWarning;
  // The buttons of a kWarningChoice, with their access keys.
  std::string YesCaption{};
  std::string NoCaption{};

  bool operator==(const EditorMessage&) const = default;
};

// Shows a message and gives the answer: true for Yes. A warning's answer is not used.
using ShowEditorMessage = std::function<bool(const EditorMessage&)>;

enum class DayListSide {
  kHoliday,     // List1, the left side
  kSpecialDay,  // List2, the right side
};

// The editor's lists: List1 the holidays, List2 the special days, in the file's order
// followed by the order of addition.
struct DayListEditorLists {
  std::vector<DayListItem> List1;
  std::vector<DayListItem> List2;
  DayListRead Read = DayListRead::kMissing;  // how the file read at opening went
  int ReadError = 0;  // errno when the file is there but could not be read at all

  std::vector<DayListItem>& Side(DayListSide side) {
    return side == DayListSide::kHoliday ? List1 : List2;
  }
};

// Fills empty lists from the day-list file, every line as read.
DayListEditorLists OpenDayLists(const std::string& dayListFile);

// The message telling the user, before the editor opens, that the day-list file is there
// but could not be read, with the reason: the lists open empty, and the file is kept as
// ZOPAKU2.BAK when the editor saves.
EditorMessage UnreadableMessage(const std::string& dayListFile, int error);

// Adds the day of a date box's text (" 12月25日") to the side's list: the date is read
// first, then the list's limit and then a duplicate of the same text on that side only
// refuse it with a warning. True when the day was appended.
bool AddDay(DayListEditorLists& lists, DayListSide side, std::string_view dateBoxText,
            const Clock& clock, const ShowEditorMessage& show);

// Deletes the selected item of the side's list after the user confirms a question that
// names it. No selection and an empty item both count as nothing selected and give a
// warning. True when removed.
bool DeleteDay(DayListEditorLists& lists, DayListSide side, std::optional<std::size_t> selected,
               const ShowEditorMessage& show);

// Outcome of saving the lists when the editor closes.
struct SaveOutcome {
  bool Saved = false;
  std::string Reason;  // UTF-8, for the user, when not saved
};

// Writes both lists to the day-list file, replacing it atomically. When the file was read
// only in part at opening, its bytes are first kept as ZOPAKU2.BAK beside it; if that copy
// cannot be made, nothing is written, so no unread line is lost.
SaveOutcome SaveDayLists(const std::string& dayListFile, const DayListEditorLists& lists);

// The message telling the user that the lists could not be saved, with the reason.
EditorMessage SaveFailureMessage(const std::string& dayListFile, const SaveOutcome& outcome);

}  // namespace zopaku
