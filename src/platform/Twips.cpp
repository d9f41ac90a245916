#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace ordavin::twips {

double perPixel() {
    double dpi = 96.0;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* screen = app->primaryScreen()) dpi = screen->logicalDotsPerInchX();
    }
    if (dpi <= 0) dpi = 96.0;
    return PerInch / dpi;
}

int toPixels(double twips) {
    return static_cast<int>(std::lround(twips / perPixel()));
}

double fromPixels(int pixels) {
    return pixels * perPixel();
}

}  // namespace ordavin::twips
