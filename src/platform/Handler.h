#pragma once

#include "platform/Failure.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QObject>
#include <QWidget>

namespace ordavin {

// Where an event handler meets Qt no exception may pass: a failure the handler left uncaught
// is told to the user in one message in its window, and the program goes on. While it runs,
// a wait for another program's lock shows the busy cursor.
template <class Body>
void runHandler(QWidget* window, Body&& body) noexcept {
    const QString title = window ? window->windowTitle() : QString();
    try {
        const LockWaitCursor waiting;
        body();
    } catch (...) {
        MessageBox::warning(window, title, currentFailureMessage());
    }
}

// Connects a signal to a window's handler (a member taking no arguments; the signal's are
// dropped) through runHandler.
template <class Sender, class Signal, class Window>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, Window* window,
                                       void (Window::*handler)()) {
    return QObject::connect(sender, signal, window, [window, handler](auto&&...) {
        runHandler(window, [&] { (window->*handler)(); });
    });
}

}  // namespace ordavin
