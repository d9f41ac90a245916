#pragma once

#include "platform/Printer.h"

class QWidget;

namespace ordavin {

class CommonDialog;
class DataSource;
class GridControl;
struct InventoryTotals;

// What the print menu entries and the editor's Print button do. Each prints at once on the
// program's printer, as one document, and lets a failure pass to its handler, which tells the
// user; a document begun is dropped first.

// The sheet of the first record named as the grid's selected row is; nothing when none is.
void PrintSelectedRecord(QWidget* window, GridControl& grid, DataSource& data,
                         Printer& printer = programPrinter());

// One sheet a record, then the totals page, with the busy cursor while it runs.
void PrintInventoryReport(QWidget* window, DataSource& data, const InventoryTotals& totals,
                          Printer& printer = programPrinter());

// The sheet of the record the editor shows, after writing the user's pending edits to it, so
// that it shows what the user sees. Nothing without a current record.
void PrintCurrentRecord(QWidget* window, DataSource& data, Printer& printer = programPrinter());

// Opens the printer dialog titled "Print"; what the user chooses there is what later
// documents print with. A cancel or any failure ends it quietly.
void PrintSetup(CommonDialog& dialog);

}  // namespace ordavin
