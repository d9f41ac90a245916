// The lists button beside the category, location and owner boxes.
#include "editor/CatLocOwn.h"
#include "editor/ItemEdit.h"

namespace ordavin {

// Shows the lists window modeless beside the editor, which stays as it is; while the lists
// window is open this only brings it to the front.
void ItemEdit::SSCommand1_Click() {
    defaultInstance<Cat_Loc_Own>().Show();
}

}  // namespace ordavin
