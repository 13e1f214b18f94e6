#pragma once

#include <QList>
#include <QPointer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <optional>
#include <string>

#include "widgets/help_keys.h"

namespace zopaku {

// The help page's document. Every picture, style sheet or other resource the page names
// is asked of it, and it gives a blank picture or an empty text: nothing is opened, read
// or fetched, not even when a page names a device or a pipe. It keeps what was asked.
class HelpDocument : public QTextDocument {
  Q_OBJECT

 public:
  explicit HelpDocument(QObject* parent = nullptr) : QTextDocument(parent) {}

  struct Request {
    int Type;
    QUrl Name;
  };
  const QList<Request>& Requests() const { return requests_; }

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QList<Request> requests_;
};

// The help window: the help file's HTML, read-only. Links to places in the file scroll
// there; any other link, and any picture or other resource the page names, loads nothing.
class HelpBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  explicit HelpBrowser(QWidget* parent = nullptr);

  // Shows topic `topic` of the help file at `file`: the element whose id is the topic
  // number. A missing file or topic, or a page too large or too deeply built to lay out
  // at once, shows a short notice instead.
  void ShowTopic(const std::string& file, int topic);

  // The page's document, which loads nothing of its own.
  HelpDocument* Page() const { return page_; }

  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  // Escape closes the help window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  HelpDocument* page_;
  // The help file and its bytes as the page now shows them at a topic it has.
  std::optional<std::string> shownFile_;
  std::string shownBytes_;
};

// The program's help: one help window, made at the first request and kept when closed,
// brought to the front and scrolled to the topic at each request.
class HelpViewer : public HelpService {
 public:
  HelpViewer() = default;
  HelpViewer(const HelpViewer&) = delete;
  HelpViewer& operator=(const HelpViewer&) = delete;
  ~HelpViewer() override;

  void ShowHelp(const std::string& file, int topic) override;
  void CloseHelp() override;

  // The help window once made, open or closed.
  HelpBrowser* Window() const { return window_; }

 private:
  void KeepUsableBeside(QWidget* modal);

  QPointer<HelpBrowser> window_;
};

// The notices the help window shows in place of a topic it cannot show.
inline constexpr const char* kHelpFileMissingNotice = "ヘルプファイルが見つかりません。";
inline constexpr const char* kHelpTopicMissingNotice = "ヘルプファイルにこの項目がありません。";
inline constexpr const char* kHelpFileTooLargeNotice =
    "ヘルプファイルが大きすぎるか複雑すぎるため、表示できません。";

}  // namespace zopaku
