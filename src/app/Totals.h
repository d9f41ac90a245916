#pragma once

#include "data/ItemFields.h"

namespace ordavin {

// The four single-precision totals that the main window's Load builds and the report prints.
// They live as long as the program.
struct InventoryTotals {
    float TotalQuantity = 0;
    float TotalCost = 0;
    float TotalRepCost = 0;
    float TotalValue = 0;

    void reset() { *this = InventoryTotals(); }
    float& of(Total total);
    // Adds an amount the old way: the sum of the single total and the double amount, stored
    // back in single precision. A sum that single precision cannot hold is refused (false) and
    // the total keeps its value, so a total is never infinite.
    static bool add(float& total, double amount);
};

InventoryTotals& inventoryTotals();

}  // namespace ordavin
