/*
 * Tests the day list editor. AddDay and DeleteDay change the holiday list (List1) or the
 * special-day list (List2) chosen by a DayListSide. AddDay reads the date box text against the
 * clock's year, and both show warnings or questions through a ShowEditorMessage callback.
 * OpenDayLists, SaveDayLists, UnreadableMessage and SaveFailureMessage read and write ZOPAKU2.DAT
 * in a temporary folder. A file read only in part is copied to ZOPAKU2.BAK before it is
 * overwritten, and a failed save leaves the old bytes and gives a reason sentence.
 */
#include "model/day_list_editor.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zopaku {
namespace {

namespace fs = std::filesystem;

// The warning shown for a box that names no valid month and day. Its two lines are joined by
// "\n\r".
constexpr const char* kDateMessage = "日付を入力して下さい！\n\r（例）１月１日";

// Records every message shown and answers questions with a fixed answer.
struct MessageLog {
  // Returned for every message shown; in these tests only the delete question's answer changes
  // what happens.
  bool Answer = true;
  std::vector<EditorMessage> Shown;

  ShowEditorMessage Show() {
    // The lambda captures this, so the MessageLog must outlive every call of the callback. Each
    // test keeps the log in scope across its AddDay or DeleteDay call.
    return [this](const EditorMessage& message) {
      Shown.push_back(message);
      return Answer;
    };
  }
};

std::vector<DayListItem> Items(const std::vector<std::string>& texts) {
  std::vector<DayListItem> items;
  // The second field stays std::nullopt, so the item carries nothing but its text.
  for (const std::string& text : texts) items.push_back(DayListItem{text, std::nullopt});
  return items;
}

std::vector<std::string> Texts(const std::vector<DayListItem>& items) {
  std::vector<std::string> texts;
  for (const DayListItem& item : items) texts.push_back(item.Text);
  return texts;
}

// The first `count` days of a common year, at most 365 distinct day entries.
std::vector<DayListItem> KnownDays(int count) {
  // Month lengths of a common year. Counting through them gives 365 distinct days at most, with no
  // date repeated.
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<DayListItem> items;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= kDays[month - 1]; ++day) {
      // Stops once count items exist, so KnownDays(364) ends on 30 December and any count above
      // 365 gives all 365.
      if (static_cast<int>(items.size()) == count) return items;
      // FormatDayEntry gives the same form that AddDay appends, so a date typed into a full list
      // is found among these by its exact text.
      items.push_back(DayListItem{FormatDayEntry(month, day), std::nullopt});
    }
  }
  return items;
}

// One AddDay case. An empty message means none may be shown, and added is the text AddDay must
// append.
struct AddCase {
  const char* name;
  int year;  // the clock's current year
  std::vector<std::string> before;
  int known;  // when not 0: the list starts with this many distinct days
  DayListSide side;
  const char* box;  // the date box's text
  std::optional<EditorMessage> message;
  const char* added;  // the new last item, or null when refused
};

