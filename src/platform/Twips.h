#pragma once

namespace ordavin::twips {

// Forms speak twips (1440 to the inch). One conversion, at the primary screen's logical DPI,
// serves every window: 15 twips a pixel at 96 DPI.
constexpr int PerInch = 1440;

double perPixel();
int toPixels(double twips);     // rounded to the nearest pixel
double fromPixels(int pixels);  // exact multiple of perPixel()

}  // namespace ordavin::twips
