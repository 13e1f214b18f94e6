#include "app/help_viewer.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "model/file_io.h"
#include "model/help_page.h"
#include "widgets/on_screen.h"
#include "widgets/qt_support.h"

namespace zopaku {

namespace {

// The help window's size when it first opens, in twips.
constexpr int kHelpWidth = 7200;
constexpr int kHelpHeight = 6480;

bool HasAnchor(const QTextDocument& document, const QString& name) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().anchorNames().contains(name)) return true;
    }
  }
  return false;
}

QString Notice(const char* text, const std::string& file) {
  return QString("<p><b>%1</b><br>%2</p>")
      .arg(QString::fromUtf8(text).toHtmlEscaped(),
           QFile::decodeName(QByteArray::fromStdString(file)).toHtmlEscaped());
}

// Gives the help window back its own place on the desktop once the modal window it was
// lent to is hidden (closed), before that window's end could take it along.
class StandAloneAgain : public QObject {
 public:
  StandAloneAgain(QWidget* help, QWidget* modal) : QObject(help), help_(help), modal_(modal) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == modal_ && event->type() == QEvent::Hide) {
      modal_->removeEventFilter(this);
      const QRect place = help_->geometry();
      const bool open = help_->isVisible();
      help_->setParent(nullptr, Qt::Window);
      if (open) {
        help_->setGeometry(place);
        help_->show();
      }
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* help_;
  QPointer<QWidget> modal_;
};

}  // namespace

QVariant HelpDocument::loadResource(int type, const QUrl& name) {
  requests_.append({type, name});
  // An answer must be given: the document would read a file itself when the answer is
  // empty, and the picture code would then load the named file as a picture.
  if (type == ImageResource) {
    QPixmap blank(1, 1);
    blank.fill(Qt::transparent);
    return blank;
  }
  return QString();
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent), page_(new HelpDocument(this)) {
  setDocument(page_);
  // The page is Japanese and Latin text, which the help faces draw without any of
  // their typographic features: leaving the text unshaped draws it the same and lays
  // the page out in little more than half the time.
  QFont unshaped = page_->defaultFont();
  unshaped.setStyleStrategy(QFont::PreferNoShaping);
  page_->setDefaultFont(unshaped);
  setObjectName("ZP_KR_HLP");
  setWindowTitle(QString::fromUtf8("ゾパク暦のヘルプ"));
  SetAccessibleText(this, "ゾパク暦のヘルプ");
  setOpenExternalLinks(false);
  setOpenLinks(false);  // a link is followed only when it names a place in this file
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
      scrollToAnchor(url.fragment());
    }
  });
  resize(Px(kHelpWidth), Px(kHelpHeight));
  // The help page is taller than the window. With the scroll bar there from the start the
  // page is laid out once, at the width it is read at; a bar that appeared only after the
  // first layout would narrow the page and have it laid out all over again.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QVariant HelpBrowser::loadResource(int, const QUrl&) { return {}; }

void HelpBrowser::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QTextBrowser::keyPressEvent(event);
}

void HelpBrowser::ShowTopic(const std::string& file, int topic) {
  const QString anchor = QString::number(topic);
  // No plain file is no help file to show; a larger file is read no further than the
  // limit, and a page that would take the viewer long to lay out is not handed to it.
  const FileRead read = ReadDataFile(file, kHelpMaxBytes);
  const std::optional<std::string>& bytes = read.Bytes;
  const bool whole = read.Outcome == FileReadOutcome::kWhole && bytes;
  // The page already shown, unchanged and holding the topic: only the place in it moves.
  if (whole && shownFile_ == file && shownBytes_ == *bytes && HasAnchor(*document(), anchor)) {
    scrollToAnchor(anchor);
    return;
  }
  shownFile_.reset();
  shownBytes_.clear();
  if (read.Outcome == FileReadOutcome::kCut ||
      (bytes && !HelpPageFits(MeasureHelpPage(*bytes), bytes->size()))) {
    setHtml(Notice(kHelpFileTooLargeNotice, file));
    return;
  }
  if (!whole) {
    setHtml(Notice(kHelpFileMissingNotice, file));
    return;
  }
  setHtml(QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size())));
  if (!HasAnchor(*document(), anchor)) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertHtml(Notice(kHelpTopicMissingNotice, file));
    cursor.insertBlock();
    verticalScrollBar()->setValue(0);
    return;
  }
  shownFile_ = file;
  shownBytes_ = *bytes;
  scrollToAnchor(anchor);
}

HelpViewer::~HelpViewer() { delete window_.data(); }

void HelpViewer::ShowHelp(const std::string& file, int topic) {
  // Closing only hides the window: the next request shows the page already laid out.
  if (!window_) {
    window_ = new HelpBrowser();
    KeepWhollyOnScreen(window_);
  }
  KeepUsableBeside(QApplication::activeModalWidget());
  window_->show();
  window_->ShowTopic(file, topic);
  BringToFront(window_);
}

void HelpViewer::KeepUsableBeside(QWidget* modal) {
  // A modal window (the editor) blocks every window but its own children, so help asked
  // from it could be read but not scrolled. While it runs, the help window is one of its
  // children; when it closes, the help window stands on its own again where it was.
  if (!modal || modal == window_ || window_->parentWidget() == modal) return;
  const QRect place = window_->geometry();
  const bool wasVisible = window_->isVisible();
  window_->setParent(modal, Qt::Window);
  if (wasVisible) window_->setGeometry(place);
  modal->installEventFilter(new StandAloneAgain(window_, modal));
}

void HelpViewer::CloseHelp() {
  if (window_) window_->close();
}

}  // namespace zopaku
