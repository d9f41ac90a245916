#pragma once

#include <QString>
#include <array>
#include <span>

namespace ordavin {

// The four totals a summed field adds into.
enum class Total { None, Quantity, Cost, RepCost, Value };

// One field of an item record with every place it shows: its grid column(s) and header, its
// editor box, label and limit, its printed label and the total it adds into.
struct ItemField {
    const char* name;      // field name in table `main`
    int gridColumn;        // first grid column
    int secondGridColumn;  // -1, or the column that repeats it
    const char* gridHeader;
    const char* editorBox;  // object name of the editor's bound box
    const char* editorLabel;
    int editorLimit;  // characters the box accepts
    bool multiLine;
    const char* printedLabel;
    Total total;

    QString fieldName() const { return QString::fromLatin1(name); }
};

class ItemFields {
  public:
    static constexpr int FieldCount = 19;
    static constexpr int GridColumnCount = 20;

    static std::span<const ItemField> all();
    // The field shown in a grid column (0 to 19).
    static const ItemField& forGridColumn(int column);
    static QString gridHeader(int column);
    // nullptr when no field has that name (compared without regard to case).
    static const ItemField* byName(const QString& name);
};

}  // namespace ordavin