// clang-format off
const AddCase kAddCases[] = {
  {"typed 0101 to empty",    2024, {}, 0, DayListSide::kHoliday,    " 01月01日", {}, " 1月 1日"},
  {"typed 1223",             2024, {" 1月 1日"}, 0, DayListSide::kHoliday, " 12月23日", {}, " 12月 23日"},
  {"special side",           2024, {}, 0, DayListSide::kSpecialDay, " 07月07日", {}, " 7月 7日"},
  {"duplicate holiday",      2024, {" 1月 1日"}, 0, DayListSide::kHoliday, " 01月01日",
   EditorMessage{"祝祭日の追加", "すでに登録済みです！", MessageStyle::kWarning}, nullptr},
  {"duplicate special day",  2024, {" 1月 1日"}, 0, DayListSide::kSpecialDay, " 01月01日",
   EditorMessage{"特定日の追加", "すでに登録済みです！", MessageStyle::kWarning}, nullptr},
  {"duplicate needs exact text", 2024, {"1月1日", " 1月  1日"}, 0, DayListSide::kHoliday,
   " 01月01日", {}, " 1月 1日"},
  {"empty box",              2024, {}, 0, DayListSide::kHoliday,    "   月  日",
   EditorMessage{"祝祭日の追加", kDateMessage, MessageStyle::kWarning}, nullptr},
  {"half-typed box",         2024, {}, 0, DayListSide::kSpecialDay, " 1 月  日",
   EditorMessage{"特定日の追加", kDateMessage, MessageStyle::kWarning}, nullptr},
  {"month 13",               2024, {}, 0, DayListSide::kHoliday,    " 13月01日",
   EditorMessage{"祝祭日の追加", kDateMessage, MessageStyle::kWarning}, nullptr},
  {"30 February",            2024, {}, 0, DayListSide::kHoliday,    " 02月30日",
   EditorMessage{"祝祭日の追加", kDateMessage, MessageStyle::kWarning}, nullptr},
  {"29 February, leap year", 2024, {}, 0, DayListSide::kHoliday,    " 02月29日", {}, " 2月 29日"},
  {"29 February, common",    2023, {}, 0, DayListSide::kHoliday,    " 02月29日",
   EditorMessage{"祝祭日の追加", kDateMessage, MessageStyle::kWarning}, nullptr},
  {"full holiday list",      2024, {}, 365, DayListSide::kHoliday,    " 02月29日",
   EditorMessage{"祝祭日の追加", "祝祭日は３６５日以下にして下さい！", MessageStyle::kWarning}, nullptr},
  {"full special-day list",  2024, {}, 365, DayListSide::kSpecialDay, " 02月29日",
   EditorMessage{"特定日の追加", "特定日は３６５日以下にして下さい！", MessageStyle::kWarning}, nullptr},
  {"full list, already in it", 2024, {}, 365, DayListSide::kHoliday,   " 01月01日",
   EditorMessage{"祝祭日の追加", "祝祭日は３６５日以下にして下さい！", MessageStyle::kWarning}, nullptr},
  {"full list, bad date",    2024, {}, 365, DayListSide::kHoliday,    " 00月01日",
   EditorMessage{"祝祭日の追加", kDateMessage, MessageStyle::kWarning}, nullptr},
  {"364 items still accept", 2024, {}, 364, DayListSide::kHoliday,    " 02月29日", {}, " 2月 29日"},
};
// clang-format on

TEST(DayListEditorTest, AddFollowsDateThenLimitThenDuplicate) {
  // Each case also fills the other side with one item, to check that AddDay leaves that side
  // untouched.
  for (const AddCase& c : kAddCases) {
    SCOPED_TRACE(c.name);
    DayListEditorLists lists;
    // When known is set it replaces before; no case uses both.
    const std::vector<DayListItem> start = c.known ? KnownDays(c.known) : Items(c.before);
    lists.Side(c.side) = start;
    const std::vector<DayListItem> other = Items({" 5月 5日"});
    lists.Side(c.side == DayListSide::kHoliday ? DayListSide::kSpecialDay : DayListSide::kHoliday) =
        other;
    MessageLog log;
    // The year decides whether 29 February is accepted: 2024 yes, 2023 no.
    const FixedClock clock({c.year, 6, 15});

    // The checks run in order: date, then the 365-item limit, then duplicates. "full list, bad
    // date" therefore gets the date warning, and "full list, already in it" gets the limit
    // warning, not the duplicate one.
    const bool added = AddDay(lists, c.side, c.box, clock, log.Show());

    // AddDay returns true only when it appended an item.
    EXPECT_EQ(added, c.added != nullptr);
    if (c.message) {
      // Every refusal shows exactly one message and every acceptance shows none.
      ASSERT_EQ(log.Shown.size(), 1u);
      EXPECT_EQ(log.Shown[0], *c.message);
    } else {
      EXPECT_TRUE(log.Shown.empty());
    }
    // An accepted date goes to the end of the list in FormatDayEntry's form, " 1月 1日" from "
    // 01月01日". In "duplicate needs exact text", "1月1日" and " 1月  1日" name the same day but differ
    // as text, so the add still succeeds.
    std::vector<std::string> expected = Texts(start);
    if (c.added) expected.push_back(c.added);
    EXPECT_EQ(Texts(lists.Side(c.side)), expected);
    const DayListSide otherSide =
        c.side == DayListSide::kHoliday ? DayListSide::kSpecialDay : DayListSide::kHoliday;
    EXPECT_EQ(lists.Side(otherSide), other);
  }
}

