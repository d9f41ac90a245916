#include "platform/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ordavin {

LockWaitCursor::LockWaitCursor()
    : previous_(Database::setLockWaitNotifier(&LockWaitCursor::show)), wasShown_(shown_) {}

LockWaitCursor::~LockWaitCursor() {
    Database::setLockWaitNotifier(previous_);
    if (shown_ && !wasShown_) {
        QGuiApplication::restoreOverrideCursor();
        shown_ = false;
    }
}

void LockWaitCursor::show() {
    if (shown_) return;
    shown_ = true;
    // No events are processed here: the engine is in the middle of a statement.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

}  // namespace ordavin
