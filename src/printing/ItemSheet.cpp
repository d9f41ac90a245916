#include "printing/ItemSheet.h"

#include "data/ItemFields.h"
#include "platform/Printer.h"
#include "platform/Recordset.h"

#include <array>

namespace ordavin {

namespace {

// The sheet's own order of the fields; their labels are the printed labels of ItemFields.
constexpr std::array<const char*, 18> SheetFields{
    "Comments", "Quantity", "Brand",        "Model",        "Catagory",     "Location",
    "Serial",   "Owner",    "PurchaseDate", "PurchasedAt",  "PCity",        "PPhone",
    "Cost",     "RepCost",  "Value",        "WarrentyDate", "WarrentyCost", "Wnotes"};

const std::array<const ItemField*, SheetFields.size()>& sheetFields() {
    static const auto fields = [] {
        std::array<const ItemField*, SheetFields.size()> found{};
        for (std::size_t i = 0; i < SheetFields.size(); ++i)
            found[i] = ItemFields::byName(QLatin1String(SheetFields[i]));
        return found;
    }();
    return fields;
}

const QChar CarriageReturn(13);

// A column the table lacks reads as Null, so its line is skipped.
FieldValue read(Recordset& records, const QString& name) {
    const int index = records.fieldIndex(name);
    return index < 0 ? FieldValue() : records.field(index);
}

void printLabel(Printer& printer, const char* label, int colonX) {
    printer.Print(QString::fromLatin1(label), Printer::StayOnLine);
    printer.setCurrentX(colonX);
    printer.Print(QStringLiteral(":"), Printer::StayOnLine);
    printer.setCurrentX(ValueX);
}

}  // namespace

void setArial(Printer& printer, int points, bool bold) {
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(points);
    printer.setFontBold(bold);
    printer.setFontItalic(false);
}

void PrintItemSheet(Printer& printer, Recordset& records) {
    setArial(printer, 8, true);
    printer.Print(QStringLiteral(" "));

    setArial(printer, 20, true);
    printLabel(printer, ItemFields::byName(QStringLiteral("Item"))->printedLabel, TitleColonX);
    printer.Print(read(records, QStringLiteral("Item")).text());

    printer.setFontSize(12);
    printer.setFontBold(false);
    printer.setFontItalic(false);
    for (const ItemField* sheetField : sheetFields()) {
        const ItemField& field = *sheetField;
        const FieldValue value = read(records, field.fieldName());
        if (value.isEmpty()) continue;
        const QString text = value.text();
        printLabel(printer, field.printedLabel, FieldColonX);
        if (field.multiLine && text.contains(CarriageReturn))
            PrintMultiLineField(printer, text);
        else
            printer.Print(text);
    }
}

void PrintMultiLineField(Printer& printer, QString text) {
    while (text.contains(CarriageReturn)) {
        // The piece runs to the carriage return and the character after it (the line feed of
        // a pair); a return that ends the text just ends it.
        const qsizetype n = text.indexOf(CarriageReturn) + 2;
        printer.setCurrentX(ValueX);
        printer.Print(text.left(n), Printer::StayOnLine);
        text = text.mid(std::min(n, text.size()));
    }
    printer.setCurrentX(ValueX);
    printer.Print(text);
}

}  // namespace ordavin
