#pragma once

namespace ordavin {

enum class BorderStyle { Sizable, FixedSingle, FixedDialog, FixedToolWindow };
// The buttons beside the close box in a window's title bar.
enum class TitleButtons { None, Minimize, MinimizeMaximize };

// What a window's outer size adds to its client area, the same on every desktop, in pixels
// at 96 DPI: the border on each side, the caption, and the menu bar where there is one.
struct FrameAllowance {
    int width;
    int height;
    int border;   // each side
    int caption;  // the title bar
    int menu;     // the menu bar, 0 without one
};

constexpr FrameAllowance frameAllowance(BorderStyle style, bool hasMenu) {
    const int border = style == BorderStyle::Sizable ? 4 : 3;
    const int caption = style == BorderStyle::FixedToolWindow ? 15 : 18;
    const int menu = hasMenu ? 19 : 0;
    return {2 * border, 2 * border + caption + menu, border, caption, menu};
}

}  // namespace ordavin
