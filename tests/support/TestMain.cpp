/*
 * Collects the test classes that register themselves before main starts, then creates and runs
 * them one after another in a single QApplication.
 */
#include "TestSupport.h"

#include <QApplication>
#include <QTest>
#include <cstring>
#include <map>

namespace ordavin::test {

namespace {
std::vector<std::pair<const char*, TestFactory>>& registry() {
    // A static inside the function is built on first use, so registration works whatever order the
    // source files are initialised in.
    static std::vector<std::pair<const char*, TestFactory>> tests;
    return tests;
}
}  // namespace

int registerTest(const char* name, TestFactory factory) {
    registry().emplace_back(name, std::move(factory));
    return static_cast<int>(registry().size());
}

}  // namespace ordavin::test

// Runs every registered test class; "-class Name" runs one; other arguments go to Qt Test.
int main(int argc, char** argv) {
    // The platform is read when QApplication is constructed, so it must be chosen before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QStringList args;
    QString only;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc) {
            only = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        args << QString::fromLocal8Bit(argv[i]);
    }
    int failed = 0;
    for (auto& [name, factory] : ordavin::test::registry()) {
        if (!only.isEmpty() && only != QLatin1String(name)) continue;
        std::unique_ptr<QObject> test = factory();
        failed += QTest::qExec(test.get(), args);
    }
    // The sum is reduced to 0 or 1 because exit codes can wrap: 256 failures could read as
    // success.
    return failed == 0 ? 0 : 1;
}
