#pragma once

#include <QIcon>
#include <QPixmap>

namespace ordavin {

// The about window's banner: frames 1 to 13 of a glint of light sweeping across the word
// "Ordavin"; frame 13 runs on into frame 1. Each is 320 x 34 pixels with no alpha.
// All pictures are drawn in code and cached; they need a QGuiApplication.
QPixmap bannerFrame(int k);

// The program's icon: a packed box with a list on its label (16, 32 and 48 pixels).
QIcon applicationIcon();

// The about window's icon: a light bulb (16 and 32 pixels).
QIcon lightBulbIcon();

}  // namespace ordavin
