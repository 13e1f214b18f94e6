#include "app/help_viewer.h"

#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "model/file_io.h"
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

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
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
  const std::optional<std::string> bytes = ReadFileBytes(file);
  if (!bytes) {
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
  scrollToAnchor(anchor);
}

HelpViewer::~HelpViewer() { delete window_.data(); }

void HelpViewer::ShowHelp(const std::string& file, int topic) {
  if (!window_) {
    window_ = new HelpBrowser();
    window_->setAttribute(Qt::WA_DeleteOnClose);
  }
  window_->show();
  window_->ShowTopic(file, topic);
  window_->raise();
  window_->activateWindow();
}

void HelpViewer::CloseHelp() {
  if (window_) window_->close();
}

}  // namespace zopaku
