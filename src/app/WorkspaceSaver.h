#pragma once

namespace ordavin {

class Grid;

// Save Workspace: the grid's 20 column widths and the window's outer height and width go into
// the first Config row, and no other column. When the row or a column is missing nothing is
// written and the user is told why.
class WorkspaceSaver {
  public:
    static bool save(Grid& window);
};

}  // namespace ordavin
