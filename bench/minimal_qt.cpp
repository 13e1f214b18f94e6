// The floor any Qt Widgets program pays: a window with a label and a 7 x 7 table.
#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("minimal-qt");
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel("2026"));
  auto* table = new QTableWidget(7, 7);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c)
      table->setItem(r, c, new QTableWidgetItem(QString::number(r * 7 + c)));
  layout->addWidget(table);
  window.resize(400, 300);
  window.show();
  return app.exec();
}
