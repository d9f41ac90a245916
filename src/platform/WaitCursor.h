#pragma once

#include "platform/Database.h"

namespace ordavin {

// While it lives, a wait for another program's lock shows the busy cursor, so a save that has
// to wait does not look like a frozen window. The cursor goes back when it ends.
class LockWaitCursor {
  public:
    LockWaitCursor();
    ~LockWaitCursor();
    LockWaitCursor(const LockWaitCursor&) = delete;
    LockWaitCursor& operator=(const LockWaitCursor&) = delete;

  private:
    static void show();
    Database::LockWaitNotifier previous_;
    bool wasShown_;
    static inline bool shown_ = false;
};

}  // namespace ordavin
