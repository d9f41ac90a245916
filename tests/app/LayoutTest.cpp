/*
 * Checks how the main window fits its grid and frame to its own size, and how that layout is saved
 * to the Config table and comes back. Each test makes its own temporary drive first and opens the
 * window after it, since the window reads the database there. Sizes are changed in twips or by
 * dragging a header section in pixels, events are allowed to settle, and the result is read from
 * the controls or straight from the database. Messages shown on the way are caught in a list, and
 * all windows are unloaded after each test.
 */
#include "MainWindowFixture.h"

#include "app/AboutForm.h"
#include "app/GridForm.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/Recordset.h"
#include "platform/Twips.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

using namespace ordavin;

namespace {

// What a size in twips reads back as once a control has taken it in whole pixels.
double asShown(double twips) {
    // At 15 twips to the pixel, for example, 6955 twips is about 463.67 pixels. A control can then
    // only read back a multiple of 15, and comparing it with the raw 6955 would fail.
    return twips::fromPixels(twips::toPixels(twips));
}

// The frame's size follows from the grid's size after rounding, not from the window, so the
// rounding is applied twice. A failing comparison returns only from this helper; the calling test
// runs on.
void checkFitted(Grid& window) {
    const double gridWidth = asShown(window.Width() - 245);
    const double gridHeight = asShown(window.Height() - 875);
    QCOMPARE(window.Grid1->Width(), gridWidth);
    QCOMPARE(window.Grid1->Height(), gridHeight);
    QCOMPARE(window.SSFrame1->Width(), asShown(gridWidth + 60));
    QCOMPARE(window.SSFrame1->Height(), asShown(gridHeight + 150));
}

void dragColumn(Grid& window, int column, int pixels) {
    window.Grid1->horizontalHeader()->resizeSection(column, pixels);
}

// Closes the about window the way the user does and lets the main window come back.
Grid& roundTripThroughAbout(Grid& window) {
    window.AboutOrdavin->trigger();
    test::settle();
    defaultInstance<about>().SSCommand1->click();
    test::settle();
    // The window is looked up again because the default instance need not be the object that was
    // passed in.
    return defaultInstance<Grid>();
}

QString configValue(const test::TempDrive& drive, const QString& column) {
    // Opens the table anew, so the value is the stored one and not what the window still holds.
    // The set starts on its first record, so this needs a row in Config.
    Recordset config(Database::open(drive.databaseFile()), QStringLiteral("Config"));
    return config.field(column).text();
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT

    test::CaughtMessages caught;
    // Refers into caught and so has to be declared after it. The test object is shared by all
    // tests, which is why init empties the list.
    QStringList& messages = caught.list;

  private slots:
    void init() { messages.clear(); }
    void cleanup() { test::unloadAllWindows(); }

    void gridFollowsTheWindow() {
        test::TempDrive drive;
        Grid& window = test::openMainWindow();
        checkFitted(window);

        window.setWidth(7200);
        window.setHeight(5400);
        test::settle();
        checkFitted(window);

        window.setWindowState(Form::Maximized);
        // A window manager may maximize later than the call, so the state is polled before
        // anything is measured.
        QTRY_COMPARE(window.WindowState(), int(Form::Maximized));
        test::settle();
        checkFitted(window);

        window.setWindowState(Form::Normal);
        test::settle();
        const double gridBefore = window.Grid1->Width();
        window.setWindowState(Form::Minimized);
        test::settle();
        // Some platforms do not minimize a window on request. Where it does happen, the grid must
        // keep its width instead of being fitted to the minimized window.
        if (window.WindowState() == Form::Minimized) {
            QCOMPARE(window.Grid1->Width(), gridBefore);
            window.setWindowState(Form::Normal);
            test::settle();
        }
        checkFitted(window);
    }

    void tooSmallGivesGridAndFrameNoSize() {
        test::TempDrive drive;
        Grid& window = test::openMainWindow();
        // Without this Qt would hold the window at its minimum size, and the sizes below would
        // never be reached.
        window.setMinimumSize(0, 0);
        window.setHeight(700);
        window.setWidth(200);
        test::settle();
        // Confirms the premise: below 875 twips the grid's height would come out negative, as in
        // 700 - 875 = -175, and has to become 0 instead.
        QVERIFY(window.Height() < 875);
        QCOMPARE(window.Grid1->Height(), 0.0);
        QCOMPARE(window.SSFrame1->Height(), 0.0);
        QVERIFY(window.isLoaded());
    }

    void savedLayoutComesBackCentred() {
        test::TempDrive drive;
        Grid& window = test::openMainWindow();
        window.setWidth(7800);
        window.setHeight(5100);
        dragColumn(window, 0, 250);
        dragColumn(window, 19, 40);
        window.SaveWorkSpace->trigger();
        QVERIFY(messages.isEmpty());
        QCOMPARE(configValue(drive, QStringLiteral("X0")), QString::number(twips::fromPixels(250)));
        // Compared as a number, so that 7800 and 7800.0 are both accepted as the stored text.
        QCOMPARE(configValue(drive, QStringLiteral("X22")).toDouble(), 7800.0);

        // Resized and dragged again without saving: the saved layout is what comes back.
        window.setWidth(9000);
        dragColumn(window, 0, 100);
        Grid& back = roundTripThroughAbout(window);
        // Either a new window was made, or the same one was loaded again; both are accepted.
        QVERIFY(&back != &window || back.state() == Form::Loaded);
        QCOMPARE(back.Width(), 7800.0);
        QCOMPARE(back.Height(), 5100.0);
        QCOMPARE(back.Grid1->ColWidth(0), int(twips::fromPixels(250)));
        QCOMPARE(back.Grid1->ColWidth(19), int(twips::fromPixels(40)));
        // On a screen 15360 twips wide, for example, the left edge belongs at (15360 - 7800) / 2 =
        // 3780.
        QCOMPARE(back.Left(), (Form::screenWidth() - 7800) / 2);
        QCOMPARE(back.Top(), (Form::screenHeight() - 5100) / 2);

        // And after a restart.
        FormRegistry::instance().unloadAll();
        // Unloading every form stands for the end of the program, so the next window can take its
        // layout only from the database.
        test::settle();
        Grid& restarted = test::openMainWindow();
        QCOMPARE(restarted.Width(), 7800.0);
        QCOMPARE(restarted.Grid1->ColWidth(0), int(twips::fromPixels(250)));
    }

    void maximizedSaveKeepsMaximizedSize() {
        test::TempDrive drive;
        Grid& window = test::openMainWindow();
        window.setWindowState(Form::Maximized);
        QTRY_COMPARE(window.WindowState(), int(Form::Maximized));
        test::settle();
        window.SaveWorkSpace->trigger();
        // X22 holds the width and X21 the height. While maximized, the size on the screen is
        // saved, not the one the window would return to.
        QCOMPARE(configValue(drive, QStringLiteral("X22")).toDouble(), window.Width());
        QCOMPARE(configValue(drive, QStringLiteral("X21")).toDouble(), window.Height());
    }

    void saveTouchesNoOtherColumn() {
        test::TempDrive drive;
        // The extra column is added before the window opens, so the save meets a table wider than
        // it knows.
        drive.sql(QStringLiteral("ALTER TABLE Config ADD COLUMN Extra TEXT"));
        drive.sql(QStringLiteral("UPDATE Config SET Extra = 'keep me'"));
        Grid& window = test::openMainWindow();
        dragColumn(window, 5, 123);
        window.SaveWorkSpace->trigger();
        QCOMPARE(configValue(drive, QStringLiteral("X5")), QString::number(twips::fromPixels(123)));
        QCOMPARE(configValue(drive, QStringLiteral("Extra")), QStringLiteral("keep me"));
    }

    void saveWithoutRowOrColumnWritesNothingAndTells_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("why");
        QTest::newRow("no row") << QStringLiteral("DELETE FROM Config") << QStringLiteral("no row");
        QTest::newRow("no X7") << QStringLiteral("ALTER TABLE Config DROP COLUMN X7")
                               << QStringLiteral("X7");
    }
    void saveWithoutRowOrColumnWritesNothingAndTells() {
        QFETCH(QString, shape);
        QFETCH(QString, why);
        test::TempDrive drive;
        drive.sql(shape);
        // The second value of a row is both the text the message must contain and the switch
        // between the two cases. X0 can be read beforehand only where the row still exists. With
        // X7 gone, X0 must keep its old value although column 0 was dragged to 321 pixels: one
        // missing column stops the whole save, not just its own part.
        const QString before =
            why == QLatin1String("X7") ? configValue(drive, QStringLiteral("X0")) : QString();
        Grid& window = test::openMainWindow();
        dragColumn(window, 0, 321);
        window.SaveWorkSpace->trigger();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(
            messages[0].contains(QStringLiteral("could not be saved")) && messages[0].contains(why),
            qPrintable(messages[0]));
        Recordset config(Database::open(drive.databaseFile()), QStringLiteral("Config"));
        if (why == QLatin1String("X7"))
            QCOMPARE(config.field(QStringLiteral("X0")).text(), before);
        else
            QCOMPARE(config.recordCount(), 0);
        QVERIFY(window.isLoaded());
    }
};

ORDAVIN_TEST(LayoutTest);
#include "LayoutTest.moc"
