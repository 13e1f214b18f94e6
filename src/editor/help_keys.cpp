/*
 * Wires the F1 key and a menu help item into a window. InstallHelpKey binds F1 to the help
 * service's topic for one window, and AddHelpItem gives a menu an item that shows no help itself:
 * it posts an F1 press and release to the owner window, so the item's result is whatever F1 does
 * there.
 */
#include "editor/help_keys.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace zopaku {

void InstallHelpKey(QWidget* window, std::shared_ptr<HelpService> help, const std::string& file,
                    int topic) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
  key->setObjectName("HelpKey");
  // F1 fires only while this window is the active one, so each window can carry its own help
  // topic.
  key->setContext(Qt::WindowShortcut);
  QObject::connect(key, &QShortcut::activated, window,
                   [help = std::move(help), file, topic] { help->ShowHelp(file, topic); });
}

namespace {

// The window a menu bar or menu belongs to; a drop-down menu is a window of its own.
QWidget* OwnerWindow(QWidget* menu) {
  // A drop-down menu's own window is the menu, so the loop climbs from menu to parent while it is
  // still a menu.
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
    // The key goes to the widget that has focus, or to the window when nothing in it does.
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
