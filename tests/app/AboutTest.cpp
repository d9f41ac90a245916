/*
 * Checks the hand-over from the main window to the about window and back, and the banner that runs
 * in between. Windows are reached through defaultInstance, so cleanup unloads them all before the
 * next test. Banner ticks are emitted by hand where their count matters; the last test lets the
 * real timer run instead.
 */
#include "MainWindowFixture.h"

#include "app/AboutForm.h"
#include "app/GridForm.h"
#include "platform/MessageBox.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace ordavin;

namespace {

// Goes through the main window's own menu action, so the hand-over itself runs rather than a bare
// Show of the about window.
about& openAbout() {
    Grid& window = defaultInstance<Grid>();
    window.Show();
    window.AboutOrdavin->trigger();
    test::settle();
    return defaultInstance<about>();
}

}  // namespace

class AboutTest : public QObject {
    Q_OBJECT

    test::CaughtMessages caught;
    QStringList& messages = caught.list;

  private slots:
    void init() { messages.clear(); }
    void cleanup() { test::unloadAllWindows(); }

    void replacesTheMainWindow() {
        test::TempDrive drive;
        about& window = openAbout();
        QVERIFY(window.isLoaded());
        // A main window whose state is only Created passes too; the registry count below still
        // demands a single loaded window.
        QVERIFY(!defaultInstance<Grid>().isLoaded() ||
                defaultInstance<Grid>().state() == Form::Created);
        QCOMPARE(FormRegistry::instance().loadedCount(), 1);
        QCOMPARE(window.windowTitle(), QStringLiteral("About Ordavin"));
        QCOMPARE(window.Label4->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(window.Label5->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(window.Label7->palette().color(QPalette::WindowText), QColor(255, 255, 0xC0));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(window.minimumSize(), window.maximumSize());
    }

    void framesRunOneToThirteenAndRound() {
        test::TempDrive drive;
        about& window = openAbout();
        QCOMPARE(window.bannerFrame(), 0);
        QVERIFY(window.Picture2->pixmap().isNull());
        QCOMPARE(window.Timer1->Interval(), 150);
        QVERIFY(window.Timer1->Enabled());
        QList<int> shown;
        // Fourteen ticks are one more than the thirteen frames, so the last goes from 13 back to 1
        // and never to the blank frame 0. The loop does not return to the event loop, so the
        // timer's own ticks cannot slip in.
        for (int tick = 0; tick < 14; ++tick) {
            emit window.Timer1->Tick();
            shown << window.bannerFrame();
            QCOMPARE(window.Picture2->pixmap().toImage(),
                     window.Picture1[window.bannerFrame()]->pixmap().toImage());
        }
        QCOMPARE(shown, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1}));
        QCOMPARE(window.Picture2->pixmap().size(), QSize(320, 34));
    }

    void secondOpeningStartsAtOne() {
        test::TempDrive drive;
        about& first = openAbout();
        emit first.Timer1->Tick();
        emit first.Timer1->Tick();
        first.SSCommand1->click();
        test::settle();
        about& second = openAbout();
        // A reused window must have gone back to frame 0. For a new object this line checks
        // nothing, and the tick below covers both cases.
        QVERIFY(&second != &first || second.bannerFrame() == 0);
        emit second.Timer1->Tick();
        QCOMPARE(second.bannerFrame(), 1);
    }

    void closingBringsTheMainWindowBack_data() {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("button") << true;
        QTest::newRow("close box") << false;
    }
    void closingBringsTheMainWindowBack() {
        QFETCH(bool, byButton);
        test::TempDrive drive;
        drive.addItem({{QStringLiteral("Item"), QStringLiteral("Clock")}});
        about& window = openAbout();
        if (byButton)
            window.SSCommand1->click();
        else
            window.close();
        test::settle();
        Grid& main = defaultInstance<Grid>();
        QVERIFY(main.isLoaded());
        QVERIFY(main.isVisible());
        // Visible is not enough: the returning window must also hold its records.
        QCOMPARE(main.Grid1->model().text(1, 0), QStringLiteral("Clock"));
        QCOMPARE(FormRegistry::instance().loadedCount(), 1);
    }

    // With the event loop running, as the user meets it: neither hand-over ends the program,
    // and a close while the timer runs is safe.
    void handOverWithEventLoop() {
        test::TempDrive drive;
        // Watching starts before the first window opens, so an end signalled in either hand-over
        // is counted.
        QSignalSpy ended(&FormRegistry::instance(), &FormRegistry::lastFormUnloaded);
        defaultInstance<Grid>().Show();
        QTimer::singleShot(0, [] { defaultInstance<Grid>().AboutOrdavin->trigger(); });
        QTRY_VERIFY(defaultInstance<about>().isLoaded());
        // Frame 2 takes two real ticks, so the button is clicked with the banner already running.
        QTRY_VERIFY_WITH_TIMEOUT(defaultInstance<about>().bannerFrame() >= 2, 2000);
        QTimer::singleShot(0, [] { defaultInstance<about>().SSCommand1->click(); });
        QTRY_VERIFY(defaultInstance<Grid>().isLoaded());
        // The check above returns as soon as the main window is loaded; this wait gives a late end
        // signal time to arrive.
        QTest::qWait(200);
        QCOMPARE(ended.count(), 0);
        QCOMPARE(FormRegistry::instance().loadedCount(), 1);
    }
};

ORDAVIN_TEST(AboutTest);
#include "AboutTest.moc"
