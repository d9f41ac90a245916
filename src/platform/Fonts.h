#pragma once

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

}  // namespace ordavin
