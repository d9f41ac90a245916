#pragma once

#include <QGuiApplication>
#include <QWidget>

namespace ordavin {

// Shows a top-level window and puts it in front of the others. The offscreen platform of the
// tests cannot raise a window, so it is only shown there.
inline void bringToFront(QWidget& window) {
    window.show();
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    window.raise();
    window.activateWindow();
}

}  // namespace ordavin
