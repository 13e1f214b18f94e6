#include "app/help_viewer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>

#include "model/file_io.h"
#include "model/help_page.h"
#include "widgets/on_screen.h"
#include "widgets/qt_support.h"

namespace zopaku {

namespace {

// The help window's size when it first opens, in twips.
constexpr int kHelpWidth = 7200;
constexpr int kHelpHeight = 6480;

// Where the anchor `name` starts in the document; nullopt when no text carries it.
std::optional<int> AnchorPosition(const QTextDocument& document, const QString& name) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().anchorNames().contains(name)) return it.fragment().position();
    }
  }
  return std::nullopt;
}

bool HasAnchor(const QTextDocument& document, const QString& name) {
  return AnchorPosition(document, name).has_value();
}

// A step of the preparation gives the event loop its turn after about this long, or
// after one indivisible piece of work that takes longer (the layout goes on in pieces
// of the toolkit's choosing).
constexpr qint64 kStepNs = 1'000'000;
// The page is drawn unseen in bands of this many pixels.
constexpr int kBandHeight = 48;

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

void HelpBrowser::Prepare(const std::string& file, int topic) {
  if (isVisible() || Preparing()) return;
  preparedFile_ = file;
  preparedTopic_ = topic;
  step_ = Step::kRead;
  QTimer::singleShot(0, this, &HelpBrowser::TakeStep);
}

void HelpBrowser::StopPreparing() { step_ = Step::kNone; }

void HelpBrowser::showEvent(QShowEvent* event) {
  StopPreparing();
  QTextBrowser::showEvent(event);
}

void HelpBrowser::TakeStep() {
  if (isVisible()) StopPreparing();
  QElapsedTimer clock;
  clock.start();
  switch (step_) {
    case Step::kNone:
      return;
    case Step::kRead: {
      // The page as ShowTopic would show it, parsed with no layout yet: the window has
      // no width until it is given its size below.
      const FileRead read = ReadDataFile(preparedFile_, kHelpMaxBytes);
      if (read.Outcome != FileReadOutcome::kWhole || !read.Bytes ||
          !HelpPageFits(MeasureHelpPage(*read.Bytes), read.Bytes->size())) {
        return StopPreparing();
      }
      page_->setPageSize(QSizeF(0, 0));
      setHtml(QString::fromUtf8(read.Bytes->data(), static_cast<qsizetype>(read.Bytes->size())));
      if (!HasAnchor(*page_, QString::number(preparedTopic_))) {
        // Shown later with the notice above it, which ShowTopic lays out itself.
        shownFile_.reset();
        shownBytes_.clear();
        return StopPreparing();
      }
      shownFile_ = preparedFile_;
      shownBytes_ = *read.Bytes;
      nextBlock_ = 0;
      step_ = Step::kShape;
      break;
    }
    case Step::kShape: {
      // Each paragraph's text turned into glyphs in its fonts, a few at a time: the
      // layout keeps them, and the fonts keep the glyphs' sizes.
      QTextBlock block = page_->findBlockByNumber(nextBlock_);
      for (; block.isValid() && clock.nsecsElapsed() < kStepNs; block = block.next()) {
        QTextLayout* layout = block.layout();
        QTextOption option = page_->defaultTextOption();
        option.setTextDirection(block.textDirection());
        layout->setTextOption(option);
        layout->beginLayout();
        while (layout->createLine().isValid()) {
        }
        layout->endLayout();
        ++nextBlock_;
      }
      if (!block.isValid()) step_ = Step::kLayOut;
      break;
    }
    case Step::kLayOut: {
      // The window takes its size as its showing would give it, and the page is laid
      // out at that width, a piece at a time.
      if (testAttribute(Qt::WA_PendingResizeEvent)) {
        ensurePolished();
        for (QWidget* widget : QList<QWidget*>{this} + findChildren<QWidget*>()) {
          if (!widget->testAttribute(Qt::WA_PendingResizeEvent)) continue;
          widget->ensurePolished();
          QResizeEvent resized(widget->size(), QSize());
          QCoreApplication::sendEvent(widget, &resized);
          widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        }
        nextBlock_ = 0;
        break;
      }
      QAbstractTextDocumentLayout* layout = page_->documentLayout();
      QTextBlock block = page_->findBlockByNumber(nextBlock_);
      for (; block.isValid() && clock.nsecsElapsed() < kStepNs; block = block.next()) {
        layout->blockBoundingRect(block);
        ++nextBlock_;
      }
      if (block.isValid()) break;
      layout->documentSize();
      drawnTo_ = -1;
      step_ = Step::kDraw;
      break;
    }
    case Step::kDraw: {
      // The part of the page the topic opens at drawn unseen, band by band, so that its
      // glyphs are ready when the window shows it.
      const std::optional<int> anchor = AnchorPosition(*page_, QString::number(preparedTopic_));
      QAbstractTextDocumentLayout* layout = page_->documentLayout();
      const QTextBlock block = page_->findBlock(anchor.value_or(0));
      const QTextLine line =
          block.layout()->lineForTextPosition(anchor.value_or(0) - block.position());
      const qreal anchorTop =
          layout->blockBoundingRect(block).top() + (line.isValid() ? line.y() : 0);
      const int top =
          std::clamp(qRound(anchorTop), 0,
                     std::max(0, qCeil(layout->documentSize().height()) - viewport()->height()));
      const int bottom = top + viewport()->height();
      QImage band(8, 8, QImage::Format_RGB32);
      while (drawnTo_ < bottom && clock.nsecsElapsed() < kStepNs) {
        const int from = std::max(top, drawnTo_);
        QPainter painter(&band);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = viewport()->palette();
        context.clip = QRectF(0, from, viewport()->width(), kBandHeight);
        painter.translate(0, -from);
        layout->draw(&painter, context);
        drawnTo_ = from + kBandHeight;
      }
      if (drawnTo_ >= bottom) step_ = Step::kWindow;
      break;
    }
    case Step::kWindow:
      // The window itself, with its icon, ready to be mapped.
      winId();
      return StopPreparing();
  }
  if (Preparing()) QTimer::singleShot(0, this, &HelpBrowser::TakeStep);
}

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

void HelpViewer::Make() {
  if (window_) return;
  window_ = new HelpBrowser();
  KeepWhollyOnScreen(window_);
}

void HelpViewer::Prepare(const std::string& file, int topic) {
  if (window_) return;  // made already, and prepared or shown
  Make();
  window_->Prepare(file, topic);
}

void HelpViewer::ShowHelp(const std::string& file, int topic) {
  // Closing only hides the window: the next request shows the page already laid out.
  Make();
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
