/*
 * Keeps the one set of totals and adds to a total in double precision, storing the result back as
 * a float if it fits.
 */
#include "app/Totals.h"

#include <cmath>
#include <limits>

namespace ordavin {

float& InventoryTotals::of(Total total) {
    switch (total) {
        case Total::Quantity:
            return TotalQuantity;
        case Total::Cost:
            return TotalCost;
        case Total::RepCost:
            return TotalRepCost;
        case Total::Value:
            break;
        case Total::None:
            break;
    }
    // None ends up here together with Value, so a caller has to test for None before adding.
    return TotalValue;
}

bool InventoryTotals::add(float& total, double amount) {
    const double sum = static_cast<double>(total) + amount;
    // The range is tested on the double because casting a value outside float's range is
    // undefined.
    if (!std::isfinite(sum) || std::fabs(sum) > std::numeric_limits<float>::max()) return false;
    const float stored = static_cast<float>(sum);
    if (!std::isfinite(stored)) return false;  // rounds up past the largest single
    total = stored;
    return true;
}

InventoryTotals& inventoryTotals() {
    static InventoryTotals totals;
    return totals;
}

}  // namespace ordavin