TEST(DayListEditorTest, SameDayMayBeHolidayAndSpecialDay) {
  // Each side checks duplicates only against itself, so the date goes into both lists. The third
  // add is refused on the special-day side alone.
  DayListEditorLists lists;
  MessageLog log;
  const FixedClock clock({2024, 1, 1});
  EXPECT_TRUE(AddDay(lists, DayListSide::kHoliday, " 12月25日", clock, log.Show()));
  EXPECT_TRUE(AddDay(lists, DayListSide::kSpecialDay, " 12月25日", clock, log.Show()));
  EXPECT_FALSE(AddDay(lists, DayListSide::kSpecialDay, " 12月25日", clock, log.Show()));
  EXPECT_EQ(Texts(lists.List1), std::vector<std::string>{" 12月 25日"});
  EXPECT_EQ(Texts(lists.List2), std::vector<std::string>{" 12月 25日"});
  ASSERT_EQ(log.Shown.size(), 1u);
  EXPECT_EQ(log.Shown[0].Title, "特定日の追加");
}

// One DeleteDay case. messages lists every message expected, in the order shown.
struct DeleteCase {
  const char* name;
  DayListSide side;
  std::vector<std::string> before;
  std::optional<std::size_t> selected;
  bool answer;  // Yes to the question
  std::vector<EditorMessage> messages;
  std::vector<std::string> after;
};

// The question names the entry it deletes, without the blanks around it.
EditorMessage HolidayQuestion(const char* entry) {
  return {"祝祭日の削除", std::string("祝祭日「") + entry + "」を削除しますか？",
          MessageStyle::kQuestion};
}
EditorMessage SpecialQuestion(const char* entry) {
  return {"特定日の削除", std::string("特定日「") + entry + "」を削除しますか？",
          MessageStyle::kQuestion};
}
// Shown instead of a question when nothing is selected or the selected item is empty. No deletion
// follows.
const EditorMessage kHolidayNoSelection{"祝祭日の削除", "削除する項目を祝祭日から選択して下さい！",
                                        MessageStyle::kWarning};
const EditorMessage kSpecialNoSelection{"特定日の削除", "削除する項目を特定日から選択して下さい！",
                                        MessageStyle::kWarning};

// clang-format off
const DeleteCase kDeleteCases[] = {
  {"yes removes the selected", DayListSide::kHoliday, {" 1月 1日", " 2月 11日", " 5月 5日"}, 1, true,
   {HolidayQuestion("2月 11日")}, {" 1月 1日", " 5月 5日"}},
  {"no keeps the list",        DayListSide::kHoliday, {" 1月 1日", " 2月 11日"}, 0, false,
   {HolidayQuestion("1月 1日")}, {" 1月 1日", " 2月 11日"}},
  {"special side",             DayListSide::kSpecialDay, {" 7月 7日"}, 0, true,
   {SpecialQuestion("7月 7日")}, {}},
  {"blanks only",              DayListSide::kSpecialDay, {"  "}, 0, false,
   {SpecialQuestion("  ")}, {"  "}},
  {"nothing selected",         DayListSide::kHoliday, {" 1月 1日"}, std::nullopt, true,
   {kHolidayNoSelection}, {" 1月 1日"}},
  {"nothing selected, special", DayListSide::kSpecialDay, {}, std::nullopt, true,
   {kSpecialNoSelection}, {}},
  {"empty item selected",      DayListSide::kHoliday, {" 1月 1日", "", " 5月 5日"}, 1, true,
   {kHolidayNoSelection}, {" 1月 1日", "", " 5月 5日"}},
  {"text that is no date",     DayListSide::kSpecialDay, {"メモ"}, 0, true,
   {SpecialQuestion("メモ")}, {}},
};
// clang-format on

TEST(DayListEditorTest, DeleteAsksAndRemovesOnlyOnYes) {
  // "blanks only" shows that an all-blank item still counts as selected and appears as "  " in the
  // question. Text that names no date can be deleted too.
  for (const DeleteCase& c : kDeleteCases) {
    SCOPED_TRACE(c.name);
    DayListEditorLists lists;
    lists.Side(c.side) = Items(c.before);
    MessageLog log;
    log.Answer = c.answer;

    // selected is an index into the chosen side's list, or std::nullopt when nothing is selected.
    const bool removed = DeleteDay(lists, c.side, c.selected, log.Show());

    // Only a Yes to the question removes an item, so a shorter list means removed must be true.
    EXPECT_EQ(removed, c.after.size() < c.before.size());
    EXPECT_EQ(log.Shown, c.messages);
    EXPECT_EQ(Texts(lists.Side(c.side)), c.after);
  }
}

