/*
 * Prints a whole record set as one document: a sheet and a page break for each record, then a page
 * of totals the caller has already computed. PrintItemSheet reads the set's current record, so the
 * loop moves the set on after each sheet. The document is ended only after the totals page, so a
 * failure on the way skips that step.
 */
#include "printing/InventoryReport.h"

#include "app/Totals.h"
#include "data/Numbers.h"
#include "platform/Printer.h"
#include "platform/Recordset.h"
#include "printing/ItemSheet.h"
#include "printing/PrintDocument.h"

#include <QDate>

namespace ordavin {

namespace {

constexpr int AmountX = 4000;

// Keeps the label's line open so the amount starts at AmountX whatever the label's width.
void printAmount(Printer& printer, const char* label, float amount) {
    printer.Print(QString::fromLatin1(label), Printer::StayOnLine);
    printer.setCurrentX(AmountX);
    printer.Print(FormatSingleText(amount));
}

void printTotalsPage(Printer& printer, const InventoryTotals& totals) {
    setArial(printer, 8, false);
    printer.Print(QStringLiteral("  "));
    setArial(printer, 18, true);
    // Month, day and year with hyphens under every locale.
    printer.Print(QStringLiteral("Current Asset Totals as of  ") +
                  QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")));
    printer.Print(QStringLiteral(" "));
    setArial(printer, 12, true);
    printAmount(printer, "Total Assets Original Value  ", totals.TotalCost);
    printAmount(printer, "Total Assets Current Value   ", totals.TotalValue);
    printAmount(printer, "Total Assets Replacment Value", totals.TotalRepCost);
}

}  // namespace

void PrintReport(Printer& printer, Recordset& records, const InventoryTotals& totals,
                 QWidget* window) {
    const int count = records.recordCount();
    if (count > 0) records.moveFirst();  // a move on an empty set would fail
    PrintDocument document(printer, window);
    // With 3 records the totals land on page 4 and the third moveNext reaches EOF; with none they
    // take page 1.
    for (int i = 0; i < count; ++i) {
        PrintItemSheet(printer, records);
        printer.NewPage();
        records.moveNext();
    }
    printTotalsPage(printer, totals);
    document.end();
}

}  // namespace ordavin
