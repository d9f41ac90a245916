#pragma once

#include <QApplication>
#include <QFont>

namespace ordavin {

// "Arial" at a design size, with weight and slant always set, so that a control never takes
// its window's bold font by inheritance.
inline QFont arialFont(double points, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    return font;
}

// The desktop's font for a kind of control (the default font of the design), with every
// attribute set, so that it too never takes the window's font by inheritance.
inline QFont desktopFont(const QWidget* control) {
    QFont font = QApplication::font(control);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

}  // namespace ordavin
