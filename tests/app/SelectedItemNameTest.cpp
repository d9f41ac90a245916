#include "TestSupport.h"
#include "app/SelectedItemName.h"
#include "platform/GridControl.h"

#include <QItemSelectionModel>
#include <QTest>

using namespace ordavin;

class SelectedItemNameTest : public QObject {
    Q_OBJECT

  private slots:
    // The end row of the selection counts, whichever column; the current cell moves to column 0.
    void endRowColumnZeroUntrimmed() {
        GridControl grid;
        grid.setCols(3);
        grid.setRows(5);
        grid.model().setText(1, 0, QStringLiteral("Lamp"));
        grid.model().setText(3, 0, QStringLiteral(" Mom's chair "));
        grid.model().setText(3, 2, QStringLiteral("other"));
        // Model rows are grid rows less the header: select grid rows 1..3, columns 1..2.
        QItemSelection selection(grid.model().index(0, 1), grid.model().index(2, 2));
        grid.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        QCOMPARE(grid.SelEndRow(), 3);
        QCOMPARE(SelectedItemName(grid), QStringLiteral(" Mom's chair "));
        QCOMPARE(grid.Row(), 3);
        QCOMPARE(grid.Col(), 0);
    }

    void emptyRowGivesTheEmptyName() {
        GridControl grid;
        grid.setCols(2);
        grid.setRows(3);
        grid.setRow(2);
        grid.setCol(1);
        QCOMPARE(SelectedItemName(grid), QString());
        QCOMPARE(grid.Col(), 0);
    }
};

ORDAVIN_TEST(SelectedItemNameTest);
#include "SelectedItemNameTest.moc"
