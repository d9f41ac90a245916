/*
 * Turns SIGTERM and the session manager's commit request into a write of the editor's pending
 * edits. The signal handler only puts a byte into a socket pair; a notifier on the other end wakes
 * the event loop, which writes the edits and then quits.
 */
#include "app/SessionEnd.h"

#include "editor/ItemEdit.h"
#include "platform/Form.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>

namespace ordavin {

namespace {

int signalPipe[2] = {-1, -1};

// Only a write is safe inside a signal handler; the event loop does the rest.
void onTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

void writeEditsBeforeQuit() {
    if (auto* editor = FormRegistry::instance().loadedForm<ItemEdit>()) editor->writeEditsQuietly();
}

void installQuitHandling(QApplication& app) {
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [](QSessionManager&) { writeEditsBeforeQuit(); });
    // The pair has to exist before the handler is installed, because onTerminate writes to
    // signalPipe[1]. If it cannot be made, SIGTERM keeps the action it had.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
        writeEditsBeforeQuit();
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace ordavin
