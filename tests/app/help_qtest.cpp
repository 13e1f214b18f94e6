/*
 * Tests how windows ask for help and how the help viewer and the version box behave. A FakeHelp
 * records each ShowHelp call, so the first tests check the file and topic a window passes on F1 or
 * on its help item. Later tests drive a real HelpViewer on files written into temporary folders,
 * then inspect its HelpBrowser's text, scroll position and the resources its page asked for.
 * OpenedFiles watches a folder with Linux inotify, so the hostile-file cases can prove the viewer
 * opened only the help file. The version box tests check its size and layout in twips, its focus,
 * its place against its dialog, and that it closes with that dialog.
 */
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

#include "app/help_viewer.h"
#include "app/main_window.h"
#include "app/options_dialog.h"
#include "app/version_box.h"
#include "app/year_view_window.h"
#include "editor/day_list_editor_window.h"
#include "widgets/help_keys.h"
#include "widgets/qt_support.h"

#include "support/qt_test_main.h"
#include "support/program_fixture.h"

using namespace zopaku;

namespace {

// Records what the windows ask of the help.
class FakeHelp : public HelpService {
 public:
  // One ShowHelp call, stored in the order the calls arrive.
  struct Request {
    std::string File;
    int Topic;
  };
  // Appends instead of showing anything, so a window that asks twice for one key press shows up as
  // two entries.
  void ShowHelp(const std::string& file, int topic) override { Requests.push_back({file, topic}); }
  void CloseHelp() override { ++Closes; }
  std::vector<Request> Requests;
  int Closes = 0;
};

// Built at compile time from ZOPAKU_RESOURCES; the tests that read it need the file present at
// that path.
const QString kShippedHelp = QStringLiteral(ZOPAKU_RESOURCES "/ZP_KR.HLP");

// Key clicks go to the active window, so each test waits for activation before pressing keys. A
// failed wait records the failure and returns only from this helper.
void Activate(QWidget* window) {
  window->show();
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
}

// Presses F1 as the user would, or uses the window's help item, whose key press
// arrives only once the event loop runs.
void AskForHelp(QWidget* window, bool useMenu, const FakeHelp& fake) {
  // The key goes to the focused child when there is one, which is where a real key press lands.
  if (!useMenu) {
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_F1);
    return;
  }
  // The item is looked up by object name; its text must keep the &H mnemonic exactly as shown.
  QAction* item = window->findChild<QAction*>("KR_HELP");
  QVERIFY(item);
  QVERIFY(item->isEnabled());
  QCOMPARE(item->text(), QString::fromUtf8("ヘルプ（&H）"));
  item->trigger();
  QCOMPARE(fake.Requests.size(), std::size_t{0});  // returned before the help was asked
  // Delivers the posted key press; only after this may the fake hold a request.
  QCoreApplication::sendPostedEvents();
}

// The top of the block holding `anchor`, in document coordinates; -1 when absent.
qreal AnchorTop(const QTextBrowser& browser, const QString& anchor) {
  const QTextDocument& document = *browser.document();
  // Scans every fragment of every block and returns the first block whose character format names
  // the anchor.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().anchorNames().contains(anchor)) {
        // Layout rectangles are in document pixels, the same units as the vertical scroll bar's
        // value.
        return document.documentLayout()->blockBoundingRect(block).top();
      }
    }
  }
  // Real tops are never negative, so AnchorInView's top >= 0 test rejects a missing anchor.
  return -1;
}

bool AnchorInView(const QTextBrowser& browser, const QString& anchor) {
  // In view means scrolled <= top < scrolled + viewport height; with the bar at 400 and a
  // 300-pixel viewport, a top of 650 counts and 700 does not.
  const qreal top = AnchorTop(browser, anchor);
  const int scrolled = browser.verticalScrollBar()->value();
  return top >= 0 && top >= scrolled && top < scrolled + browser.viewport()->height();
}

// An empty path means the file could not be opened, which callers check with isEmpty. QFile closes
// on destruction, so the bytes are written before the path is used.
QString WriteFile(const QTemporaryDir& dir, const char* name, const char* html) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(html);
  return path;
}

