/*
 * Paints the banner frames and the two icons with QPainter and keeps the results as pixmaps in
 * QPixmapCache. Each public function forms a cache key from a picture name and a frame number or
 * pixel size, and the matching draw function runs only when that key is not found. The draw
 * functions depend on nothing but that number, so a picture dropped from the cache can be drawn
 * again the same.
 */
#include "app/BannerArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>
#include <functional>

namespace ordavin {

namespace {

constexpr int BannerWidth = 320;
constexpr int BannerHeight = 34;
// about::FrameCount is a separate constant that sets how many frames the window plays. The two
// must agree, or the glint jumps where the loop closes.
constexpr int FrameCount = 13;
// The glint travels this far per loop, so frame 14 would be frame 1 again.
constexpr double GlintTravel = BannerWidth + 80;
constexpr double GlintHalfWidth = 26;
constexpr double GlintSlant = 14;  // horizontal lean from top to bottom

// QPixmapCache is emptied with the application, unlike a static QPixmap.
QPixmap cached(const QString& key, const std::function<QImage()>& draw) {
    QPixmap pixmap;
    // The key must name everything the drawing depends on, since a hit returns the stored pixmap
    // without calling draw. After a miss the new pixmap is returned whether or not the cache keeps
    // it.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap::fromImage(draw());
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

QFont bannerFont() {
    QFont font(QStringLiteral("Arial"));
    // A size in pixels keeps the word in proportion to the fixed banner at any screen resolution.
    font.setPixelSize(24);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    return font;
}

// A slanted band of light centred on x at mid height.
QPainterPath glintBand(double x) {
    QPainterPath band;
    // Half the slant is added at the top and taken off at the bottom. For x = 100 the top edge
    // runs from 81 to 133 and the bottom from 67 to 119.
    band.moveTo(x - GlintHalfWidth + GlintSlant / 2, 0);
    band.lineTo(x + GlintHalfWidth + GlintSlant / 2, 0);
    band.lineTo(x + GlintHalfWidth - GlintSlant / 2, BannerHeight);
    band.lineTo(x - GlintHalfWidth - GlintSlant / 2, BannerHeight);
    band.closeSubpath();
    return band;
}

QLinearGradient glintGradient(double x, int peakAlpha) {
    QLinearGradient light(x - GlintHalfWidth, 0, x + GlintHalfWidth, 0);
    light.setColorAt(0.0, QColor(255, 255, 255, 0));
    light.setColorAt(0.5, QColor(255, 255, 240, peakAlpha));
    light.setColorAt(1.0, QColor(255, 255, 255, 0));
    return light;
}

// A four-pointed sparkle in a soft glow.
void drawSparkle(QPainter& p, QPointF centre, double reach) {
    QRadialGradient glow(centre, reach);
    glow.setColorAt(0, QColor(255, 255, 230, 150));
    glow.setColorAt(1, QColor(255, 255, 230, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, reach, reach);
    QPainterPath star;
    // The curves' control points lie this close to the centre, which pulls the sides inwards and
    // leaves four thin points. A reach of 6 gives 0.72.
    const double waist = reach * 0.12;
    star.moveTo(centre.x(), centre.y() - reach);
    star.quadTo(centre.x() + waist, centre.y() - waist, centre.x() + reach, centre.y());
    star.quadTo(centre.x() + waist, centre.y() + waist, centre.x(), centre.y() + reach);
    star.quadTo(centre.x() - waist, centre.y() + waist, centre.x() - reach, centre.y());
    star.quadTo(centre.x() - waist, centre.y() - waist, centre.x(), centre.y() - reach);
    p.setBrush(QColor(255, 255, 250));
    p.drawPath(star);
}

QImage drawBanner(int k) {
    // The pixels of a new QImage are uninitialised; the night fill below covers them all.
    QImage image(BannerWidth, BannerHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient night(0, 0, 0, BannerHeight);
    night.setColorAt(0.0, QColor(0x0a, 0x12, 0x2c));
    night.setColorAt(0.5, QColor(0x1b, 0x2b, 0x58));
    night.setColorAt(1.0, QColor(0x0a, 0x12, 0x2c));
    p.fillRect(image.rect(), night);
    p.fillRect(0, 0, BannerWidth, 1, QColor(0x9a, 0x7a, 0x30));
    p.fillRect(0, BannerHeight - 1, BannerWidth, 1, QColor(0x9a, 0x7a, 0x30));

    const QFont font = bannerFont();
    const QString word = QStringLiteral("Ordavin");
    QPainterPath text;
    text.addText(0, 0, font, word);
    const QRectF box = text.boundingRect();
    // Text is laid out from its baseline, so the box does not start at 0,0 and its own offset must
    // come off too. A box 120 wide with left 2 moves by 100 - 2 = 98 and then spans 100 to 220.
    text.translate((BannerWidth - box.width()) / 2 - box.left(),
                   (BannerHeight - box.height()) / 2 - box.top());
    const QRectF placed = text.boundingRect();

    // Rules either side of the word.
    const double ruleY = BannerHeight / 2.0;
    QLinearGradient leftRule(16, 0, placed.left() - 14, 0);
    leftRule.setColorAt(0, QColor(0x9a, 0x7a, 0x30, 0));
    leftRule.setColorAt(1, QColor(0xd8, 0xb0, 0x50));
    // The width is the gradient's end minus its start, (left - 14) - 16. With the word from 100 to
    // 220, this rule runs from 16 to 86 and the right one from 234 to 304, both 70 long.
    p.fillRect(QRectF(16, ruleY - 0.5, placed.left() - 30, 1), leftRule);
    QLinearGradient rightRule(placed.right() + 14, 0, BannerWidth - 16, 0);
    rightRule.setColorAt(0, QColor(0xd8, 0xb0, 0x50));
    rightRule.setColorAt(1, QColor(0x9a, 0x7a, 0x30, 0));
    p.fillRect(QRectF(placed.right() + 14, ruleY - 0.5, BannerWidth - 30 - placed.right(), 1),
               rightRule);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    // The shadow goes down first so that the gold covers all but its lower right edge.
    p.drawPath(text.translated(1.5, 1.5));
    QLinearGradient gold(0, placed.top(), 0, placed.bottom());
    gold.setColorAt(0.0, QColor(0xfb, 0xec, 0xb4));
    gold.setColorAt(0.45, QColor(0xe0, 0xb0, 0x48));
    gold.setColorAt(0.55, QColor(0xc0, 0x88, 0x24));
    gold.setColorAt(1.0, QColor(0xe8, 0xc0, 0x60));
    p.setBrush(gold);
    p.drawPath(text);

    // Each frame moves the glint 400 / 13, about 30.8 pixels. The band reaches 33 pixels either
    // side of its centre, so at -40 in frame 1 it is still out of sight on the left, and at 360,
    // where frame 14 would be, it has just left on the right. That hides the jump back.
    const double x = -40 + (k - 1) * GlintTravel / FrameCount;
    for (double at : {x, x - GlintTravel}) {
        const QPainterPath band = glintBand(at);
        // Faint over the night, strong on the gold.
        p.fillPath(band, glintGradient(at, 40));
        p.fillPath(band.intersected(text), glintGradient(at, 220));
        // The sparkle rides the glint's leading edge where it crosses the top of the word.
        const QPointF tip(at + GlintHalfWidth * 0.4 + GlintSlant * 0.3, placed.top() + 2);
        // Keeps the sparkle off the banner's empty ends: its tip, 14.6 pixels right of the glint's
        // centre, must be more than 4 pixels inside the word.
        if (tip.x() > placed.left() + 4 && tip.x() < placed.right() - 4) drawSparkle(p, tip, 6);
    }
    return image;
}

// Icon art is drawn on a 48-unit square and scaled to each size.
QImage drawBox(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 48.0, size / 48.0);
    // Pen widths are in drawing units and shrink with the scale: 3.0 at size 16 comes out 1 pixel
    // wide, and 1.6 at size 32 about 1.07.
    QPen edge(QColor(0x5a, 0x3c, 0x14), size <= 16 ? 3.0 : 1.6);
    edge.setJoinStyle(Qt::RoundJoin);
    p.setPen(edge);

    // The lid, side and front share their corners, such as (34, 17), so a change to one must be
    // made in the others.
    const QPolygonF top({{4, 17}, {14, 7}, {44, 7}, {34, 17}});
    const QPolygonF side({{34, 17}, {44, 7}, {44, 35}, {34, 45}});
    const QRectF front(4, 17, 30, 28);
    p.setBrush(QColor(0xf0, 0xc8, 0x84));
    p.drawPolygon(top);
    p.setBrush(QColor(0xb0, 0x78, 0x30));
    p.drawPolygon(side);
    QLinearGradient face(0, 17, 0, 45);
    face.setColorAt(0, QColor(0xe2, 0xa8, 0x5c));
    face.setColorAt(1, QColor(0xc8, 0x8c, 0x40));
    p.setBrush(face);
    p.drawRect(front);

    // Tape across the lid.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc4, 0x96, 0x50));
    p.drawPolygon(QPolygonF({{16, 17}, {26, 7}, {32, 7}, {22, 17}}));

    // The label: a list of what is inside.
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x5a, 0x3c, 0x14), size <= 16 ? 2.0 : 1.0));
    p.drawRect(QRectF(9, 22, 20, 17));
    p.setPen(QPen(QColor(0x22, 0x44, 0x88), size <= 16 ? 3.0 : 2.0, Qt::SolidLine, Qt::FlatCap));
    if (size <= 16) {
        p.drawLine(QPointF(12, 27), QPointF(26, 27));
        p.drawLine(QPointF(12, 34), QPointF(22, 34));
    } else {
        for (double y : {26.5, 30.5, 34.5}) p.drawLine(QPointF(16, y), QPointF(26, y));
        p.setPen(QPen(QColor(0x20, 0x90, 0x30), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (double y : {26.5, 30.5, 34.5})
            p.drawPolyline(QPolygonF({{11.5, y}, {12.8, y + 1.3}, {14.5, y - 1.3}}));
    }
    return image;
}

QImage drawBulb(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    const bool small = size <= 16;

    // The glass: a round top narrowing to the neck.
    QPainterPath glass;
    glass.moveTo(12, 22);
    glass.cubicTo(12, 18, 6.5, 16, 6.5, 11);
    // Qt measures angles anticlockwise from the right, so this starts at the left, (6.5, 11),
    // where the first curve ended, and sweeps clockwise over the top to (25.5, 11), where the next
    // begins.
    glass.arcTo(QRectF(6.5, 1.5, 19, 19), 180, -180);
    glass.cubicTo(25.5, 16, 20, 18, 20, 22);
    glass.closeSubpath();
    QRadialGradient glow(QPointF(13.5, 8.5), 14);
    glow.setColorAt(0.0, QColor(0xff, 0xff, 0xf0));
    glow.setColorAt(0.45, QColor(0xff, 0xe4, 0x5c));
    glow.setColorAt(1.0, QColor(0xf0, 0xa8, 0x10));
    p.setBrush(glow);
    p.setPen(QPen(QColor(0x8a, 0x60, 0x00), small ? 2.0 : 1.2));
    p.drawPath(glass);

    if (!small) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xc0, 0x58, 0x00), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{13.5, 21},
                                  {13.5, 14},
                                  {14.6, 11.5},
                                  {15.6, 14},
                                  {16.4, 11.5},
                                  {17.4, 14},
                                  {18.5, 11.5},
                                  {18.5, 21}}));
    }

    // The screw base and its tip.
    QLinearGradient metal(11, 0, 21, 0);
    metal.setColorAt(0, QColor(0x80, 0x80, 0x88));
    metal.setColorAt(0.4, QColor(0xe8, 0xe8, 0xf0));
    metal.setColorAt(1, QColor(0x70, 0x70, 0x78));
    p.setBrush(metal);
    p.setPen(QPen(QColor(0x40, 0x40, 0x48), small ? 1.5 : 1.0));
    // Drawn after the glass and slightly wider than its neck, so it covers the line that closes
    // the outline at y = 22.
    p.drawRoundedRect(QRectF(11.5, 22, 9, 6.5), 1.5, 1.5);
    if (!small) {
        p.drawLine(QPointF(11.5, 24.2), QPointF(20.5, 24.2));
        p.drawLine(QPointF(11.5, 26.4), QPointF(20.5, 26.4));
    }
    p.setBrush(QColor(0x30, 0x30, 0x38));
    p.drawRoundedRect(QRectF(13.5, 28.5, 5, 2.5), 1, 1);
    return image;
}

QIcon iconOf(const char* name, std::initializer_list<int> sizes, QImage (*draw)(int)) {
    QIcon icon;
    for (int size : sizes) {
        // The name keeps the icons' keys apart, as in ordavin-box-16 and ordavin-bulb-16, so a new
        // icon needs a name of its own.
        icon.addPixmap(cached(QStringLiteral("ordavin-%1-%2").arg(QLatin1String(name)).arg(size),
                              [draw, size] { return draw(size); }));
    }
    return icon;
}

}  // namespace

QPixmap bannerFrame(int k) {
    return cached(QStringLiteral("ordavin-banner-%1").arg(k), [k] { return drawBanner(k); });
}

QIcon applicationIcon() {
    return iconOf("box", {16, 32, 48}, drawBox);
}

QIcon lightBulbIcon() {
    return iconOf("bulb", {16, 32}, drawBulb);
}

}  // namespace ordavin
