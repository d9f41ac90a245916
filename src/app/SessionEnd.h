#pragma once

class QApplication;

namespace ordavin {

// Writes the record editor's pending edits when the program is told to end, without
// unloading anything (an unload would bring the main window back) and without a message
// that no one could answer; a failure goes to standard error.
void writeEditsBeforeQuit();

// SIGTERM and the end of the desktop session write the edits as above; SIGTERM then ends the
// program.
void installQuitHandling(QApplication& app);

}  // namespace ordavin
