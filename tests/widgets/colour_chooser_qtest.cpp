/*
 * Checks that a colour chooser made ready in advance with Prepare opens with the same pixels and
 * at the same place as one that was not. It also checks that Choose returns nothing when cancelled
 * and the picked colour when accepted. ChooseWhile drives the dialog from a zero-delay timer that
 * is queued before Choose runs.
 */
#include <QApplication>
#include <QColorDialog>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <optional>

#include "support/qt_test_main.h"
#include "widgets/colour_chooser.h"

using namespace zopaku;

namespace {

// Opens the chooser, runs `whileOpen` once it is drawn, then cancels or accepts it.
std::optional<QColor> ChooseWhile(QtColourChooser& chooser, const std::function<void()>& whileOpen,
                                  bool accept) {
  // The timer can only fire once an event loop runs, so it acts from inside Choose while the
  // dialog is up. Its captures are by reference, so it relies on firing before ChooseWhile
  // returns.
  QTimer::singleShot(0, [&] {
    QColorDialog* dialog = chooser.Dialog();
    if (!QTest::qWaitForWindowExposed(dialog)) return;
    whileOpen();
    if (accept) {
      dialog->setCurrentColor(QColor(12, 34, 56));
      dialog->accept();
    } else {
      dialog->reject();
    }
  });
  return chooser.Choose();
}

QImage Pixels(QWidget& window) {
  // Converting both grabs to one format lets them compare equal pixel for pixel.
  return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class ColourChooserTest : public QObject {
  Q_OBJECT

 private slots:
  // Prepared unseen, in whole or in part, the chooser opens drawn and placed as one that
  // was not, and answers the same.
  void preparedChooserOpensTheSame_data() {
    QTest::addColumn<int>("turns");  // event loop turns after Prepare; -1: none at all
    QTest::newRow("not prepared") << -1;
    QTest::newRow("laid out only") << 0;
    QTest::newRow("window made") << 1;
    QTest::newRow("partly drawn") << 3;
    QTest::newRow("prepared") << 100;
  }

  void preparedChooserOpensTheSame() {
    QFETCH(int, turns);
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QImage expected;
    QRect expectedPlace;
    {
      // The reference chooser lives in its own scope, so it is gone before the chooser under test
      // is made.
      QtColourChooser plain(&parent);
      ChooseWhile(
          plain,
          [&] {
            expected = Pixels(*plain.Dialog());
            expectedPlace = plain.Dialog()->geometry();
          },
          false);
    }

    QtColourChooser chooser(&parent);
    if (turns >= 0) {
      chooser.Prepare();
      for (int i = 0; i < turns; ++i) QCoreApplication::processEvents();
    }
    // However far preparing got, the dialog must still be hidden before Choose.
    QVERIFY(!chooser.Dialog()->isVisible());
    QImage drawn;
    QRect place;
    const std::optional<QColor> cancelled = ChooseWhile(
        chooser,
        [&] {
          drawn = Pixels(*chooser.Dialog());
          place = chooser.Dialog()->geometry();
        },
        false);
    QCOMPARE(cancelled, std::nullopt);
    QCOMPARE(place, expectedPlace);
    QCOMPARE(drawn, expected);
    // The same chooser is opened a second time and accepted with the colour that ChooseWhile sets.
    const std::optional<QColor> chosen = ChooseWhile(
        chooser, [] {}, true);
    QCOMPARE(chosen, std::optional<QColor>(QColor(12, 34, 56)));
  }
};

ZOPAKU_QTEST_MAIN(ColourChooserTest)
#include "colour_chooser_qtest.moc"
