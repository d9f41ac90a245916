/*
 * Opens the main window over a temporary drive and checks what the grid, the totals row, the
 * window's size and the caught messages show. The window reads the database while it loads, so a
 * test first makes its TempDrive, then adds records or changes tables, and only then calls
 * openMainWindow. Expected row numbers follow from the record count: a header, the records, a
 * blank row and the totals row. Messages go into a caught list that init empties, and cleanup
 * unloads the windows, so neither carries over into the next test.
 */
#include "MainWindowFixture.h"

#include "app/GridForm.h"
#include "app/Help.h"
#include "app/Totals.h"
#include "data/LayoutSettings.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace ordavin;

namespace {

// Reads by grid row, with the header as row 0, so the first record is row 1 and column numbers
// start at 0.
QString cell(Grid& window, int row, int col) {
    return window.Grid1->model().text(row, col);
}

}  // namespace

class GridWindowTest : public QObject {
    Q_OBJECT

    test::CaughtMessages caught;
    // Another name for the list inside caught, so clearing it here clears what the catcher has
    // gathered.
    QStringList& messages = caught.list;

  private slots:
    void init() { messages.clear(); }
    void cleanup() { test::unloadAllWindows(); }

    void emptyTableShowsHeadersAndZeroTotals() {
        test::TempDrive drive;
        Grid& window = test::openMainWindow();
        // With no records the grid still has three rows: header, one blank row and totals. In
        // general it has the record count plus 3.
        QCOMPARE(window.Grid1->Rows(), 3);
        QCOMPARE(window.Grid1->Cols(), 20);
        QCOMPARE(cell(window, 0, 0), QStringLiteral("Item"));
        QCOMPARE(cell(window, 0, 11), QStringLiteral("Replacement Value"));
        QCOMPARE(cell(window, 0, 19), QStringLiteral("Purchase Date"));
        QCOMPARE(cell(window, 2, 1), QStringLiteral("Total's "));
        // Quantity, cost, replacement value and value are the summed columns. A total is written
        // with a space in front, so an empty table gives " 0" and not "0".
        for (int c : {2, 10, 11, 12}) QCOMPARE(cell(window, 2, c), QStringLiteral(" 0"));
        QCOMPARE(cell(window, 2, 0), QString());
        QCOMPARE(cell(window, 1, 1), QString());
        QVERIFY(messages.isEmpty());
        QCOMPARE(window.windowTitle(), QStringLiteral("Ordavin"));
    }

    void recordsFillRowsAndTotals() {
        test::TempDrive drive;
        // These texts test how totals read a field. "3 pcs" counts as 3, while "$1,200" and the
        // blanks add nothing, so the cost total is 129.99 from the second record alone. The values
        // add up to 12345670 + 8 = 12345678, which is shown with seven digits as 1.234568E+07. The
        // cells themselves must keep the text exactly as stored.
        drive.addItem({{QStringLiteral("Item"), QStringLiteral("Lamp")},
                       {QStringLiteral("Quantity"), QStringLiteral("3 pcs")},
                       {QStringLiteral("PurchaseDate"), QStringLiteral("01/02/2003")},
                       {QStringLiteral("Cost"), QStringLiteral("$1,200")},
                       {QStringLiteral("RepCost"), QStringLiteral("   ")},
                       {QStringLiteral("Value"), QStringLiteral("12345670")},
                       {QStringLiteral("Comments"), QStringLiteral("two\r\nlines")}});
        drive.addItem({{QStringLiteral("Item"), QStringLiteral("Mom's chair")},
                       {QStringLiteral("Quantity"), QString()},
                       {QStringLiteral("Cost"), QStringLiteral("129.99")},
                       {QStringLiteral("Value"), QStringLiteral("8")}});
        Grid& window = test::openMainWindow();
        QCOMPARE(window.Grid1->Rows(), 5);
        QCOMPARE(cell(window, 1, 0), QStringLiteral("Lamp"));
        QCOMPARE(cell(window, 1, 3), QStringLiteral("01/02/2003"));
        // The purchase date is shown twice, in columns 3 and 19, and both must come from the same
        // field.
        QCOMPARE(cell(window, 1, 19), cell(window, 1, 3));
        QCOMPARE(cell(window, 1, 10), QStringLiteral("$1,200"));
        QCOMPARE(cell(window, 1, 11), QStringLiteral("   "));
        QCOMPARE(cell(window, 1, 6), QStringLiteral("two\r\nlines"));
        QCOMPARE(cell(window, 2, 0), QStringLiteral("Mom's chair"));
        QCOMPARE(cell(window, 2, 2), QString());
        QCOMPARE(cell(window, 3, 0), QString());
        QCOMPARE(cell(window, 4, 1), QStringLiteral("Total's "));
        QCOMPARE(cell(window, 4, 2), QStringLiteral(" 3"));
        QCOMPARE(cell(window, 4, 10), QStringLiteral(" 129.99"));
        QCOMPARE(cell(window, 4, 11), QStringLiteral(" 0"));
        QCOMPARE(cell(window, 4, 12), QStringLiteral(" 1.234568E+07"));
        // Load leaves the totals row current and the record set past its end.
        QCOMPARE(window.Grid1->Row(), 4);
        QCOMPARE(window.Grid1->Col(), 12);
        QVERIFY(window.Data1.recordset().eof());
        QVERIFY(window.Data2.recordset().hasCurrentRecord());
    }

