// The floor of opening a window in Qt Widgets: a main window whose F1 shows an empty
// QDialog, made at the first press and shown again at every later one (Escape hides it).
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

namespace {

class FloorWindow : public QWidget {
 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_F1) return QWidget::keyPressEvent(event);
    if (!dialog_) {
      dialog_ = new QDialog(this);
      dialog_->setWindowTitle("dialog-floor-dialog");
      dialog_->resize(400, 300);
    }
    dialog_->show();
  }

 private:
  QDialog* dialog_ = nullptr;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  FloorWindow window;
  window.setWindowTitle("dialog-floor");
  window.resize(400, 300);
  window.show();
  return app.exec();
}
