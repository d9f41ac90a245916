#pragma once

#include <QString>

namespace ordavin {

class Printer;
class Recordset;

// Columns of the sheet, in twips from the left margin.
constexpr int TitleColonX = 2250;
constexpr int FieldColonX = 2300;
constexpr int ValueX = 2500;

// Every printout is in Arial, never italic; sets the whole font for the texts that follow.
void setArial(Printer& printer, int points, bool bold);

// Prints the sheet of the record set's current record from the top of the page down: an
// opening line, the title line with the item's name, then a line for every field that holds
// a value. It starts no page and ends no document; the callers do.
void PrintItemSheet(Printer& printer, Recordset& records);

// Prints a text holding a carriage return line by line in the value column, beginning on the
// label's line right after its colon.
void PrintMultiLineField(Printer& printer, QString text);

}  // namespace ordavin
