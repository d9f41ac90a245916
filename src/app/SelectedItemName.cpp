#include "app/SelectedItemName.h"

#include "platform/GridControl.h"

namespace ordavin {

QString SelectedItemName(GridControl& grid) {
    // Both ends are read before anything moves: setting Row may collapse the selection.
    const int endRow = grid.SelEndRow();
    const int endCol = grid.SelEndCol();
    grid.setRow(endRow);
    grid.setCol(endCol);
    grid.setCol(0);
    return grid.Text();
}

}  // namespace ordavin
