#include "TestSupport.h"
#include "platform/Handler.h"

#include <QAction>
#include <QTest>
#include <QWidget>
#include <stdexcept>

using namespace ordavin;

namespace {
struct Window : QWidget {
    int calls = 0;
    std::function<void()> body;
    void Click() {
        ++calls;
        body();
    }
};
}  // namespace

class HandlerTest : public QObject {
    Q_OBJECT
    test::CaughtMessages caught;

  private slots:
    // Whatever a handler throws is told once and stops at the handler: the next one runs.
    void anyExceptionBecomesOneMessage_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("failure") << 0 << QStringLiteral("The file is gone.");
        QTest::newRow("out of memory") << 1 << QStringLiteral("not enough memory");
        QTest::newRow("std exception") << 2 << QStringLiteral("bad thing");
    }
    void anyExceptionBecomesOneMessage() {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        caught.list.clear();
        Window window;
        window.body = [kind] {
            if (kind == 0) throw EngineError(QStringLiteral("The file is gone."));
            if (kind == 1) throw std::bad_alloc();
            throw std::runtime_error("bad thing");
        };
        QAction action;
        connectHandler(&action, &QAction::triggered, &window, &Window::Click);
        action.trigger();
        action.trigger();
        QCOMPARE(window.calls, 2);
        QCOMPARE(caught.list.size(), 2);
        QVERIFY2(caught.list.first().contains(expected), qPrintable(caught.list.first()));
    }
};

ORDAVIN_TEST(HandlerTest);
#include "HandlerTest.moc"