    // Each addition is kept in single precision; one that single cannot hold is skipped.
    void totalsStayFiniteAndSingle() {
        test::TempDrive drive;
        // The largest single is about 3.4E38, so 1E39 cannot be added and the cost total is just
        // the 2.5 of the next record. The record is not dropped as a whole: its value of 0.1 still
        // counts.
        drive.addItem({{QStringLiteral("Cost"), QStringLiteral("1E39")},
                       {QStringLiteral("Value"), QStringLiteral("0.1")}});
        drive.addItem({{QStringLiteral("Cost"), QStringLiteral("2.5")},
                       {QStringLiteral("Value"), QStringLiteral("0.2")}});
        Grid& window = test::openMainWindow();
        QCOMPARE(inventoryTotals().TotalCost, 2.5f);
        QCOMPARE(inventoryTotals().TotalValue, 0.1f + 0.2f);
        QCOMPARE(cell(window, 4, 10), QStringLiteral(" 2.5"));
    }

    void comingBackRebuildsTheSameTotals() {
        test::TempDrive drive;
        drive.addItem({{QStringLiteral("Item"), QStringLiteral("Bike")},
                       {QStringLiteral("Cost"), QStringLiteral("100")}});
        // The totals must start from zero at each load. If they were carried over, the second pass
        // would show 200 and the third 300. One record puts the totals in row 3.
        for (int pass = 0; pass < 3; ++pass) {
            Grid& window = test::openMainWindow();
            QCOMPARE(cell(window, 3, 10), QStringLiteral(" 100"));
            window.Unload();
            test::settle();
        }
    }

