#include "widgets/help_keys.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace zopaku {

namespace {

// Answers F1 for one window. A key press the focused control leaves alone rises to its
// window and stops there, so F1 in a window of its own (such as the version box, a
// child of the options dialog) never reaches the help of the window beneath it.
class HelpKey : public QObject {
 public:
  HelpKey(QWidget* window, std::shared_ptr<HelpService> help, std::string file, int topic)
      : QObject(window), help_(std::move(help)), file_(std::move(file)), topic_(topic) {
    setObjectName("HelpKey");
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
      return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    // Claiming the key keeps any shortcut elsewhere from taking it.
    event->accept();
    if (event->type() == QEvent::KeyPress) help_->ShowHelp(file_, topic_);
    return true;
  }

 private:
  std::shared_ptr<HelpService> help_;
  std::string file_;
  int topic_;
};

}  // namespace

void InstallHelpKey(QWidget* window, std::shared_ptr<HelpService> help, const std::string& file,
                    int topic) {
  new HelpKey(window, std::move(help), file, topic);
}

namespace {

// The window a menu bar or menu belongs to; a drop-down menu is a window of its own.
QWidget* OwnerWindow(QWidget* menu) {
  QWidget* widget = menu;
  while (qobject_cast<QMenu*>(widget) && widget->parentWidget()) widget = widget->parentWidget();
  return widget->window();
}

}  // namespace

QAction* AddHelpItem(QWidget* menu) {
  auto* item = new QAction(QString::fromUtf8("ヘルプ（&H）"), menu);
  item->setObjectName("KR_HELP");
  QObject::connect(item, &QAction::triggered, menu, [menu] {
    QWidget* window = OwnerWindow(menu);
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier));
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier));
  });
  menu->addAction(item);
  return item;
}

}  // namespace zopaku
