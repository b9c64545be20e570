#pragma once

#include <QtTest>

#include "gui/main/GuardedApplication.h"

// A test main like QTEST_MAIN, but on the station's own application object, so that a
// failure inside an event handler is shown the way the program shows it.
#define CORVENA_GUARDED_TEST_MAIN(TestObject)        \
    int main(int argc, char** argv) {                \
        corvena::GuardedApplication app(argc, argv); \
        app.setAttribute(Qt::AA_Use96Dpi, true);     \
        TestObject tc;                               \
        QTEST_SET_MAIN_SOURCE_PATH                   \
        return QTest::qExec(&tc, argc, argv);        \
    }
