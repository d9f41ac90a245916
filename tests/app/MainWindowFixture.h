#pragma once

#include "TestSupport.h"
#include "app/GridForm.h"

namespace ordavin::test {

// Shows the main window as the program does at start, and lets its Load finish.
inline Grid& openMainWindow() {
    Grid& window = defaultInstance<Grid>();
    window.Show();
    settle();
    return window;
}

}  // namespace ordavin::test