// --- Saving when the editor closes ---

const std::string kHolidayHeader = "---\x8F\x6A\x8D\xD5\x93\xFA---\r\n";
// Header lines as SaveDayLists writes them, in code page 932 bytes ending with CR LF.
const std::string kSpecialHeader = "---\x93\xC1\x92\xE8\x93\xFA---\r\n";

// Reads the whole file in binary so CR and LF bytes come back unchanged. A missing file gives an
// empty string.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The temporary stream is flushed and closed at the end of the statement, before the code under
  // test opens the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

class SaveDayListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in the buffer itself, which is why a writable
    // std::string's data() is passed.
    std::string pattern = (fs::temp_directory_path() / "day_list_editor_XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    file_ = dir_ / "ZOPAKU2.DAT";
    backup_ = dir_ / "ZOPAKU2.BAK";
  }
  // Deletes the folder with everything a test left in it, the backup included.
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_, file_, backup_;
};

TEST_F(SaveDayListsTest, FileReadInPartIsKeptAsBackupFirst) {
  // No special-day header: the holiday lines are read, the file counts as read in part.
  const std::string old = kHolidayHeader + " 1\x8C\x8E 1\x93\xFA\r\n";
  WriteBytes(file_, old);
  WriteBytes(backup_, "an older backup");
  DayListEditorLists lists = OpenDayLists(file_.string());
  // Without a special-day header the file counts as kPartial.
  ASSERT_EQ(lists.Read, DayListRead::kPartial);

  // The save first copies the file as it stood over the older ZOPAKU2.BAK, then writes the lists,
  // which now end with the special-day header.
  EXPECT_TRUE(SaveDayLists(file_.string(), lists).Saved);

  EXPECT_EQ(FileBytes(backup_), old);
  EXPECT_EQ(FileBytes(file_), old + kSpecialHeader);
}

