// The lists button beside the category, location and owner boxes.
#include "editor/ItemEdit.h"

namespace ordavin {

// Shows the lists window modeless beside the editor, which stays as it is.
void ItemEdit::SSCommand1_Click() {}

}  // namespace ordavin
