// The floor for a Japanese calendar window in Qt: a window with a 7 x 7 table of
// Japanese weekday names and day numbers in IPAPGothic, the interface font, and one line
// in IPAPMincho. Both faces are loaded, as any program showing this text must.
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QFont interface(QStringLiteral("IPAPGothic"));
  interface.setPointSizeF(QApplication::font().pointSizeF());
  QApplication::setFont(interface);
  QWidget window;
  window.setWindowTitle(QString::fromUtf8("japanese-floor"));
  auto* layout = new QVBoxLayout(&window);
  auto* line = new QLabel(QString::fromUtf8("2026年 5月"));
  QFont mincho(QStringLiteral("IPAPMincho"));
  mincho.setPointSizeF(14.4);
  mincho.setBold(true);
  line->setFont(mincho);
  layout->addWidget(line);
  auto* table = new QTableWidget(7, 7);
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  const char* const weekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
  for (int c = 0; c < 7; ++c) table->setItem(0, c, new QTableWidgetItem(QString::fromUtf8(weekdays[c])));
  for (int r = 1; r < 7; ++r)
    for (int c = 0; c < 7; ++c)
      table->setItem(r, c, new QTableWidgetItem(QString::number((r - 1) * 7 + c + 1)));
  layout->addWidget(table);
  window.resize(398, 302);
  window.show();
  return app.exec();
}