// A page long enough to scroll, with an internal and an external link at the top.
QByteArray LongPage() {
  // Anchor "20" sits at the top and "8" after 200 paragraphs, so reaching "8" must move the scroll
  // bar. The outside link names another site.
  QByteArray html =
      "<html><body><h2 id=\"20\">top</h2>"
      "<p><a href=\"#8\">inside</a> <a href=\"https://example.org/x\">outside</a></p>";
  for (int i = 0; i < 200; ++i) html += "<p>line</p>";
  html += "<h2 id=\"8\">bottom</h2>";
  for (int i = 0; i < 5; ++i) html += "<p>line</p>";
  return html + "</body></html>";
}

// A count of zero or less gives an empty array.
QByteArray Repeat(const QByteArray& piece, int times) {
  QByteArray out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The names of the files opened in a folder while it is watched.
class OpenedFiles {
 public:
  // The non-blocking descriptor makes Names stop once the queue is empty instead of waiting. If
  // init fails, fd_ stays negative and Watching reports false; the result of adding the watch is
  // not checked.
  explicit OpenedFiles(const QString& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN);
  }
  ~OpenedFiles() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenedFiles(const OpenedFiles&) = delete;
  OpenedFiles& operator=(const OpenedFiles&) = delete;

  bool Watching() const { return fd_ >= 0; }
  // Drains every queued event, so a second call lists only opens made since the first.
  QStringList Names() {
    QStringList names;
    // Aligned so each event header read through the cast below is properly aligned.
    alignas(inotify_event) char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd_, buffer, sizeof buffer)) > 0) {
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        // Events on the watched folder itself carry no name, so len is 0.
        names << (event->len ? QFile::decodeName(event->name) : QStringLiteral("(folder)"));
        // Each record is a fixed header followed by len bytes of padded name.
        at += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  int fd_;
};

// Clicks the link whose text is `text` in the help window.
void ClickLink(QTextBrowser* browser, const QString& text) {
  // Takes the first match; clicking one character into it puts the point inside the link rather
  // than on its edge.
  const QTextCursor found = browser->document()->find(text);
  QVERIFY(!found.isNull());
  QTextCursor inside(browser->document());
  inside.setPosition(found.selectionStart() + 1);
  const QPoint at = browser->cursorRect(inside).center();
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
}

