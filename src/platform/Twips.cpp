/*
 * Converts twips and pixels through one factor, read afresh from the primary screen on each call,
 * or taken at 96 DPI without a GUI application or screen.
 */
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

std::optional<int> sizeToPixels(double twips) {
    constexpr int LargestWidget = (1 << 24) - 1;  // what Qt lets a widget be
    // The negated test also catches NaN, and the upper bound keeps lround's result inside int.
    if (!(twips >= 0) || twips > fromPixels(LargestWidget)) return std::nullopt;
    return toPixels(twips);
}

}  // namespace ordavin::twips
