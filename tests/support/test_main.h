#pragma once

// Test programs end as the app ends: the sound they played or recorded is
// released while the application object exists, and the process ends before
// Qt's sound engine tears down (PulseAudio can abort in that teardown; see
// releaseAllSound). Every test program with an application object uses this.

#include "support/private_sound_server.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

// Runs the test object's functions and destroys it, so what it owns goes
// before the sound is released.
template <typename Test>
int runTests(int argc, char **argv) {
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// Releases the sound, then ends the process with code.
[[noreturn]] void endTests(int code);

#define QUILLET_TEST_MAIN_WITH(AppClass, TestObject)                                                                   \
    int main(int argc, char *argv[]) {                                                                                 \
        AppClass app(argc, argv);                                                                                      \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        endTests(runTests<TestObject>(argc, argv));                                                                    \
    }

#define QUILLET_TEST_MAIN(TestObject) QUILLET_TEST_MAIN_WITH(QApplication, TestObject)

// As QUILLET_TEST_MAIN, on a sound server of the program's own that its tests
// may kill and start again (support/private_sound_server.h).
#define QUILLET_TEST_MAIN_WITH_OWN_SOUND_SERVER(TestObject)                                                             \
    int main(int argc, char *argv[]) {                                                                                 \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        PrivateSoundServer::use();                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        endTests(runTests<TestObject>(argc, argv));                                                                    \
    }
#define QUILLET_GUILESS_TEST_MAIN(TestObject) QUILLET_TEST_MAIN_WITH(QCoreApplication, TestObject)
