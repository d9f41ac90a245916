/*
 * Makes signal handlers, plain steps and form events throw, and checks that no exception gets past
 * the guard around it and that its text can be read afterwards. Handlers are driven through
 * connectHandler, form events through a real form that is shown, resized and unloaded. Both report
 * into caught, which outlives a single test, so the tests that read it clear it first.
 * SkipOnFailure keeps its failures in its own report instead.
 */
#include "TestSupport.h"
#include "platform/Form.h"
#include "platform/Handler.h"
#include "platform/SkipOnFailure.h"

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
        // Counted before body runs: in the test body throws, and a count placed after it would
        // stay at 0.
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
        // The thrown bad_alloc carries no such wording, so this text has to come from the code
        // that catches it.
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
        // The second trigger shows that the connection survives an exception.
        action.trigger();
        QCOMPARE(window.calls, 2);
        QCOMPARE(caught.list.size(), 2);
        QVERIFY2(caught.list.first().contains(expected), qPrintable(caught.list.first()));
    }

    // A step that runs out of memory is skipped and kept like an engine failure.
    void skippedStepsKeepAnyException() {
        SkipOnFailure steps;
        int ran = 0;
        steps.run([] { throw std::bad_alloc(); });
        steps.run([] { throw std::runtime_error("odd"); });
        steps.run([&] { ++ran; });
        QCOMPARE(ran, 1);
        QCOMPARE(steps.failureCount(), 2);
        QVERIFY2(steps.report().contains(QStringLiteral("not enough memory")) &&
                     steps.report().contains(QStringLiteral("odd")),
                 qPrintable(steps.report()));
    }

    // The forms run time's own events meet Qt through the same guard.
    void formEventsTellWhatTheyLeaveUncaught() {
        caught.list.clear();
        struct Throwing : Form {
            Throwing() : Form(BorderStyle::Sizable) {}
            void onLoad() override { throw std::runtime_error("load broke"); }
            void onResize() override { throw std::bad_alloc(); }
            void onUnload() override { throw EngineError(QStringLiteral("unload broke")); }
        };
        auto* form = new Throwing;
        form->Show();
        // A throwing onLoad does not undo the load.
        QVERIFY(form->isLoaded());
        form->resize(300, 200);
        form->Unload();
        test::settle();
        // QVERIFY leaves the test when it fails, so the indexing below is reached only with enough
        // entries.
        QVERIFY(caught.list.size() >= 3);  // Resize runs at the first show and on resizing
        QVERIFY(caught.list.first().contains(QStringLiteral("load broke")));
        QVERIFY(caught.list.at(1).contains(QStringLiteral("not enough memory")));
        QCOMPARE(caught.list.last(), QStringLiteral("unload broke"));
    }
};

ORDAVIN_TEST(HandlerTest);
#include "HandlerTest.moc"
