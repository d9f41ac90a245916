/*
 * Paints the arrow pictures and hands them out as icons holding both sizes. arrowIcon asks the
 * application-wide pixmap cache first and calls drawArrow on a miss, so repeated calls normally
 * paint nothing.
 */
#include "editor/ArrowArt.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPolygon>

namespace ordavin {

namespace {

QImage drawArrow(ArrowDirection direction, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter painter(&image);
    // Hard pixels, as a 16-colour icon has them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // All corners derive from the size, so both pictures keep one shape: at 32 the left arrow runs
    // through (8,16), (24,8) and (24,23), at 16 through (4,8), (12,4) and (12,11).
    const int margin = size / 4;
    const int tip = size - margin;
    const int mid = size / 2;
    QPolygon triangle;
    if (direction == ArrowDirection::Left)
        triangle << QPoint(margin, mid) << QPoint(tip, margin) << QPoint(tip, size - 1 - margin);
    else
        triangle << QPoint(tip, mid) << QPoint(margin, margin) << QPoint(margin, size - 1 - margin);
    painter.setPen(QPen(Qt::black, size >= 32 ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(triangle);
    // The grey square's own edge, lit from the top left like the old buttons.
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, size - 1, 0);
    painter.drawLine(0, 0, 0, size - 1);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // Starting at 1 leaves the top right and bottom left corner pixels white.
    painter.drawLine(size - 1, 1, size - 1, size - 1);
    painter.drawLine(1, size - 1, size - 1, size - 1);
    return image;
}

}  // namespace

QIcon arrowIcon(ArrowDirection direction) {
    QIcon icon;
    for (int size : {16, 32}) {
        // Direction and size are both in the key, or one picture would be returned for another.
        const QString key = QStringLiteral("ordavin-arrow-%1-%2")
                                .arg(direction == ArrowDirection::Left ? 'l' : 'r')
                                .arg(size);
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            pixmap = QPixmap::fromImage(drawArrow(direction, size));
            QPixmapCache::insert(key, pixmap);
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace ordavin
