/*
 * Ties each item field to its grid column, editor box, labels and total in one constant table. A
 * second table, worked out from it at compile time, turns a grid column into a row index, so
 * column lookups need no search, while a lookup by name walks the rows. The row order matters
 * outside the grid too: the main table is created and the sample items are filled in this order.
 * What the lookups hand out points into static data and stays valid for the whole run.
 */
#include "data/ItemFields.h"

namespace ordavin {

namespace {

// clang-format off
constexpr std::array<ItemField, ItemFields::FieldCount> Fields{{
    // name           col 2nd  grid header          box       editor label       limit multi  printed label        total
    {"Item",          0,  -1, "Item",              "Text1",  "Item",            49,  false, "Item",              Total::None},
    {"Serial",        1,  -1, "S/N",               "Text2",  "S/N",             49,  false, "Serial Number",     Total::None},
    {"Quantity",      2,  -1, "Quantity",          "Text5",  "Quantity",        20,  false, "Quantity",          Total::Quantity},
    {"PurchaseDate",  3,  19, "Purchase Date",     "Text17", "Purchase Date",   20,  false, "Purchase Date",     Total::None},
    {"Brand",         4,  -1, "Brand",             "Text4",  "Brand",           50,  false, "Brand",             Total::None},
    {"Model",         5,  -1, "Model",             "Text12", "Model",           50,  false, "Model",             Total::None},
    {"Comments",      6,  -1, "Description",       "Text3",  "Description",     149, true,  "Description",       Total::None},
    {"Catagory",      7,  -1, "Category",          "Text6",  "Category",        50,  false, "Category",          Total::None},
    {"Location",      8,  -1, "Location",          "Text7",  "Location",        50,  false, "Location",          Total::None},
    {"Owner",         9,  -1, "Owner",             "Text8",  "Owner",           50,  false, "Owner",             Total::None},
    {"Cost",          10, -1, "Cost",              "Text13", "Original Cost",   20,  false, "Original Cost",     Total::Cost},
    {"RepCost",       11, -1, "Replacement Value", "Text14", "Replacment Cost", 20,  false, "Replacment Cost",   Total::RepCost},
    {"Value",         12, -1, "Current Value",     "Text15", "Value",           20,  false, "Current Value",     Total::Value},
    {"WarrentyDate",  13, -1, "Warranty Date",     "Text9",  "Warranty Date",   20,  false, "Warranty Date",     Total::None},
    {"WarrentyCost",  14, -1, "Warranty Cost",     "Text10", "Warranty Cost",   20,  false, "Warranty Cost",     Total::None},
    {"Wnotes",        15, -1, "Warranty Notes",    "Text11", "Warranty Notes",  149, true,  "Warranty Notes",    Total::None},
    {"PurchasedAt",   16, -1, "Purchased From",    "Text16", "Purchased From",  50,  false, "Purchased From",    Total::None},
    {"PCity",         17, -1, "City / State",      "Text19", "City / State",    50,  false, "Purchase Location", Total::None},
    {"PPhone",        18, -1, "Phone Number",      "Text18", "Phone Number",    30,  false, "Location Phone",    Total::None},
}};
// clang-format on

constexpr std::array<int, ItemFields::GridColumnCount> fieldOfColumn() {
    // The map starts as zeros, so a grid column claimed by no row would silently show field 0,
    // Item. Columns 0 to 18 and the repeated column 19 fill all 20 places, and a change to the
    // rows has to keep it that way.
    std::array<int, ItemFields::GridColumnCount> map{};
    for (int i = 0; i < ItemFields::FieldCount; ++i) {
        map[Fields[i].gridColumn] = i;
        // PurchaseDate has columns 3 and 19, so map[3] and map[19] both become 3.
        if (Fields[i].secondGridColumn >= 0) map[Fields[i].secondGridColumn] = i;
    }
    return map;
}
// Being constexpr, this stops the build if a row names a column outside the map.
constexpr auto FieldOfColumn = fieldOfColumn();

}  // namespace

std::span<const ItemField> ItemFields::all() {
    return Fields;
}

const ItemField& ItemFields::forGridColumn(int column) {
    // at() throws std::out_of_range for a column past 19, and for a negative one as well, since
    // the cast makes it a huge index.
    return Fields[FieldOfColumn.at(static_cast<std::size_t>(column))];
}

QString ItemFields::gridHeader(int column) {
    return QString::fromLatin1(forGridColumn(column).gridHeader);
}

// The search uses the field name with its stored spelling, not a label: "warrentydate" finds
// WarrentyDate, but "Warranty Date" gives nullptr.
const ItemField* ItemFields::byName(const QString& name) {
    for (const ItemField& field : Fields) {
        if (name.compare(QLatin1String(field.name), Qt::CaseInsensitive) == 0) return &field;
    }
    return nullptr;
}

}  // namespace ordavin
