#include "app/startup.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QSessionManager>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <exception>
#include <functional>
#include <utility>

#include "app/main.h"
#include "app/main_window.h"
#include "app/session_end.h"
#include "app/single_instance.h"
#include "model/app_dir.h"
#include "model/file_io.h"
#include "widgets/message_box.h"
#include "widgets/month_grid_accessible.h"
#include "widgets/on_request_icon.h"
#include "widgets/qt_support.h"

namespace zopaku {

StartupServices DefaultStartupServices() {
  StartupServices services;
  services.ExecutablePath = QCoreApplication::applicationFilePath();
  services.CreateMainWindow = [](ProgramState& state) {
    return std::make_unique<MainWindow>(state);
  };
  services.ShowMessage = ShowMessageBox;
  return services;
}

std::unique_ptr<MainWindow> StartCalendar(ProgramState& state, const StartupServices& services) {
  const QString title = QtText(kProgramTitle);
  try {
    QApplication::setApplicationName(title);
    // Without its own path the program would not know where its files belong.
    if (services.ExecutablePath.isEmpty()) throw std::runtime_error("no executable path");
    state.Calendar.AppDir =
        AppDirFromPath(QFile::encodeName(services.ExecutablePath).toStdString(), '/');
    state.HelpFile = AppFilePath(state.Calendar.AppDir, kHelpFileName);
    // Saves of an earlier run that was killed half-way leave their temporary files.
    RemoveStaleTemporaries(state.SettingsFilePath());
    RemoveStaleTemporaries(state.DayListFilePath());
    // and rewrites in place stopped half-way their record behind the content.
    FinishInPlaceRewrite(state.SettingsFilePath());
    FinishInPlaceRewrite(state.DayListFilePath());
    std::unique_ptr<MainWindow> window = services.CreateMainWindow(state);
    if (!window) throw std::runtime_error("main window not created");
    window->setWindowState(Qt::WindowNoState);
    window->Load();
    window->show();
    return window;
  } catch (const std::exception&) {
    MessageBoxRequest request;
    request.Title = title;
    request.Text = QString::fromUtf8(kStartupFailureText);
    request.Style = MessageStyle::kPlain;
    services.ShowMessage(request);
    return nullptr;
  }
}

namespace {

// The program's icon, drawn for each size, so the desktop never scales a small one up.
// The window carries the sizes panels and window lists draw, up to 128; the 256-pixel
// picture is installed with the desktop entry for launchers, which take it from there.
// Each window sends the pictures to the X server as it is made; they are read for that
// and not kept.
QIcon ProgramIcon() {
  QList<std::pair<int, QString>> pictures;
  for (int size : {16, 24, 32, 48, 64, 128}) {
    pictures.append({size, QString(":/icons/zopaku-%1.png").arg(size)});
  }
  return OnRequestIcon(std::move(pictures));
}

// Runs `work` once, as soon as the first window of the program has been drawn. Deletes
// itself.
class AfterFirstFrame : public QObject {
 public:
  explicit AfterFirstFrame(std::function<void()> work) : work_(std::move(work)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && watched->isWindowType() &&
        static_cast<QWindow*>(watched)->isExposed()) {
      qApp->removeEventFilter(this);
      // Queued behind the drawing that this exposure starts.
      QTimer::singleShot(0, this, [this] {
        work_();
        deleteLater();
      });
    }
    return false;
  }

 private:
  std::function<void()> work_;
};

// A logout, a closed terminal or Ctrl+C closes the calendar as its close box does, and
// the program ends; false when the user went back to a window that asked on its way out.
bool EndSession(MainWindow& window) {
  if (!CloseForSessionEnd(window)) return false;
  QCoreApplication::quit();
  return true;
}

}  // namespace

int RunCalendar(ProgramState& state, const StartupServices& services) {
  std::unique_ptr<MainWindow> window = StartCalendar(state, services);
  if (!window) return 1;
  SessionEndWatch watch([&window] { return EndSession(*window); });
#ifndef QT_NO_SESSIONMANAGER
  // The desktop's session manager asks the same before it logs the user out.
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &watch,
                   [&window](QSessionManager&) { EndSession(*window); });
#endif
  return QApplication::exec();
}

int Main(int argc, char* argv[]) {
  // Qt would take options such as -stylesheet from the command line; the calendar reads
  // none, so the toolkit sees the program name alone.
  int toolkitArgc = argc > 0 ? 1 : 0;
  char* toolkitArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
  QApplication app(toolkitArgc, toolkitArgv);
  const StartupServices services = DefaultStartupServices();
  // A calendar already running on this folder's files comes to the front instead.
  const std::string folder =
      AppDirFromPath(QFile::encodeName(services.ExecutablePath).toStdString(), '/');
  SingleInstance instance(QFile::decodeName(folder.empty() ? "/" : folder.c_str()));
  if (!instance.IsFirst()) {
    instance.AskFirstToFront();
    return 0;
  }
  QObject::connect(&instance, &SingleInstance::FrontRequested, [] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == QLatin1String("dorur") && window->isVisible()) {
        BringToFront(window);
      }
    }
    // A modal window (the holiday editor) stays above the window it blocks.
    if (QWidget* modal = QApplication::activeModalWidget()) BringToFront(modal);
  });
  // Reading any image, even the menu bars' built-in overflow arrow, makes Qt load every
  // image-format plugin to ask whether it reads PNG. On X11 the first frame needs no
  // plugin that is not loaded by now (platform, theme, input method, and the style made
  // here), so the plugin folders are hidden until it is drawn. Other platforms load
  // plugins of their own as the first window is made (Wayland its shell integration and
  // decorations), so there the folders stay. The window icon is read after the first
  // frame everywhere: nothing drawn before needs it.
  QApplication::style();
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    const QStringList pluginFolders = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    new AfterFirstFrame([pluginFolders] {
      QCoreApplication::setLibraryPaths(pluginFolders);
      QApplication::setWindowIcon(ProgramIcon());
      // The next window's menu bar reads that arrow and so loads the plugins (a few
      // milliseconds, some 200 KB) while the user waits for the window: they are
      // loaded now instead, once the calendar has handled what input came meanwhile.
      QTimer::singleShot(0, [] {
        QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
      });
    });
  } else {
    new AfterFirstFrame([] { QApplication::setWindowIcon(ProgramIcon()); });
  }
  InstallJapaneseQtTexts();
  InstallTypefaceSubstitutions();
  KeepNoStylePictures();
  InstallMonthGridAccessibility();
  // Menus and buttons in the Japanese proportional gothic face the labels use too, so
  // Japanese captions need no fallback font and only two typefaces are ever loaded.
  QFont uiFont = TypefaceFont(QString::fromUtf8(TypefaceName(true)));
  uiFont.setPointSizeF(QApplication::font().pointSizeF());
  QApplication::setFont(uiFont);
  ProgramState state;
  return RunCalendar(state, services);
}

}  // namespace zopaku