    void missingFileStillShowsTheWindowAndTellsOnce() {
        test::TempDrive drive(false);
        Grid& window = test::openMainWindow();
        QVERIFY(window.isVisible());
        QCOMPARE(window.Grid1->Rows(), 3);
        QCOMPARE(cell(window, 2, 1), QStringLiteral("Total's "));
        QCOMPARE(cell(window, 2, 12), QStringLiteral(" 0"));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("orv.mdb")), qPrintable(messages[0]));
        QVERIFY(messages[0].contains(QStringLiteral("ordavin-setup")));
        // SQLite can create a missing file on opening it. An empty file left here would hide the
        // real cause at the next start.
        QVERIFY(!QFile::exists(drive.databaseFile()));
        // The design size stands when nothing could be read.
        QCOMPARE(window.Height(), double(LayoutSettings::DesignOuterHeight));
        QCOMPARE(window.Width(), double(LayoutSettings::DesignOuterWidth));
    }

    void missingColumnReadsAsEmpty() {
        test::TempDrive drive;
        // The column goes before the window opens, so the load meets a table without it. The cell
        // stays empty, the cost total is 0, and the other columns of the record are still read.
        drive.sql(QStringLiteral("ALTER TABLE main DROP COLUMN Cost"));
        drive.addItem({{QStringLiteral("Item"), QStringLiteral("Desk")},
                       {QStringLiteral("Value"), QStringLiteral("40")}});
        Grid& window = test::openMainWindow();
        QCOMPARE(cell(window, 1, 0), QStringLiteral("Desk"));
        QCOMPARE(cell(window, 1, 10), QString());
        QCOMPARE(cell(window, 3, 10), QStringLiteral(" 0"));
        QCOMPARE(cell(window, 3, 12), QStringLiteral(" 40"));
    }

    void savedLayoutApplies_data() {
        // The update is the SET part of a statement on the Config row, where X21 is the window's
        // height, X22 its width and X0 the width of the first column, in twips. The other three
        // columns are what the window must then show.
        QTest::addColumn<QString>("update");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("col0");
        const double designH = LayoutSettings::DesignOuterHeight;
        const double designW = LayoutSettings::DesignOuterWidth;
        const int designCol0 = LayoutSettings::designColumnWidths()[0];
        QTest::newRow("saved") << QStringLiteral("X21=4500, X22=7500, X0=3000") << 4500.0 << 7500.0
                               << 3000;
        QTest::newRow("height null")
            << QStringLiteral("X21=NULL, X22=7500") << designH << 7500.0 << designCol0;
        // A bad value falls back in two ways: a window size returns to the design size, but a
        // column width becomes the grid's default width and not the design width. A missing Config
        // row acts the same way.
        QTest::newRow("negative width") << QStringLiteral("X0=-30, X22=-15") << designH << designW
                                        << int(GridControl::DefaultColWidthTwips);
        QTest::newRow("not numbers") << QStringLiteral("X0='wide', X21='tall'") << designH
                                     << designW << int(GridControl::DefaultColWidthTwips);
        QTest::newRow("no row") << QStringLiteral("<delete>") << designH << designW
                                << int(GridControl::DefaultColWidthTwips);
    }
    void savedLayoutApplies() {
        QFETCH(QString, update);
        QFETCH(double, height);
        QFETCH(double, width);
        QFETCH(int, col0);
        test::TempDrive drive;
        // "<delete>" is a marker and not SQL: it selects the statement that removes the Config
        // row.
        drive.sql(update == QLatin1String("<delete>")
                      ? QStringLiteral("DELETE FROM Config")
                      : QStringLiteral("UPDATE Config SET ") + update);
        Grid& window = test::openMainWindow();
        QCOMPARE(window.Height(), height);
        QCOMPARE(window.Width(), width);
        QCOMPARE(window.Grid1->ColWidth(0), col0);
        // Centred with the size it took.
        QCOMPARE(window.Left(), (Form::screenWidth() - width) / 2);
        QVERIFY(messages.isEmpty());
    }

    void manyRecordsAreNotLimitedTo16Bits() {
        test::TempDrive drive;
        // One recursive statement makes the 40000 records, far quicker than adding them singly.
        // The count lies above 32767, the largest signed 16-bit number. Record 40000 is in row
        // 40000, the blank row is 40001 and the totals are in row 40002, where 40000 quantities of
        // 1 add up to 40000.
        drive.sql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
            "INSERT INTO main (Item, Quantity) SELECT 'thing ' || i, '1' FROM n"));
        Grid& window = test::openMainWindow();
        QCOMPARE(window.Grid1->Rows(), 40003);
        QCOMPARE(cell(window, 40000, 0), QStringLiteral("thing 40000"));
        QCOMPARE(cell(window, 40002, 2), QStringLiteral(" 40000"));
        // The grid shows its top rows although its current cell is the totals row.
        QCOMPARE(window.Grid1->verticalScrollBar()->value(), 0);
    }

    void f1OpensHelpAtContentsAndTheWindowStays() {
        test::TempDrive drive;
        QVERIFY(installHelpFile(drive.root() + QStringLiteral("/orv/orv.HLP"), nullptr));
        Grid& window = test::openMainWindow();
        QApplication::setActiveWindow(&window);
        // The second press finds the viewer already open and must again end at the contents page
        // without an error.
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(&window, Qt::Key_F1);
            QVERIFY(HelpViewer::current());
            QCOMPARE(HelpViewer::current()->currentKey(), QStringLiteral("CONTENTS"));
            QVERIFY(!HelpViewer::current()->isShowingError());
        }
        QVERIFY(window.isLoaded());
        // The help viewer does not count as a loaded form, so the test closes it itself below.
        QCOMPARE(FormRegistry::instance().loadedCount(), 1);
        HelpViewer::closeAll();
    }

    void exitEndsTheProgram() {
        test::TempDrive drive;
        // The spy must exist before the menu is triggered, or a signal sent during the unload
        // would be missed.
        QSignalSpy ended(&FormRegistry::instance(), &FormRegistry::lastFormUnloaded);
        Grid& window = test::openMainWindow();
        window.ExitMenu->trigger();
        QCOMPARE(window.state(), Form::Unloaded);
        // The form is unloaded as soon as trigger returns, but the signal may come later from the
        // event loop, so this check keeps trying for a while.
        QTRY_COMPARE(ended.count(), 1);
    }
};

ORDAVIN_TEST(GridWindowTest);
#include "GridWindowTest.moc"