// A file that is there but that this user may not read: the editor learns why, tells the
// user before it opens, and the close keeps the file as the backup.
TEST_F(SaveDayListsTest, UnreadableFileIsToldWithItsReasonAndKept) {
  const std::string old = kHolidayHeader + " 1\x8C\x8E 1\x93\xFA\r\n" + kSpecialHeader;
  WriteBytes(file_, old);
  // The folder allows everyone everything so that the unprivileged child can still create files in
  // it.
  fs::permissions(dir_, fs::perms::all);
  // The user's own file, mode 200: writable, not readable.
  fs::permissions(file_, fs::perms::owner_write);
  // Under root the file is first handed to uid 65534, so that owner's mode 200 refuses it reading.
  // If chown fails the test is skipped.
  if (::getuid() == 0 && ::chown(file_.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "no chown";
  // The child runs the check so that setuid never changes the test process. It reports through its
  // exit code.
  const pid_t child = ::fork();
  if (child == 0) {
    // Root reads any file: the check runs as nobody.
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(200);
    // An unreadable file opens as kPartial, with the errno in ReadError and both lists empty, so
    // the close keeps it as a backup.
    DayListEditorLists lists = OpenDayLists(file_.string());
    if (lists.Read != DayListRead::kPartial || lists.ReadError != EACCES) ::_exit(1);
    if (!lists.List1.empty() || !lists.List2.empty()) ::_exit(2);
    ::_exit(SaveDayLists(file_.string(), lists).Saved ? 0 : 3);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Exit code 200 means the child could not drop to uid 65534, which skips the test rather than
  // failing it.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 200) GTEST_SKIP() << "cannot become nobody";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1 not told unreadable, 2 lists filled, 3 not saved";
  EXPECT_EQ(FileBytes(backup_), old);
  // The lists opened empty, so the saved file holds only the two headers.
  EXPECT_EQ(FileBytes(file_), kHolidayHeader + kSpecialHeader);

  // UnreadableMessage builds its text from the path and the errno, with lines joined by "\r".
  // EACCES gives the permission sentence and EIO a disk-failure sentence.
  const EditorMessage message = UnreadableMessage(file_.string(), EACCES);
  EXPECT_EQ(message.Title, "ゾパク暦");
  EXPECT_EQ(message.Style, MessageStyle::kWarning);
  EXPECT_EQ(message.Text, "祝祭日と特定日のファイルを読み込めませんでした。\r" + file_.string() +
                              "\r読み取りが許可されていません。\r\r"
                              "一覧は空で開きます。閉じるときに保存すると、元のファイルは "
                              "ZOPAKU2.BAK として残ります。");
  EXPECT_NE(UnreadableMessage("f", EIO).Text.find("ディスクの読み書きに失敗しました。"),
            std::string::npos);
}

// A missing file opens as kMissing and the save creates it; reopened, it is kComplete. Neither
// case makes a backup.
TEST_F(SaveDayListsTest, CompleteOrMissingFileMakesNoBackup) {
  DayListEditorLists missing = OpenDayLists(file_.string());
  EXPECT_EQ(missing.Read, DayListRead::kMissing);
  EXPECT_TRUE(SaveDayLists(file_.string(), missing).Saved);
  DayListEditorLists complete = OpenDayLists(file_.string());
  EXPECT_EQ(complete.Read, DayListRead::kComplete);
  EXPECT_TRUE(SaveDayLists(file_.string(), complete).Saved);
  EXPECT_EQ(FileBytes(file_), kHolidayHeader + kSpecialHeader);
  EXPECT_FALSE(fs::exists(backup_));
}

TEST_F(SaveDayListsTest, FailureLeavesOldBytesAndGivesReason) {
  // A folder where the file should be: no process, root included, can replace it.
  fs::create_directory(file_);
  // Read is set to kComplete by hand, so the save goes straight to writing with no backup step.
  DayListEditorLists lists = OpenDayLists(file_.string());
  lists.List1 = Items({" 1月 1日"});
  lists.Read = DayListRead::kComplete;
  // Saved is false and Reason names the cause in a sentence for the user; the folder stays.
  const SaveOutcome outcome = SaveDayLists(file_.string(), lists);
  EXPECT_FALSE(outcome.Saved);
  EXPECT_EQ(outcome.Reason, "同じ名前のフォルダーがあります。");
  EXPECT_TRUE(fs::is_directory(file_));

  // The folder that should hold the file is a plain file.
  const fs::path plain = dir_ / "plain";
  WriteBytes(plain, "x");
  // A path through a regular file gives the missing-folder reason, and that file keeps its single
  // byte.
  const SaveOutcome throughFile = SaveDayLists((plain / "ZOPAKU2.DAT").string(), lists);
  EXPECT_FALSE(throughFile.Saved);
  EXPECT_EQ(throughFile.Reason, "保存先のフォルダーがありません。");
  EXPECT_EQ(FileBytes(plain), "x");

  // SaveFailureMessage offers Yes to go back to editing or No to close without saving, and puts
  // the reason on the line after the path.
  const EditorMessage message = SaveFailureMessage(file_.string(), outcome);
  EXPECT_EQ(message.Title, "ゾパク暦");
  EXPECT_EQ(message.Style, MessageStyle::kWarningChoice);
  EXPECT_EQ(message.YesCaption, "編集に戻る(&R)");
  EXPECT_EQ(message.NoCaption, "保存せずに閉じる(&C)");
  EXPECT_NE(message.Text.find(file_.string() + "\r同じ名前のフォルダーがあります。"),
            std::string::npos);
}

TEST_F(SaveDayListsTest, NoBackupNoWrite) {
  // A file read in part whose copy cannot be made is not overwritten.
  const std::string old = kHolidayHeader + "damaged";
  WriteBytes(file_, old);
  DayListEditorLists lists = OpenDayLists(file_.string());
  ASSERT_EQ(lists.Read, DayListRead::kPartial);
  // A folder with the backup's name stops the copy.
  fs::create_directory(backup_);
  WriteBytes(backup_ / "inside", "keeps the folder non-empty");

  const SaveOutcome outcome = SaveDayLists(file_.string(), lists);

  EXPECT_FALSE(outcome.Saved);
  // The reason names the backup, then gives the cause. No write follows a failed copy, so the file
  // keeps its old bytes.
  EXPECT_EQ(outcome.Reason,
            "元のファイルの控え ZOPAKU2.BAK を作れません。同じ名前のフォルダーがあります。");
  EXPECT_EQ(FileBytes(file_), old);
}

}  // namespace
}  // namespace zopaku
