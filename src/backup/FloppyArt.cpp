#include "backup/FloppyArt.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace ordavin {

namespace {

// Colours of the classic 16-colour palette only.
const QColor Navy(0x00, 0x00, 0x80);
const QColor Black(0x00, 0x00, 0x00);
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Grey(0x80, 0x80, 0x80);
const QColor White(0xFF, 0xFF, 0xFF);

// Drawn on a 32-unit grid and scaled, so both sizes show the same disk.
QPixmap drawFloppy(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(Qt::NoPen);

    // The body, with its cut corner at the top right.
    p.setBrush(Black);
    p.drawPolygon(QPolygon({{1, 1}, {28, 1}, {31, 4}, {31, 31}, {1, 31}}));
    p.setBrush(Navy);
    p.drawPolygon(QPolygon({{2, 2}, {27, 2}, {30, 5}, {30, 30}, {2, 30}}));

    // The metal shutter with its window.
    p.setBrush(Silver);
    p.drawRect(8, 2, 16, 10);
    p.setBrush(Grey);
    p.drawRect(18, 4, 4, 6);

    // The paper label, with two written lines.
    p.setBrush(White);
    p.drawRect(5, 16, 22, 14);
    p.setBrush(Grey);
    p.drawRect(8, 20, 16, 1);
    p.drawRect(8, 24, 12, 1);

    // The write-protect hole.
    p.setBrush(Black);
    p.drawRect(3, 27, 2, 2);
    p.end();
    return QPixmap::fromImage(image);
}

}  // namespace

QIcon floppyDiskIcon() {
    QIcon icon;
    icon.addPixmap(drawFloppy(16));
    icon.addPixmap(drawFloppy(32));
    return icon;
}

}  // namespace ordavin