// Counts version boxes under the dialog that are not hidden, so a second press that made a second
// box would show as 2.
int OpenBoxes(QWidget* dialog) {
  int open = 0;
  for (QWidget* box : dialog->findChildren<VersionBox*>()) open += box->isHidden() ? 0 : 1;
  return open;
}

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT

 private slots:
  // Every window uses topic 20 except the editor, which uses 8; each is tried by key and by menu
  // item.
  void windowsAskForTheirTopic_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("useMenu");
    QTest::addColumn<int>("topic");
    // clang-format off
    QTest::newRow("main window, F1")          << "dorur"      << false << 20;
    QTest::newRow("main window, help item")   << "dorur"      << true  << 20;
    QTest::newRow("vertical view, F1")        << "dorur_tate" << false << 20;
    QTest::newRow("vertical view, help item") << "dorur_tate" << true  << 20;
    QTest::newRow("horizontal view, F1")      << "dorur_yoko" << false << 20;
    QTest::newRow("horizontal view, item")    << "dorur_yoko" << true  << 20;
    QTest::newRow("options dialog, F1")       << "DORUR_OPTION"    << false << 20;
    QTest::newRow("options dialog, item")     << "DORUR_OPTION"    << true  << 20;
    QTest::newRow("editor, F1")               << "DORUR_SYUKUJITU" << false << 8;
    QTest::newRow("editor, help item")        << "DORUR_SYUKUJITU" << true  << 8;
    // clang-format on
  }

  void windowsAskForTheirTopic() {
    QFETCH(QString, window);
    QFETCH(bool, useMenu);
    QFETCH(int, topic);
    ProgramFixture f({2000, 3, 10});
    auto fake = std::make_shared<FakeHelp>();
    f.state.Help = fake;
    MainWindow main(f.state);
    main.Load();
    // The editor gets the same fake and help file as the main window, so its requests land in the
    // same list.
    DayListEditorServices services;
    services.DayListFile = f.state.DayListFilePath();
    services.Today = f.state.Today;
    services.Help = fake;
    services.HelpFile = f.state.HelpFile;
    DayListEditorWindow editor(services);
    QWidget* target = &main;
    Activate(&main);
    // The views and the options dialog are opened through their own actions; the main window stays
    // the target otherwise.
    if (window == "dorur_tate" || window == "dorur_yoko") {
      main.findChild<QAction*>(window == "dorur_tate" ? "DORUR_TATE_P" : "DORUR_YOKO_P")->trigger();
      // The cast gives both arms of the conditional one type.
      target = window == "dorur_tate" ? static_cast<QWidget*>(main.TateView()) : main.YokoView();
    } else if (window == "DORUR_OPTION") {
      main.findChild<QAction*>("KR_OPTION")->trigger();
      target = main.Options();
    } else if (window == "DORUR_SYUKUJITU") {
      editor.Load(QPoint(0, 0));
      editor.show();
      target = &editor;
    }
    // The target is activated only after it is opened, so the key reaches it and not the main
    // window.
    Activate(target);
    AskForHelp(target, useMenu, *fake);
    // Exactly one: a parent window also answering the same key would make two.
    QCOMPARE(fake->Requests.size(), std::size_t{1});
    QCOMPARE(fake->Requests[0].Topic, topic);
    // The file passed on must be the copy in the fixture's folder.
    QCOMPARE(QString::fromStdString(fake->Requests[0].File), QString(f.dir.path() + "/ZP_KR.HLP"));
  }

  void versionBoxAsksNothing() {
    ProgramFixture f({2000, 3, 10});
    auto fake = std::make_shared<FakeHelp>();
    QMainWindow dialog;  // stands in for the options dialog, which has the calendar's topic
    // The help key sits on the dialog, the version box's parent, so F1 in the box could reach it.
    InstallHelpKey(&dialog, fake, f.state.HelpFile, kCalendarHelpTopic);
    dialog.setCentralWidget(new QPushButton("ﾊﾞｰｼﾞｮﾝ情報"));
    Activate(&dialog);
    VersionBox* box = ShowVersionBox(&dialog);
    Activate(box);
    // F1 in the box must ask nothing; the same key on the dialog then asks once, which shows the
    // key handling itself works.
    QTest::keyClick(box->focusWidget(), Qt::Key_F1);
    QCOMPARE(fake->Requests.size(), std::size_t{0});
    Activate(&dialog);
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(fake->Requests.size(), std::size_t{1});
  }

  void shippedHelpOpensAtBothTopics() {
    QVERIFY(QFile::exists(kShippedHelp));
    HelpViewer viewer;
    const std::string file = QFile::encodeName(kShippedHelp).toStdString();
    // Topic 20 must open the window scrolled to anchor "20" with no missing-topic notice.
    viewer.ShowHelp(file, 20);
    QPointer<HelpBrowser> browser = viewer.Window();
    QVERIFY(browser);
    QVERIFY(QTest::qWaitForWindowExposed(browser));
    QVERIFY(AnchorInView(*browser, "20"));
    const QString text = browser->toPlainText();
    QVERIFY(!text.contains(QString::fromUtf8(kHelpTopicMissingNotice)));
    // Every caption the user meets is explained, exactly as the program writes it.
    for (const char* caption :
         {"ﾘｾｯﾄ",        "縦表示(T)",        "横表示(Y)",        "カラー設定(K)",
          "ヘルプ（H）", "終了(E)",          "ﾊﾞｰｼﾞｮﾝ情報",      "祝祭日設定",
          "フォーム",    "日曜日の数字背景", "土曜日の曜日背景", "特定日の背景",
          "有効",        "年　：　明朝",     "月　：　明朝",     "曜日　：　明朝",
          "ZOPAKU.DAT",  "ZOPAKU2.DAT",      "ZOPAKU2.BAK",      "すでに登録済みです！",
          "３６５日",    " 12月25日"}) {
      // The failure message names the caption that is missing.
      QVERIFY2(text.contains(QString::fromUtf8(caption)), caption);
    }

    // Topic 8 lies further down, so the same window must scroll away from the top.
    viewer.ShowHelp(file, 8);
    QCOMPARE(viewer.Window(), browser.data());  // the same window, brought to the front
    QVERIFY(browser->isVisible());
    QVERIFY(browser->verticalScrollBar()->value() > 0);
    QVERIFY(AnchorInView(*browser, "8"));
    viewer.ShowHelp(file, 20);
    QCOMPARE(viewer.Window(), browser.data());
    QVERIFY(AnchorInView(*browser, "20"));
    // Counts top-level HelpBrowser windows; repeated calls must not have made a second one.
    int helpWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      helpWindows += qobject_cast<HelpBrowser*>(w) ? 1 : 0;
    QCOMPARE(helpWindows, 1);
  }

  // Closing only hides the window; the page is laid out again only when the file changed
  // or the last topic asked was missing.
  void closedWindowIsKeptWithItsPage() {
    QTemporaryDir dir;
    const std::string file =
        QFile::encodeName(WriteFile(dir, "ZP_KR.HLP", "<h2 id=\"20\">一</h2><h2 id=\"8\">二</h2>"))
            .toStdString();
    HelpViewer viewer;
    viewer.ShowHelp(file, 20);
    QPointer<HelpBrowser> browser = viewer.Window();
    QVERIFY(QTest::qWaitForWindowExposed(browser));
    // Connected after the first load, so only later rebuilds of the page are counted.
    QSignalSpy laidOut(browser->document(), &QTextDocument::contentsChange);
    // Escape hides the window; the QPointer stays set, so the window was not deleted.
    QTest::keyClick(browser, Qt::Key_Escape);
    QVERIFY(browser);
    QVERIFY(!browser->isVisible());
    viewer.ShowHelp(file, 8);
    QCOMPARE(viewer.Window(), browser.data());
    QVERIFY(browser->isVisible());
    // Changing topic in an unchanged file only scrolls; the document is not rebuilt.
    QCOMPARE(laidOut.size(), 0);

    // Topic 99 does not exist, so the notice appears; asking for 8 afterwards must rebuild the
    // page without it.
    viewer.ShowHelp(file, 99);  // no such topic: the notice goes above the page
    QVERIFY(browser->toPlainText().contains(QString::fromUtf8(kHelpTopicMissingNotice)));
    viewer.ShowHelp(file, 8);
    QVERIFY(!browser->toPlainText().contains(QString::fromUtf8(kHelpTopicMissingNotice)));

    // Rewriting the file must make the next call reload it, even though the path is the same.
    WriteFile(dir, "ZP_KR.HLP", "<h2 id=\"20\">三</h2>");
    laidOut.clear();
    viewer.ShowHelp(file, 20);
    QVERIFY(laidOut.size() > 0);
    QVERIFY(browser->toPlainText().contains(QString::fromUtf8("三")));
  }

  void missingFileOrTopicShowsANotice_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("kept");
    const QString noFile = QString::fromUtf8(kHelpFileMissingNotice);
    const QString noTopic = QString::fromUtf8(kHelpTopicMissingNotice);
    const QString tooLarge = QString::fromUtf8(kHelpFileTooLargeNotice);
    // clang-format off
    QTest::newRow("no file")         << "" << QByteArray()                                  << 20 << noFile  << "";
    QTest::newRow("folder in place") << "." << QByteArray()                                 << 20 << noFile  << "";
    QTest::newRow("no such topic")   << "ZP_KR.HLP" << QByteArray("<h2 id=\"20\">only</h2>") << 8  << noTopic << "only";
    QTest::newRow("empty file")      << "ZP_KR.HLP" << QByteArray("")                        << 8  << noTopic << "";
    QTest::newRow("pipe in place")   << "pipe"      << QByteArray()                          << 20 << noFile  << "";
    // One byte past 256 KiB, so the size check is tried just over its limit.
    QTest::newRow("over 256 KiB")    << "ZP_KR.HLP" << QByteArray(256 * 1024 + 1, ' ')       << 20 << tooLarge << "";
    // clang-format on
  }

  void missingFileOrTopicShowsANotice() {
    QFETCH(QString, name);
    QFETCH(QByteArray, html);
    QFETCH(int, topic);
    QFETCH(QString, notice);
    QFETCH(QString, kept);
    QTemporaryDir dir;
    // The default name is used when none is given.
    QString path = dir.filePath(name.isEmpty() ? "ZP_KR.HLP" : name);
    // Only this row's name gets a real file with the row's bytes.
    if (name == "ZP_KR.HLP") path = WriteFile(dir, "ZP_KR.HLP", html.constData());
    // A named pipe with no writer: a blocking read would never return.
    if (name == "pipe") QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    HelpViewer viewer;
    // Even on failure the window opens and shows the notice in place of a page.
    viewer.ShowHelp(QFile::encodeName(path).toStdString(), topic);
    QVERIFY(viewer.Window());
    QVERIFY(viewer.Window()->isVisible());
    const QString text = viewer.Window()->toPlainText();
    QVERIFY2(text.contains(notice), qPrintable(text));
    QVERIFY(text.contains(kept));
  }

  // A help file anyone who can write to the program's folder may have replaced: each form
  // either shows the notice or is shown without a single file opened on its behalf.
  void hostileHelpFileOpensNothingElse_data() {
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<bool>("refused");
    // A resource the page asks for, loaded as nothing; "?" where it may be asked or not.
    QTest::addColumn<QString>("asked");
    // Rows marked true must be refused with the too-large notice, though several are small.
    // "<table><tr><td>" is 15 bytes, so 500 nesting levels is only 7,500 bytes, and 200 * 1024 /
    // 15 gives 13,653 copies, about 200 KiB.
    const QByteArray topic = "<h2 id=\"20\">top</h2>";
    const QByteArray tables = "<table><tr><td>";
    // clang-format off
    QTest::newRow("500 nested tables")   << Repeat(tables, 500)                   << true  << "";
    QTest::newRow("5,000 nested tables") << Repeat(tables, 5000)                  << true  << "";
    QTest::newRow("200 KB of tables")    << Repeat(tables, 200 * 1024 / 15)       << true  << "";
    QTest::newRow("100,000 nested bold") << Repeat("<b>", 100000)                 << true  << "";
    QTest::newRow("one 4 MB word")       << QByteArray(4 * 1024 * 1024, 'x')      << true  << "";
    QTest::newRow("one 3,000-letter word") << topic + QByteArray(3000, 'x')       << true  << "";
    QTest::newRow("cells past the limit")  << topic + "<table>" + Repeat("<tr><td>x", 2000) << true << "";
    // "@" is replaced with the temporary folder's path before writing. asked names a resource the
    // page must have requested, "?" skips the check, and an empty value demands no requests.
    QTest::newRow("picture of /dev/zero")  << topic + "<img src=\"/dev/zero\">"   << false << "/dev/zero";
    QTest::newRow("picture of a pipe")     << topic + "<img src=\"@/pipe\">"      << false << "@/pipe";
    QTest::newRow("picture beside")        << topic + "<img src=\"pic.png\">" << false << "pic.png";
    QTest::newRow("picture drawn huge")    << topic + "<img src=\"@/pic.png\" width=\"100000\" height=\"100000\">" << false << "?";
    QTest::newRow("picture by file URL")   << topic + "<img src=\"file://@/pic.png\">" << false << "@/pic.png";
    QTest::newRow("background picture")    << "<body background=\"@/pic.png\">" + topic << false << "@/pic.png";
    QTest::newRow("style sheet")           << "<link rel=\"stylesheet\" type=\"text/css\" href=\"@/style.css\">" + topic << false << "@/style.css";
    QTest::newRow("style sheet of a pipe") << "<link rel=\"stylesheet\" type=\"text/css\" href=\"@/pipe\">" + topic << false << "@/pipe";
    // clang-format on
  }

  void hostileHelpFileOpensNothingElse() {
    QFETCH(QByteArray, html);
    QFETCH(bool, refused);
    QFETCH(QString, asked);
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    // replace changes html in place, so the written page holds real paths.
    const QString path = WriteFile(dir, "ZP_KR.HLP", html.replace("@", folder).constData());
    QVERIFY(!WriteFile(dir, "pic.png", "not a picture").isEmpty());
    QVERIFY(!WriteFile(dir, "style.css", "p { color: red }").isEmpty());
    // A pipe with no writer: opening it to read would block for ever.
    QVERIFY(::mkfifo((folder + "/pipe").constData(), 0600) == 0);
    // The watcher starts after the files are written, so their creation is not listed; only opens
    // from here on count.
    OpenedFiles opened(dir.path());
    QVERIFY(opened.Watching());

    HelpViewer viewer;
    viewer.ShowHelp(path.toStdString(), 20);
    HelpBrowser* browser = viewer.Window();
    QVERIFY(QTest::qWaitForWindowExposed(browser));
    // Some pictures are only requested while painting, so a paint is forced before checking.
    browser->viewport()->repaint();  // pictures are asked for when painted, too
    QCoreApplication::processEvents();

    const QString text = browser->toPlainText();
    QCOMPARE(text.contains(QString::fromUtf8(kHelpFileTooLargeNotice)), refused);
    // Exactly one open of the help file. Files outside the folder, such as /dev/zero, escape this
    // watch, so the request list below covers them.
    QCOMPARE(opened.Names(), QStringList{"ZP_KR.HLP"});
    QStringList requested;
    // PreferLocalFile turns file URLs into plain paths, so they compare with asked once "@" is
    // replaced.
    for (const HelpDocument::Request& request : browser->Page()->Requests()) {
      requested << request.Name.toString(QUrl::PreferLocalFile);
    }
    if (asked == "?") return;
    if (!asked.isEmpty()) {
      asked.replace("@", dir.path());
      QVERIFY2(requested.contains(asked), qPrintable(requested.join(", ")));
    } else {
      QVERIFY2(requested.isEmpty(), qPrintable(requested.join(", ")));
    }
  }

  void helpAskedFromAModalWindowStaysUsable() {
    HelpViewer viewer;
    const std::string file = QFile::encodeName(kShippedHelp).toStdString();
    viewer.ShowHelp(file, 20);
    QPointer<HelpBrowser> browser = viewer.Window();
    QVERIFY(QTest::qWaitForWindowExposed(browser));
    // A known position, checked once the modal window is gone.
    browser->move(40, 30);
    QDialog modal;  // stands in for the editor, modal over every window
    modal.setWindowModality(Qt::ApplicationModal);
    bool checked = false;
    // Runs inside modal.exec's event loop, while the modal window blocks input elsewhere.
    QTimer::singleShot(0, &modal, [&] {
      viewer.ShowHelp(file, 8);
      // Only the modal window and its own children take input while it runs.
      QCOMPARE(browser->parentWidget(), &modal);
      QVERIFY(browser->isWindow());
      QVERIFY(browser->isVisible());
      QVERIFY(AnchorInView(*browser, "8"));
      checked = true;
    });
    // Queued after the check, so the dialog closes even when a QVERIFY left the lambda early.
    QTimer::singleShot(0, &modal, &QDialog::close);  // also when a check above failed
    modal.exec();
    QVERIFY(checked);
    // The help window outlives the modal window, on its own again, where it was.
    QVERIFY(browser);
    // With the modal window gone, the browser must be a top-level window again, at the same
    // position and still the viewer's window.
    QVERIFY(browser->parentWidget() == nullptr);
    QVERIFY(browser->isVisible());
    QCOMPARE(browser->pos(), QPoint(40, 30));
    QCOMPARE(viewer.Window(), browser.data());
  }

  void linksStayInsideTheFile() {
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "ZP_KR.HLP", LongPage().constData());
    HelpViewer viewer;
    viewer.ShowHelp(QFile::encodeName(path).toStdString(), 20);
    HelpBrowser* browser = viewer.Window();
    QVERIFY(QTest::qWaitForWindowExposed(browser));
    const QString before = browser->toHtml();
    const int top = browser->verticalScrollBar()->value();
    // An outside link must change nothing: not the page, not the source, not the scroll position.
    ClickLink(browser, "outside");
    QCOMPARE(browser->toHtml(), before);  // nothing opened, nothing replaced
    QCOMPARE(browser->source(), QUrl());
    QCOMPARE(browser->verticalScrollBar()->value(), top);
    QVERIFY(!AnchorInView(*browser, "8"));
    // An inside link scrolls to its anchor in the same page.
    ClickLink(browser, "inside");
    QVERIFY(AnchorInView(*browser, "8"));
    QVERIFY(browser->verticalScrollBar()->value() > 0);
    // The page names no file the window would read: resources load nothing.
    QVERIFY(
        browser->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(path)).isNull());
  }

  void mainWindowCloseClosesTheViewer() {
    ProgramFixture f({2000, 3, 10});
    // The real viewer needs the shipped file at the fixture's help path to show topic 20.
    QFile::copy(kShippedHelp, QString::fromStdString(f.state.HelpFile));
    auto viewer = std::make_shared<HelpViewer>();
    f.state.Help = viewer;
    MainWindow main(f.state);
    main.Load();
    Activate(&main);
    QTest::keyClick(&main, Qt::Key_F1);
    QPointer<HelpBrowser> browser = viewer->Window();
    QVERIFY(browser);
    QVERIFY(browser->isVisible());
    QVERIFY(AnchorInView(*browser, "20"));
    main.close();
    // The browser may be deleted or only hidden; either passes.
    QVERIFY(!browser || !browser->isVisible());
  }

  void versionBoxControls() {
    // A red icon, so the box's picture can be checked by the colour of its centre pixel.
    QPixmap icon(32, 32);
    icon.fill(Qt::red);
    QApplication::setWindowIcon(QIcon(icon));
    QWidget dialog;
    dialog.setGeometry(300, 400, 400, 300);
    dialog.show();
    VersionBox* box = ShowVersionBox(&dialog);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QCOMPARE(box->objectName(), QString("ZP_VER"));
    QCOMPARE(box->windowTitle(), QString::fromUtf8("ゾパク暦のﾊﾞｰｼﾞｮﾝ情報"));
    const Qt::WindowFlags flags = box->windowFlags();
    // A title bar with no system menu or close, minimize or maximize button.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    for (Qt::WindowType absent : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                  Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint}) {
      QVERIFY(!(flags & absent));
    }
    // A tolerance of 15 twips, one pixel at 96 dots per inch.
    QVERIFY(std::abs(TwipsOf(box->width()) - 3924) <= 15);
    QVERIFY(std::abs(TwipsOf(box->height()) - 912) <= 15);
    struct Expected {
      const char* name;
      int left, top, width, height;
    };
    // clang-format off
    const Expected controls[] = {
        {"Image1",    120, 120,  384, 384},
        {"Label1",    600, 240, 3132, 252},
        {"Label2",    600, 600, 2292, 252},
        {"Command1", 3120, 600,  732, 252},
    };
    // clang-format on
    for (const Expected& e : controls) {
      QWidget* w = box->findChild<QWidget*>(e.name);
      QVERIFY2(w, e.name);
      QVERIFY2(std::abs(TwipsOf(w->x()) - e.left) <= 15, e.name);
      QVERIFY2(std::abs(TwipsOf(w->y()) - e.top) <= 15, e.name);
      QVERIFY2(std::abs(TwipsOf(w->width()) - e.width) <= 15, e.name);
      QVERIFY2(std::abs(TwipsOf(w->height()) - e.height) <= 15, e.name);
    }
    const QImage image = box->findChild<QLabel*>("Image1")->pixmap().toImage();
    QVERIFY(!image.isNull());
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::red));
    auto* label1 = box->findChild<QLabel*>("Label1");
    QCOMPARE(label1->text(), QString::fromUtf8("ゾパク暦　Ｖｅｒｓｉｏｎ　１．０１"));
    QCOMPARE(NamedTypeface(label1->font()), QString::fromUtf8("ＭＳ Ｐ明朝"));
    // An exact floating-point comparison with 10.2.
    QCOMPARE(label1->font().pointSizeF(), 10.2);
    QVERIFY(!label1->font().bold());
    QCOMPARE(label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(!box->findChild<QLabel*>("Label2")->text().isEmpty());
    auto* ok = box->findChild<QPushButton*>("Command1");
    QCOMPARE(ok->text(), QString("OK"));
    // Only OK may take focus; every other child must have NoFocus.
    for (QWidget* child : box->findChildren<QWidget*>()) {
      QCOMPARE(child->focusPolicy() == Qt::NoFocus, child != ok);
    }
    Activate(box);
    // On activation focus lands on OK, so Enter presses it.
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(box->isHidden());
    // Once hidden, the dialog reports no open box.
    QCOMPARE(OpenVersionBox(&dialog), nullptr);
  }

  void versionBoxStandsOnTheDialog_data() {
    QTest::addColumn<int>("dialogTop");
    QTest::newRow("dialog lower on the screen") << 500;
    QTest::newRow("dialog at the top: box brought onto the screen") << 0;
  }

  void versionBoxStandsOnTheDialog() {
    QFETCH(int, dialogTop);
    // The pure function does not clamp: (40, 500) with height 70 gives (40, 430), and a top of 0
    // gives -70. Bringing the box onto the screen happens only when it is shown.
    QCOMPARE(VersionBoxPlace(QRect(40, dialogTop, 400, 300), 70), QPoint(40, dialogTop - 70));
    QWidget dialog;
    dialog.move(250, dialogTop);
    dialog.resize(400, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    VersionBox* box = ShowVersionBox(&dialog);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    const QRect frame = box->frameGeometry();
    QCOMPARE(frame.left(), dialog.frameGeometry().left());
    const int screenTop = dialog.screen()->availableGeometry().top();
    // Above the dialog when there is room below the screen's top edge; otherwise at that edge.
    if (dialogTop - frame.height() >= screenTop) {
      QCOMPARE(frame.bottom() + 1, dialog.frameGeometry().top());
    } else {
      QCOMPARE(frame.top(), screenTop);  // above the dialog would be above the screen
    }
    // A second press only brings the box forward; it does not follow the dialog.
    dialog.move(450, dialogTop + 100);
    // A second press returns the same box without moving it.
    QCOMPARE(ShowVersionBox(&dialog), box);
    QCOMPARE(box->frameGeometry(), frame);
    QCOMPARE(OpenBoxes(&dialog), 1);
    // Once closed, the next press places a new box against the dialog where it is now.
    box->close();
    // Carries out any deletion the close posted, so the next press cannot find the old box.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VersionBox* again = ShowVersionBox(&dialog);
    QVERIFY(QTest::qWaitForWindowExposed(again));
    // The new box is placed against the dialog's current left edge.
    QCOMPARE(again->frameGeometry().left(), dialog.frameGeometry().left());
    QCOMPARE(OpenBoxes(&dialog), 1);
  }

  void versionBoxClosesWithTheDialog_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("closed (end item, close box, main window's close)") << "close";
    QTest::newRow("hidden by the program") << "hide";
    QTest::newRow("deleted") << "delete";
  }

  void versionBoxClosesWithTheDialog() {
    QFETCH(QString, how);
    // On the heap, so the delete row can destroy the dialog while the box is open.
    auto* dialog = new QWidget;
    dialog->show();
    QPointer<VersionBox> box = ShowVersionBox(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    if (how == "close") dialog->close();
    if (how == "hide") dialog->hide();
    if (how == "delete") delete dialog;
    // Whichever way the dialog goes, the box is gone or hidden at once.
    QVERIFY(!box || box->isHidden());
    if (how != "delete") {
      // For close and hide, the dialog no longer reports a box; it is then deleted as in the third
      // row.
      QCOMPARE(OpenVersionBox(dialog), nullptr);
      delete dialog;
    }
    // In every row, deleting the dialog destroys the box as well.
    QVERIFY(!box);
  }
};

ZOPAKU_QTEST_MAIN(HelpTest)
#include "help_qtest.moc"
