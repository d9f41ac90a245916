/*
 * Drives real windows through showing, closing, refusing to close and resizing, and checks smaller
 * helpers for DOS paths, skipped failures, timers and bound text boxes. The window tests use a
 * small form that writes down its own hooks in the order they run, and the tests read that list
 * back. Loaded forms are counted in one process-wide registry, so windows left by one test would
 * disturb the next; they are unloaded after each test. Several checks let the event loop run
 * first, because deletion and the last-form signal may come later than the call that causes them.
 */
#include "TestSupport.h"

#include "data/RecordSteps.h"
#include "platform/BoundTextBox.h"
#include "platform/DosPath.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/SkipOnFailure.h"
#include "platform/Timer.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace ordavin;

namespace {

// Appends a word to events from each hook, so a test can check both which hooks ran and in what
// order. The client area is 3000 by 1995 twips, or 200 by 133 pixels at 15 twips per pixel; the
// size tests rely on these figures.
class Probe : public Form {
  public:
    explicit Probe(BorderStyle style = BorderStyle::Sizable, bool menu = false) : Form(style) {
        // Has to differ from the desktop's menu font in weight or family, or
        // menuBarUsesTheDesktopMenuFont fails its first check.
        setFont(arialFont(9, true));
        if (menu) menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        setClientSize(3000, 1995);
    }
    QStringList events;
    // Starts as true, so a test that expects false also fails when onLoad never ran.
    bool visibleAtLoad = true;
    // Optional; runs inside onUnload, while this form is still being unloaded.
    std::function<void()> unloadHandler;

  protected:
    void onLoad() override {
        events << QStringLiteral("Load");
        visibleAtLoad = isVisible();
    }
    void onUnload() override {
        events << QStringLiteral("Unload");
        // Calling an empty std::function throws std::bad_function_call, so a form without a
        // handler must skip the call.
        if (unloadHandler) unloadHandler();
    }
    void onResize() override { events << QStringLiteral("Resize"); }
};

}  // namespace

class FormsTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this after each test function and each data row, also when a check failed and
    // returned early. Tests that expect an exact loadedCount() or a null loadedForm() depend on
    // it.
    void cleanup() { test::unloadAllWindows(); }

    void loadRunsInsideFirstShowOnly() {
        // Made with new and not deleted here: an unloaded form is destroyed later from the event
        // loop, as closeBoxUnloads shows.
        auto* form = new Probe;
        form->Show();
        // Load has to come before the first Resize, so load code runs ahead of any resize code.
        QCOMPARE(form->events.first(), QStringLiteral("Load"));
        QVERIFY(!form->visibleAtLoad);
        QVERIFY(form->isVisible());
        form->Show();
        QCOMPARE(form->events.count(QStringLiteral("Load")), 1);
        QVERIFY(form->events.contains(QStringLiteral("Resize")));
    }

    void closeBoxUnloads() {
        // QPointer turns null when the form is destroyed, which lets the last check see the
        // deletion without touching a dead object.
        QPointer<Probe> form = new Probe;
        form->Show();
        form->close();
        QCOMPARE(form->events.last(), QStringLiteral("Unload"));
        // The object must still exist here, since close() only marks it unloaded; it goes away
        // once test::settle() has run.
        QCOMPARE(form->state(), Form::Unloaded);
        test::settle();
        QVERIFY(form.isNull());
    }

    // A handler that unloads one window and then shows another never ends the program.
    void handOverKeepsProgramAlive() {
        QSignalSpy ended(&FormRegistry::instance(), &FormRegistry::lastFormUnloaded);
        auto* first = new Probe;
        first->Show();
        auto* second = new Probe;
        // Runs from the event loop, as a real event handler would. The locals captured by
        // reference stay in scope because qWait below keeps this function running.
        QTimer::singleShot(0, first, [&] {
            // Between these two calls no form is loaded. An end signal sent at the moment the
            // count reached zero would close the program during the hand-over.
            first->Unload();
            second->Show();
        });
        QTest::qWait(50);
        QCOMPARE(ended.count(), 0);
        QCOMPARE(FormRegistry::instance().loadedCount(), 1);
        second->Unload();
        // The signal may arrive through the event loop, so this polls for it instead of reading
        // the count once.
        QTRY_COMPARE(ended.count(), 1);
    }

    void unloadShowingAnotherFromUnload() {
        QSignalSpy ended(&FormRegistry::instance(), &FormRegistry::lastFormUnloaded);
        auto* first = new Probe;
        auto* second = new Probe;
        // Here the second form is loaded while the first is still inside its own unload, the
        // reverse of the hand-over above, where the unload had already returned.
        first->unloadHandler = [second] { second->Show(); };
        first->Show();
        first->Unload();
        QTest::qWait(20);
        QCOMPARE(ended.count(), 0);
        QVERIFY(second->isLoaded());
    }

    // A window whose typing cannot be written stays open and visible, whichever way it was
    // asked to close, so the typing stays within reach.
    void refusedUnloadKeepsWindowOpen() {
        test::TempDrive drive;
        drive.addItem({{QStringLiteral("Item"), QStringLiteral("Clock")}});
        test::CaughtMessages caught;
        Probe form;
        DataSource data;
        // This field cannot be written, which is what makes the unload refuse. The box is declared
        // last and so destroyed first, before the source it is bound to and before the parent
        // form, which would otherwise delete a child that lives on the stack.
        BoundTextBox box(QStringLiteral("NoSuchField"), 50, form.client());
        data.bind(&box);
        OpenDataSource(data, QStringLiteral("main"));
        form.addDataSource(&data);
        form.Show();
        for (const bool byCloseBox : {true, false}) {
            // Types again on each pass, so both ways of closing meet an unsaved edit.
            QTest::keyClicks(&box, QStringLiteral("x"));
            if (byCloseBox)
                form.close();
            else
                form.Unload();
            QCOMPARE(form.state(), Form::Loaded);
            QVERIFY(form.isVisible());
            QVERIFY(!form.events.contains(QStringLiteral("Unload")));
        }
        // One message for each refused attempt, so neither path stays silent or reports twice.
        QCOMPARE(caught.list.size(), 2);
    }

    // The registry answers without making a window.
    void loadedFormIsFoundWithoutMakingOne() {
        QCOMPARE(FormRegistry::instance().loadedForm<Probe>(), nullptr);
        // Creates the instance but does not load it. The registry answers for loaded forms only,
        // so its reply stays null until Show().
        Probe& form = defaultInstance<Probe>();
        QCOMPARE(FormRegistry::instance().loadedForm<Probe>(), nullptr);  // made, not loaded
        form.Show();
        QCOMPARE(FormRegistry::instance().loadedForm<Probe>(), &form);
        form.Unload();
        QCOMPARE(FormRegistry::instance().loadedForm<Probe>(), nullptr);
    }

    void windowKindsGiveTheirButtons_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("minimize");
        QTest::addColumn<bool>("maximize");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("sizable") << int(BorderStyle::Sizable) << true << true << false;
        QTest::newRow("fixed single") << int(BorderStyle::FixedSingle) << true << false << false;
        QTest::newRow("fixed dialog") << int(BorderStyle::FixedDialog) << false << false << true;
    }
    void windowKindsGiveTheirButtons() {
        QFETCH(int, style);
        QFETCH(bool, minimize);
        QFETCH(bool, maximize);
        QFETCH(bool, dialog);
        Probe form(static_cast<BorderStyle>(style));
        form.Show();
        const Qt::WindowFlags flags = form.windowFlags();
        QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), minimize);
        QCOMPARE(bool(flags & Qt::WindowMaximizeButtonHint), maximize);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // A dialog-type window is kept out of the task bar, yet stays a window of its own.
        QCOMPARE(form.windowType() == Qt::Dialog, dialog);
        QVERIFY(!form.parentWidget());
        // A window cannot be resized when its width equals both its minimum and its maximum. For
        // "fixed single" both sides are true; for "sizable" both must be false.
        QCOMPARE(form.width() == form.minimumWidth() && form.width() == form.maximumWidth(),
                 style != int(BorderStyle::Sizable));
    }

    // The menu bar and its menus keep the desktop's menu font whatever the window's font.
    void menuBarUsesTheDesktopMenuFont() {
        Probe form(BorderStyle::Sizable, true);
        const QFont desktop = QApplication::font("QMenuBar");
        form.Show();
        // If the two fonts were alike, the comparison below would pass even when the bar had
        // inherited the window's font.
        QVERIFY(form.font().bold() != desktop.bold() || form.font().family() != desktop.family());
        QCOMPARE(form.menuBar()->font(), desktop);
        const QList<QMenu*> menus = form.menuBar()->findChildren<QMenu*>();
        // With no menus the loop below would check nothing and still pass.
        QVERIFY(!menus.isEmpty());
        for (QMenu* menu : menus) QCOMPARE(menu->font(), QApplication::font("QMenu"));
        QCOMPARE(form.client()->height(), twips::toPixels(1995));  // the bar took its own height
    }

    void defaultInstanceIsFreshAfterUnload() {
        Probe& first = defaultInstance<Probe>();
        first.Show();
        QCOMPARE(&defaultInstance<Probe>(), &first);
        first.Unload();
        Probe& second = defaultInstance<Probe>();
        // The new object may be given the address of the old one, so an equal address does not
        // mean the old form came back; the Created state decides.
        QVERIFY(&second != &first || second.state() == Form::Created);
        QCOMPARE(second.state(), Form::Created);
    }

    // The outer size is the client area plus the fixed allowance, read back as set.
    void outerSizeRoundTrips_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<int>("widthAllowance");  // pixels
        QTest::addColumn<int>("heightAllowance");
        // Worked at 15 twips per pixel: width 3000 + 8 * 15 = 3120 and height 1995 + 45 * 15 =
        // 2670. Against the next row, the menu bar accounts for 19 of the 45 pixels.
        QTest::newRow("sizable with menu") << int(BorderStyle::Sizable) << true << 8 << 45;
        QTest::newRow("sizable") << int(BorderStyle::Sizable) << false << 8 << 26;
        QTest::newRow("fixed") << int(BorderStyle::FixedSingle) << false << 6 << 24;
        QTest::newRow("tool window") << int(BorderStyle::FixedToolWindow) << false << 6 << 21;
    }
    void outerSizeRoundTrips() {
        QFETCH(int, style);
        QFETCH(bool, menu);
        QFETCH(int, widthAllowance);
        QFETCH(int, heightAllowance);
        Probe form(static_cast<BorderStyle>(style), menu);
        const double tpp = twips::perPixel();
        QCOMPARE(form.Width(), 3000 + widthAllowance * tpp);
        QCOMPARE(form.Height(), 1995 + heightAllowance * tpp);
        form.setWidth(6000);
        form.setHeight(4500);
        QCOMPARE(form.Width(), 6000.0);
        QCOMPARE(form.Height(), 4500.0);
        // Qt's width() leaves out the frame: 6000 twips are 400 pixels, less 8 for a sizable
        // window gives 392.
        QCOMPARE(form.width(), twips::toPixels(6000) - widthAllowance);
        // A refused size must leave the earlier one in place, which the next line checks.
        QVERIFY_THROWS_EXCEPTION(PlatformError, form.setWidth(-15));
        QCOMPARE(form.Width(), 6000.0);
    }

    void centreIsNotClamped() {
        Probe form;
        form.setWidth(Form::screenWidth() + 3000);
        form.setHeight(4500);
        CenterOnScreen(form);
        // The form is 3000 twips wider than the screen, so half of that, 1500, hangs over on each
        // side. Moving it to 0 would lose the centring.
        QCOMPARE(form.Left(), -1500.0);
        QCOMPARE(form.Top(), (Form::screenHeight() - 4500) / 2);
    }

    void pathsIgnoreCase_data() {
        QTest::addColumn<QString>("spelling");
        QTest::newRow("lower") << QStringLiteral("c:\\orv\\orv.mdb");
        QTest::newRow("mixed") << QStringLiteral("C:\\orv\\orv.mdb");
        QTest::newRow("upper") << QStringLiteral("C:\\ORV\\ORV.MDB");
        QTest::newRow("slashes") << QStringLiteral("c:/Orv/Orv.Mdb");
    }
    void pathsIgnoreCase() {
        QFETCH(QString, spelling);
        test::TempDrive drive(false);
        // The file must exist before the lookup: each spelling has to resolve to the name as it
        // stands on disk, here in lower case.
        QFile file(drive.root() + QStringLiteral("/orv/orv.mdb"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(dospath::toNative(spelling), file.fileName());
    }

    void newPathKeepsItsSpellingAndDrivesWithoutDisk() {
        test::TempDrive drive(false);
        // Nothing on the drive matches this name, so the file part keeps its capitals, while the
        // drive letter still maps to its folder whatever its case.
        QCOMPARE(dospath::toNative(QStringLiteral("A:\\ORV.MDB")),
                 drive.folderOf('a') + QStringLiteral("/ORV.MDB"));
        QVERIFY(!dospath::driveHasDisk(QLatin1Char('a')));
        drive.makeDrive('a');
        QVERIFY(dospath::driveHasDisk(QLatin1Char('A')));
        // A path without a drive letter has no folder to map to and is refused.
        QVERIFY_THROWS_EXCEPTION(PlatformError, dospath::toNative(QStringLiteral("orv.mdb")));
    }

    void skipOnFailureGoesOnAndReportsOnce() {
        SkipOnFailure steps;
        QStringList ran;
        steps.run([&] { throw EngineError(QStringLiteral("No file.")); });
        steps.run([&] { ran << QStringLiteral("second"); });
        steps.run([&] { throw EngineError(QStringLiteral("No file.")); });
        // A quiet failure is counted but its text stays out of the report. The three failures
        // therefore give one line: "No file." is listed once although it happened twice.
        steps.runQuietly([&] { throw PlatformError(QStringLiteral("Too small.")); });
        QCOMPARE(ran, QStringList{QStringLiteral("second")});
        QCOMPARE(steps.failureCount(), 3);
        QCOMPARE(steps.report(), QStringLiteral("No file."));
    }

    void timerWithIntervalZeroNeverFires() {
        Timer timer;
        QSignalSpy ticks(&timer, &Timer::Tick);
        // The timer is enabled from the start, so only the zero interval holds it back. A plain
        // QTimer with interval 0 would fire on each pass of the event loop.
        QVERIFY(timer.Enabled());
        QTest::qWait(30);
        QCOMPARE(ticks.count(), 0);
        // Setting an interval on an enabled timer is enough to start it; no second setEnabled call
        // is needed.
        timer.setInterval(5);
        QTRY_VERIFY(ticks.count() >= 2);
        timer.setEnabled(false);
        const int seen = ticks.count();
        QTest::qWait(30);
        QCOMPARE(ticks.count(), seen);
    }

    void boundBoxShowsWholeValueAndLimitsTyping() {
        BoundTextBox box(QStringLiteral("Item"), 5);
        // The limit of 5 applies to typing only. Cutting a longer stored value here would lose
        // data once the record was written back.
        box.showValue(QStringLiteral("a stored long name"));
        QCOMPARE(box.text(), QStringLiteral("a stored long name"));
        QVERIFY(!box.isEdited());
        box.showValue(QStringLiteral("abc"));
        box.end(false);
        // "abc" leaves room for two more characters, so "d" and "e" go in and "f" and "g" are
        // dropped.
        QTest::keyClicks(&box, QStringLiteral("defg"));
        QCOMPARE(box.text(), QStringLiteral("abcde"));
        QVERIFY(box.isEdited());

        BoundMultiLineBox notes(QStringLiteral("Wnotes"), 149);
        notes.showValue(QStringLiteral("one\r\ntwo"));
        QVERIFY(!notes.isEdited());
        // The line break must come back as CR LF, as stored, and not as the single character Qt
        // text widgets use inside.
        QCOMPARE(notes.editedText(), QStringLiteral("one\r\ntwo"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output must be included after the class.
ORDAVIN_TEST(FormsTest);
#include "FormsTest.moc"
