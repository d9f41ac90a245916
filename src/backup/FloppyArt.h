#pragma once

#include <QIcon>

namespace ordavin {

// The backup window's icon: a 3.5-inch floppy disk in 16 colours, 16 and 32 pixels, drawn in
// code. Needs a QGuiApplication.
QIcon floppyDiskIcon();

}  // namespace ordavin
