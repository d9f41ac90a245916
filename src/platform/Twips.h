#pragma once

#include <optional>

namespace ordavin::twips {

// Forms speak twips (1440 to the inch). One conversion, at the primary screen's logical DPI,
// serves every window: 15 twips a pixel at 96 DPI.
constexpr int PerInch = 1440;

double perPixel();
int toPixels(double twips);     // rounded to the nearest pixel
double fromPixels(int pixels);  // exact multiple of perPixel()

// A control's or window's size in pixels; nothing for a size no widget can take (negative,
// not a number, or past Qt's largest).
std::optional<int> sizeToPixels(double twips);

}  // namespace ordavin::twips
