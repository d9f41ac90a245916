#pragma once

#include <QIcon>

namespace ordavin {

// The editor's previous and next pictures: a triangle in outline on a grey square, 32 x 32
// and 16 x 16 pixels in the 16 colours of the old palette. Drawn in code and cached.
enum class ArrowDirection { Left, Right };
QIcon arrowIcon(ArrowDirection direction);

}  // namespace ordavin
