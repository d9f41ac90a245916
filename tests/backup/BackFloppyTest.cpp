/*
 * Works the backup and restore window as a user would, over a temporary drive with folders for A:
 * and B:. A test prepares the live file and the disk, opens the window in one of its two modes,
 * chooses a drive and presses Start, which copies the database and starts the progress bar at
 * half. Leaving the window brings back the main window, which loads the live file again and so
 * shows what a restore brought. Most tests emit the timer's ticks by hand to stay independent of
 * the clock, while the last one lets the event loop and the real timer run.
 */
#include "BackupSupport.h"

#include "app/GridForm.h"
#include "backup/BackupMode.h"
#include "platform/FormFrame.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace ordavin;

class BackFloppyTest : public QObject {
    Q_OBJECT

    test::CaughtMessages caught;
    QStringList& messages = caught.list;

    // Asks for the main window anew at each call, as it is unloaded while the backup window is
    // open and loaded again afterwards.
    static QString cell(int row, int col) {
        return defaultInstance<Grid>().Grid1->model().text(row, col);
    }

  private slots:
    void init() { messages.clear(); }
    void cleanup() { test::unloadAllWindows(); }

    void opensAsDesignedInEachMode_data() {
        QTest::addColumn<bool>("backup");
        QTest::addColumn<QString>("caption");
        QTest::newRow("backup") << true << QStringLiteral("Backup Database to Floppy");
        QTest::newRow("restore") << false << QStringLiteral("Restore Database from Floppy");
    }
    void opensAsDesignedInEachMode() {
        QFETCH(bool, backup);
        QFETCH(QString, caption);
        test::TempDrive drive;
        BackFloppy& window = test::openBackupWindow(backup);
        QVERIFY(window.isLoaded());
        QCOMPARE(FormRegistry::instance().loadedCount(), 1);  // the main window is unloaded
        QCOMPARE(window.windowTitle(), caption);
        QVERIFY(window.Option1->isChecked());
        QVERIFY(!window.Option2->isChecked());
        QVERIFY(window.ProgressBar1->isHidden());
        // The timer rests until Start is pressed, though its interval is already set.
        QVERIFY(!window.Timer1->Enabled());
        QCOMPARE(window.Timer1->Interval(), BackFloppy::TickMilliseconds);
        QCOMPARE(window.Label1->text(), QStringLiteral("Warning :"));
        QCOMPARE(window.Label2->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(window.windowFlags() & Qt::Tool);  // no task bar button
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        const FrameAllowance frame = frameAllowance(BorderStyle::FixedToolWindow, false);
        // The design size of the inner area is 4710 by 3000 twips. The frame comes in pixels, so
        // it is multiplied by 15 before it is added.
        QCOMPARE(window.Width(), 4710.0 + frame.width * 15);
        QCOMPARE(window.Height(), 3000.0 + frame.height * 15);
        // Centred to the pixel (15 twips).
        QVERIFY(qAbs(window.Left() - (Form::screenWidth() - window.Width()) / 2) <= 15);
        QVERIFY(qAbs(window.Top() - (Form::screenHeight() - window.Height()) / 2) <= 15);
        // Qt lets Tab enter the option group at its chosen button only; the order stands.
        const QList<QWidget*> controls{window.Option1, window.Option2, window.Start,
                                       window.SSCommand1};
        QList<QWidget*> tabOrder;
        // The focus chain is a ring that also holds other widgets, so only the four controls are
        // collected. The loop ends even if one of them is missing: the walk comes round to Option1
        // again, the list fills with repeats and the comparison fails.
        for (QWidget* w = window.Option1; tabOrder.size() < 4; w = w->nextInFocusChain())
            if (controls.contains(w)) tabOrder << w;
        QCOMPARE(tabOrder, controls);
    }

    void onlyBackupMeansBackup() {
        test::TempDrive drive;
        BackFloppy& window = test::openBackupWindow(true);
        window.SSCommand1->click();
        test::settle();
        // The mode word counts with its case: "backup" in small letters does not mean a backup, so
        // the window must open for a restore. It is shown directly below, not through
        // openBackupWindow, so that this word is the one it meets.
        BackupMode = QStringLiteral("backup");
        defaultInstance<Grid>().Unload();
        defaultInstance<BackFloppy>().Show();
        QCOMPARE(defaultInstance<BackFloppy>().windowTitle(),
                 QStringLiteral("Restore Database from Floppy"));
    }

    void everyOpeningStartsOnDriveA() {
        test::TempDrive drive;
        BackFloppy& first = test::openBackupWindow(true);
        // Chooses B: and leaves, to prove that the choice is not remembered. The second opening is
        // in the other mode and must still start on A:.
        first.Option2->click();
        QVERIFY(!first.Option1->isChecked());
        first.SSCommand1->click();
        test::settle();
        BackFloppy& second = test::openBackupWindow(false);
        QVERIFY(second.Option1->isChecked());
        QVERIFY(!second.Option2->isChecked());
    }

    void backupCopiesToTheChosenDrive_data() {
        QTest::addColumn<bool>("driveA");
        QTest::addColumn<QString>("oldName");  // a copy already on the disk, or none
        QTest::addColumn<QString>("expected");
        QTest::newRow("A:, new copy") << true << QString() << QStringLiteral("ORV.MDB");
        QTest::newRow("B:, new copy") << false << QString() << QStringLiteral("ORV.MDB");
        // The name on the disk differs from ORV.MDB only in case, which DOS ignores. The old copy
        // must be replaced under the name it has, since a second file beside it would leave two
        // copies that DOS cannot tell apart.
        QTest::newRow("A:, replaces orv.mdb")
            << true << QStringLiteral("orv.mdb") << QStringLiteral("orv.mdb");
    }
    void backupCopiesToTheChosenDrive() {
        QFETCH(bool, driveA);
        QFETCH(QString, oldName);
        QFETCH(QString, expected);
        test::TempDrive drive;
        drive.addItem({{QStringLiteral("Item"), QStringLiteral("Clock")}});
        const char letter = driveA ? 'a' : 'b';
        drive.makeDrive(letter);
        if (!oldName.isEmpty())
            test::makeFloppyDatabase(drive, letter, {QStringLiteral("Old")}, oldName);
        BackFloppy& window = test::openBackupWindow(true);
        (driveA ? window.Option1 : window.Option2)->click();
        window.Start->click();
        QCOMPARE(messages, QStringList());
        // The whole folder is compared, so a second copy or a leftover working file would fail the
        // test as well.
        QCOMPARE(test::filesIn(drive.folderOf(letter)), QStringList{expected});
        QCOMPARE(test::itemsIn(drive.folderOf(letter) + QLatin1Char('/') + expected),
                 QStringList{QStringLiteral("Clock")});
        // The copy is complete when click returns. The bar starts at 50 only then, and its further
        // walk shows no real progress.
        QCOMPARE(window.ProgressBar1->value(), 50);
        QVERIFY(window.Timer1->Enabled());
        QVERIFY(!test::filesIn(drive.folderOf(driveA ? 'b' : 'a')).size());
    }

    // The restored Config row comes back too: the main window takes its size from it.
    void restoreBringsTheFloppysRecordsBack_data() {
        QTest::addColumn<bool>("driveA");
        QTest::newRow("A:") << true;
        QTest::newRow("B:") << false;
    }
    void restoreBringsTheFloppysRecordsBack() {
        QFETCH(bool, driveA);
        test::TempDrive drive;
        // This record is only in the live file, so it must be gone after the restore.
        drive.addItem({{QStringLiteral("Item"), QStringLiteral("Now")}});
        const QString copy = test::makeFloppyDatabase(drive, driveA ? 'a' : 'b', {});
        test::addRow(copy, QStringLiteral("main"),
                     {{QStringLiteral("Item"), QStringLiteral("Lamp")},
                      {QStringLiteral("Cost"), QStringLiteral("12.5")}});
        test::addRow(copy, QStringLiteral("main"),
                     {{QStringLiteral("Item"), QStringLiteral("Desk")},
                      {QStringLiteral("Cost"), QStringLiteral("30")}});
        {
            // The block closes the database before the window reads the copy.
            auto db = Database::open(copy);
            // Both numbers are whole pixels at 15 twips each, 534 and 134, so no rounding disturbs
            // the exact comparisons below.
            db->execute(QStringLiteral("UPDATE Config SET X22 = 8010, X0 = 2010"));
        }
        BackFloppy& window = test::openBackupWindow(false);
        if (!driveA) window.Option2->click();
        window.Start->click();
        QCOMPARE(messages, QStringList());
        // Leaving the window loads the main window again. Two records make five rows, and the
        // costs 12.5 and 30 give the total of 42.5 in row 4.
        window.SSCommand1->click();
        test::settle();
        Grid& main = defaultInstance<Grid>();
        QVERIFY(main.isLoaded());
        QCOMPARE(main.Grid1->Rows(), 5);
        QCOMPARE(cell(1, 0), QStringLiteral("Lamp"));
        QCOMPARE(cell(2, 0), QStringLiteral("Desk"));
        QCOMPARE(cell(4, 10), QStringLiteral(" 42.5"));
        QCOMPARE(main.Width(), 8010.0);
        QCOMPARE(main.Grid1->ColWidth(0), 2010);
        QCOMPARE(messages, QStringList());
    }

    // A live file that is missing, not a database or damaged is what a restore is for.
    void restoreReplacesALiveFileThatIsNoDatabase_data() {
        QTest::addColumn<QByteArray>("live");  // empty: no file and no C:\orv
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a database") << QByteArray("just some text\n");
        // The length of 16 keeps the zero byte that ends the SQLite signature; without it the text
        // would stop before that byte. The file thus starts like a database, but its contents are
        // junk.
        QTest::newRow("damaged") << QByteArray("SQLite format 3\0", 16) + QByteArray(4000, 'x');
    }
    void restoreReplacesALiveFileThatIsNoDatabase() {
        QFETCH(QByteArray, live);
        test::TempDrive drive;
        test::makeFloppyDatabase(drive, 'a', {QStringLiteral("Saved")});
        // Clears drive C: down to an empty root. In the "missing" case it stays that way, so the
        // restore has to make the folder as well as the file.
        QDir(drive.root()).removeRecursively();
        QDir().mkpath(drive.root());
        if (!live.isEmpty()) {
            QDir().mkpath(drive.root() + QStringLiteral("/orv"));
            test::writeBytes(drive.databaseFile(), live);
        }
        BackFloppy& window = test::openBackupWindow(false);  // the main window's Load failed
        QVERIFY(window.isLoaded());
        // Drops what the main window reported about the bad file, so the next comparison sees only
        // messages of the restore.
        messages.clear();
        window.Start->click();
        QCOMPARE(messages, QStringList());
        QCOMPARE(test::itemsIn(drive.databaseFile()), QStringList{QStringLiteral("Saved")});
        // Neither the bad file under another name nor a working file may remain beside the
        // restored one.
        QCOMPARE(test::filesIn(drive.root() + QStringLiteral("/orv")),
                 QStringList{QStringLiteral("orv.mdb")});
        window.SSCommand1->click();
        test::settle();
        QCOMPARE(cell(1, 0), QStringLiteral("Saved"));
    }

    void barWalksFromHalfToFullThenHides() {
        test::TempDrive drive;
        drive.makeDrive('a');
        BackFloppy& window = test::openBackupWindow(true);
        window.Start->click();
        QCOMPARE(window.ProgressBar1->value(), 50);
        QVERIFY(window.ProgressBar1->isVisible());
        QList<int> values;
        for (int tick = 1; tick <= 49; ++tick) {
            // Emitted by hand with no event loop running in between, so the real timer cannot add
            // ticks of its own. The bar gains 1 with each: 50 + 1 = 51 after the first and 50 + 49
            // = 99 after the last.
            emit window.Timer1->Tick();
            values << window.ProgressBar1->value();
        }
        QCOMPARE(values.first(), 51);
        QCOMPARE(values.last(), 99);
        QVERIFY(window.ProgressBar1->isVisible());
        QVERIFY(window.Timer1->Enabled());
        // Instead of showing 100, this tick sets the bar back to 0, hides it and stops the timer.
        // The next Start must then show it again from 50.
        emit window.Timer1->Tick();  // the 50th
        QCOMPARE(window.ProgressBar1->value(), 0);
        QVERIFY(window.ProgressBar1->isHidden());
        QVERIFY(!window.Timer1->Enabled());
        window.Start->click();
        QCOMPARE(window.ProgressBar1->value(), 50);
        QVERIFY(window.ProgressBar1->isVisible());
    }

    void startAgainWhileTheBarRunsStartsAtHalf() {
        test::TempDrive drive;
        drive.makeDrive('a');
        BackFloppy& window = test::openBackupWindow(true);
        window.Start->click();
        // Twenty ticks bring the bar from 50 to 70, so a second Start that did not reset it would
        // be seen.
        for (int tick = 0; tick < 20; ++tick) emit window.Timer1->Tick();
        QCOMPARE(window.ProgressBar1->value(), 70);
        // Added between the two copies. The first one holds no records, so finding this name on
        // the disk proves that the second Start really copied again.
        drive.addItem({{QStringLiteral("Item"), QStringLiteral("Later")}});
        window.Start->click();
        QCOMPARE(window.ProgressBar1->value(), 50);
        QVERIFY(window.Timer1->Enabled());
        QCOMPARE(test::itemsIn(drive.folderOf('a') + QStringLiteral("/ORV.MDB")),
                 QStringList{QStringLiteral("Later")});
    }

    void exitWhileTheBarRunsClosesAtOnce_data() {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Exit") << true;
        QTest::newRow("close box") << false;
    }
    void exitWhileTheBarRunsClosesAtOnce() {
        QFETCH(bool, byButton);
        test::TempDrive drive;
        drive.makeDrive('a');
        drive.addItem({{QStringLiteral("Item"), QStringLiteral("Clock")}});
        BackFloppy& window = test::openBackupWindow(true);
        window.Start->click();
        // One tick leaves the bar in the middle of its walk, with the timer still running.
        emit window.Timer1->Tick();
        if (byButton)
            window.SSCommand1->click();
        else
            window.close();
        // Checked before settle, because the window must go at once and not wait for the bar. The
        // main window is looked for only after the pending events have run.
        QVERIFY(!window.isLoaded());
        test::settle();
        QVERIFY(defaultInstance<Grid>().isLoaded());
        QCOMPARE(cell(1, 0), QStringLiteral("Clock"));
        QCOMPARE(FormRegistry::instance().loadedCount(), 1);
    }

    // With the event loop running, as the user meets it: neither hand-over ends the program,
    // and the real timer walks the bar to its end. Every wait is bounded.
    void handOverWithEventLoop() {
        test::TempDrive drive;
        drive.makeDrive('b');
        // Between two windows there may be a moment with no form loaded. If the signal came then,
        // the program would end in the middle of the hand-over.
        QSignalSpy ended(&FormRegistry::instance(), &FormRegistry::lastFormUnloaded);
        defaultInstance<Grid>().Show();
        // The click is queued so that it happens inside the event loop, which the waiting check
        // below keeps running. The same holds for the other clicks of this test.
        QTimer::singleShot(0, [] { defaultInstance<Grid>().SaveFloppy->trigger(); });
        QTRY_VERIFY_WITH_TIMEOUT(defaultInstance<BackFloppy>().isLoaded(), 5000);
        QTimer::singleShot(0, [] {
            defaultInstance<BackFloppy>().Option2->click();
            defaultInstance<BackFloppy>().Start->click();
        });
        // A value above 50 can come only from the real timer, as no tick is emitted by hand here.
        QTRY_VERIFY_WITH_TIMEOUT(defaultInstance<BackFloppy>().ProgressBar1->value() > 50, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(defaultInstance<BackFloppy>().ProgressBar1->isHidden(), 10000);
        QTimer::singleShot(0, [] { defaultInstance<BackFloppy>().SSCommand1->click(); });
        QTRY_VERIFY_WITH_TIMEOUT(defaultInstance<Grid>().isLoaded(), 5000);
        // Leaves time for a late signal to arrive, since a count of 0 taken at once would prove
        // little.
        QTest::qWait(100);
        QCOMPARE(ended.count(), 0);
        QCOMPARE(FormRegistry::instance().loadedCount(), 1);
        QCOMPARE(messages, QStringList());
        QVERIFY(QFile::exists(drive.folderOf('b') + QStringLiteral("/ORV.MDB")));
    }
};

ORDAVIN_TEST(BackFloppyTest);
#include "BackFloppyTest.moc"
