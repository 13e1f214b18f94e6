/*
 * Carries the editor's list logic without any window. OpenDayLists reads both lists from the
 * day-list file. AddDay and DeleteDay change one side after checks, with their warnings and
 * questions shown through the caller's show function. SaveDayLists writes both lists back, keeping
 * a backup first when the file was read only in part. The two message builders compose the
 * unreadable-file and failed-save texts.
 */
#include "model/day_list_editor.h"

#include <algorithm>
#include <cerrno>

#include "model/file_io.h"
#include "model/program_files.h"

namespace zopaku {

namespace {

// What differs between the two sides of the editor.
struct SideTexts {
  const char* AddTitle;
  const char* FullText;
  const char* DeleteTitle;
  // Inserted before the quoted entry in the delete question.
  const char* ListName;  // the question names the entry: 祝祭日「1月 1日」を削除しますか？
  const char* NoSelectionText;
};

constexpr SideTexts kHolidayTexts{
    "祝祭日の追加", "祝祭日は３６５日以下にして下さい！",       "祝祭日の削除",
    "祝祭日",       "削除する項目を祝祭日から選択して下さい！",
};

constexpr SideTexts kSpecialDayTexts{
    "特定日の追加", "特定日は３６５日以下にして下さい！",       "特定日の削除",
    "特定日",       "削除する項目を特定日から選択して下さい！",
};

// The delete question with the entry it deletes, without the blanks around it.
std::string DeleteQuestion(const SideTexts& texts, std::string_view entry) {
  // The entry is trimmed of blanks, so " 1月 1日" is quoted as "1月 1日". An all-blank entry is left
  // as it is.
  const std::size_t first = entry.find_first_not_of(' ');
  const std::size_t last = entry.find_last_not_of(' ');
  if (first != std::string_view::npos) entry = entry.substr(first, last - first + 1);
  return std::string(texts.ListName) + "「" + std::string(entry) + "」を削除しますか？";
}

const SideTexts& TextsOf(DayListSide side) {
  return side == DayListSide::kHoliday ? kHolidayTexts : kSpecialDayTexts;
}

constexpr const char* kDuplicateText = "すでに登録済みです！";
// The example stands on a line of its own below, after a line feed and a carriage return.
constexpr const char* kDateText = "日付を入力して下さい！\n\r（例）１月１日";

SaveOutcome Failed(std::string_view what, int error) {
  return SaveOutcome{false, std::string(what) + FileErrorText(error)};
}

}  // namespace

DayListEditorLists OpenDayLists(const std::string& dayListFile) {
  DayListEditorLists lists;
  const FileRead read = ReadDataFile(dayListFile, kDayListFileMaxBytes);
  lists.Read = DayListsOfRead(read, lists.List1, lists.List2);
  // When the read failed without an error number, EIO stands in, so ReadError is nonzero for every
  // unreadable file.
  if (read.Outcome == FileReadOutcome::kUnreadable) lists.ReadError = read.Error ? read.Error : EIO;
  return lists;
}

bool AddDay(DayListEditorLists& lists, DayListSide side, std::string_view dateBoxText,
            const Clock& clock, const ShowEditorMessage& show) {
  const SideTexts& texts = TextsOf(side);
  std::vector<DayListItem>& list = lists.Side(side);
  // The checks run in this order: a missing or invalid date first, then a full list, then a
  // duplicate. Each one shows its warning and returns false, leaving the list unchanged.
  const std::optional<MonthDay> date = ReadMonthDay(dateBoxText, clock);
  if (!date) {
    show({texts.AddTitle, kDateText, MessageStyle::kWarning});
    return false;
  }
  const std::string entry = FormatDayEntry(date->Month, date->Day);
  if (list.size() >= kMaxDayListItems) {
    show({texts.AddTitle, texts.FullText, MessageStyle::kWarning});
    return false;
  }
  // Entries are compared by their formatted text, so the same date typed in a different form is
  // still found as a duplicate.
  const bool known = std::any_of(list.begin(), list.end(),
                                 [&entry](const DayListItem& item) { return item.Text == entry; });
  if (known) {
    show({texts.AddTitle, kDuplicateText, MessageStyle::kWarning});
    return false;
  }
  // A new entry carries no value in its second field.
  list.push_back(DayListItem{entry, std::nullopt});
  return true;
}

bool DeleteDay(DayListEditorLists& lists, DayListSide side, std::optional<std::size_t> selected,
               const ShowEditorMessage& show) {
  const SideTexts& texts = TextsOf(side);
  std::vector<DayListItem>& list = lists.Side(side);
  // An out-of-range index or an empty entry counts as no selection.
  if (!selected || *selected >= list.size() || list[*selected].Text.empty()) {
    show({texts.DeleteTitle, texts.NoSelectionText, MessageStyle::kWarning});
    return false;
  }
  // For a question, show returns false unless the user confirms, and then nothing is deleted.
  if (!show({texts.DeleteTitle, DeleteQuestion(texts, list[*selected].Text),
             MessageStyle::kQuestion})) {
    return false;
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(*selected));
  return true;
}

SaveOutcome SaveDayLists(const std::string& dayListFile, const DayListEditorLists& lists) {
  // Only a partial read needs the backup; if the backup fails, the file is not written at all.
  if (lists.Read == DayListRead::kPartial) {
    // Lines that were not read would vanish with the rewrite: the old file is kept first,
    // every byte of it, also beyond what the reader takes.
    errno = 0;
    if (!KeepBackup(dayListFile, SiblingPath(dayListFile, kDayListBackupName))) {
      return Failed("元のファイルの控え " + std::string(kDayListBackupName) + " を作れません。",
                    errno);
    }
  }
  // errno is cleared first, so a failure that sets no error reports 0 instead of a stale value.
  errno = 0;
  // With an empty prefix, the reason is only the error text.
  if (!WriteDayLists(dayListFile, lists.List1, lists.List2)) return Failed("", errno);
  return SaveOutcome{true, {}};
}

EditorMessage UnreadableMessage(const std::string& dayListFile, int error) {
  // Lines are separated by "\r", with a blank line before the closing advice.
  std::string text = "祝祭日と特定日のファイルを読み込めませんでした。\r";
  text += dayListFile + "\r";
  text += FileReadErrorText(error) + "\r\r";
  text += "一覧は空で開きます。閉じるときに保存すると、元のファイルは ";
  text += std::string(kDayListBackupName) + " として残ります。";
  return EditorMessage{std::string(kProgramTitle), text, MessageStyle::kWarning};
}

EditorMessage SaveFailureMessage(const std::string& dayListFile, const SaveOutcome& outcome) {
  std::string text = "祝祭日と特定日を保存できませんでした。\r";
  text += dayListFile + "\r";
  text += outcome.Reason + "\r\r";
  text += std::string("「") + kReturnToEditingCaption +
          "」: 一覧はそのままです。もう一度閉じると保存をやり直します。\r";
  text += std::string("「") + kCloseWithoutSavingCaption + "」: 変更は失われます。";
  // The two buttons take the return and discard captions, with R and C as their access keys.
  return EditorMessage{std::string(kProgramTitle), text, MessageStyle::kWarningChoice,
                       std::string(kReturnToEditingCaption) + "(&R)",
                       std::string(kCloseWithoutSavingCaption) + "(&C)"};
}

}  // namespace zopaku
