#pragma once

#include <QString>

namespace ordavin {

class GridControl;

// The item name of the row at the end of the grid's selection: the text of its column 0,
// untrimmed. The grid's current cell becomes column 0 of that row.
QString SelectedItemName(GridControl& grid);

}  // namespace ordavin
