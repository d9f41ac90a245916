/*
 * Carries out the print commands by putting the record set on the right record, then handing it to
 * the sheet or report printer. Sheets are printed from the set's current record, so finding the
 * record or writing pending edits has to come first. Failures pass through to the caller, except
 * in the printer dialog, where they are swallowed.
 */
#include "printing/PrintCommands.h"

#include "app/SelectedItemName.h"
#include "data/Paths.h"
#include "data/RecordSteps.h"
#include "platform/CommonDialog.h"
#include "platform/DataSource.h"
#include "printing/InventoryReport.h"
#include "printing/ItemSheet.h"
#include "printing/PrintDocument.h"

#include <QCursor>
#include <QGuiApplication>

namespace ordavin {

namespace {

// Throws rather than returning nothing, so callers can use the reference unchecked.
Recordset& openRecords(DataSource& data) {
    if (!data.hasRecordset()) {
        throw Failure(QStringLiteral("No database is open, so there is nothing to print. Check "
                                     "that %1 is there, then start Ordavin again.")
                          .arg(QLatin1String(DatabasePath)));
    }
    return data.recordset();
}

void printOneSheet(QWidget* window, Recordset& records, Printer& printer) {
    PrintDocument document(printer, window);
    PrintItemSheet(printer, records);
    document.end();
}

// Qt stacks override cursors, so each set needs one restore; the destructor does it even when
// printing throws.
class BusyCursor {
  public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

void PrintSelectedRecord(QWidget* window, GridControl& grid, DataSource& data, Printer& printer) {
    Recordset& records = openRecords(data);
    const QString name = SelectedItemName(grid);
    // A match leaves the set on the record to print, so the name isn't needed again.
    if (!FindByName(records, QStringLiteral("Item"), name)) return;
    printOneSheet(window, records, printer);
}

void PrintInventoryReport(QWidget* window, DataSource& data, const InventoryTotals& totals,
                          Printer& printer) {
    Recordset& records = openRecords(data);
    // Set after openRecords, so a missing database fails before the cursor changes.
    const BusyCursor busy;
    PrintReport(printer, records, totals, window);
}

void PrintCurrentRecord(QWidget* window, DataSource& data, Printer& printer) {
    if (!data.hasRecordset()) return;
    data.writePendingEdits();  // a failure here prints nothing and keeps the typing
    Recordset& records = data.recordset();
    if (!records.hasCurrentRecord()) return;
    printOneSheet(window, records, printer);
}

void PrintSetup(CommonDialog& dialog) {
    // Makes a cancel arrive as a Failure, which the catch below absorbs.
    dialog.setCancelError(true);
    try {
        dialog.setDialogTitle(QStringLiteral("Print"));
        dialog.setAction(CommonDialog::ShowPrinter);
    } catch (const Failure&) {
        // A cancel, or no dialog to show: nothing changes and nothing is said.
    }
}

}  // namespace ordavin
