/*
 * Creates the Qt application, installs typeface substitutions, shows a bare titled main window and
 * returns the event loop's exit code.
 */
#include <QApplication>
#include <QMainWindow>

#include "app/main.h"
#include "views/qt_support.h"

namespace zopaku {

int Main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  InstallTypefaceSubstitutions();
  QMainWindow window;
  window.setObjectName("dorur");
  window.setWindowTitle(QString::fromUtf8("ゾパク暦"));
  window.show();
  return app.exec();
}

}  // namespace zopaku
