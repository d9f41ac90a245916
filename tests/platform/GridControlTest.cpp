/*
 * Checks a grid whose row 0 is the header, through its properties, its Qt model and simulated
 * mouse clicks. Text written by setText goes to the current cell, which setRow and setCol choose.
 * Two row numberings meet here: the grid and the model's own text calls count the header, while Qt
 * model indexes start at the first body row, so grid row 5 is index row 4. Writes are stored at
 * once but reach the view later as one combined update, so tests of painting signals must run the
 * event loop first.
 */
#include "TestSupport.h"
#include "platform/Failure.h"
#include "platform/GridControl.h"
#include "platform/Twips.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <climits>
#include <functional>

using namespace ordavin;

namespace {

using GridAction = std::function<void(GridControl&)>;

// Every cell, the header row included, named after its place.
void fill(GridControl& grid, int rows, int cols) {
    // Leaves the current cell at the last row and column, which later checks build on; a test that
    // needs another cell must set it afterwards.
    grid.setCols(cols);
    grid.setRows(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            grid.setRow(r);
            grid.setCol(c);
            grid.setText(QStringLiteral("r%1c%2").arg(r).arg(c));
        }
    }
}

// Takes a grid row of 1 or more, since the header row has no model index. The point is in viewport
// coordinates, so clicks must be sent to grid.viewport().
QPoint cellCentre(GridControl& grid, int gridRow, int col) {
    return grid.visualRect(grid.model().index(gridRow - 1, col)).center();
}

void showGrid(GridControl& grid) {
    // The size matters to the callers: 1000 rows must overflow it, and 5 rows must leave blank
    // space below the last one.
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

// Joins the properties and two cell texts into one string, so a single comparison shows whether
// anything moved. It reads cell (3, 2), so the grid needs at least 4 rows and 3 columns.
QString state(GridControl& grid) {
    const QList<int> numbers = {grid.Rows(),        grid.Cols(),        grid.Row(),
                                grid.Col(),         grid.SelStartRow(), grid.SelEndRow(),
                                grid.SelStartCol(), grid.SelEndCol(),   grid.ColWidth(0),
                                int(grid.Width()),  int(grid.Height())};
    QStringList parts;
    for (int n : numbers) parts << QString::number(n);
    return parts.join(QLatin1Char(' ')) + QLatin1Char(' ') + grid.Text() + QLatin1Char(' ') +
           grid.model().text(3, 2);
}

}  // namespace

// Lets QVariant carry the function type, which the test data table needs; it has to stand outside
// any namespace.
Q_DECLARE_METATYPE(GridAction)

class GridControlTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // The twips figures below assume the offscreen screen's 96 DPI.
        QCOMPARE(twips::perPixel(), 15.0);
    }

    void modelStaysConsistent() {
        GridControl grid;
        // Listens to the model's signals and checks its structure on each change, so the steps
        // below need few checks of their own.
        QAbstractItemModelTester tester(&grid.model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        fill(grid, 5, 3);
        QCoreApplication::processEvents();
        grid.setRows(2);
        grid.setCols(5);
        grid.setCols(1);
        // Rows counts the header, so 0 removes even that. The steps go on to an empty grid and
        // back, with rows added while there are no columns.
        grid.setRows(0);
        grid.setCols(0);
        grid.setRows(4);
        fill(grid, 6, 2);
        grid.setRows(3);  // the pending update now reaches past the last row
        QCoreApplication::processEvents();
    }

    void textRoundTrip_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("header cell") << 3 << 0 << 1 << QStringLiteral("Name") << false;
        QTest::newRow("body cell") << 3 << 2 << 0 << QStringLiteral("Lamp") << false;
        // Holds 11 characters but 16 bytes in UTF-8, so mixing up the two counts would cut the
        // text or read past it.
        QTest::newRow("non-ASCII") << 3 << 1 << 2 << QStringLiteral("Küche – 3 €") << false;
        QTest::newRow("UTF-8 bytes") << 3 << 1 << 2 << QStringLiteral("Küche – 3 €") << true;
        // 69999 is above 65535, so a row number kept in 16 bits would land on another cell.
        QTest::newRow("row past 16 bits") << 70000 << 69999 << 0 << QStringLiteral("last") << true;
    }

    void textRoundTrip() {
        QFETCH(int, rows);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(bool, utf8);
        GridControl grid;
        grid.setCols(3);
        grid.setRows(rows);
        grid.setRow(row);
        grid.setCol(col);
        const QByteArray bytes = text.toUtf8();
        if (utf8) {
            // Passes the length along with the pointer; the bytes must outlive the call, so they
            // sit in a local variable.
            grid.setTextUtf8({bytes.constData(), std::size_t(bytes.size())});
        } else {
            grid.setText(text);
        }
        QCOMPARE(grid.Text(), text);
        // Takes the grid row as it is, header included, unlike model.index() below, which needs
        // row - 1.
        QCOMPARE(QByteArray(grid.model().textUtf8(row, col).data(),
                            qsizetype(grid.model().textUtf8(row, col).size())),
                 bytes);
        GridModel& model = grid.model();
        const QVariant shown = row == 0 ? model.headerData(col, Qt::Horizontal, Qt::DisplayRole)
                                        : model.data(model.index(row - 1, col), Qt::DisplayRole);
        QCOMPARE(shown.toString(), text);
        // The header is not a model row: a grid of 3 rows has 2.
        QCOMPARE(model.rowCount(), rows - 1);
    }

    // A huge or many-line text shows as its first line, cut short; the stored text is whole.
    void cellShowsAShortFirstLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Each of these characters takes two bytes in UTF-8, so a limit counted in bytes would cut
        // the "just the limit" row in half.
        const QString long1 = QString(GridModel::ShownCharacters, QChar(0x00FC));
        QTest::newRow("one line") << QStringLiteral("Lamp") << QStringLiteral("Lamp");
        // The CR goes along with the LF, and the ellipsis tells the user that more text follows.
        QTest::newRow("two lines") << QStringLiteral("two\r\nlines") << QStringLiteral("two…");
        QTest::newRow("just the limit") << long1 << long1;
        QTest::newRow("1 MB") << long1 + QString(1 << 20, QLatin1Char('x')) << long1 + u'…';
    }
    void cellShowsAShortFirstLine() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        GridControl grid;
        grid.setCols(1);
        grid.setRows(2);
        // Writes the header and the body cell, since the two reach the view through different
        // model calls.
        for (int row : {0, 1}) {
            grid.setRow(row);
            grid.setText(text);
        }
        GridModel& model = grid.model();
        QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), shown);
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), shown);
        QCOMPARE(grid.Text(), text);
    }

    void cellsSurviveResize() {
        GridControl grid;
        fill(grid, 5, 4);
        grid.setRow(4);
        grid.setCol(3);
        grid.setRows(3);
        grid.setCols(2);
        // The current cell was (4, 3). With 3 rows and 2 columns left it moves to the last cell
        // that still exists, (2, 1), and the selection follows.
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(grid.Col(), 1);
        QCOMPARE(grid.SelEndRow(), 2);
        QCOMPARE(grid.Text(), QStringLiteral("r2c1"));

        grid.setRows(5);
        grid.setCols(4);
        QCOMPARE(grid.model().text(0, 1), QStringLiteral("r0c1"));
        QCOMPARE(grid.model().text(2, 1), QStringLiteral("r2c1"));
        // Cells that were cut off come back empty. Column 3 was dropped by setCols(2) and row 4 by
        // setRows(3), so their old texts must not show up again.
        QCOMPARE(grid.model().text(2, 3), QString());
        QCOMPARE(grid.model().text(4, 0), QString());
    }

    // Rewrites cells longer, shorter and empty, enough times that stale text is compacted.
    void overwritesKeepEveryCell() {
        constexpr int Rows = 40, Cols = 25;
        GridModel model;
        model.setGridCols(Cols);
        model.setGridRows(Rows);
        std::vector<QString> expected(Rows * Cols);
        for (int round = 0; round < 8; ++round) {
            for (int i = 0; i < Rows * Cols; ++i) {
                const QString text =
                    QString(QChar(u'a' + (i + round) % 26)).repeated((i * 7 + round * 53) % 150);
                // A cell switches between the two setters from round to round, so text stored by
                // one is overwritten by the other.
                if ((i + round) % 2) {
                    model.setText(i / Cols, i % Cols, text);
                } else {
                    const QByteArray bytes = text.toUtf8();
                    model.setTextUtf8(i / Cols, i % Cols,
                                      {bytes.constData(), std::size_t(bytes.size())});
                }
                expected[i] = text;
            }
        }
        // The source view points into the model's own storage: 121 characters from cell (2, 0)
        // replace 96 in cell (1, 0). If the write moved that storage before copying, the view
        // would point at stale bytes.
        model.setTextUtf8(1, 0, model.textUtf8(2, 0));  // text read from the grid itself
        expected[Cols] = expected[2 * Cols];
        // Compares all 1000 cells, because a faulty compaction would damage cells other than the
        // one just written.
        for (int i = 0; i < Rows * Cols; ++i) QCOMPARE(model.text(i / Cols, i % Cols), expected[i]);
    }

    void invalidValuesThrowAndChangeNothing_data() {
        QTest::addColumn<GridAction>("action");
        QTest::newRow("negative row") << GridAction([](GridControl& g) { g.setRow(-1); });
        // Rows run from 0 to Rows() - 1, so Rows() itself is the first value out of range.
        QTest::newRow("row past the last")
            << GridAction([](GridControl& g) { g.setRow(g.Rows()); });
        QTest::newRow("negative col") << GridAction([](GridControl& g) { g.setCol(-1); });
        QTest::newRow("col past the last")
            << GridAction([](GridControl& g) { g.setCol(g.Cols()); });
        QTest::newRow("negative rows") << GridAction([](GridControl& g) { g.setRows(-1); });
        // With 3 columns the cell count no longer fits an int, so the check must not overflow and
        // has to come before any memory is taken.
        QTest::newRow("too many cells") << GridAction([](GridControl& g) { g.setRows(INT_MAX); });
        QTest::newRow("negative cols") << GridAction([](GridControl& g) { g.setCols(-2); });
        QTest::newRow("negative ColWidth")
            << GridAction([](GridControl& g) { g.setColWidth(0, -15); });
        QTest::newRow("ColWidth of no column")
            << GridAction([](GridControl& g) { g.setColWidth(g.Cols(), 1500); });
        QTest::newRow("negative Width") << GridAction([](GridControl& g) { g.setWidth(-1); });
        QTest::newRow("negative Height") << GridAction([](GridControl& g) { g.setHeight(-15); });
        // Goes past the control, so the model must check its own bounds too.
        QTest::newRow("cell outside the model") << GridAction(
            [](GridControl& g) { g.model().setText(g.Rows(), 0, QStringLiteral("x")); });
    }

    void invalidValuesThrowAndChangeNothing() {
        QFETCH(GridAction, action);
        GridControl grid;
        fill(grid, 4, 3);
        // Row 2, column 1 and the sizes below are set on purpose before the snapshot, so a setter
        // that resets state on failure would show up.
        grid.setRow(2);
        grid.setCol(1);
        grid.setColWidth(0, 1500);
        grid.setWidth(4500);
        grid.setHeight(3000);
        const QString before = state(grid);
        // QFAIL returns from the test when nothing was thrown. Catching by hand also lets the
        // message be checked: it must not be empty.
        try {
            action(grid);
            QFAIL("the grid took the value");
        } catch (const PlatformError& error) {
            QVERIFY(!error.message().isEmpty());
        }
        QCOMPARE(state(grid), before);
    }

    void colWidthRoundTrip_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("expected");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("default") << GridControl::DefaultColWidthTwips
                                 << GridControl::DefaultColWidthTwips;
        QTest::newRow("two inches") << 2880 << 2880;
        // Widths are kept in whole pixels: 1000 / 15 = 66.7 rounds to 67 pixels, which reads back
        // as 67 * 15 = 1005.
        QTest::newRow("between pixels") << 1000 << 1005;
    }

    void colWidthRoundTrip() {
        QFETCH(int, twips);
        QFETCH(int, expected);
        GridControl grid;
        grid.setCols(3);
        QCOMPARE(grid.ColWidth(1), GridControl::DefaultColWidthTwips);
        grid.setColWidth(1, twips);
        QCOMPARE(grid.ColWidth(1), expected);
        // Setting one column must leave its neighbour at the default.
        QCOMPARE(grid.ColWidth(0), GridControl::DefaultColWidthTwips);
        grid.setRows(50);  // more rows keep the widths
        QCOMPARE(grid.ColWidth(1), expected);
    }

    void sizeRoundTrip() {
        GridControl grid;
        grid.setWidth(4800);
        grid.setHeight(2400);
        QCOMPARE(grid.Width(), 4800.0);
        QCOMPARE(grid.Height(), 2400.0);
        // 4800 twips / 15 = 320 pixels.
        QCOMPARE(grid.width(), 320);
    }

    void codeDoesNotScroll() {
        GridControl grid;
        fill(grid, 1000, 3);  // leaves the current cell on the last row
        showGrid(grid);
        // Without a scroll range the bar would stay at 0 whatever the grid did, and the check
        // below would mean nothing.
        QVERIFY(grid.verticalScrollBar()->maximum() > 0);
        grid.setRow(1);
        // Far below the visible rows. Qt views normally scroll to a new current item, but here
        // only the current cell and the selection may move.
        grid.setRow(999);
        grid.setCol(2);
        QCoreApplication::processEvents();
        QCOMPARE(grid.verticalScrollBar()->value(), 0);
        // Grid row 999 is index row 998, since the header has no index.
        QCOMPARE(grid.currentIndex(), grid.model().index(998, 2));
        QCOMPARE(grid.SelStartRow(), 999);
        QCOMPARE(grid.SelEndRow(), 999);
        QCOMPARE(grid.SelEndCol(), 2);
    }

    void clickSelects() {
        GridControl grid;
        fill(grid, 10, 3);
        showGrid(grid);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 5, 1));
        QCOMPARE(grid.Row(), 5);
        QCOMPARE(grid.Col(), 1);
        QCOMPARE(grid.SelStartRow(), 5);
        QCOMPARE(grid.SelEndRow(), 5);
        QCOMPARE(grid.SelEndCol(), 1);

        // Shift extends from the earlier click: the selection starts at (5, 1) and ends at (7, 2),
        // and the current cell moves to the new end.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          cellCentre(grid, 7, 2));
        QCOMPARE(grid.Row(), 7);
        QCOMPARE(grid.Col(), 2);
        QCOMPARE(grid.SelStartRow(), 5);
        QCOMPARE(grid.SelEndRow(), 7);
        QCOMPARE(grid.SelStartCol(), 1);
        QCOMPARE(grid.SelEndCol(), 2);

        // A click on the header row selects nothing.
        QHeaderView* header = grid.horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
        // A header click that selected the column would move the start to row 1 and column 0; the
        // earlier range must stay.
        QCOMPARE(grid.SelStartRow(), 5);
        QCOMPARE(grid.SelEndRow(), 7);
        QCOMPARE(grid.SelStartCol(), 1);
    }

    void doubleClick_data() {
        QTest::addColumn<int>("gridRow");  // 0: below the last row
        QTest::addColumn<int>("emitted");
        QTest::newRow("on a cell") << 3 << 1;
        QTest::newRow("below the last row") << 0 << 0;
    }

    void doubleClick() {
        QFETCH(int, gridRow);
        QFETCH(int, emitted);
        GridControl grid;
        fill(grid, 5, 2);
        showGrid(grid);
        // Puts the selection on row 1 first, so the row seen later can only come from the
        // double-click itself.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 0));
        int rowSeen = -1;
        // Reads the selection while the signal is being handled. Handlers use it to learn which
        // row was meant, so it must be up to date before DblClick is emitted.
        connect(&grid, &GridControl::DblClick, &grid, [&] { rowSeen = grid.SelEndRow(); });
        QSignalSpy spy(&grid, &GridControl::DblClick);
        const QPoint at =
            gridRow > 0 ? cellCentre(grid, gridRow, 1) : QPoint(10, grid.viewport()->height() - 5);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(spy.count(), emitted);
        if (emitted > 0) {
            QCOMPARE(rowSeen, gridRow);
            QCOMPARE(grid.Row(), gridRow);
            QCOMPARE(grid.Col(), 1);
        }
    }

    void writesReachViewAsOneUpdate() {
        GridControl grid;
        grid.setCols(5);
        grid.setRows(201);
        QSignalSpy data(&grid.model(), &QAbstractItemModel::dataChanged);
        QSignalSpy headers(&grid.model(), &QAbstractItemModel::headerDataChanged);
        // Writes 201 * 5 = 1005 cells. One signal for each would make the view do work for every
        // write, so the changes are gathered into one range.
        for (int r = 0; r < grid.Rows(); ++r) {
            grid.setRow(r);
            for (int c = 0; c < grid.Cols(); ++c) {
                grid.setCol(c);
                grid.setTextUtf8("x");
            }
        }
        // Nothing may be sent before the event loop runs.
        QCOMPARE(data.count(), 0);
        QCOMPARE(headers.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(data.count(), 1);
        QCOMPARE(headers.count(), 1);
        QCOMPARE(data.at(0).at(0).value<QModelIndex>(), grid.model().index(0, 0));
        // The range runs over all body cells: grid row 200 is index row 199. The header has a
        // signal of its own.
        QCOMPARE(data.at(0).at(1).value<QModelIndex>(), grid.model().index(199, 4));
        QCOMPARE(grid.model().headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("x"));
    }
};

ORDAVIN_TEST(GridControlTest);
#include "GridControlTest.moc"
