#pragma once

class QWidget;

namespace ordavin {

class Printer;
class Recordset;
struct InventoryTotals;

// Prints every record's sheet, each on a page of its own in stored order, then the totals page
// with today's date and the totals as the main window last built them, as one document. The
// record set is left at its end.
void PrintReport(Printer& printer, Recordset& records, const InventoryTotals& totals,
                 QWidget* window);

}  // namespace ordavin
