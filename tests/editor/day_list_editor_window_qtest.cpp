/*
 * Tests the day-list editor window with its two lists, holidays and special days. It covers the
 * layout, focus order and modality, the masked date boxes and their typing, clicking and pasting,
 * and the message-box text and buttons. It also covers adding and deleting through buttons and
 * keys, and how the list file is read, written, backed up and reported when it cannot be read or
 * written. EditorFixture puts the list file in a temporary folder and supplies services: the file
 * path, a fixed clock, a message seam answered from a queue, and a counter of close callbacks.
 * Tests write raw bytes to the file, drive the editor through the fixture's helpers and compare
 * the bytes afterwards.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "editor/day_list_editor_window.h"
#include "editor/masked_date_box.h"
#include "views/month_painter.h"
#include "widgets/message_box.h"
#include "widgets/month_grid_widget.h"
#include "widgets/qt_support.h"

#include "support/qt_test_main.h"
#include "support/temp_folder.h"

using namespace zopaku;

namespace {

// File lines in code page 932, byte by byte.
const std::string& kHolidayHeader = kHolidayHeaderLine;
const std::string& kSpecialHeader = kSpecialHeaderLine;
// Each entry line ends with CR LF, as the editor is expected to write it.
const std::string kJan1 = DayEntryBytes(1, 1) + "\r\n";
const std::string kFeb11 = DayEntryBytes(2, 11) + "\r\n";
const std::string kJul7 = DayEntryBytes(7, 7) + "\r\n";
const std::string kDec23 = DayEntryBytes(12, 23) + "\r\n";
// Two holidays and one special day under their headers: the base file for most tests.
const std::string kSystemFile = kHolidayHeader + kJan1 + kFeb11 + kSpecialHeader + kJul7;

// When stat fails, the zeroed struct gives 0. A changed inode shows the file was replaced by a new
// one, not rewritten in place.
ino_t Inode(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_ino;
}

// Types a text key by key; characters without a key of their own (full-width digits, as an
// input method hands them over) come as key events that carry only their text.
void TypeKeys(QWidget* widget, const QString& keys) {
  for (const QChar c : keys) {
    if (c.unicode() < 0x80) {
      // ASCII characters go through keyClick, which picks the matching key.
      QTest::keyClick(widget, c.toLatin1());
    } else {
      // Key code 0 with only text imitates an input method handing over a composed character.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &press);
      QApplication::sendEvent(widget, &release);
    }
  }
}

// Answers message boxes from a queue (Yes when it runs dry) and remembers each request.
struct MessageRecorder {
  // Every request, in the order shown, for checking titles, texts and styles.
  QList<MessageBoxRequest> Shown;
  QList<MessageAnswer> Answers;

  // The seam keeps a pointer to this recorder, so the recorder must outlive every copy of the
  // seam.
  MessageBoxSeam Seam() {
    return [this](const MessageBoxRequest& request) {
      Shown.append(request);
      // Queued answers are used front first; once the queue is empty every question is answered
      // Yes.
      return Answers.isEmpty() ? MessageAnswer::kYes : Answers.takeFirst();
    };
  }
};

// Makes a file unwritable for this process, root included where the file system allows
// it (the immutable flag). False when nothing works here.
bool MakeUnwritable(const std::string& path) {
  // A non-root user is stopped by the permission bits, but root ignores them, so root needs the
  // immutable flag instead.
  if (::getuid() != 0) {
    ::chmod(path.c_str(), 0444);
  } else {
    const int fd = ::open(path.c_str(), O_RDONLY);
    int flags = 0;
    // When the file system does not support the flag, the ioctl fails and the file stays writable.
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
  }
  // Probing with a real write open checks the result rather than trusting the calls above.
  const int probe = ::open(path.c_str(), O_WRONLY);
  if (probe < 0) return true;
  ::close(probe);
  return false;
}

void MakeWritable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  int flags = 0;
  // The immutable flag is cleared only when it is set; a missing file makes every call here fail
  // with no effect.
  if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  if (fd >= 0) ::close(fd);
  ::chmod(path.c_str(), 0644);
}

// The editor over a day-list file in a temporary folder, with a fixed today.
struct EditorFixture {
  explicit EditorFixture(CivilDate today = {2024, 6, 15}) {
    // Dir is declared first, so it already exists when the constructor body builds these paths.
    File = QDir(Dir.path()).filePath("ZOPAKU2.DAT").toStdString();
    Backup = QDir(Dir.path()).filePath("ZOPAKU2.BAK").toStdString();
    Services.DayListFile = File;
    Services.Today = std::make_shared<FixedClock>(today);
    Services.ShowMessage = Messages.Seam();
    // Repaints counts the calls to AfterClose, which the tests treat as the repaint that follows
    // each close.
    Services.AfterClose = [this] { ++Repaints; };
  }
  // A file a failed test left unwritable must not keep its folder from being removed.
  ~EditorFixture() { MakeWritable(File); }

  DayListEditorWindow& Open() {
    Editor = std::make_unique<DayListEditorWindow>(Services);
    // Load runs before show, so anything Load reports comes before the window appears.
    Editor->Load(QPoint(100, 80));
    Editor->show();
    return *Editor;
  }

  template <typename T>
  T* Child(const char* name) {
    T* child = Editor->findChild<T*>(name);
    // A missing child stops the whole run with its name instead of crashing on a null pointer.
    if (!child) qFatal("no child %s", name);
    return child;
  }
  QStringList Items(const char* list) {
    QStringList items;
    auto* widget = Child<QListWidget>(list);
    for (int i = 0; i < widget->count(); ++i) items << widget->item(i)->text();
    return items;
  }
  void Click(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }
  void Type(const char* box, const char* keys) {
    auto* edit = Child<MaskedDateBox>(box);
    edit->setFocus();
    // Typing starts at the first place, so it overwrites digits left by an earlier Type, which
    // later steps rely on.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, QString::fromUtf8(keys));
  }
  void Select(const char* list, int row) {
    auto* widget = Child<QListWidget>(list);
    // The click goes to the item's centre in the viewport, the way a user selects.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                      widget->visualItemRect(widget->item(row)).center());
  }
  bool NothingSelected(const char* list) {
    return Child<QListWidget>(list)->selectionModel()->selectedRows().isEmpty();
  }

  QTemporaryDir Dir;
  std::string File, Backup;
  MessageRecorder Messages;
  DayListEditorServices Services;
  int Repaints = 0;
  std::unique_ptr<DayListEditorWindow> Editor;
};

}  // namespace

class DayListEditorWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsCaptionsPlacesAndMenus() {
    EditorFixture f;
    DayListEditorWindow& editor = f.Open();
    QCOMPARE(editor.objectName(), QString("DORUR_SYUKUJITU"));
    QCOMPARE(editor.windowTitle(), QString::fromUtf8("ゾパク暦"));
    QVERIFY(editor.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(editor.windowFlags() & Qt::WindowMaximizeButtonHint));
    // Px converts twips to pixels, and every place below is given in design twips.
    QCOMPARE(editor.findChild<QWidget*>("client")->size(), QSize(Px(5268), Px(1692)));
    struct Expected {
      const char* name;
      int left, top, width, height;
      const char* caption;
    };
    // clang-format off
    const Expected controls[] = {
        {"Label1",      120,    0,  732,  252, "祝祭日"},
        {"List1",       120,  240, 1212, 1308, nullptr},
        {"Label2",     1440,    0, 1212,  252, "祝祭日の追加"},
        {"MaskEdBox1", 1440,  240,  972,  300, nullptr},
        {"Command1",   1440,  720,  972,  300, "追加"},
        {"Command2",   1440, 1200,  972,  300, "削除"},
        {"Label3",     2760,    0,  612,  252, "特定日"},
        {"List2",      2760,  240, 1212, 1308, nullptr},
        {"Label4",     4080,    0, 1212,  252, "特定日の追加"},
        {"MaskEdBox2", 4080,  240,  972,  300, nullptr},
        {"Command3",   4080,  720,  972,  300, "追加"},
        {"Command4",   4080, 1200,  972,  300, "削除"},
    };
    // clang-format on
    for (const Expected& c : controls) {
      auto* widget = f.Child<QWidget>(c.name);
      QCOMPARE(widget->geometry(), QRect(Px(c.left), Px(c.top), Px(c.width), Px(c.height)));
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), QString::fromUtf8(c.caption));
      } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), QString::fromUtf8(c.caption));
        // No button is an auto-default, so Enter does not press a button merely because it has
        // focus.
        QVERIFY(!button->autoDefault());
      }
    }
    QCOMPARE(f.Child<QListWidget>("List1")->selectionMode(), QAbstractItemView::SingleSelection);

    const QList<QAction*> items = editor.findChild<QMenuBar*>()->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->objectName(), QString("KR_HELP"));
    QCOMPARE(items[0]->text(), QString::fromUtf8("ヘルプ（&H）"));
    QCOMPARE(items[0], editor.HelpAction());
    QCOMPARE(items[1]->objectName(), QString("TOKU_END"));
    QCOMPARE(items[1]->text(), QString::fromUtf8("終了(&E)"));
    // Both menu bar entries are plain actions without submenus.
    QVERIFY(!items[0]->menu() && !items[1]->menu());

    // Both date boxes start empty in their full form.
    QCOMPARE(f.Child<MaskedDateBox>("MaskEdBox1")->DateText(), QString::fromUtf8("   月  日"));
    QCOMPARE(f.Child<MaskedDateBox>("MaskEdBox2")->DateText(), QString::fromUtf8("   月  日"));
  }

  void focusStartsOnList1AndTabGoesFromEachDateBoxToItsAddButtonAndList() {
    EditorFixture f;
    DayListEditorWindow& editor = f.Open();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    QCOMPARE(QApplication::focusWidget(), f.Child<QWidget>("List1"));
    // Eight Tab stops starting from List1 go round both sides and return to List1.
    const char* order[] = {"Command2", "MaskEdBox2", "Command3", "List2",
                           "Command4", "MaskEdBox1", "Command1", "List1"};
    for (const char* next : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), QString(next));
    }
  }

  void opensModalBesideTheWindowItIsOpenedFrom() {
    EditorFixture f;
    QWidget options;
    options.setObjectName("DORUR_OPTION");
    options.setGeometry(300, 200, 300, 120);
    auto* button = new QPushButton("x", &options);
    button->setGeometry(10, 10, 80, 30);
    int optionClicks = 0;
    connect(button, &QPushButton::clicked, [&] { ++optionClicks; });
    options.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    const QPoint buttonInWindow = button->mapTo(&options, button->rect().center());
    // The editor is expected 500 by 250 twips from the frame corner of the window it is opened
    // from.
    const QPoint expected = options.frameGeometry().topLeft() + QPoint(Px(500), Px(250));

    // What the editor looked like while it ran; it is gone when the call returns.
    QString modalName, focusedName;
    Qt::WindowModality modality = Qt::NonModal;
    QPoint placedAt;
    // A zero timer fires inside the editor's modal loop, because OpenDayListEditor returns only
    // when the editor has closed.
    QTimer::singleShot(0, [&] {
      auto* editor = qobject_cast<DayListEditorWindow*>(QApplication::activeModalWidget());
      if (!editor) return;
      // When the editor never appears, it is closed so the test fails on the checks instead of
      // hanging.
      if (!QTest::qWaitForWindowExposed(editor)) {
        editor->close();
        return;
      }
      modalName = editor->objectName();
      modality = editor->windowModality();
      placedAt = editor->frameGeometry().topLeft();
      if (editor->focusWidget()) focusedName = editor->focusWidget()->objectName();
      // A click on the window underneath goes nowhere while the editor is open.
      QTest::mouseClick(options.windowHandle(), Qt::LeftButton, {}, buttonInWindow);
      QCoreApplication::processEvents();
      editor->close();
    });
    OpenDayListEditor(f.Services, &options);

    QCOMPARE(modalName, QString("DORUR_SYUKUJITU"));
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(placedAt, expected);
    QCOMPARE(focusedName, QString("List1"));
    QCOMPARE(optionClicks, 0);
    // One close callback follows the modal close.
    QCOMPARE(f.Repaints, 1);
    // Once it has closed, the same click reaches the window again.
    QTest::mouseClick(options.windowHandle(), Qt::LeftButton, {}, buttonInWindow);
    QCOMPARE(optionClicks, 1);
  }

  void dateBoxTakesOnlyDigitsIntoItsPlaces_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing typed") << "" << 0 << "   月  日";
    QTest::newRow("1225") << "1225" << 0 << " 12月25日";
    QTest::newRow("0101") << "0101" << 0 << " 01月01日";
    // Only the digits 1, 2, 2 and 5 are taken, in order; letters, signs and spaces are dropped.
    QTest::newRow("letters and signs dropped") << "a1/2-x2 5" << 0 << " 12月25日";
    QTest::newRow("full-width digits") << "１２２５" << 0 << " 12月25日";
    // Digits beyond the four places are ignored.
    QTest::newRow("more than four digits") << "122599" << 0 << " 12月25日";
    QTest::newRow("one backspace") << "1225" << 1 << " 12月2 日";
    // The third backspace skips the month character and removes the month's second digit.
    QTest::newRow("backspace over 月") << "1225" << 3 << " 1 月  日";
    // Backspaces beyond the start do nothing more.
    QTest::newRow("all rubbed out") << "1225" << 6 << "   月  日";
  }

  void dateBoxTakesOnlyDigitsIntoItsPlaces() {
    QFETCH(QString, keys);
    QFETCH(int, backspaces);
    QFETCH(QString, text);
    MaskedDateBox box;
    box.show();
    box.setFocus();
    box.setCursorPosition(0);
    TypeKeys(&box, keys);
    for (int i = 0; i < backspaces; ++i) QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.DateText(), text);
    // The text is always seven characters: a leading space, two month places, the month character,
    // two day places and the day character.
    QCOMPARE(box.DateText().size(), 7);
  }

  void clickBehindTheDigitsTypesIntoTheFirstBlankPlace() {
    MaskedDateBox box;
    box.resize(200, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The click lands behind the digits in an empty box, and typing still starts at the month.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 4, box.height() / 2));
    TypeKeys(&box, "1225");
    QCOMPARE(box.DateText(), QString::fromUtf8(" 12月25日"));
    // Once the month is there, a click at the end continues with the day.
    box.clear();
    box.setCursorPosition(0);
    TypeKeys(&box, "07");
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 4, box.height() / 2));
    TypeKeys(&box, "7");
    QCOMPARE(box.DateText(), QString::fromUtf8(" 07月7 日"));
    // A click into the typed digits leaves the cursor where it was put.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(2, box.height() / 2));
    // Position 0 or 1 is accepted, depending on which side of the first character the click lands.
    QVERIFY(box.cursorPosition() <= 1);
  }

  void dateBoxPastesOnlyDigits_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::newRow("slashes") << "12/25"
                             << " 12月25日";
    QTest::newRow("the box's own form") << " 1月 1日"
                                        << " 11月  日";
    QTest::newRow("full-width date") << "１２月２５日"
                                     << " 12月25日";
    QTest::newRow("no digits") << "abc"
                               << "   月  日";
  }

  void dateBoxPastesOnlyDigits() {
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    MaskedDateBox box;
    box.show();
    box.setFocus();
    box.setCursorPosition(0);
    QApplication::clipboard()->setText(clipboard);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.DateText(), text);
  }

  void messageLinesMakeOneBreakOfEachLineEnd_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lines");
    QTest::newRow("CR") << "a\rb"
                        << "a\nb";
    QTest::newRow("LF CR") << "a\n\rb"
                           << "a\nb";
    QTest::newRow("CR LF") << "a\r\nb"
                           << "a\nb";
    // Two CRs in a row give two breaks, so an empty line stays.
    QTest::newRow("two CRs") << "a\r\rb"
                             << "a\n\nb";
    QTest::newRow("date message") << QString::fromUtf8("日付を入力して下さい！\n\r（例）１月１日")
                                  << QString::fromUtf8("日付を入力して下さい！\n（例）１月１日");
  }

  void messageLinesMakeOneBreakOfEachLineEnd() {
    QFETCH(QString, text);
    QFETCH(QString, lines);
    QCOMPARE(MessageBoxLines(text), lines);
  }

  void realBoxesShowTheirIconsAndButtons() {
    struct Seen {
      QMessageBox::Icon icon = QMessageBox::NoIcon;
      QStringList buttons;
      QString text;
    } seen;
    auto answerWith = [&seen](const char* caption) {
      // A zero timer reaches the modal message box while ShowMessageBox waits, records it, and
      // clicks the button with the given caption.
      QTimer::singleShot(0, [&seen, caption] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.icon = box->icon();
        seen.text = box->text();
        seen.buttons.clear();
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
        for (QAbstractButton* b : box->buttons()) {
          if (b->text() == QString::fromUtf8(caption)) b->click();
        }
      });
    };
    answerWith("いいえ(&N)");
    QCOMPARE(ShowMessageBox({"t", "q", MessageStyle::kQuestion, {}, {}}), MessageAnswer::kNo);
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.buttons.size(), 2);

    answerWith("OK");
    QCOMPARE(ShowMessageBox({"t", "a\n\rb", MessageStyle::kWarning, {}, {}}),
             MessageAnswer::kOk);
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.buttons, QStringList{"OK"});
    QCOMPARE(seen.text, QString("a\nb"));

    answerWith("閉じる");
    // A warning with a choice shows the request's own two captions, and the second one answers
    // kNo.
    QCOMPARE(ShowMessageBox({"t", "w", MessageStyle::kWarningChoice, "戻る", "閉じる"}),
             MessageAnswer::kNo);
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.buttons.size(), 2);
  }

  void addAndDeleteThroughTheButtons() {
    EditorFixture f;
    // The empty line between the holiday and the header becomes an empty item in List1.
    WriteBytes(f.File, kHolidayHeader + kJan1 + "\r\n" + kSpecialHeader);
    f.Open();
    QCOMPARE(f.Items("List1"), (QStringList{" 1月 1日", ""}));

    f.Type("MaskEdBox1", "1223");
    f.Click("Command1");
    // The list form of a date differs from the box form, and the box keeps its text after the add.
    QCOMPARE(f.Items("List1"), (QStringList{" 1月 1日", "", " 12月 23日"}));
    QCOMPARE(f.Child<MaskedDateBox>("MaskEdBox1")->DateText(), QString::fromUtf8(" 12月23日"));
    QVERIFY(f.NothingSelected("List1"));
    QVERIFY(f.Messages.Shown.isEmpty());

    // The same date again on the same side, then on the other side.
    f.Select("List1", 0);
    f.Click("Command1");
    QCOMPARE(f.Messages.Shown.size(), 1);
    QCOMPARE(f.Messages.Shown[0].Title, QString::fromUtf8("祝祭日の追加"));
    QCOMPARE(f.Messages.Shown[0].Text, QString::fromUtf8("すでに登録済みです！"));
    QCOMPARE(f.Messages.Shown[0].Style, MessageStyle::kWarning);
    QVERIFY(f.NothingSelected("List1"));
    f.Type("MaskEdBox2", "1223");
    f.Click("Command3");
    // The same date is allowed on the other side, because duplicates are checked per list.
    QCOMPARE(f.Items("List2"), QStringList{" 12月 23日"});

    // A date that does not exist: the date message, the box keeps its text.
    f.Type("MaskEdBox2", "0230");
    f.Click("Command3");
    QCOMPARE(f.Messages.Shown.size(), 2);
    QCOMPARE(f.Messages.Shown[1].Title, QString::fromUtf8("特定日の追加"));
    QCOMPARE(f.Messages.Shown[1].Text,
             QString::fromUtf8("日付を入力して下さい！\n\r（例）１月１日"));
    QCOMPARE(f.Child<MaskedDateBox>("MaskEdBox2")->DateText(), QString::fromUtf8(" 02月30日"));

    // The empty item counts as nothing selected.
    f.Select("List1", 1);
    f.Click("Command2");
    QCOMPARE(f.Messages.Shown.size(), 3);
    QCOMPARE(f.Messages.Shown[2].Text,
             QString::fromUtf8("削除する項目を祝祭日から選択して下さい！"));
    QCOMPARE(f.Items("List1").size(), 3);

    // No keeps the item; Yes removes it; nothing is selected afterwards.
    f.Messages.Answers = {MessageAnswer::kNo, MessageAnswer::kYes};
    f.Select("List1", 0);
    f.Click("Command2");
    QCOMPARE(f.Messages.Shown.size(), 4);
    QCOMPARE(f.Messages.Shown[3].Title, QString::fromUtf8("祝祭日の削除"));
    QCOMPARE(f.Messages.Shown[3].Text, QString::fromUtf8("祝祭日「1月 1日」を削除しますか？"));
    QCOMPARE(f.Messages.Shown[3].Style, MessageStyle::kQuestion);
    QCOMPARE(f.Items("List1").size(), 3);
    QVERIFY(f.NothingSelected("List1"));
    f.Select("List1", 0);
    f.Click("Command2");
    QCOMPARE(f.Items("List1"), (QStringList{"", " 12月 23日"}));
    QVERIFY(f.NothingSelected("List1"));
    // The editor's own list still counts the empty line, giving 2 entries.
    QCOMPARE(f.Editor->Lists().List1.size(), std::size_t(2));
  }

  // The lists measure one line of each form and give the others its size: every line
  // takes the same place, and the lists draw the same, as when each line is measured.
  void linesMeasuredOncePerFormTakeTheirOwnRoom() {
    EditorFixture f;
    std::string holidays, specials;
    // Month i % 12 + 1 and day i % 28 + 1 always form a real date; the special days use (i + 5) %
    // 28 + 1.
    for (int i = 0; i < 60; ++i) {
      char line[32];
      // " 1月  1日", "12月 15日" and the like, in code page 932.
      std::snprintf(line, sizeof line, "%2d\x8c\x8e%3d\x93\xfa\r\n", i % 12 + 1, i % 28 + 1);
      holidays += line;
      specials += DayEntryBytes(i % 12 + 1, (i + 5) % 28 + 1) + "\r\n";
    }
    // Lines of other forms: empty, Latin, full-width digits, too wide for the list, digits
    // alone, and each of them twice.
    const std::string odd =
        "\r\nabc\r\n\x82\x50\x82\x51\x8c\x8e\r\n" + std::string(40, 'W') + "\r\n1\r\n1234567\r\n";
    // The odd block holds 6 lines. List1 gets 60 dates and the block twice, 72 items; List2 gets
    // 60 dates and the block once, 66 items.
    WriteBytes(f.File, kHolidayHeader + odd + holidays + odd + kSpecialHeader + specials + odd);
    f.Open();
    QVERIFY(QTest::qWaitForWindowExposed(f.Editor.get()));
    for (const char* name : {"List1", "List2"}) {
      auto* list = f.Child<QListWidget>(name);
      QCOMPARE(list->count(), name == std::string("List1") ? 72 : 66);
      // Item rectangles are taken from the top of the list, so both runs compare the same scroll
      // state.
      auto places = [list] {
        list->verticalScrollBar()->setValue(0);
        QList<QRect> rects;
        for (int i = 0; i < list->count(); ++i) rects << list->visualItemRect(list->item(i));
        return rects;
      };
      // The list is grabbed at both scroll ends, which covers items far below the first page.
      auto pictures = [list] {
        QList<QImage> shots;
        for (int bar :
             {list->verticalScrollBar()->minimum(), list->verticalScrollBar()->maximum()}) {
          list->verticalScrollBar()->setValue(bar);
          shots << list->grab().toImage();
        }
        return shots;
      };
      const QList<QRect> given = places();
      const QList<QImage> drawn = pictures();
      int measured = 0;
      for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // An item's stored size hint must match the list's own measurement for that index; items
        // without one were the measured ones.
        const QVariant size = item->data(Qt::SizeHintRole);
        // With the hint cleared, the relayout below measures every item itself.
        item->setData(Qt::SizeHintRole, QVariant());
        measured += size.isValid() ? 0 : 1;
        if (size.isValid())
          QCOMPARE(size.toSize(), list->sizeHintForIndex(list->indexFromItem(item)));
      }
      // Fewer than 15 measured items out of 72 or 66 means the sizes came from one line of each
      // form.
      QVERIFY(measured < 15);  // a line of each form
      list->doItemsLayout();
      // The same places and pictures after measuring every item show that the stored sizes changed
      // nothing.
      QCOMPARE(places(), given);
      QCOMPARE(pictures(), drawn);
    }
  }

  void enterInADateBoxPressesItsAddButton() {
    EditorFixture f;
    WriteBytes(f.File, kSystemFile);
    DayListEditorWindow& editor = f.Open();
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));

    // Type a date, Enter: the day joins that side's list only.
    f.Type("MaskEdBox2", "1225");
    // Return in a date box adds the date to that box's own list only.
    QTest::keyClick(f.Child<MaskedDateBox>("MaskEdBox2"), Qt::Key_Return);
    QCOMPARE(f.Items("List2"), (QStringList{" 7月 7日", " 12月 25日"}));
    QCOMPARE(f.Items("List1"), (QStringList{" 1月 1日", " 2月 11日"}));
    f.Type("MaskEdBox1", "0505");
    // Enter on the keypad acts as Return.
    QTest::keyClick(f.Child<MaskedDateBox>("MaskEdBox1"), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.Items("List1"), (QStringList{" 1月 1日", " 2月 11日", " 5月 5日"}));
    QVERIFY(f.Messages.Shown.isEmpty());

    // An incomplete date: Enter still presses the button, which tells what is missing.
    auto* box = f.Child<MaskedDateBox>("MaskEdBox1");
    // An emptied box still makes Enter press the add button, and the button reports the missing
    // date.
    box->clear();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(f.Messages.Shown.size(), 1);
    QCOMPARE(f.Messages.Shown[0].Title, QString::fromUtf8("祝祭日の追加"));
    QCOMPARE(f.Items("List1").size(), 3);
    // The editor stays open: Enter is not the dialog's accept.
    QVERIFY(editor.isVisible());

    // Type a date, Tab, Space: the add button beside the box is the next stop.
    f.Type("MaskEdBox2", "0101");
    // Tab from the date box reaches the add button beside it, where Space presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Command3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // New dates are added at the end of the list, without sorting.
    QCOMPARE(f.Items("List2"), (QStringList{" 7月 7日", " 12月 25日", " 1月 1日"}));
  }

  void deleteKeyActsAsItsSidesDeleteButton() {
    EditorFixture f;
    WriteBytes(f.File, kSystemFile);
    DayListEditorWindow& editor = f.Open();
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));

    // Nothing selected: the side's own message, as its button gives it.
    auto* list2 = f.Child<QListWidget>("List2");
    list2->setFocus();
    // With nothing selected in List2, Delete gives List2's own message.
    QTest::keyClick(list2, Qt::Key_Delete);
    QCOMPARE(f.Messages.Shown.size(), 1);
    QCOMPARE(f.Messages.Shown[0].Title, QString::fromUtf8("特定日の削除"));
    QCOMPARE(f.Messages.Shown[0].Text,
             QString::fromUtf8("削除する項目を特定日から選択して下さい！"));

    // An item chosen with the keyboard: the side's question, then it is gone from that side.
    auto* list1 = f.Child<QListWidget>("List1");
    list1->setFocus();
    // End selects the last holiday, so Delete asks about that one, and the default Yes removes it.
    QTest::keyClick(list1, Qt::Key_End);
    QTest::keyClick(list1, Qt::Key_Delete);
    QCOMPARE(f.Messages.Shown.size(), 2);
    QCOMPARE(f.Messages.Shown[1].Text, QString::fromUtf8("祝祭日「2月 11日」を削除しますか？"));
    QCOMPARE(f.Items("List1"), QStringList{" 1月 1日"});
    QCOMPARE(f.Items("List2"), QStringList{" 7月 7日"});
    QVERIFY(f.NothingSelected("List1"));

    // Delete in a date box deletes a digit there and nothing in the lists.
    f.Type("MaskEdBox1", "0101");
    // Inside a date box Delete edits the digits, so no question appears and both lists stay as
    // they were.
    QTest::keyClick(f.Child<MaskedDateBox>("MaskEdBox1"), Qt::Key_Delete);
    QCOMPARE(f.Messages.Shown.size(), 2);
    QCOMPARE(f.Items("List1"), QStringList{" 1月 1日"});
  }

  void escapeClosesAsTheCloseBoxDoes() {
    EditorFixture f;
    WriteBytes(f.File, kSystemFile);
    DayListEditorWindow& editor = f.Open();
    f.Type("MaskEdBox1", "1223");
    f.Click("Command1");
    // Escape on a list closes the editor and writes the lists, with the new holiday after the
    // existing ones.
    QTest::keyClick(f.Child<QListWidget>("List1"), Qt::Key_Escape);
    QVERIFY(!editor.isVisible());
    QCOMPARE(ReadBytes(f.File), kHolidayHeader + kJan1 + kFeb11 + kDec23 + kSpecialHeader + kJul7);
    QCOMPARE(f.Repaints, 1);

    // A failed write asks as the close box's does; going back keeps the editor open.
    EditorFixture g;
    // A folder in the file's place makes the write fail for any user.
    QVERIFY(QDir().mkpath(QString::fromStdString(g.File)));
    DayListEditorWindow& blocked = g.Open();
    g.Messages.Answers = {MessageAnswer::kYes};
    // Escape in a date box leads to the same warning, and answering Yes keeps the editor open
    // without a repaint.
    QTest::keyClick(g.Child<MaskedDateBox>("MaskEdBox2"), Qt::Key_Escape);
    QCOMPARE(g.Messages.Shown.size(), 1);
    QCOMPARE(g.Messages.Shown[0].Style, MessageStyle::kWarningChoice);
    QVERIFY(blocked.isVisible());
    QCOMPARE(g.Repaints, 0);
    g.Messages.Answers = {MessageAnswer::kNo};
    // Answering No closes without saving and still runs the close callback.
    QTest::keyClick(g.Child<MaskedDateBox>("MaskEdBox2"), Qt::Key_Escape);
    QVERIFY(!blocked.isVisible());
    QCOMPARE(g.Repaints, 1);
  }

  void closingUnchangedRewritesTheSameBytes() {
    EditorFixture f;
    WriteBytes(f.File, kSystemFile);
    const ino_t before = Inode(f.File);
    f.Open();
    QCOMPARE(f.Items("List1"), (QStringList{" 1月 1日", " 2月 11日"}));
    QCOMPARE(f.Items("List2"), QStringList{" 7月 7日"});
    f.Editor->findChild<QAction*>("TOKU_END")->trigger();
    QVERIFY(!f.Editor->isVisible());
    QCOMPARE(ReadBytes(f.File), kSystemFile);
    // The file is replaced even when nothing changed, and a fully read file leaves no backup.
    QVERIFY(Inode(f.File) != before);  // written anew, not left alone
    QVERIFY(!QFile::exists(QString::fromStdString(f.Backup)));
    QCOMPARE(f.Repaints, 1);
  }

  void closingWritesTheEditedLists() {
    EditorFixture f;
    WriteBytes(f.File, kSystemFile);
    f.Open();
    f.Type("MaskEdBox1", "1223");
    f.Click("Command1");
    f.Type("MaskEdBox2", "0101");
    f.Click("Command3");
    f.Select("List1", 1);
    // The empty answer queue gives Yes, so the February holiday is removed.
    f.Click("Command2");  // " 2月 11日", answered Yes
    f.Editor->close();
    // The special day added on the right goes after the existing one, in the special section.
    QCOMPARE(ReadBytes(f.File), kHolidayHeader + kJan1 + kDec23 + kSpecialHeader + kJul7 + kJan1);

    // A missing file is created by the close.
    EditorFixture empty;
    // A missing file is created with the two headers and no entries.
    empty.Open().close();
    QCOMPARE(ReadBytes(empty.File), kHolidayHeader + kSpecialHeader);
  }

  void fileReadInPartIsKeptAsBackup() {
    EditorFixture f;
    // A file without the special-day header counts as read only in part.
    const std::string old = kHolidayHeader + kJan1;  // no special-day header
    WriteBytes(f.File, old);
    WriteBytes(f.Backup, "older");
    f.Open().close();
    // The partly read file replaces any older backup before the new file is written.
    QCOMPARE(ReadBytes(f.Backup), old);
    QCOMPARE(ReadBytes(f.File), kHolidayHeader + kJan1 + kSpecialHeader);
  }

  // A day-list file that is there but cannot be opened: here no file at all can be
  // opened (the open-file limit at its lowest), which stops root as well as any user.
  void unreadableFileIsToldBeforeTheEditorOpens() {
    EditorFixture f;
    WriteBytes(f.File, kSystemFile);
    bool shownBeforeTheEditor = false;
    // The seam wraps the recorder so it can also note whether the editor was still hidden when the
    // message came.
    f.Services.ShowMessage = [&](const MessageBoxRequest& request) {
      shownBeforeTheEditor = !f.Editor->isVisible();
      return f.Messages.Seam()(request);
    };
    // The editor is built directly instead of through Open, so that only Load runs under the
    // lowered limit.
    f.Editor = std::make_unique<DayListEditorWindow>(f.Services);
    rlimit before{};
    QVERIFY(::getrlimit(RLIMIT_NOFILE, &before) == 0);
    // dup returns the lowest free descriptor number N; all numbers below N are in use.
    const int lowestFree = ::dup(0);
    QVERIFY(lowestFree >= 0);
    ::close(lowestFree);
    rlimit none = before;
    // A soft limit of N leaves no free number below it, so every open fails.
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &none) == 0);
    f.Editor->Load(QPoint(100, 80));
    ::setrlimit(RLIMIT_NOFILE, &before);

    QCOMPARE(f.Messages.Shown.size(), 1);
    QVERIFY(shownBeforeTheEditor);
    const MessageBoxRequest& told = f.Messages.Shown[0];
    QCOMPARE(told.Title, QString::fromUtf8("ゾパク暦"));
    QCOMPARE(told.Style, MessageStyle::kWarning);
    QVERIFY(told.Text.contains(QString::fromUtf8("ファイルを読み込めませんでした")));
    QVERIFY(told.Text.contains(QString::fromStdString(f.File)));
    // The message carries the file path and the system's error text for the descriptor limit.
    QVERIFY(told.Text.contains(QString::fromUtf8("開いているファイルが多すぎます。")));
    QVERIFY(f.Items("List1").isEmpty());
    QVERIFY(f.Items("List2").isEmpty());
    // The close keeps the file that was not read as the backup.
    f.Editor->show();
    f.Editor->close();
    // A file that could not be read is kept as the backup, and the new file holds only the
    // headers.
    QCOMPARE(ReadBytes(f.Backup), kSystemFile);
    QCOMPARE(ReadBytes(f.File), kHolidayHeader + kSpecialHeader);
  }

  void failedWriteWarnsAndOffersBackOrClose() {
    EditorFixture f;
    WriteBytes(f.File, kSystemFile);
    // When the file cannot be made unwritable here, it is made writable again before skipping, so
    // the folder can still be removed.
    if (!MakeUnwritable(f.File)) {
      MakeWritable(f.File);
      QSKIP("no way to make a file unwritable for this process here");
    }
    DayListEditorWindow& editor = f.Open();
    f.Type("MaskEdBox1", "1223");
    f.Click("Command1");

    // Back to the editor: it stays open with its lists, the file is untouched.
    f.Messages.Answers = {MessageAnswer::kYes};
    // The editor tries to write on close, fails, and asks whether to go back or close without
    // saving.
    editor.close();
    QCOMPARE(f.Messages.Shown.size(), 1);
    const MessageBoxRequest warning = f.Messages.Shown[0];
    QCOMPARE(warning.Title, QString::fromUtf8("ゾパク暦"));
    QCOMPARE(warning.Style, MessageStyle::kWarningChoice);
    QVERIFY(warning.Text.contains(QString::fromStdString(f.File)));
    QVERIFY(warning.Text.contains(QString::fromUtf8("書き込みが許可されていません。")));
    QCOMPARE(warning.YesCaption, QString::fromUtf8("編集に戻る(&R)"));
    QCOMPARE(warning.NoCaption, QString::fromUtf8("保存せずに閉じる(&C)"));
    QVERIFY(editor.isVisible());
    QCOMPARE(f.Items("List1"), (QStringList{" 1月 1日", " 2月 11日", " 12月 23日"}));
    QCOMPARE(ReadBytes(f.File), kSystemFile);
    QCOMPARE(f.Repaints, 0);

    // Closing again tries again; once the file can be written the lists are saved.
    MakeWritable(f.File);
    // The second close writes successfully and asks nothing, so the message count stays at 1.
    editor.close();
    QVERIFY(!editor.isVisible());
    QCOMPARE(f.Messages.Shown.size(), 1);
    QCOMPARE(ReadBytes(f.File), kHolidayHeader + kJan1 + kFeb11 + kDec23 + kSpecialHeader + kJul7);
    QCOMPARE(f.Repaints, 1);

    // Closing without saving: the old bytes stay and the repaint follows.
    EditorFixture g;
    WriteBytes(g.File, kSystemFile);
    QVERIFY(MakeUnwritable(g.File));
    g.Open();
    g.Type("MaskEdBox2", "1225");
    g.Click("Command3");
    // No closes without saving; the old bytes stay and the close callback still runs.
    g.Messages.Answers = {MessageAnswer::kNo};
    g.Editor->close();
    QVERIFY(!g.Editor->isVisible());
    QCOMPARE(g.Messages.Shown.size(), 1);
    QCOMPARE(ReadBytes(g.File), kSystemFile);
    QCOMPARE(g.Repaints, 1);
    MakeWritable(g.File);
  }

  void folderInPlaceOfTheFileIsReportedToo() {
    // Works for every user: a folder where the file should be cannot be replaced.
    EditorFixture f;
    QVERIFY(QDir().mkpath(QString::fromStdString(f.File)));
    // The answer No closes the editor, so the test does not wait in an open window.
    f.Messages.Answers = {MessageAnswer::kNo};
    f.Open().close();
    QCOMPARE(f.Messages.Shown.size(), 1);
    // A folder at the file path gives its own message text that names the folder.
    QVERIFY(f.Messages.Shown[0].Text.contains(QString::fromUtf8("フォルダー")));
    QVERIFY(QFileInfo(QString::fromStdString(f.File)).isDir());
    QCOMPARE(f.Repaints, 1);
  }
};

// ZOPAKU_QTEST_MAIN supplies the test program's main, and the moc include is required for the
// Q_OBJECT class in this .cpp.
ZOPAKU_QTEST_MAIN(DayListEditorWindowTest)
#include "day_list_editor_window_qtest.moc"
