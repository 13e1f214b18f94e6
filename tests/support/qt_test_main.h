#pragma once

#include <QApplication>
#include <QtTest>

#include "widgets/qt_support.h"

// The main of a test of the program's windows: Qt's application as QTEST_MAIN makes it,
// then the installed faces that stand in for the two Japanese typefaces the program names,
// as the program's own start does.
#define ZOPAKU_QTEST_MAIN(TestObject) \
  QTEST_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP()::zopaku::InstallTypefaceSubstitutions();)
